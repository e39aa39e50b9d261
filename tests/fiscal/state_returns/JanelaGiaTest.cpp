// The GIA window headless: its created state, the panels and heights its show step gives for SP, MS
// and MT, the "Retificadora" panel of "3 - Retificadora", the year completion, the key limits and the
// month validation.
#include "fiscal/state_returns/gia/U_ExportacaoNovaGIA0210.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class JanelaGiaTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    base_ = new korva::test::scenario::CaseDatabase(korva::test::dbName() + QStringLiteral("_janela"));
    fixture::empresa({.Codigo = 1, .Uf = QStringLiteral("SP")});
    fixture::empresa({.Codigo = 2, .Cgc = QStringLiteral("11444777000161"), .Uf = QStringLiteral("MS")});
    fixture::empresa({.Codigo = 3, .Cgc = QStringLiteral("11222333000181"), .Uf = QStringLiteral("MT")});
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(base_ && base_->Ready());
    s_.SetNow(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
  }
  void TearDown() override {
    if (j_) j_->Free();
  }

  TF_ExportacaoNovaGIA0210* mostra(int empresa) {
    j_ = Create<TF_ExportacaoNovaGIA0210>(nullptr);
    j_->v_empresa = empresa;
    j_->Show();
    return j_;
  }

  static korva::test::scenario::CaseDatabase* base_;
  ScriptedServices s_;
  TF_ExportacaoNovaGIA0210* j_ = nullptr;
};

korva::test::scenario::CaseDatabase* JanelaGiaTest::base_ = nullptr;

TEST_F(JanelaGiaTest, ACreatedWindowHasNothingChosenAndItsMonthsAtOne) {
  j_ = Create<TF_ExportacaoNovaGIA0210>(nullptr);
  EXPECT_EQ(j_->Caption(), QStringLiteral("Gera arquivo GIA"));
  EXPECT_EQ(j_->ClientWidth(), 515);
  EXPECT_EQ(j_->ClientHeight(), 427);
  EXPECT_EQ(j_->B_Imprime->Caption(), QStringLiteral("&Gerar Arquivo"));
  EXPECT_EQ(j_->B_Imprime->Hint(), QStringLiteral("Gerar o arquivo GIA"));
  EXPECT_FALSE(j_->B_Visualiza->Visible());
  EXPECT_FALSE(j_->B_Exportar->Visible());
  EXPECT_FALSE(j_->B_Envia->Visible());
  for (TComboBox* c : {j_->ComboBox_tipo, j_->ComboBox_Motivo, j_->ComboBox_Periodicidade, j_->ComboBox_TipoContabilista,
                       j_->CB_Tipo_GIA_Substituta, j_->CB_Tipo_GIA_Substituida, j_->CB_Forma_Entr_Subst, j_->CB_Justif_Codigo})
    EXPECT_EQ(c->ItemIndex(), -1) << c->objectName().toStdString();
  EXPECT_EQ(j_->cxSEMesISubstituida->Value(), 1);
  EXPECT_EQ(j_->cxSEMesFSubstituida->Text(), QStringLiteral("01"));
  EXPECT_EQ(j_->cxSEMesMudanca->Value(), 1);
  EXPECT_TRUE(j_->edtAnoSubstituida->Vazio());
  EXPECT_TRUE(j_->RadioButton1->Checked());
  EXPECT_TRUE(j_->RadioButton3->Checked());
  EXPECT_FALSE(j_->Panel4->Visible());
}

TEST_F(JanelaGiaTest, PanelsAndHeightsByTheCompanysState) {
  struct Caso {
    int Empresa;
    bool Identificacao, Motivo, Outras;
    int Altura;
    QStringList Tipos;
  };
  const QStringList normais{QStringLiteral("1 - Normal"), QStringLiteral("2 - Substitutiva")};
  const Caso casos[] = {
      {1, false, true, false, 185, normais},
      {2, true, false, false, 112, {QStringLiteral("1 - Normal"), QStringLiteral("3 - Retificadora")}},
      {3, true, true, true, 282, normais},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Empresa);
    TF_ExportacaoNovaGIA0210* j = mostra(c.Empresa);
    EXPECT_EQ(j->AlturaTotal(), 282);
    EXPECT_EQ(j->Panel7->Visible(), c.Identificacao);
    EXPECT_EQ(j->Panel6->Visible(), c.Motivo);
    EXPECT_EQ(j->Panel1->Visible(), c.Outras);
    EXPECT_FALSE(j->Panel4->Visible());
    EXPECT_EQ(j->ClientHeight(), c.Altura);
    EXPECT_EQ(j->ComboBox_tipo->Items(), c.Tipos);
    EXPECT_EQ(j->edtAnoSubstituida->Text(), QStringLiteral("2025"));
    EXPECT_EQ(j->cxSEMesMudanca->Text(), QStringLiteral("03"));
    EXPECT_EQ(j->CB_Justif_Codigo->ItemIndex(), 0);
    EXPECT_EQ(j->ComboBox_tipo->ItemIndex(), c.Empresa == 1 ? -1 : 0) << "SP keeps its created state";
    j->Free();
    j_ = nullptr;
  }
}

TEST_F(JanelaGiaTest, RetificadoraShowsItsPanelAndGrowsTheWindow) {
  TF_ExportacaoNovaGIA0210* j = mostra(2);
  j->ComboBox_tipo->SetItemIndex(1);
  j->ComboBox_tipoChange(j->ComboBox_tipo);
  EXPECT_TRUE(j->Panel4->Visible());
  EXPECT_EQ(j->ClientHeight(), 282 + 145 - 170);
  j->ComboBox_tipo->SetItemIndex(0);
  j->ComboBox_tipoChange(j->ComboBox_tipo);
  EXPECT_FALSE(j->Panel4->Visible());
  EXPECT_EQ(j->ClientHeight(), 112);

  j->Free();
  j_ = nullptr;
  j = mostra(3);
  j->ComboBox_tipo->SetItemIndex(1);  // "2 - Substitutiva": no panel
  j->ComboBox_tipoChange(j->ComboBox_tipo);
  EXPECT_FALSE(j->Panel4->Visible());
  EXPECT_EQ(j->ClientHeight(), 282);
}

TEST_F(JanelaGiaTest, YearsAreCompletedAndBoxesStopAtTheirDigits) {
  TF_ExportacaoNovaGIA0210* j = mostra(2);
  const struct {
    const char* Digitado;
    const char* Fica;
  } anos[] = {{"24", "2024"}, {"024", "2024"}, {"7", "7"}, {"2031", "2031"}};
  for (const auto& a : anos) {
    j->edtAnoSubstituida->SetText(QString::fromLatin1(a.Digitado));
    j->edtAnoSubstituidaExit(j->edtAnoSubstituida);
    EXPECT_EQ(j->edtAnoSubstituida->Digitado(), QString::fromLatin1(a.Fica)) << a.Digitado;
    j->cxSEAnoMudanca->SetText(QString::fromLatin1(a.Digitado));
    j->cxSEAnoMudancaExit(j->cxSEAnoMudanca);
    EXPECT_EQ(j->cxSEAnoMudanca->Digitado(), QString::fromLatin1(a.Fica)) << a.Digitado;
  }
  auto tecla = [](auto fn, QChar k) {
    fn(k);
    return k;
  };
  j->edtAnoSubstituida->SetText(QStringLiteral("2025"));
  EXPECT_EQ(tecla([&](QChar& k) { j->edtAnoSubstituidaKeyPress(nullptr, k); }, u'5'), QChar(u' '));
  EXPECT_EQ(tecla([&](QChar& k) { j->edtAnoSubstituidaKeyPress(nullptr, k); }, QChar(8)), QChar(8));
  EXPECT_EQ(tecla([&](QChar& k) { j->edtAnoSubstituidaKeyPress(nullptr, k); }, QChar(13)), QChar(13));
  j->edtAnoSubstituida->SetText(QStringLiteral("202"));
  EXPECT_EQ(tecla([&](QChar& k) { j->edtAnoSubstituidaKeyPress(nullptr, k); }, u'5'), QChar(u'5'));
  j->cxSEMesISubstituida->SetText(QStringLiteral("12"));
  EXPECT_EQ(tecla([&](QChar& k) { j->cxSEMesISubstituidaKeyPress(nullptr, k); }, u'1'), QChar(u' '));
  j->cxSEMesMudanca->SetText(QStringLiteral("1"));
  EXPECT_EQ(tecla([&](QChar& k) { j->cxSEMesMudancaKeyPress(nullptr, k); }, u'1'), QChar(u'1'));
}

TEST_F(JanelaGiaTest, AMonthOutsideOneToTwelveIsRefused) {
  TF_ExportacaoNovaGIA0210* j = mostra(2);
  for (const char* m : {"0", "13", "x"}) {
    Variant v(QString::fromLatin1(m));
    QString texto;
    bool erro = false;
    s_.ClearMessages();
    j->cxSEMesFSubstituidaPropertiesValidate(nullptr, v, texto, erro);
    EXPECT_TRUE(erro) << m;
    EXPECT_EQ(texto, QStringLiteral("Mês inválido!"));
    ASSERT_EQ(s_.Messages().size(), 1);
    EXPECT_EQ(s_.Messages()[0].Type, mtError);
  }
  for (const char* m : {"1", "12"}) {
    Variant v(QString::fromLatin1(m));
    QString texto;
    bool erro = false;
    j->cxSEMesFSubstituidaPropertiesValidate(nullptr, v, texto, erro);
    EXPECT_FALSE(erro) << m;
  }
}

} // namespace
