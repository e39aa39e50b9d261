// Refusals and failures of the GIA (São Paulo, MS, MT) and DMA writers, with their exact texts: each
// leaves the previous file untouched, nothing else in its folder, shows no "Processamento Concluído!"
// and reports no completed run to the launcher.
#include "RetornoTeste.h"

#include "fiscal/state_returns/common/ExecucaoRetorno.h"
#include "fiscal/state_returns/gia/GiaMt.h"
#include "fiscal/state_returns/gia/LeiauteNovaGia.h"
#include "fiscal/state_returns/gia/U_ExportacaoNovaGIA0210.h"
#include "platform/core/Exceptions.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace retornoteste;
namespace gmsg = korva::retornos::gia::msg;

namespace {

const QByteArray kAnterior = "arquivo anterior\r\n";

class RetornoFalhasTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(korva::test::dbName().isEmpty()) << "the program runs under CTest (no test database)";
    static int n = 0;
    base_ = std::make_unique<korva::test::scenario::CaseDatabase>(korva::test::dbName() + QStringLiteral("_f%1").arg(++n));
    ASSERT_TRUE(base_->Ready());
    ASSERT_TRUE(dir_.isValid());
    QFile f(caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kAnterior);
  }
  void TearDown() override { base_.reset(); }

  QString caminho() const { return dir_.filePath(QStringLiteral("RETORNO.txt")); }

  // A São Paulo (or other state's) company 1 with its closed December, period 10.
  void empresaSp(const QString& uf = QStringLiteral("SP")) {
    fixture::empresa({.Uf = uf});
    fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET versao_pref = '0210', versao_front_end = '0004' "
                                    "WHERE codigo_empresa = 1"));
    fixture::periodo({.Id = 10, .Empresa = 1, .Fechado = true});
  }

  // A Bahia company 2 with a city, a CNAE and an exercise, period 20.
  void empresaBa(int cidadeCep = 2927408, const QString& cnae = QStringLiteral("4639701"), bool exercicio = true) {
    fixture::cidade({.Codigo = 2927408, .Nome = QStringLiteral("Salvador"), .Uf = QStringLiteral("BA")});
    fixture::empresa({.Codigo = 2, .Cgc = QStringLiteral("11444777000161"), .Inscricao = QStringLiteral("12345678"),
                      .Uf = QStringLiteral("BA"), .Cep = QStringLiteral("40020-000"), .CidadeCep = cidadeCep});
    fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET cnae = %1 WHERE codigo_empresa = 2").arg(fixture::Texto(cnae)));
    if (exercicio) fixture::exercicio(2, QDate(2024, 1, 1), QDate(2024, 12, 31));
    fixture::periodo({.Id = 20, .Empresa = 2, .Fechado = true});
  }

  Pedido pedido(const QString& retorno, int empresa, int periodo, const QString& uf) const {
    Pedido p;
    p.Retorno = retorno;
    p.Empresa = empresa;
    p.Periodo = periodo;
    p.Uf = uf;
    p.Caminho = caminho();
    return p;
  }

  // The run fails with `texto`; nothing written, nothing completed.
  void falha(const Pedido& p, const QString& texto) {
    try {
      const korva::rtl::WrittenFile w = Executa(p);
      ADD_FAILURE() << "the run completed: " << w.Path.toStdString();
    } catch (const EAbort&) {
      ADD_FAILURE() << "a silent abort, not the failure " << texto.toStdString();
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), texto);
    }
    intacto();
  }

  void intacto() {
    EXPECT_EQ(Le(caminho()), kAnterior) << "the previous file changed";
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("RETORNO.txt")})
        << "something else was left in the folder";
    EXPECT_FALSE(s_.MessageTexts().contains(korva::retornos::msg::Concluido));
  }

  ScriptedServices s_;
  std::unique_ptr<korva::test::scenario::CaseDatabase> base_;
  QTemporaryDir dir_;
};

QString erro(const QString& causa) { return QStringLiteral("Erro na geração do arquivo!!!\r\r") + causa; }

TEST_F(RetornoFalhasTest, ADipamCityWithoutItsGiaCodeStopsTheGia) {
  empresaSp();
  fixture::cidade({.Codigo = 3509502, .Nome = QStringLiteral("Campinas"), .Uf = QStringLiteral("SP")});
  fixture::nota({.Empresa = 1, .Uf = QStringLiteral("SP"), .Municipio = QStringLiteral("3509502"),
                 .Itens = {{.Valor = 100, .Cfop = 5251}}});
  falha(pedido(QStringLiteral("GIA"), 1, 10, QStringLiteral("SP")), erro(gmsg::CidadeSemCodigo(QStringLiteral("Campinas"))));
  EXPECT_EQ(s_.MessageTexts(), QStringList{QStringLiteral("Código GIA não cadastrado para a cidade (Campinas).")});
}

TEST_F(RetornoFalhasTest, ACompanyTheUserMayNotSeeIsRefusedNotFiledAsSaoPaulo) {
  empresaSp(QStringLiteral("MG"));
  fixture::Executa(QStringLiteral("INSERT INTO korva.usuario_empresa (usuario, codigo_empresa, permitido) "
                                  "VALUES (%1, 1, 0)").arg(fixture::Texto(korva::test::superUser())));
  EXPECT_THROW(Executa(pedido(QStringLiteral("GIA"), 1, 10, QStringLiteral("MG"))), EAbort);
  EXPECT_EQ(s_.MessageTexts(), QStringList{gmsg::EmpresaNaoPermitida(1)});
  intacto();
}

// The MS file's failure is wrapped as the base's: an amount of a trillion reais or more does not fit
// its 15 digits; the shown window reports no file and the previous one stays.
TEST_F(RetornoFalhasTest, AnMsAmountTooLargeForItsFieldFailsTheRunWrapped) {
  empresaSp(QStringLiteral("MS"));
  for (int i = 0; i < 3; ++i)
    fixture::nota({.Empresa = 1, .Uf = QStringLiteral("MS"), .Itens = {{.Quantidade = 1e5, .Valor = 4e12, .Cfop = 5102}}});
  s_.ExpectModal([](TForm* f) { ClickControl(f, QStringLiteral("B_Imprime")); });
  EXPECT_FALSE(Executa(pedido(QStringLiteral("GIA"), 1, 10, QStringLiteral("MS"))).IsValid());
  ASSERT_EQ(s_.MessageTexts().size(), 1) << s_.MessageTexts().join(u'\n').toStdString();
  EXPECT_TRUE(s_.MessageTexts()[0].startsWith(erro(QString()))) << s_.MessageTexts()[0].toStdString();
  EXPECT_TRUE(s_.MessageTexts()[0].contains(QStringLiteral("01"))) << s_.MessageTexts()[0].toStdString();
  intacto();
}

// The MT document needs its GERAL row: a missing postal code, head company, accounting-year
// configuration or CNAE refuses the run with a warning naming it, before the file.
TEST_F(RetornoFalhasTest, AnMtCompanyMissingWhatGeralNeedsIsRefusedNamingIt) {
  struct Caso {
    const char* Nome;
    QString Sql;
    bool Exercicio;
    QString Texto;
  };
  const Caso casos[] = {
      {"sem CNAE", QStringLiteral("UPDATE korva_fis.empresa SET cnae = NULL WHERE codigo_empresa = 1"), true, gmsg::MtSemCnae(1)},
      {"CEP desconhecido", QStringLiteral("UPDATE korva_fis.empresa SET cep = '99999-999' WHERE codigo_empresa = 1"), true,
       gmsg::MtSemCep(1, QStringLiteral("99999-999"))},
      {"filial só de coligada",
       QStringLiteral("INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, coligada) VALUES (5, 1, 1)"), true,
       gmsg::MtSemEmpresaCabeca(1)},
      {"sem exercício", QString(), false, gmsg::MtSemExercicio(1, 1)},
  };
  empresaSp(QStringLiteral("MT"));
  fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET cnae = '4639701' WHERE codigo_empresa = 1"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    if (c.Exercicio) fixture::exercicio(1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    if (!c.Sql.isEmpty()) fixture::Executa(c.Sql);
    s_.ClearMessages();
    s_.ExpectModal([](TForm* f) { ClickControl(f, QStringLiteral("B_Imprime")); });
    EXPECT_FALSE(Executa(pedido(QStringLiteral("GIA"), 1, 10, QStringLiteral("MT"))).IsValid());
    EXPECT_EQ(s_.MessageTexts(), QStringList{c.Texto});
    intacto();
    fixture::Executa(QStringLiteral("DELETE FROM korva_fis.filial; DELETE FROM korva_fis.configuracao_exercicio; "
                                    "UPDATE korva_fis.empresa SET cnae = '4639701', cep = '01310100' WHERE codigo_empresa = 1"));
  }
}

TEST_F(RetornoFalhasTest, AnMsSubstitutedPeriodWhoseMonthsGoBackwardsIsRefused) {
  empresaSp(QStringLiteral("MS"));
  s_.ExpectModal([](TForm* f) {
    auto* j = dynamic_cast<TF_ExportacaoNovaGIA0210*>(f);
    ASSERT_NE(j, nullptr);
    j->cxSEMesISubstituida->SetValue(5);
    j->cxSEMesFSubstituida->SetValue(3);
    ClickControl(f, QStringLiteral("B_Imprime"));
  });
  EXPECT_FALSE(Executa(pedido(QStringLiteral("GIA"), 1, 10, QStringLiteral("MS"))).IsValid());
  EXPECT_EQ(s_.MessageTexts(), QStringList{QStringLiteral("Mês inicial Substituida deve ser maior que o final!")});
  intacto();
}

TEST_F(RetornoFalhasTest, AnUnwritablePathFailsTheRunBeforeAnyRecord) {
  empresaSp();
  Pedido p = pedido(QStringLiteral("GIA"), 1, 10, QStringLiteral("SP"));
  p.Caminho = dir_.filePath(QStringLiteral("nao-existe/GIA.txt"));
  try {
    Executa(p);
    ADD_FAILURE() << "the run completed";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(erro(QString()))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("nao-existe"))) << e.Message().toStdString();
  }
  intacto();
}

TEST_F(RetornoFalhasTest, TheDmaIsRefusedNamingWhatItCannotBeWrittenWithout) {
  struct Caso {
    const char* Nome;
    int CidadeCep;
    QString Cnae;
    bool Exercicio;
    QString Texto;
  };
  const Caso casos[] = {
      {"sem cidade", 0, QStringLiteral("4639701"), true,
       QStringLiteral("A empresa 2 não tem cidade cadastrada para o CEP 40020-000.")},
      {"sem CNAE", 2927408, QString(), true, QStringLiteral("A empresa 2 não tem CNAE cadastrado.")},
      {"sem exercício", 2927408, QStringLiteral("4639701"), false,
       QStringLiteral("Não existe configuração do exercício da empresa 2 que cubra o período 12/2024.")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    base_.reset();
    static int n = 0;
    base_ = std::make_unique<korva::test::scenario::CaseDatabase>(korva::test::dbName() + QStringLiteral("_d%1").arg(++n));
    ASSERT_TRUE(base_->Ready());
    empresaBa(c.CidadeCep, c.Cnae, c.Exercicio);
    s_.ClearMessages();
    falha(pedido(QStringLiteral("DMA"), 2, 20, QStringLiteral("BA")), erro(c.Texto));
    EXPECT_TRUE(s_.MessageTexts().isEmpty());
  }
}

} // namespace
