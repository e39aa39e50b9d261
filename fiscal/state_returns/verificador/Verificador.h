#pragma once
// The structural check of the state returns' files, kept apart from the writers: its own record
// lengths (not the writers' width tables), Windows-1252 text, CR LF after every line, the order of
// the record types and the counts and totals the trailers and headers carry.
//
//   const Resultado r = Verifica(QStringLiteral("GIA"), bytes);
//   if (!r.Ok()) qInfo() << r.Erros;
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace korva::retornos::verificador {

struct Resultado {
  QStringList Erros;  // "linha 3: ..." each
  int Linhas = 0;
  bool Ok() const { return Erros.isEmpty(); }
};

// The Nova GIA of layout 0210: lengths by record code; 01 then 05 with its counts; each 10 followed
// by its 14 lines (its count), each 14 by its 18 lines (flag and count), an interstate 10 equal to
// the sums of its 14 lines; each 20 followed by its 25 to 28 lines (its four counts); then 30 and 31.
Resultado VerificaNovaGia(const QByteArray& arquivo);
// The DMA: lengths by record code, the records in their order, one 00, at least one 01, and a 99
// closing the file with the number of 01 lines.
Resultado VerificaDma(const QByteArray& arquivo);
// A GIA file of Mato Grosso do Sul (its first line is a 38-character header 00).
bool EhGiaMs(const QByteArray& arquivo);
// "GIA" (the Nova GIA, the GIA of MS by its first line: VerificadorGiaMs.h, or the XML GIA of MT:
// VerificadorGiaMt.h), "GIAMS", "DMA" or "DIME"
// (VerificadorDime.h).
Resultado Verifica(const QString& tipo, const QByteArray& arquivo);

} // namespace korva::retornos::verificador
