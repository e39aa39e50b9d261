#pragma once
// Check of a state registration number (inscrição estadual) by the rules of its state, through the
// outside library libDllInscE32.so: 0 valid, 1 invalid (the library's answer, unchanged). "ISENTO"
// answers 0 without loading anything; the dots of the number are dropped, other characters stay.
//
// The library is loaded for each check by its full path, from the folder of the module that holds
// this code (the program's folder when it is linked into the program), and freed afterwards.
// Failures: "DllInscE32.Dll Checagem Inscrição Estadual não carregada" when it cannot be loaded,
// "Entrypoint Download não encontrado em DllInscE32.Dll Checagem Inscrição Estadual" when it has no
// ConsisteInscricaoEstadual.
#include <QString>

int ValidaInscricaoEstadual(const QString& inscricao, const QString& uf);

// Full path of the library that ValidaInscricaoEstadual loads.
QString CaminhoDllInscricaoEstadual();
