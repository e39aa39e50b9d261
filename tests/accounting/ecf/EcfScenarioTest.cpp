// The ECF run over every scenario folder and every expected file (scenarios/README.md): the scenario's
// rows built once on a database of its own (one statement list) for all its runs, which only read them,
// the run of its layout, the produced file compared byte for byte with the expected one and checked by
// the structural checker with its cross-reference checks. With KORVA_REWRITE_EXPECTED=1 the produced
// files replace the expected ones.
#include "accounting/ecf/EcfLayout.h"
#include "accounting/ecf/EcfRun.h"
#include "platform/core/Exceptions.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/SpedFileCheck.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

using namespace korva::ecf;
namespace sc = korva::test::scenario;

namespace {

QString pastaCenarios() { return korva::test::sourceDir() + QStringLiteral("/tests/accounting/ecf/scenarios"); }

struct Execucao {
  QString Leiaute = QStringLiteral("0009");
  QString Arquivo;
  int Periodo = 0;
  int Empresa = 0;
};

struct Cenario : sc::ScenarioBase {
  QList<Execucao> Execucoes;
  QStringList Comandos;  // the rows and statements, in the file's order
};

// A value as an SQL literal.
QString literal(const sc::Value& v) { return v.Null ? QStringLiteral("NULL") : fixture::Texto(v.Text); }

Cenario leCenario(const QString& pasta) {
  Cenario c;
  c.Folder = pasta;
  c.Name = QFileInfo(pasta).fileName();
  sc::ScenarioReader r;
  // linha Tabela=<schema.table> <column>=<value> ...: one row.
  r.Kind(QStringLiteral("linha"), [&](const sc::Record& rec) {
    QString tabela;
    QStringList colunas, valores;
    for (const sc::FieldRead& f : rec.Fields) {
      if (f.Name.compare(QStringLiteral("Tabela"), Qt::CaseInsensitive) == 0) {
        tabela = f.V.Text;
        continue;
      }
      colunas << f.Name.toLower();
      valores << literal(f.V);
    }
    if (tabela.isEmpty()) sc::Fail(QStringLiteral("linha without Tabela"), rec.Line);
    c.Comandos << QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);").arg(tabela, colunas.join(u','), valores.join(u','));
  });
  // sql Texto="...": a statement of the scenario's own (the daily balances built from the entries).
  r.Kind(QStringLiteral("sql"), [&](const sc::Record& rec) {
    QString texto;
    for (const sc::FieldRead& f : rec.Fields)
      if (f.Name.compare(QStringLiteral("Texto"), Qt::CaseInsensitive) == 0) texto = f.V.Text;
      else sc::Fail(QStringLiteral("sql has no field %1").arg(f.Name), f.Line);
    c.Comandos << texto + u';';
  });
  r.Kind(QStringLiteral("executa"), [&](const sc::Record& rec) {
    const QList<sc::Field<Execucao>> campos = {SCENARIO_FIELD(Execucao, Leiaute), SCENARIO_FIELD(Execucao, Arquivo),
                                               SCENARIO_FIELD(Execucao, Periodo), SCENARIO_FIELD(Execucao, Empresa)};
    Execucao e = sc::Fill(rec, campos);
    if (e.Arquivo.isEmpty()) e.Arquivo = e.Leiaute;
    r.Run(e.Arquivo, rec.Line, QStringLiteral("file"));
    c.Execucoes << e;
  });
  r.Read(pasta);
  // All of it in one call, one transaction.
  c.Steps.push_back([comandos = c.Comandos] { fixture::Executa(comandos.join(u'\n')); });
  return c;
}

struct Caso {
  QString Cenario;
  QString Arquivo;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.Cenario.toStdString() << '/' << c.Arquivo.toStdString(); }

std::vector<Caso> casos() {
  std::vector<Caso> out;
  for (const QString& nome : sc::ScenarioNames(pastaCenarios())) {
    try {
      for (const Execucao& e : leCenario(pastaCenarios() + u'/' + nome).Execucoes) out.push_back({nome, e.Arquivo});
    } catch (const std::exception&) {
      out.push_back({nome, QStringLiteral("(unreadable)")});
    }
  }
  return out;
}

class EcfScenarioTest : public ::testing::TestWithParam<Caso> {
protected:
  static void TearDownTestSuite() { carregado.Release(); }
  static sc::LoadedScenario carregado;
};
sc::LoadedScenario EcfScenarioTest::carregado;

} // namespace

TEST_P(EcfScenarioTest, WritesTheExpectedFile) {
  const Caso& caso = GetParam();
  Cenario cenario;
  Execucao e;
  try {
    cenario = leCenario(pastaCenarios() + u'/' + caso.Cenario);
  } catch (const std::exception& x) {
    FAIL() << x.what();
  }
  for (const Execucao& x : cenario.Execucoes)
    if (x.Arquivo == caso.Arquivo) e = x;
  ASSERT_TRUE(Layouts().contains(e.Leiaute)) << "unknown layout " << e.Leiaute.toStdString();
  ASSERT_TRUE(QFile::exists(cenario.ExpectedFile(caso.Arquivo)) || sc::RewriteExpected())
      << "no expected file " << cenario.ExpectedFile(caso.Arquivo).toStdString();

  ASSERT_TRUE(carregado.Use(caso.Cenario, [&] { cenario.Load(); })) << "the scenario's data could not be built";

  ScriptedServices s;
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString caminho = pasta.filePath(QStringLiteral("ECF.txt"));
  EcfRun run(Layout(e.Leiaute), {.IdApuracao = double(e.Periodo), .CodigoEmpresa = double(e.Empresa), .Caminho = caminho});
  try {
    run.Execute();
  } catch (const Exception& x) {
    FAIL() << "the run failed: " << x.Message().toStdString();
  }
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray produzido = f.readAll();

  const QStringList faltas = korva::test::SpedFileCheck(korva::test::SpedKind::Ecf).Check(produzido);
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
  sc::CompareOrRewrite(cenario.ExpectedFile(caso.Arquivo), produzido, QStringLiteral("ecf_") + caso.Cenario + u'_' + caso.Arquivo);
}

INSTANTIATE_TEST_SUITE_P(Cenarios, EcfScenarioTest, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                           QString n = i.param.Cenario + u'_' + i.param.Arquivo;
                           for (QChar& ch : n)
                             if (!ch.isLetterOrNumber()) ch = u'_';
                           return n.toStdString();
                         });
