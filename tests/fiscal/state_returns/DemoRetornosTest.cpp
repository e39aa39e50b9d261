// The demo's returns: the São Paulo company's December as a Nova GIA and the Bahia company's December
// as a DMA (byte for byte, as the main job writes it), the Mato Grosso do Sul company's as an MS GIA
// and the Mato Grosso company's as an XML GIA, each written through the launcher's entry and passed by
// the independent checker.
#include "RetornoTeste.h"

#include "fiscal/state_returns/verificador/Verificador.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Conexao.h"
#include "support/Demo.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace retornoteste;

namespace {

class DemoRetornosTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The fiscal demo (files below 700) and the returns' own files (the GIA of MS and MT, the DMA's
    // December); the accounting files stay out.
    carregaDemo([](const QString& arquivo) {
      const int n = arquivo.left(3).toInt();
      return n < 700 || n == 800 || n == 805 || n == 873;
    });
    db_ = abreConexao().release();
  }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }

  // A shown window (MS, MT) gets `janela` filled and "&Gerar Arquivo" pressed.
  QList<QByteArray> escreve(const Pedido& base, const QList<QPair<QString, QString>>& janela = {}) {
    Pedido p = base;
    p.Caminho = dir_.filePath(p.Retorno + QStringLiteral(".txt"));
    ScriptedServices s;
    if (p.Uf == u"MS" || p.Uf == u"MT")
      s.ExpectModal([janela](TForm* f) {
        Preenche(f, janela);
        ClickControl(f, QStringLiteral("B_Imprime"));
      });
    korva::rtl::WrittenFile w;
    try {
      w = Executa(p);
    } catch (const Exception& e) {
      ADD_FAILURE() << e.Message().toStdString();
      return {};
    }
    EXPECT_TRUE(w.IsValid());
    const QByteArray a = Le(p.Caminho);
    const auto r = korva::retornos::verificador::Verifica(p.Retorno, a);
    EXPECT_TRUE(r.Ok()) << r.Erros.join(u'\n').toStdString();
    QList<QByteArray> linhas = a.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    for (QByteArray& l : linhas) l.chop(1);
    return linhas;
  }

  static TDatabase* db_;
  QTemporaryDir dir_;
};

TDatabase* DemoRetornosTest::db_ = nullptr;

TEST_F(DemoRetornosTest, TheSaoPauloDecemberAsANovaGia) {
  const QList<QByteArray> l = escreve({.Retorno = QStringLiteral("GIA"), .Empresa = 1, .Periodo = 12});
  ASSERT_GE(l.size(), 2);
  EXPECT_TRUE(l[0].startsWith("010120241201")) << l[0].toStdString();
  EXPECT_TRUE(l[1].startsWith("05536182070017")) << l[1].toStdString();
  int dez = 0;
  for (const QByteArray& x : l) dez += x.startsWith("10") ? 1 : 0;
  EXPECT_GT(dez, 0) << "the December notes give record 10 lines";
}

TEST_F(DemoRetornosTest, TheMatoGrossoDoSulDecemberAsARetificadoraWithEveryLineType) {
  const QList<QByteArray> l =
      escreve({.Retorno = QStringLiteral("GIA"), .Empresa = 21, .Periodo = 2112, .Uf = QStringLiteral("MS")},
              {{QStringLiteral("ComboBox_tipo"), QStringLiteral("3")}, {QStringLiteral("edtAnoSubstituida"), QStringLiteral("2024")},
               {QStringLiteral("cxSEMesISubstituida"), QStringLiteral("12")}, {QStringLiteral("cxSEMesFSubstituida"), QStringLiteral("12")},
               {QStringLiteral("cxSEAnoMudanca"), QStringLiteral("2024")}, {QStringLiteral("cxSEMesMudanca"), QStringLiteral("12")}});
  QStringList tipos;
  for (const QByteArray& x : l) tipos << QString::fromLatin1(x.mid(18, 2));
  // 01: the sale of MS and the two differential entries.
  EXPECT_EQ(tipos, (QStringList{"00", "01", "01", "01", "02", "03", "04", "51"})) << tipos.join(u' ').toStdString();
  ASSERT_FALSE(l.isEmpty());
  EXPECT_EQ(l[0], QByteArray("28345678920240012300120241212112024121")) << l[0].toStdString();
}

TEST_F(DemoRetornosTest, TheMatoGrossoDecemberAsAnXmlGiaWithItsAnnexes) {
  const QList<QByteArray> l = escreve({.Retorno = QStringLiteral("GIA"), .Empresa = 22, .Periodo = 2212, .Uf = QStringLiteral("MT")});
  const QByteArray doc = l.join('\n');
  for (const char* bloco : {" <GERAL>", " <ESTOQUE>", " <APURACAO>", " <RECOLHIMENTO>", " <ENTRADASSAIDAS>", "  <ANEXOI>",
                            "  <ENTRADAS>", "  <SAIDAS>", " <ANEXOVI>"})
    EXPECT_TRUE(doc.contains(bloco)) << bloco;
  EXPECT_TRUE(doc.contains("<valrMaterialConsumoOutras>250.00</valrMaterialConsumoOutras>"));
}

TEST_F(DemoRetornosTest, TheBahiaDecemberAsADma) {
  const QList<QByteArray> l = escreve({.Retorno = QStringLiteral("DMA"), .Empresa = 20, .Periodo = 2012, .Uf = QStringLiteral("BA")});
  ASSERT_GE(l.size(), 2);
  EXPECT_TRUE(l[0].startsWith("00DMA  O39053344705Ana Paula Ribeiro")) << l[0].toStdString();
  EXPECT_EQ(l.last(), QByteArray("9900001"));
  EXPECT_TRUE(l.contains(QByteArray("0820241212345678SE") + "000000150000" + "000000150000" + QByteArray(36, '0')))
      << "the entry issued in November and entered in December";
  // Every record of the layout but none of the cancelled sale; the retained ICMS-ST of the purchase
  // from SP (98,00), not its base.
  QByteArrayList tipos;
  for (const QByteArray& x : l)
    if (tipos.isEmpty() || tipos.last() != x.left(2)) tipos << x.left(2);
  EXPECT_EQ(tipos, QByteArrayList({"00", "01", "08", "09", "10", "11", "13", "14", "15", "16", "17", "21", "22", "99"}));
  EXPECT_TRUE(l.contains(QByteArray("0820241212345678SP") + "000000134800" + "000000100000" + "000000025000" +
                         QByteArray(12, '0') + "000000009800"));
  korva::test::scenario::CompareOrRewrite(
      korva::test::sourceDir() + QStringLiteral("/tests/fiscal/state_returns/golden/dma_demo_ba.txt"),
      l.join("\r\n") + "\r\n", QStringLiteral("dma_demo_ba.txt"));
}

} // namespace
