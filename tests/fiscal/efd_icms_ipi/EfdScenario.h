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
  // Its expected file (expected/<Nome>.txt); empty: the layout's code.
  QString Nome;
  int Periodo = 0;
  int Empresa = 0;  // the period's company
  QDate Inicio;     // the period's dates
  QDate Fim;
  int Finalidade = 0;
  int GeraBloco1010 = 0;
  int ContaContabil = 0;  // codigo_conta_contabil; 0 none
  // Block H: the stock at the period's end ("Gerar Bloco H - Inventário Físico"), valued by Custo.
  bool BlocoH = false;
  int Custo = 0;
  QString ContaInventario;  // the account number of H010's COD_CTA; empty: "246"
  int Linha = 0;

  QString Arquivo() const { return Nome.isEmpty() ? Leiaute : Nome; }
};

struct Cenario {
  QString Nome;
  QString Pasta;
  // The builders of the records, in the file's order.
  std::vector<std::function<void()>> Passos;
  QList<Execucao> Execucoes;
  // The cross-reference findings its files show on purpose (records `falha`), in the check's order,
  // with the expected file each belongs to (empty: every file of the scenario).
  QList<QPair<QString, QString>> Falhas;

  // The findings of the file `arquivo`.
  QStringList FalhasDe(const QString& arquivo) const;

  // Builds the data on the test's database (korva::test::psql).
  void Carrega() const;
  // The run whose expected file is `arquivo` (a layout's code unless the run names its file); raises
  // std::runtime_error when the scenario has none.
  Execucao Para(const QString& arquivo) const;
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
