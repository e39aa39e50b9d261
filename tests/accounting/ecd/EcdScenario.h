#pragma once
// An ECD writer scenario: a folder under scenarios/ with its data (scenario.txt) and its expected
// files (expected/<Arquivo>.txt, the run's layout unless the run names another file). The records
// and their fields are described in scenarios/README.md.
//
//   const Cenario c = LeCenario(PastaCenarios() + "/contabil_filiais");
//   c.Load();                                   // on the test's database
//   const Execucao e = c.Para("9.00");          // the run behind expected/9.00.txt
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "support/SpedScenario.h"

namespace ecdteste {

// One run of the writer: its layout, the period, the window's company and values.
struct Execucao {
  QString Leiaute;
  QString Arquivo;    // the expected file's name; the layout when not given
  int Periodo = 0;    // id_apuracao_contabil
  int Empresa = 0;    // the window's company; 0: the period's
  QString Filiais = QStringLiteral("0");  // the branch list (key 3), blanks between the ids
  // Window values of layouts 1.00 to 4.00.
  int Finalidade = 0;
  QString Hash;
  int TipoEcd = -1;
  QString CodigoScp;
  int Instituicao = 0;
  // The window's company does not exist: the file has no 0000 line (the one structural fault expected).
  bool SemRegistro0000 = false;
  int Linha = 0;
  QDate Inicio;       // the period's dates
  QDate Fim;
};

struct Cenario : korva::test::scenario::ScenarioBase {
  QList<Execucao> Execucoes;
  // The run of an expected file; raises std::runtime_error when the scenario has none.
  Execucao Para(const QString& arquivo) const;
};

QString PastaCenarios();
QStringList NomesCenarios();

// Reads <pasta>/scenario.txt without touching the database; raises std::runtime_error naming the file
// and line of a mistake.
Cenario LeCenario(const QString& pasta);

} // namespace ecdteste
