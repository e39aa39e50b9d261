// The demo's São Paulo December as a PGVAT file, written through the launcher's entry: it passes the
// file's checker, its notes give block 5 its lines, and the Pernambuco customer whose note carries a
// former registration is listed with its record's.
#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/state_returns/common/Escritores.h"
#include "fiscal/state_returns/pgvat/U_ExportacaoPGVAT.h"
#include "fiscal/state_returns/verificador/VerificadorPgvat.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Conexao.h"
#include "support/Demo.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DemoPgvatTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The fiscal demo (files below 700) and the returns' files (800 on); the accounting files stay out.
    carregaDemo(demoFiscal);
    db_ = abreConexao().release();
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

// The value of one column of the demo database.
QString valor(const QString& sql) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(sql);
  q.Open();
  return q.Fields(0)->AsString();
}

// The lines of one register, split into their fields.
QList<QStringList> registros(const QByteArray& bytes, const char* reg) {
  QList<QStringList> out;
  for (const QByteArray& l : bytes.split('\n'))
    if (l.startsWith(QByteArray(reg) + '|')) out << QString::fromLatin1(l.trimmed()).split(u'|');
  return out;
}

TEST_F(DemoPgvatTest, ThePernambucoCustomerTakesItsRecordsRegistration) {
  // The demo as loaded: the note's registration is valid and differs from the customer's record.
  const QString daNota = valor(QStringLiteral(
      "SELECT max(ie) FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND uf = 'PE' "
      "AND data_emissao BETWEEN '2024-12-01' AND '2024-12-31'"));
  const QString participante = valor(QStringLiteral(
      "SELECT max(id_entidade) FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 AND uf = 'PE' "
      "AND data_emissao BETWEEN '2024-12-01' AND '2024-12-31'"));
  const QString doCadastro = valor(
      QStringLiteral("SELECT rg_inscricao FROM korva_ven.entidade WHERE id_entidade = %1").arg(participante));
  ASSERT_FALSE(daNota.isEmpty());
  ASSERT_FALSE(doCadastro.isEmpty());
  ASSERT_NE(daNota, doCadastro);
  ASSERT_EQ(valor(QStringLiteral("SELECT validar_inscricao_estadual FROM korva.config_korva")), QStringLiteral("1"));

  korva::retornos::TPedidoRetorno p;
  p.CodigoEmpresa = 1;
  p.IdApuracao = 12;
  p.DataInicial = QDate(2024, 12, 1);
  p.DataFinal = QDate(2024, 12, 31);
  p.CaminhoArquivo = dir_.filePath(QStringLiteral("PGVAT-12.txt"));
  p.VersaoPgvat = QStringLiteral("01");
  p.MostraJanela = false;
  ScriptedServices s;
  try {
    korva::retornos::ExecutaPgvat(p);
  } catch (const Exception& e) {
    FAIL() << e.Message().toStdString();
  }
  // Both registrations are valid: nothing is listed, no question.
  EXPECT_EQ(s.MessageTexts(), QStringList{korva::efd::msg::Concluido});
  EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM korva.clausula_in WHERE chave = 7")), QStringLiteral("0"));
  QFile f(p.CaminhoArquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();

  QStringList inscricao;
  for (const QStringList& c : registros(bytes, "0150"))
    if (c.value(1) == participante) inscricao << c.value(5) + u'|' + c.value(6);
  EXPECT_EQ(inscricao, QStringList{doCadastro + QStringLiteral("|PE")});
  EXPECT_FALSE(bytes.contains(daNota.toLatin1())) << "the note's former registration is written nowhere";
  // Its shipment in block 5: the note to the customer with its untaxed line.
  int notas = 0;
  for (const QStringList& c : registros(bytes, "5400"))
    if (c.value(5) == participante) ++notas;
  EXPECT_EQ(notas, 1);
  bool linha = false;
  for (const QStringList& c : registros(bytes, "5440"))
    linha = linha || (c.value(1) == QStringLiteral("6912") && c.value(5) == QStringLiteral("0,00"));
  EXPECT_TRUE(linha);
}

} // namespace
