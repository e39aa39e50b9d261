// The Sintegra window headless: the GRF box's visibility from the entry categories and its effect on
// the other inputs, the movement flags of each choice, the run from the window's choices, and
// "&Inconsistência" with its two messages and the associated program called with the side files.
#include "fiscal/state_returns/sintegra/U_ExportacaoSintegra.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>

#include "platform/vcl/Edits.h"
#include "platform/vcl/ScriptedServices.h"
#include "platform/vcl/StdCtrls.h"
#include "support/Fixtures.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace korva::retornos;
using namespace korva::retornos::sintegra;

class JanelaSintegraTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    base_ = new korva::test::scenario::CaseDatabase(korva::test::dbName() + QStringLiteral("_janela_sintegra"));
    fixture::empresa({.Codigo = 1});
    fixture::Executa(QStringLiteral("INSERT INTO korva_mat.categoria_nota_entrada (id_categoria_nota_entrada, descricao, "
                                    "registro_88_grf) VALUES (1, 'Compra', 0)"));
    // An entry item of CFOP 0: a side line of record 54.
    fixture::nota({.Entrada = true, .Documento = QStringLiteral("55"), .CnpjCpf = QStringLiteral("76.543.210/0001-44"),
                   .Uf = QStringLiteral("PR"), .Itens = {{.Produto = QStringLiteral("1"), .Valor = 10, .Cfop = 0}}});
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(base_ && base_->Ready());
    pasta_ = QDir(korva::test::outputDir()).filePath(QStringLiteral("janela-sintegra-%1").arg(
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())));
    QDir(pasta_).removeRecursively();
    QDir().mkpath(pasta_);
  }
  TF_ExportacaoSintegra* janela() {
    auto* j = Create<TF_ExportacaoSintegra>(nullptr);
    j->v_empresa = 1;
    j->v_data_inicial = QDate(2024, 12, 1);
    j->v_data_final = QDate(2024, 12, 31);
    j->v_arquivo = QDir(pasta_).filePath(QStringLiteral("SINTEGRA.txt"));
    j->v_uf_empresa = QStringLiteral("SP");
    j->FormShow(j);
    return j;
  }

  static korva::test::scenario::CaseDatabase* base_;
  ScriptedServices s_;
  QString pasta_;
};

korva::test::scenario::CaseDatabase* JanelaSintegraTest::base_ = nullptr;

TEST_F(JanelaSintegraTest, TheMovementFlagsOfEachChoice) {
  TF_ExportacaoSintegra* j = janela();
  const QList<std::tuple<int, const char*, const char*>> casos = {{0, "N", "S"}, {1, "S", "N"}, {2, "S", "S"}};
  EXPECT_EQ(j->tpArquivo->ItemIndex(), 2) << "\"Ambos\" at first";
  EXPECT_EQ(j->tpArquivo->Items(), QStringList({QStringLiteral("Entrada"), QStringLiteral("Saída"), QStringLiteral("Ambos")}));
  for (const auto& [opcao, saida, entrada] : casos) {
    j->tpArquivo->SetItemIndex(opcao);
    EXPECT_EQ(j->Escolhas().Saida, QString::fromLatin1(saida)) << opcao;
    EXPECT_EQ(j->Escolhas().Entrada, QString::fromLatin1(entrada)) << opcao;
  }
  // Each choice is a button of its own name, as a batch script clicks it.
  for (const char* nome : {"tpArquivoEntrada", "tpArquivoSaida", "tpArquivoAmbos"}) {
    auto* b = j->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    b->click();
    const Movimento& m = Movimentos()[j->tpArquivo->ItemIndex()];
    EXPECT_EQ(QByteArray("tpArquivo") + m.Nome, QByteArray(nome));
  }
  EXPECT_EQ(j->Escolhas().Natureza, 3);
  EXPECT_EQ(j->Escolhas().Finalidade, 1);
  j->ComboBox1->SetItemIndex(1);
  j->rdgCodigoOperacao->SetItemIndex(0);
  EXPECT_EQ(j->Escolhas().Finalidade, 2);
  EXPECT_EQ(j->Escolhas().Natureza, 1);
  // The company's state goes to the run: "MS" writes that state's group of record 88.
  EXPECT_EQ(j->Escolhas().UfEmpresa, QStringLiteral("SP"));
  j->v_uf_empresa = QStringLiteral("MS");
  EXPECT_EQ(j->Escolhas().UfEmpresa, QStringLiteral("MS"));
  j->Free();
}

TEST_F(JanelaSintegraTest, TheGrfBoxShowsOnlyWithAGrfCategoryAndLocksTheOtherInputs) {
  TF_ExportacaoSintegra* sem = janela();
  EXPECT_FALSE(sem->CheckBox3->isVisibleTo(sem));
  sem->Free();
  fixture::Executa(QStringLiteral("UPDATE korva_mat.categoria_nota_entrada SET registro_88_grf = 1"));
  TF_ExportacaoSintegra* j = janela();
  fixture::Executa(QStringLiteral("UPDATE korva_mat.categoria_nota_entrada SET registro_88_grf = 0"));
  EXPECT_TRUE(j->CheckBox3->isVisibleTo(j));
  j->CheckBox2->SetChecked(true);
  EXPECT_TRUE(j->Edit_Data_Base->isVisibleTo(j));
  j->CheckBox3->SetChecked(true);
  EXPECT_FALSE(j->CheckBox2->Checked());
  EXPECT_FALSE(j->CheckBox2->isEnabled());
  EXPECT_FALSE(j->Edit_Data_Base->isVisibleTo(j));
  EXPECT_TRUE(j->CheckBox1->Checked());
  EXPECT_FALSE(j->CheckBox1->isEnabled());
  EXPECT_EQ(j->tpArquivo->ItemIndex(), 0);
  EXPECT_FALSE(j->tpArquivo->isEnabled());
  EXPECT_EQ(j->Escolhas().Saida, QStringLiteral("N"));
  EXPECT_TRUE(j->Escolhas().Grf);
  j->CheckBox3->SetChecked(false);
  EXPECT_TRUE(j->CheckBox2->isEnabled());
  EXPECT_TRUE(j->CheckBox1->isEnabled());
  EXPECT_TRUE(j->CheckBox1->Checked()) << "the marks stay";
  EXPECT_TRUE(j->tpArquivo->isEnabled());
  EXPECT_EQ(j->tpArquivo->ItemIndex(), 0);
  j->Free();
}

TEST_F(JanelaSintegraTest, InconsistenciaOpensTheSideFilesOrSaysWhichIsMissing) {
  TF_ExportacaoSintegra* j = janela();
  EXPECT_FALSE(j->b_Inconsistencia->isVisibleTo(j));
  j->b_InconsistenciaClick(j);
  EXPECT_EQ(s_.MessageTexts(), QStringList({QStringLiteral("Arquivo de Inconsistência do Registro54 não encontrado!"),
                                            QStringLiteral("Arquivo de Inconsistência do Registro71 não encontrado!")}));
  EXPECT_TRUE(s_.OpenedDocuments().isEmpty());
  j->CheckBox1->SetChecked(true);
  s_.ClearMessages();
  j->B_VisualizaClick(j);
  EXPECT_EQ(s_.LastMessage().Text, QStringLiteral("Processamento Concluído!"));
  EXPECT_TRUE(j->ArquivoGerado());
  EXPECT_TRUE(j->b_Inconsistencia->isVisibleTo(j));
  s_.ClearMessages();
  j->b_InconsistenciaClick(j);
  EXPECT_EQ(s_.OpenedDocuments(), QStringList({QDir(pasta_).filePath(arquivo::Inconsistencia54)}));
  EXPECT_EQ(s_.MessageTexts(), QStringList({QStringLiteral("Arquivo de Inconsistência do Registro71 não encontrado!")}));
  j->FormShow(j);
  EXPECT_FALSE(j->b_Inconsistencia->isVisibleTo(j));
  j->Free();
}

TEST_F(JanelaSintegraTest, TheLauncherEntryShowsTheWindowModally) {
  TPedidoRetorno p;
  p.CodigoEmpresa = 1;
  p.DataInicial = QDate(2024, 12, 1);
  p.DataFinal = QDate(2024, 12, 31);
  p.CaminhoArquivo = QDir(pasta_).filePath(QStringLiteral("SINTEGRA.txt"));
  p.Uf = QStringLiteral("SP");
  s_.ExpectModal([](TForm* f) {
    auto* j = qobject_cast<TF_ExportacaoSintegra*>(f);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->v_uf_empresa, QStringLiteral("SP"));
    j->B_VisualizaClick(j);
    j->Close();
  });
  const korva::rtl::WrittenFile w = ExecutaSintegra(p);
  EXPECT_TRUE(w.IsValid());
  EXPECT_EQ(s_.ModalWindows().size(), 1);
}

}  // namespace
