// The demo's Pará December through the launcher's entry: the window over the ledger's period row
// reads the path from the owner's edtSalvarEmDIEF, the user fills the declaration, adds one Anexo III
// line in the dialog and generates; the file byte for byte, passed by the checker, stored and stamped.
#include "fiscal/state_returns/common/Escritores.h"
#include "fiscal/state_returns/dief/U_ExportacaoDIEF.h"
#include "fiscal/state_returns/dief/U_ExportarDIEFDetImpostosDevidos.h"
#include "fiscal/state_returns/verificador/VerificadorDief.h"

#include <QDir>
#include <QFile>

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ScriptedServices.h"
#include "platform/vcl/StdCtrls.h"
#include "support/SpedScenario.h"
#include "support/Conexao.h"
#include "support/Demo.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoDief, ThePaDecember) {
  carregaDemo(demoFiscal);
  const auto db = abreConexao();
  ScriptedServices s;
  const QString caminho = QDir(korva::test::outputDir()).filePath(QStringLiteral("DIEF-demo.txt"));
  QFile::remove(caminho);

  // The ledger window as the writer sees it: its period row and its path box.
  TForm dono(nullptr, QStringLiteral("F_ApuracaoIcmsIPIDetalhe"));
  auto* caixa = new TEdit(&dono, QStringLiteral("edtSalvarEmDIEF"));
  caixa->SetText(QStringLiteral("  ") + caminho + QStringLiteral("  "));
  TQuery periodo;
  periodo.DatabaseName = QStringLiteral("Data_Base");
  periodo.CachedUpdates = true;
  periodo.SQL.Add(QStringLiteral("SELECT id_apuracao_icms, codigo_empresa, data_inicial, data_final, mes, "
                                 "usuario_geracao_dief, data_geracao_dief FROM korva_fis.apuracao_icms "
                                 "WHERE id_apuracao_icms = 2412"));
  periodo.Open();
  korva::retornos::TPedidoRetorno p;
  p.Dono = &dono;
  p.Periodo = &periodo;
  p.CaminhoArquivo = QStringLiteral("/nao/usado.txt");
  s.ExpectModal([&](TForm* f) {
    auto* j = qobject_cast<TF_ExportacaoDIEF*>(f);
    ASSERT_NE(j, nullptr);
    ASSERT_EQ(F_ExportacaoDIEF.data(), j);
    // The declaration opens on the fiscal year's accountant; the user picks the regime.
    EXPECT_EQ(j->dbeContador->Text(), QStringLiteral("Ana Paula Ribeiro"));
    j->Q_Dief->FieldByName(QStringLiteral("TIPO_TRIBUTACAO_IMPOSTO_DIEF"))->SetAsString(QStringLiteral("3"));
    j->Q_Dief->FieldByName(QStringLiteral("TELEFONE_CONTADOR_DIEF"))->SetAsString(QStringLiteral("(91) 3222-0000"));
    s.ExpectModal([&](TForm* d) {
      auto* dialogo = qobject_cast<TF_ExportarDIEFDetImpostosDevidos*>(d);
      ASSERT_NE(dialogo, nullptr);
      j->Q_AnexoIII->FieldByName(QStringLiteral("CODIGO"))->SetValue(1120);
      dialogo->dbeReceita->SetText(QStringLiteral("1120"));
      dialogo->dbeReceitaExit(nullptr);
      j->Q_AnexoIII->FieldByName(QStringLiteral("VALOR"))->SetValue(80.0);
      dialogo->CalculaValorTotal();
      ClickControl(d, QStringLiteral("B_Grava"));
    });
    ClickControl(f, QStringLiteral("btnIncluirAnexoIII"));
    ClickControl(f, QStringLiteral("B_Visualiza"));
    ClickControl(f, QStringLiteral("B_Sair"));
  });
  const korva::rtl::WrittenFile gravado = korva::retornos::dief::ExecutaDief(p);
  EXPECT_TRUE(gravado.IsValid());
  EXPECT_EQ(s.LastMessage().Text, korva::retornos::dief::msg::Sucesso) << s.MessageTexts().join('\n').toStdString();
  EXPECT_FALSE(periodo.FieldByName(QStringLiteral("USUARIO_GERACAO_DIEF"))->IsNull());
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray a = f.readAll();
  const auto r = korva::retornos::verificador::VerificaDief(a);
  EXPECT_TRUE(r.Ok()) << r.Erros.join(u'\n').toStdString();
  EXPECT_EQ(a.count("\r\n8823"), 3);  // the purchase, the sale to a person, the sale to a company
  korva::test::scenario::CompareOrRewrite(
      korva::test::sourceDir() + QStringLiteral("/tests/fiscal/state_returns/dief/golden/dief_demo_pa.txt"), a,
      QStringLiteral("dief_demo_pa.txt"));
}

}  // namespace
