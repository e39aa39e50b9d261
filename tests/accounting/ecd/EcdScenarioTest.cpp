// The ECD run over every scenario folder and every expected file: the scenario's data built on a
// database of its own, the run of its layout with the window's values, the produced file compared
// byte for byte with the expected one and checked by the structural checker. With
// KORVA_REWRITE_EXPECTED=1 the produced files replace the expected ones (scenarios/README.md).
#include "ChecaEcd.h"
#include "EcdScenario.h"

#include "accounting/ecd/BlocoI.h"
#include "accounting/ecd/EcdLayout.h"
#include "accounting/ecd/EcdRun.h"
#include "frame/Biblioteca.h"
#include "platform/core/Exceptions.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/SpedFileCheck.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using namespace korva::ecd;
using namespace ecdteste;
namespace sc = korva::test::scenario;

namespace {

struct Caso {
  QString Cenario;
  QString Arquivo;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.Cenario.toStdString() << '/' << c.Arquivo.toStdString(); }

// Every scenario folder x every expected file; when rewriting, also the files its runs name.
std::vector<Caso> casos() {
  std::vector<Caso> out;
  for (const QString& nome : NomesCenarios()) {
    Cenario c;
    c.Folder = PastaCenarios() + u'/' + nome;
    QStringList nomes = c.Expected();
    if (sc::RewriteExpected()) {
      try {
        for (const Execucao& e : LeCenario(c.Folder).Execucoes)
          if (!nomes.contains(e.Arquivo)) nomes << e.Arquivo;
      } catch (const std::exception&) {
        // Reported by the folder test.
      }
    }
    for (const QString& a : nomes) out.push_back({nome, a});
  }
  return out;
}

// 0000's field count in the layouts whose 0000 is shorter than the published table's.
class EcdScenarioTest : public ::testing::TestWithParam<Caso> {};

} // namespace

TEST_P(EcdScenarioTest, WritesTheExpectedFile) {
  const Caso& caso = GetParam();
  Cenario cenario;
  Execucao e;
  try {
    cenario = LeCenario(PastaCenarios() + u'/' + caso.Cenario);
    e = cenario.Para(caso.Arquivo);
  } catch (const std::exception& x) {
    FAIL() << x.what();
  }
  ASSERT_TRUE(Layouts().contains(e.Leiaute)) << "unknown layout " << e.Leiaute.toStdString();
  ASSERT_FALSE(korva::test::dbName().isEmpty()) << "the program runs under CTest (no test database)";

  static int n = 0;
  sc::CaseDatabase base(korva::test::dbName() + QStringLiteral("_c%1").arg(++n));
  ASSERT_TRUE(base.Ready()) << "no database for the scenario";
  cenario.Load();
  ASSERT_FALSE(HasFailure()) << "the scenario's data could not be built";

  ScriptedServices s;
  ApagaClausulaIn(3);
  for (const QString& f : e.Filiais.split(u' ', Qt::SkipEmptyParts)) InsereValorClausulaIn(3, f.toDouble());

  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  EcdParams p;
  p.CodigoEmpresa = e.Empresa;
  p.IdApuracao = e.Periodo;
  p.DataInicial = e.Inicio;
  p.DataFinal = e.Fim;
  p.Caminho = pasta.filePath(QStringLiteral("ECD.txt"));
  p.Finalidade = e.Finalidade;
  p.Hash = e.Hash;
  p.TipoEcd = e.TipoEcd;
  p.CodigoScp = e.CodigoScp;
  p.Instituicao = e.Instituicao;
  EcdRun run(Layout(e.Leiaute), p);
  EcdEntrada janela;
  janela.Ordem = QStringLiteral("1");
  PreparaBlocoI(run, janela);
  try {
    run.Execute();
  } catch (const Exception& x) {
    FAIL() << "the run failed: " << x.Message().toStdString();
  }
  QFile f(p.Caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray produzido = f.readAll();

  // The structure and the cross-references; an older layout's registers have its own field counts.
  korva::test::SpedFileCheck check = VerificadorEcd(e.Leiaute);
  const QStringList faltas = check.Check(produzido);
  if (e.SemRegistro0000) {
    EXPECT_EQ(faltas, QStringList{QStringLiteral("the file does not start with 0000")});
  } else {
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
  }

  sc::CompareOrRewrite(cenario.ExpectedFile(caso.Arquivo), produzido, caso.Cenario + u'_' + caso.Arquivo);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, EcdScenarioTest, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                           QString nome = i.param.Cenario + u'_' + i.param.Arquivo;
                           for (QChar& c : nome)
                             if (!c.isLetterOrNumber() || c.unicode() > 127) c = u'_';
                           return nome.toStdString();
                         });

// Every scenario folder reads without a database, names only known layouts, has one run per expected
// file and one expected file per run, and covers every layout.
TEST(EcdScenarioFolders, EveryScenarioReadsAndHasItsExpectedFiles) {
  const QStringList nomes = NomesCenarios();
  ASSERT_FALSE(nomes.isEmpty()) << "no scenario under " << PastaCenarios().toStdString();
  QSet<QString> leiautes;
  for (const QString& nome : nomes) {
    SCOPED_TRACE(nome.toStdString());
    Cenario c;
    try {
      c = LeCenario(PastaCenarios() + u'/' + nome);
    } catch (const std::exception& x) {
      ADD_FAILURE() << x.what();
      continue;
    }
    QStringList arquivos;
    for (const Execucao& e : c.Execucoes) {
      arquivos << e.Arquivo;
      leiautes.insert(e.Leiaute);
      EXPECT_TRUE(Layouts().contains(e.Leiaute)) << "unknown layout " << e.Leiaute.toStdString() << " on line " << e.Linha;
    }
    arquivos.sort();
    EXPECT_EQ(c.Expected(), arquivos) << "expected files and executa records differ";
  }
  for (const QString& l : Layouts()) EXPECT_TRUE(leiautes.contains(l)) << "no scenario runs layout " << l.toStdString();
}

// The reader refuses what an ECD scenario must not hold, naming the line.
TEST(EcdScenarioFolders, TheReaderRefusesAMistakeNamingItsLine) {
  struct Caso {
    const char* nome;
    const char* texto;
    const char* mensagem;
  } casos[] = {
      {"unknown record", "empresa Codigo=1\nnota Id=1\n", "scenario.txt:2: unknown record nota"},
      {"unknown column", "empresa Codigo=1 Cnpj=1\n", "scenario.txt:1: empresa has no field Cnpj"},
      {"a date that is none", "periodo Id=1 Empresa=1 Inicio=2022-02-30 Fim=2022-12-31\n",
       "scenario.txt:1: Inicio: \"2022-02-30\" is not a date"},
      {"a period without its end", "periodo Id=1 Empresa=1 Inicio=2022-01-01\n", "periodo without Fim"},
      {"a branch list that is no list of ids",
       "periodo Id=1 Empresa=1 Inicio=2022-01-01 Fim=2022-12-31\nexecuta Leiaute=9.00 Periodo=1 Filiais=\"0 x\"\n",
       "scenario.txt:2: Filiais: \"x\" is not a whole number"},
      {"two runs for one file",
       "periodo Id=1 Empresa=1 Inicio=2022-01-01 Fim=2022-12-31\nexecuta Leiaute=9.00 Periodo=1\n"
       "executa Leiaute=8.00 Arquivo=9.00 Periodo=1\n",
       "scenario.txt:3: a second executa of file 9.00 (the first on line 2)"},
      {"a run without its period", "executa Leiaute=9.00 Periodo=7\n", "executa: no periodo record above with Id=7"},
      {"an item neither debit nor credit", "lancamento Id=1 Empresa=1 Data=2022-01-01\n  item Conta=1 Tipo=X Valor=1\n",
       "scenario.txt:2: Tipo: \"X\" is neither D nor C"},
      {"an account without its group", "conta Empresa=1 Codigo=1 Classificacao=1\n", "conta without Classificacao or Grupo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    korva::test::scenario::ExpectReadError([](const QString& pasta) { LeCenario(pasta); }, c.texto, c.mensagem);
  }
}
