// The writer window of layout 018, driven headless through its controls: what its constructor and
// show step set, the file written by "&Gerar Arquivo" with the chosen purpose, and the failure path.
#include "fiscal/efd_icms_ipi/layouts_017_018/U_ExportacaoEFD316.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace korva::efd;

namespace {

class ExportacaoEFD316Test : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!Session_FindDatabase(QStringLiteral("Data_Base"))) {
      db_ = new TDatabase;
      db_->DatabaseName = QStringLiteral("Data_Base");
      db_->LoginPrompt = false;
      db_->Params = QStringList{QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                                QStringLiteral("USER NAME=") + korva::test::superUser()};
      db_->Open();
    }
    korva::test::psql(QStringLiteral(
        "INSERT INTO korva_fis.conta_contabil (codigo_empresa, classificacao, conta, descricao, "
        "codigo_conta_contabil) VALUES (1, '1.1.4.01', '11401', 'Estoque de Mercadorias', 246) "
        "ON CONFLICT DO NOTHING"));
  }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  void TearDown() override {
    if (janela_) janela_->Free();
  }

  TF_ExportacaoEFD316* cria(int id, QDate inicio, QDate fim, const Variant& conta = Variant()) {
    janela_ = Create<TF_ExportacaoEFD316>(nullptr, 1, id, 0, inicio, fim, QStringLiteral("  ") + caminho() + u' ',
                                          conta);
    return janela_;
  }
  QString caminho() const { return dir_.filePath(QStringLiteral("EFD-01.txt")); }
  QByteArray arquivo() const {
    QFile f(caminho());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  static TDatabase* db_;
  QTemporaryDir dir_;
  TF_ExportacaoEFD316* janela_ = nullptr;
};

TDatabase* ExportacaoEFD316Test::db_ = nullptr;

} // namespace

TEST_F(ExportacaoEFD316Test, ConstructorKeepsThePeriodAndShowsTheAccount) {
  TF_ExportacaoEFD316* w = cria(10, QDate(2024, 1, 1), QDate(2024, 1, 31), 246);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Escrituração Fiscal Digital - V. 3.1.6"));
  EXPECT_EQ(w->width(), 957);
  EXPECT_EQ(w->height(), 340);
  EXPECT_EQ(w->B_Imprime->Caption(), QStringLiteral("&Gerar Arquivo"));
  EXPECT_EQ(w->B_Imprime->toolTip(), QStringLiteral("Gerar arquivo"));
  EXPECT_FALSE(w->B_Visualiza->Visible());
  EXPECT_EQ(w->CaminhoArquivo(), caminho());
  EXPECT_EQ(w->Inventario->cxdDataBase->Date(), QDate(2024, 1, 31));
  EXPECT_EQ(w->ContaContabil().toInt(), 246);
  EXPECT_EQ(w->Inventario->lblContaContabil->Caption(), QStringLiteral("Estoque de Mercadorias"));
  EXPECT_EQ(w->Inventario->DBEdtConta->Text(), QStringLiteral("11401"));
  EXPECT_EQ(w->cxRadioGroup1->Items(), (QStringList{QStringLiteral("Remessa do Arquivo Original"),
                                                    QStringLiteral("Remessa do Arquivo Substituto")}));
  EXPECT_EQ(w->cxRadioGroup1->ItemIndex(), 0);
  EXPECT_FALSE(w->Inventario->CheckBox2->Checked());

  // Without block H the show step locks the inventory options.
  w->FormShow(w);
  EXPECT_FALSE(w->Inventario->GroupBox1->Visible());
  EXPECT_FALSE(w->Inventario->cxRadioGroup3->Visible());
  EXPECT_FALSE(w->Inventario->cxdDataBase->Enabled());
  EXPECT_TRUE(w->Inventario->cxdDataBase->IsEmpty());
  EXPECT_FALSE(w->Inventario->chkRegistroH010->Enabled());
  EXPECT_FALSE(w->Inventario->DBEdtConta->Enabled());
}

// "&Gerar Arquivo" writes the period's file; "Remessa do Arquivo Substituto" gives COD_FIN 1.
TEST_F(ExportacaoEFD316Test, GenerateButtonWritesTheFile) {
  ScriptedServices s;
  TF_ExportacaoEFD316* w = cria(10, QDate(2024, 1, 1), QDate(2024, 1, 31));
  w->Show();
  ClickControl(w, QStringLiteral("B_Imprime"));
  QFile esperado(korva::test::sourceDir() +
                 QStringLiteral("/tests/fiscal/efd_icms_ipi/scenarios/periodo_sem_documentos/expected/018.txt"));
  ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
  EXPECT_EQ(arquivo(), esperado.readAll());
  EXPECT_EQ(s.MessageTexts(), QStringList{msg::Concluido});
  EXPECT_TRUE(w->B_Imprime->Enabled());

  ClickRadioItem(w, QStringLiteral("cxRadioGroup1"), 1);
  ClickControl(w, QStringLiteral("B_Imprime"));
  EXPECT_TRUE(arquivo().startsWith("|0000|018|1|01012024|31012024|"));

  // After a run with edited inventory items the button stays disabled.
  w->Inventario->chkRegistroH010->SetChecked(true);
  ClickControl(w, QStringLiteral("B_Imprime"));
  EXPECT_FALSE(w->B_Imprime->Enabled());
}

// A refused run shows its two messages, leaves no file and leaves the window usable.
TEST_F(ExportacaoEFD316Test, RefusedRunLeavesNoFile) {
  ScriptedServices s;
  TF_ExportacaoEFD316* w = cria(13, QDate(2025, 1, 1), QDate(2025, 1, 31));
  w->Show();
  ClickControl(w, QStringLiteral("B_Imprime"));
  EXPECT_EQ(s.MessageTexts(), (QStringList{msg::SemConfiguracao, msg::Erro}));
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_TRUE(w->B_Imprime->Enabled());
  EXPECT_FALSE(w->Executando());
}
