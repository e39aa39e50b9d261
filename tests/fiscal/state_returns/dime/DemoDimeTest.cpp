// The demo's Santa Catarina December written as a DIME through the window, byte for byte, and passed
// by the checker.
#include "fiscal/state_returns/dime/U_ExportacaoDIME.h"
#include "fiscal/state_returns/verificador/VerificadorDime.h"

#include <QDir>
#include <QFile>

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/SpedScenario.h"
#include "support/Conexao.h"
#include "support/Demo.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoDime, TheSantaCatarinaDecember) {
  // The fiscal demo (files below 700) and the state returns' files.
  carregaDemo(demoFiscal);
  const auto db = abreConexao();
  ScriptedServices s;
  const QString caminho = QDir(korva::test::outputDir()).filePath(QStringLiteral("DIME-demo.txt"));
  QFile::remove(caminho);
  auto* j = Create<TF_ExportacaoDIME>(nullptr, 23, 2312, QDate(2024, 12, 1), QDate(2024, 12, 31), caminho);
  // One quadro-12 payment and one quadro-46 credit, as the demo's user types them.
  j->Q_Tipo33->Append();
  j->Q_Tipo33->FieldByName(QStringLiteral("ORIGEM"))->SetValue(1);
  j->Q_Tipo33->FieldByName(QStringLiteral("CODIGO_RECEITA"))->SetValue(1490);
  j->Q_Tipo33->FieldByName(QStringLiteral("DATA"))->SetValue(QStringLiteral("10/01/2025"));
  j->Q_Tipo33->FieldByName(QStringLiteral("VALOR"))->SetValue(308.0);
  j->Q_Tipo33->FieldByName(QStringLiteral("CLASSE"))->SetValue(10);
  j->Q_Tipo33->Post();
  j->Q_Tipo46->Append();
  j->Q_Tipo46->FieldByName(QStringLiteral("IDENT_COD_REG"))->SetValue(2024001);
  j->Q_Tipo46->FieldByName(QStringLiteral("VALOR"))->SetValue(15.0);
  j->Q_Tipo46->FieldByName(QStringLiteral("ORIGEM"))->SetValue(1);
  j->Q_Tipo46->Post();
  j->B_VisualizaClick(nullptr);
  EXPECT_EQ(s.LastMessage().Text, QStringLiteral("Processamento Concluído!"));
  EXPECT_TRUE(j->ArquivoGerado());
  j->Free();
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray a = f.readAll();
  const auto r = korva::retornos::verificador::VerificaDime(a);
  EXPECT_TRUE(r.Ok()) << r.Erros.join(u'\n').toStdString();
  korva::test::scenario::CompareOrRewrite(
      korva::test::sourceDir() + QStringLiteral("/tests/fiscal/state_returns/dime/golden/dime_demo_sc.txt"), a,
      QStringLiteral("dime_demo_sc.txt"));
}

}  // namespace
