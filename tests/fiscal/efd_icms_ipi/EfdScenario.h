#pragma once
// A writer scenario: a folder under scenarios/ with its data (scenario.txt, one record per line,
// built by the fixture builders of tests/support/Fixtures.h) and its expected file per layout
// (expected/<layout>.txt). The records and their fields are described in scenarios/README.md.
//
//   const Cenario c = LeCenario(PastaCenarios() + "/periodo_sem_documentos");
//   c.Carrega();                                   // on the test's database
//   const Execucao e = c.Para("018");              // period and options of the layout's run
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace efdteste {

// One run of the writer a scenario asks for: its layout, the period and the options.
struct Execucao {
  QString Leiaute;
  int Periodo = 0;
  int Empresa = 0;  // the period's company
  QDate Inicio;     // the period's dates
  QDate Fim;
  int Finalidade = 0;
  int GeraBloco1010 = 0;
  int ContaContabil = 0;  // codigo_conta_contabil; 0 none
  int Linha = 0;
};

struct Cenario {
  QString Nome;
  QString Pasta;
  // The builders of the records, in the file's order.
  std::vector<std::function<void()>> Passos;
  QList<Execucao> Execucoes;
  // The cross-reference findings its files show on purpose (records `falha`), in the check's order.
  QStringList Falhas;

  // Builds the data on the test's database (korva::test::psql).
  void Carrega() const;
  // The run of `leiaute`; raises std::runtime_error when the scenario has none.
  Execucao Para(const QString& leiaute) const;
  // Layouts with an expected file, by name.
  QStringList Esperados() const;
  QString Esperado(const QString& leiaute) const;
};

// Folder of the scenarios in the source tree, and the names of its scenario folders.
QString PastaCenarios();
QStringList NomesCenarios();

// Reads <pasta>/scenario.txt without touching the database; raises std::runtime_error naming the
// file and line of an unknown record or field, a value of the wrong type, an item outside a note, or
// a run whose period has no record.
Cenario LeCenario(const QString& pasta);

} // namespace efdteste
