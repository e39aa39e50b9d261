// The state returns' writers over every scenario folder and every return the scenario has an expected
// file for: the data built on a database of its own, the return written through the launcher's entry,
// the file compared byte for byte with the expected one and checked by the independent checker.
// An expected file <return>-<period>.txt is the same data filed for that other period (another company's).
// With KORVA_REWRITE_EXPECTED=1 the produced files replace the expected ones (scenarios/README.md).
#include "RetornoScenario.h"
#include "RetornoTeste.h"

#include "fiscal/state_returns/common/ExecucaoRetorno.h"
#include "fiscal/state_returns/verificador/Verificador.h"
#include "platform/core/Exceptions.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using namespace retornoteste;

namespace {

struct Caso {
  QString Cenario;
  QString Retorno;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.Cenario.toStdString() << '/' << c.Retorno.toStdString(); }

std::vector<Caso> casos() {
  std::vector<Caso> out;
  for (const QString& nome : NomesCenarios()) {
    Cenario c;
    c.Pasta = PastaCenarios() + u'/' + nome;
    QStringList nomes = c.Esperados();
    if (korva::test::scenario::RewriteExpected()) {
      try {
        for (const Execucao& e : LeCenario(c.Pasta).Execucoes)
          if (!nomes.contains(e.Retorno)) nomes << e.Retorno;
      } catch (const std::exception&) {
      }
    }
    for (const QString& r : nomes) out.push_back({nome, r});
  }
  return out;
}

class RetornoScenarioTest : public ::testing::TestWithParam<Caso> {};

} // namespace

TEST_P(RetornoScenarioTest, WritesTheExpectedFile) {
  const Caso& caso = GetParam();
  const QString retorno = caso.Retorno.section(u'-', 0, 0);
  const int outroPeriodo = caso.Retorno.section(u'-', 1, 1).toInt();
  Cenario cenario;
  Execucao execucao;
  try {
    cenario = LeCenario(PastaCenarios() + u'/' + caso.Cenario);
    execucao = cenario.Para(retorno);
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  ASSERT_FALSE(korva::test::dbName().isEmpty()) << "the program runs under CTest (no test database)";
  static int n = 0;
  korva::test::scenario::CaseDatabase base(korva::test::dbName() + QStringLiteral("_c%1").arg(++n));
  ASSERT_TRUE(base.Ready()) << "no database for the scenario";
  cenario.Carrega();
  ASSERT_FALSE(HasFailure()) << "the scenario's data could not be built";
  AcertaRelogio(execucao.Relogio);

  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  Pedido p;
  p.Retorno = retorno;
  p.Empresa = execucao.Empresa;
  p.Periodo = execucao.Periodo;
  p.Inicio = execucao.Inicio;
  p.Fim = execucao.Fim;
  if (outroPeriodo > 0) {
    const QStringList linha = fixture::Executa(QStringLiteral("SELECT codigo_empresa || '|' || data_inicial || '|' || data_final "
                                                              "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1")
                                                   .arg(outroPeriodo))
                                  .trimmed()
                                  .split(u'|');
    ASSERT_EQ(linha.size(), 3) << "no period " << outroPeriodo;
    p.Periodo = outroPeriodo;
    p.Empresa = linha[0].toInt();
    p.Inicio = QDate::fromString(linha[1], Qt::ISODate);
    p.Fim = QDate::fromString(linha[2], Qt::ISODate);
  }
  p.Uf = execucao.Uf;
  p.VersaoPref = execucao.VersaoPref;
  p.Caminho = pasta.filePath(retorno + QStringLiteral(".txt"));
  ScriptedServices s;
  if (retorno == u"GIA" && (p.Uf == u"MS" || p.Uf == u"MT")) {
    const auto valores = execucao.Janela;
    s.ExpectModal([valores](TForm* f) {
      Preenche(f, valores);
      ClickControl(f, QStringLiteral("B_Imprime"));
    });
  }
  korva::rtl::WrittenFile escrito;
  try {
    escrito = Executa(p);
  } catch (const Exception& e) {
    FAIL() << "the run failed: " << e.Message().toStdString() << "\n" << s.MessageTexts().join(u'\n').toStdString();
  }
  EXPECT_TRUE(escrito.IsValid());
  EXPECT_EQ(s.MessageTexts(), QStringList{korva::retornos::msg::Concluido});
  const QByteArray produzido = Le(p.Caminho);
  const auto v = korva::retornos::verificador::Verifica(retorno, produzido);
  EXPECT_TRUE(v.Ok()) << v.Erros.join(u'\n').toStdString();
  korva::test::scenario::CompareOrRewrite(cenario.Esperado(caso.Retorno), produzido, caso.Cenario + u'_' + caso.Retorno);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, RetornoScenarioTest, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) {
                           QString nome = i.param.Cenario + u'_' + i.param.Retorno;
                           for (QChar& ch : nome)
                             if (!ch.isLetterOrNumber()) ch = u'_';
                           return nome.toStdString();
                         });

TEST(RetornoScenarioFolders, EveryScenarioReadsAndHasAnExpectedFile) {
  const QStringList nomes = NomesCenarios();
  ASSERT_FALSE(nomes.isEmpty()) << "no scenario under " << PastaCenarios().toStdString();
  for (const QString& nome : nomes) {
    try {
      const Cenario c = LeCenario(PastaCenarios() + u'/' + nome);
      for (const Execucao& e : c.Execucoes)
        EXPECT_TRUE(c.Esperados().contains(e.Retorno) || korva::test::scenario::RewriteExpected())
            << nome.toStdString() << ": no expected/" << e.Retorno.toStdString() << ".txt";
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}
