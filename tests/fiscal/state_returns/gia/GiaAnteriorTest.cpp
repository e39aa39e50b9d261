// The Nova GIA of the layouts before 0210 (TF_ExportacaoNovaGIA; its files are scenarios of
// ../scenarios, named anterior_*): the width table of the older layout over layout 0210's, the older
// layout's checker against faulty files, and the refusals and failures: their texts, no file, the
// previous file untouched.
#include "../RetornoScenario.h"
#include "../RetornoTeste.h"

#include "fiscal/state_returns/common/ExecucaoRetorno.h"
#include "fiscal/state_returns/gia/LeiauteNovaGia.h"
#include "fiscal/state_returns/gia/U_ExportacaoNovaGIA0210.h"
#include "fiscal/state_returns/verificador/VerificadorGiaAnterior.h"
#include "platform/core/Exceptions.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace retornoteste;
namespace gmsg = korva::retornos::gia::msg;
namespace ver = korva::retornos::verificador;

// The older width table is layout 0210's with record 18 alone replaced: its note in six digits.
TEST(GiaAnteriorCampos, OnlyRecord18DiffersFromLayout0210) {
  const auto& antiga = korva::retornos::gia::CamposNovaGiaAnterior();
  const auto& nova = korva::retornos::gia::CamposNovaGia0210();
  EXPECT_EQ(antiga.Codigos(), nova.Codigos()) << "the records keep their order";
  for (const QString& c : nova.Codigos()) {
    const auto& a = antiga.Registro(c);
    const auto& b = nova.Registro(c);
    QStringList la, lb;
    for (const auto& f : a.Campos) la << QStringLiteral("%1@%2+%3").arg(f.Nome).arg(f.Coluna).arg(f.Largura);
    for (const auto& f : b.Campos) lb << QStringLiteral("%1@%2+%3").arg(f.Nome).arg(f.Coluna).arg(f.Largura);
    if (c == u"18") {
      EXPECT_EQ(a.Comprimento, 50);
      EXPECT_EQ(la, (QStringList{QStringLiteral("CR_ZFM_ALC@1+2"), QStringLiteral("NF@3+6"), QStringLiteral("DATA@9+8"),
                                 QStringLiteral("VALOR@17+15"), QStringLiteral("CNPJ_DEST@32+14"),
                                 QStringLiteral("MUNICIPIO_DEST@46+5")}));
    } else {
      EXPECT_EQ(a.Comprimento, b.Comprimento) << c.toStdString();
      EXPECT_EQ(la, lb) << c.toStdString();
    }
  }
}

// The older layout's checker: a faulty file of each kind is refused naming the line.
TEST(GiaAnteriorVerificador, RefusesWhatTheOlderLayoutDoesNotAllow) {
  const QByteArray r01 = "010120241201143005000402000001\r\n";
  const QByteArray r05 = QByteArray("05") + QByteArray(143, '0') + "0000" + "0001" + "0001" + "0000" + "0000\r\n";
  const QByteArray r10 = QByteArray("10610900") + QByteArray(135, '0') + "0001\r\n";
  const QByteArray r14 = QByteArray("1404") + QByteArray(135, '0') + "1" + "0001\r\n";
  const QByteArray r18 = QByteArray("18") + "000777" + "20241202" + "000000000200000" + "04252011000110" + "00255\r\n";
  auto r20 = [](const char* codigo, const char* contagens) {
    return QByteArray("20") + codigo + QByteArray(15, '0') + "0" + QByteArray(400, ' ') + contagens + "\r\n";
  };
  const QByteArray r25 = "25123456789012000123000000000006000\r\n";
  const QByteArray r26 = "26000000098765004567000000000004000\r\n";
  const QByteArray bom = r01 + r05 + r10 + r14 + r18 + r20("00218", "0002000100000000") + r25 + r26;
  ASSERT_EQ(r05.size(), 167);
  EXPECT_TRUE(ver::VerificaNovaGiaAnterior(bom).Ok()) << ver::VerificaNovaGiaAnterior(bom).Erros.join(u'\n').toStdString();
  struct Falho {
    const char* Nome;
    QByteArray Arquivo;
    QString Erro;
  };
  QByteArray r18longo = r18;
  r18longo.insert(2, "000");
  QByteArray de0210 = bom;
  de0210.replace(22, 4, "0210");
  const Falho falhos[] = {
      {"18 de 53 posições", r01 + r05 + r10 + r14 + r18longo + r20("00218", "0002000100000000") + r25 + r26,
       QStringLiteral("linha 5: registro 18 com 53 posições, esperadas 50")},
      {"Q25 só dos 25", r01 + r05 + r10 + r14 + r18 + r20("00218", "0001000100000000") + r25 + r26,
       QStringLiteral("linha 6: registro 20, Q25 declara 0001, o arquivo tem 2 registros 25 a 28")},
      {"Q26 sem o 26", r01 + r05 + r10 + r14 + r18 + r20("00218", "0001000100000000") + r25,
       QStringLiteral("linha 6: registro 20, Q26 declara 1, o arquivo tem 0")},
      {"leiaute 0210", de0210, QStringLiteral("linha 1: o registro 01 não declara um leiaute anterior a 0210")},
  };
  for (const Falho& f : falhos) {
    SCOPED_TRACE(f.Nome);
    const auto r = ver::VerificaNovaGiaAnterior(f.Arquivo);
    EXPECT_TRUE(r.Erros.contains(f.Erro)) << r.Erros.join(u'\n').toStdString();
  }
}

namespace {

const QByteArray kAnterior = "arquivo anterior\r\n";

// Each case on a database of its own: a São Paulo company 1 of layout 0200 with its closed December
// (period 10), a previous file at the path.
class GiaAnteriorFalhasTest : public ::testing::Test {
protected:
  void novaBase() {
    ASSERT_FALSE(korva::test::dbName().isEmpty()) << "the program runs under CTest (no test database)";
    static int n = 0;
    base_.reset();
    base_ = std::make_unique<korva::test::scenario::CaseDatabase>(korva::test::dbName() + QStringLiteral("_af%1").arg(++n));
    ASSERT_TRUE(base_->Ready());
    ASSERT_TRUE(dir_.isValid());
    QFile f(caminho());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kAnterior);
    fixture::empresa({.Uf = QStringLiteral("SP")});
    fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET versao_pref = '0200', versao_front_end = '0004' "
                                    "WHERE codigo_empresa = 1"));
    fixture::periodo({.Id = 10, .Empresa = 1, .Fechado = true});
  }
  void TearDown() override { base_.reset(); }

  QString caminho() const { return dir_.filePath(QStringLiteral("NOVAGIA-12.txt")); }

  Pedido pedido() const {
    Pedido p;
    p.Periodo = 10;
    p.VersaoPref = QStringLiteral("0200");
    p.Caminho = caminho();
    return p;
  }

  void intacto() {
    EXPECT_EQ(Le(caminho()), kAnterior) << "the previous file changed";
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("NOVAGIA-12.txt")})
        << "something else was left in the folder";
    EXPECT_FALSE(s_.MessageTexts().contains(korva::retornos::msg::Concluido));
  }

  ScriptedServices s_;
  std::unique_ptr<korva::test::scenario::CaseDatabase> base_;
  QTemporaryDir dir_;
};

QString erro(const QString& causa) { return QStringLiteral("Erro na geração do arquivo!!!\r\r") + causa; }

} // namespace

// Each stops the run before the file: a silent refusal after its warning, or the failure of the base
// with its text (a city without GIA code in record 30, a note number too long for the six digits of
// record 18).
TEST_F(GiaAnteriorFalhasTest, RefusalsAndFailuresLeaveThePreviousFile) {
  struct Caso {
    const char* Nome;
    std::function<void()> Prepara;
    bool Silenciosa;        // EAbort after the messages
    QString Texto;          // the failure's text (Silenciosa: empty)
    QStringList Mensagens;  // shown before it
  };
  const Caso casos[] = {
      {"empresa não permitida",
       [] {
         fixture::Executa(QStringLiteral("INSERT INTO korva.usuario_empresa (usuario, codigo_empresa, permitido) VALUES (%1, 1, 0)")
                              .arg(fixture::Texto(korva::test::superUser())));
       },
       true, QString(), {gmsg::EmpresaNaoPermitida(1)}},
      {"cidade sem código GIA",
       [] {
         fixture::cidade({.Codigo = 3509502, .Nome = QStringLiteral("Campinas"), .Uf = QStringLiteral("SP")});
         const int id = fixture::nota({.Empresa = 1, .Especie = QStringLiteral("CTE"), .Uf = QStringLiteral("SP"),
                                       .Municipio = QStringLiteral("3509502"), .Itens = {{.Valor = 100, .Cfop = 5353}}});
         fixture::Executa(QStringLiteral("INSERT INTO korva_fis.cte (id_cte, id_nota_fiscal) VALUES (1, %1)").arg(id));
       },
       false, erro(gmsg::CidadeSemCodigo(QStringLiteral("Campinas"))),
       {QStringLiteral("Código GIA não cadastrado para a cidade (Campinas).")}},
      {"nota de sete dígitos no 18",
       [] {
         const int id = fixture::nota({.Empresa = 1, .Documento = QStringLiteral("1234567"), .CnpjCpf = QStringLiteral("04.252.011/0001-10"),
                                       .Uf = QStringLiteral("AM"),
                                       .Itens = {{.Valor = 2000, .Cfop = 6109, .Base = 0, .Icms = 0, .Isentas = 2000}}});
         fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET codigo_domicilio_tributario = 255 "
                                         "WHERE id_nota_fiscal = %1").arg(id));
       },
       false, QString(), {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    novaBase();
    if (HasFatalFailure()) return;
    s_.ClearMessages();
    c.Prepara();
    if (c.Silenciosa) {
      EXPECT_THROW(Executa(pedido()), EAbort);
    } else {
      try {
        Executa(pedido());
        ADD_FAILURE() << "the run completed";
      } catch (const EAbort&) {
        ADD_FAILURE() << "a silent abort";
      } catch (const Exception& e) {
        if (!c.Texto.isEmpty()) {
          EXPECT_EQ(e.Message(), c.Texto);
        } else {
          EXPECT_TRUE(e.Message().startsWith(erro(QString()))) << e.Message().toStdString();
          EXPECT_TRUE(e.Message().contains(QStringLiteral("1234567"))) << e.Message().toStdString();
        }
      }
    }
    EXPECT_EQ(s_.MessageTexts(), c.Mensagens);
    intacto();
  }
}
