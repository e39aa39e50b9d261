#pragma once
// A state return's scenario: a folder under scenarios/ with its data (scenario.txt, one record per
// line, built by the fixture builders of tests/support/Fixtures.h) and its expected file per return
// (expected/GIA.txt, expected/DMA.txt). The record kinds and their fields are in scenarios/README.md.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace retornoteste {

// A run of a return's writer through its launcher entry: the return, the period and its company.
struct Execucao {
  QString Retorno;  // "GIA" or "DMA"
  int Periodo = 0;
  int Empresa = 0;
  QDate Inicio;
  QDate Fim;
  QString Uf = QStringLiteral("SP");  // the company's state as the launcher hands it
  QString VersaoPref = QStringLiteral("0210");
  QString Relogio = QStringLiteral("2025-01-10 14:30:05");  // the server's clock during the run
  int Linha = 0;
  // The shown window's inputs, filled before "&Gerar Arquivo" is pressed (control name, value).
  QList<QPair<QString, QString>> Janela;
};

struct Cenario {
  QString Nome;
  QString Pasta;
  std::vector<std::function<void()>> Passos;
  QList<Execucao> Execucoes;

  void Carrega() const;
  Execucao Para(const QString& retorno) const;
  QStringList Esperados() const;
  QString Esperado(const QString& retorno) const;
};

QString PastaCenarios();
QStringList NomesCenarios();
// Reads <pasta>/scenario.txt; raises std::runtime_error naming the file and line of a mistake.
Cenario LeCenario(const QString& pasta);

} // namespace retornoteste
