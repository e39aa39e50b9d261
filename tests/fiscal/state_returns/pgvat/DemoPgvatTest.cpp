// The demo's São Paulo December as a PGVAT file, written through the launcher's entry: it passes the
// file's checker, and its notes give block 5 its lines.
#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/state_returns/common/Escritores.h"
#include "fiscal/state_returns/pgvat/U_ExportacaoPGVAT.h"
#include "fiscal/state_returns/verificador/VerificadorPgvat.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DemoPgvatTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The fiscal demo (files below 700) and the returns' files; the accounting files stay out.
    const QDir demo(korva::test::sourceDir() + QStringLiteral("/suite/demo"));
    for (const QString& arquivo : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
      if (arquivo.left(3).toInt() >= 700 && !arquivo.startsWith(QStringLiteral("800_"))) continue;
      QFile f(demo.filePath(arquivo));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
      korva::test::psql(QString::fromUtf8(f.readAll()));
    }
    db_ = new TDatabase;
    db_->DatabaseName = QStringLiteral("Data_Base");
    db_->LoginPrompt = false;
    db_->Params = QStringList{QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                              QStringLiteral("USER NAME=") + korva::test::superUser()};
    db_->Open();
  }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }

  static TDatabase* db_;
  QTemporaryDir dir_;
};

TDatabase* DemoPgvatTest::db_ = nullptr;

TEST_F(DemoPgvatTest, TheSaoPauloDecember) {
  korva::retornos::TPedidoRetorno p;
  p.CodigoEmpresa = 1;
  p.IdApuracao = 12;
  p.DataInicial = QDate(2024, 12, 1);
  p.DataFinal = QDate(2024, 12, 31);
  p.CaminhoArquivo = dir_.filePath(QStringLiteral("PGVAT-12.txt"));
  p.VersaoPgvat = QStringLiteral("01");
  p.MostraJanela = false;
  ScriptedServices s;
  korva::rtl::WrittenFile w;
  try {
    w = korva::retornos::ExecutaPgvat(p);
  } catch (const Exception& e) {
    FAIL() << e.Message().toStdString();
  }
  EXPECT_TRUE(w.IsValid());
  EXPECT_EQ(s.MessageTexts().last(), korva::efd::msg::Concluido);
  QFile f(p.CaminhoArquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const auto r = korva::retornos::verificador::VerificaPgvat(bytes);
  EXPECT_TRUE(r.Ok()) << r.Erros.join(u'\n').toStdString();
  EXPECT_TRUE(bytes.startsWith("0000|PRODCRED|01|01|122024|")) << bytes.left(80).toStdString();
  EXPECT_TRUE(bytes.contains("\r\n5001|0\r\n"));
  EXPECT_TRUE(bytes.contains("\r\n5200|0|"));
  EXPECT_TRUE(bytes.contains("\r\n5400|"));
}

} // namespace
