// The ECD writer windows in the test process: the family by layout code, the nature rules, the branch
// list with its coligada rule and lookup, the purpose and type handlers, the showing variants with and
// without the ledger, the run's refusals reached through the window with their focus and no file, a
// complete run, a second click during a run, a failing run, and screenshots of the 9.00 and 1.00 windows.
//
//   company 10 "Alfa Matriz" (G)   branches "1" (11), "2" (12), "10" (13) active, "3" (14) inactive
//   company 20 "Beta Coligada" (A) a coligada of company 30: its link carries the branch code "4"
//   companies 30 (Z), 41 (R), 42 (B), 43 (X), 44 (no form)
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "accounting/apuracao/U_ApuracaoContabil.h"
#include "accounting/apuracao/U_ApuracaoContabilDetalhe.h"
#include "accounting/ecd/EcdChecagem.h"
#include "accounting/ecd/EcdGeracao.h"
#include "accounting/ecd/janelas/JanelasEcd.h"
#include "accounting/ecd/janelas/U_ExportacaoECD.h"
#include "accounting/ecd/janelas/U_ExportacaoECDBase.h"
#include "accounting/ecd/janelas/U_ExportacaoECD_30.h"
#include "accounting/ecd/janelas/U_ExportacaoECD_40.h"
#include "accounting/ecd/janelas/U_ExportacaoECD_50.h"
#include "accounting/ecd/janelas/U_ExportacaoECD_60.h"
#include "accounting/ecd/janelas/U_ExportacaoECD_70.h"
#include "accounting/ecd/janelas/U_ExportacaoECD_80.h"
#include "accounting/ecd/janelas/U_ExportacaoECD_90.h"
#include "accounting/ecd/janelas/U_Mensagem.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Conexao.h"
#include "support/TestEnv.h"

using namespace korva::ecd;

namespace {

const QStringList kLayouts = {"1.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "9.00"};

// Services whose message pump can act in the middle of a run.
class Servicos : public ScriptedServices {
public:
  std::function<void()> AoProcessar;
  void ProcessMessages() override {
    ScriptedServices::ProcessMessages();
    if (AoProcessar) {
      const auto f = std::move(AoProcessar);
      AoProcessar = nullptr;
      f();
    }
  }
};

class JanelasEcd : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(QStringLiteral(
        "INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES (1, 'São Paulo', 'SP', 3550308);"
        "INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('01001000', 1);"
        "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, cep, nire,"
        " empresa_grande_porte, forma_escrituracao_sped) VALUES"
        " (10, 'Alfa Matriz', '12.345.678/0001-90', '123.456.789.110', 'SP', '01001000', '35212345678', 0, 'G'),"
        " (11, 'Alfa Filial Um', NULL, NULL, 'SP', NULL, NULL, 0, NULL),"
        " (12, 'Alfa Filial Dois', NULL, NULL, 'SP', NULL, NULL, 0, NULL),"
        " (13, 'Alfa Filial Dez', NULL, NULL, 'SP', NULL, NULL, 0, NULL),"
        " (14, 'Alfa Inativa', NULL, NULL, 'SP', NULL, NULL, 0, NULL),"
        " (20, 'Beta Coligada', NULL, NULL, 'SP', NULL, NULL, 0, 'A'),"
        " (30, 'Gama', NULL, NULL, 'SP', NULL, NULL, 0, 'Z'),"
        " (41, 'Forma R', NULL, NULL, 'SP', NULL, NULL, 0, 'R'),"
        " (42, 'Forma B', NULL, NULL, 'SP', NULL, NULL, 0, 'B'),"
        " (43, 'Forma X', NULL, NULL, 'SP', NULL, NULL, 0, 'X'),"
        " (44, 'Sem Forma', NULL, NULL, 'SP', NULL, NULL, 0, NULL);"
        "INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, id_filial, codigo_filial, ativo, coligada)"
        " VALUES (10, 11, 5, '1', 1, 0), (10, 12, 6, '2', 1, 0), (10, 13, 7, '10', 1, 0), (10, 14, 8, '3', 0, 0),"
        " (30, 20, 9, '4', 1, 1);"
        "INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial, data_final,"
        " codigo_plano_referencial) VALUES (50, 10, '2022-01-01', '2022-12-31', '1');"));
  }

  void SetUp() override {
    s.emplace();
    db = abreConexao();
    db->Execute(QStringLiteral("CALL pkg_korva.set_empresa(10)"));
    CriaPesquisaGlobal5(Application);
    ASSERT_TRUE(pasta.isValid());
  }
  void TearDown() override {
    LiberaPesquisaGlobal5();
    Application->DestroyComponents();
    QCoreApplication::processEvents();
    if (db->InTransaction()) db->Rollback();
    db->Close();
    db.reset();
    s.reset();
  }

  // The window of the layout, created and shown standalone (no ledger window).
  TF_ExportacaoECDBase* Abre(const QString& layout) {
    TF_ExportacaoECDBase* w = CriaJanelaEcd(layout, Application);
    EXPECT_TRUE(w) << layout.toStdString();
    if (w) w->Show();
    return w;
  }
  // The user picks the company in the lookup and leaves it.
  static void Escolhe(TF_ExportacaoECDBase* w, int empresa) {
    w->DBLookupComboBox1->SetKeyValue(empresa);
    w->DBLookupComboBox1CloseUp(w->DBLookupComboBox1);
  }
  // The values of a run that passes every check, on company 10 and its 2022 period.
  void Preenche(TF_ExportacaoECDBase* w) {
    Escolhe(w, 10);
    w->MemoFilial->SetText(QStringLiteral("0"));
    w->cxDateEdit1->SetDate(QDate(2022, 1, 1));
    w->cxDateEdit2->SetDate(QDate(2022, 12, 31));
    w->Edit2->SetText(QStringLiteral("1"));
    w->EditCaminho->SetText(pasta.path());
    w->vIdApuracaoContabil = 50;
  }
  QStringList Arquivos() const {
    return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  static QString Nome(TControl* c) { return c ? c->Name() : QStringLiteral("<none>"); }
  static QStringList Enabled(const QList<TControl*>& cs) {
    QStringList l;
    for (TControl* c : cs)
      if (c && c->Enabled()) l << c->Name();
    return l;
  }
  static void Guarda(QWidget* w, const QString& nome) {
    QCoreApplication::processEvents();
    const QPixmap p = w->grab();
    ASSERT_FALSE(p.isNull());
    EXPECT_TRUE(p.save(QDir(korva::test::outputDir()).filePath(nome))) << nome.toStdString();
  }

  std::unique_ptr<TDatabase> db;
  std::optional<Servicos> s;
  QTemporaryDir pasta;
};

TEST_F(JanelasEcd, EveryResourcePreparesAgainstTheSchema) {
  for (const QString& nome : QDir(QStringLiteral(":/ecd/janelas")).entryList()) {
    SCOPED_TRACE(nome.toStdString());
    QFile f(QStringLiteral(":/ecd/janelas/") + nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString comando = QString::fromUtf8(f.readAll());
    comando.replace(QRegularExpression(QStringLiteral(":[A-Za-z0-9_]+")), QStringLiteral("NULL"));
    EXPECT_NO_THROW(db->Execute(QStringLiteral("EXPLAIN ") + comando));
  }
}

// The eight classes with their names, captions, sizes and control sets; any other code opens nothing.
TEST_F(JanelasEcd, TheFamilyByLayoutCode) {
  struct Caso {
    QString Layout, Classe, Nome, Caption;
    int Largura, Altura;
    bool Instituicao;  // ComboBox2 and cxRadioGroup2
    int Finalidades;   // items of rdgFinalidade; 0: no purpose, type or SCP controls
    bool HashVisivel, Memo1;
  };
  const Caso casos[] = {
      {"1.00", "TF_exportacaoECD", "F_exportacaoECD", "Escrituração Contábil Digital", 719, 466, true, 0, false, false},
      {"3.00", "TF_ExportacaoECD_30", "F_ExportacaoECD_30", "Escrituração Contábil Digital Versão 3.0", 720, 545, true,
       4, true, false},
      {"4.00", "TF_ExportacaoECD_40", "F_ExportacaoECD_40", "Escrituração Contábil Digital Versão 4.0", 720, 545, true,
       4, true, false},
      {"5.00", "TF_ExportacaoECD_50", "F_ExportacaoECD_50", "Escrituração Contábil Digital Versão 5.0", 720, 545, false,
       2, false, true},
      {"6.00", "TF_ExportacaoECD_60", "F_ExportacaoECD_60", "Escrituração Contábil Digital Versão 6.0", 720, 545, false,
       2, false, true},
      {"7.00", "TF_ExportacaoECD_70", "F_ExportacaoECD_70", "Escrituração Contábil Digital Versão 7.0", 720, 545, false,
       2, false, true},
      {"8.00", "TF_ExportacaoECD_80", "F_ExportacaoECD_80", "Escrituração Contábil Digital Versão 8.0", 720, 545, false,
       2, false, true},
      {"9.00", "TF_ExportacaoECD_90", "F_ExportacaoECD_90", "Escrituração Contábil Digital Versão 9.0 - Nova Versão",
       720, 545, false, 2, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Layout.toStdString());
    TF_ExportacaoECDBase* w = CriaJanelaEcd(c.Layout, Application);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ClassName(), c.Classe);
    EXPECT_EQ(w->Name(), c.Nome);
    EXPECT_EQ(w->Caption(), c.Caption);
    EXPECT_EQ(w->Layout(), c.Layout);
    EXPECT_EQ(w->Owner(), Application);
    EXPECT_EQ(w->ClientWidth(), c.Largura);
    EXPECT_EQ(w->ClientHeight(), c.Altura);
    EXPECT_EQ(w->B_Visualiza->Caption(), "&Gerar Arquivo");
    EXPECT_FALSE(w->B_Imprime->Visible());
    EXPECT_EQ(bool(w->ComboBox2), c.Instituicao);
    EXPECT_EQ(bool(w->cxRadioGroup2), c.Instituicao);
    if (c.Instituicao) {
      EXPECT_EQ(w->ComboBox2->ItemIndex(), 0) << "FormCreate selects the first institution";
    }
    EXPECT_EQ(bool(w->rdgFinalidade), c.Finalidades > 0);
    EXPECT_EQ(bool(w->CB_IndicadorTipoECD), c.Finalidades > 0);
    EXPECT_EQ(bool(w->EdCodigoSCP), c.Finalidades > 0);
    EXPECT_EQ(bool(w->edtHash), c.Finalidades > 0);
    if (c.Finalidades) {
      EXPECT_EQ(w->rdgFinalidade->Items().size(), c.Finalidades);
      EXPECT_EQ(w->edtHash->Visible(), c.HashVisivel);
    }
    EXPECT_EQ(bool(w->Memo1), c.Memo1);
    EXPECT_EQ(w->vIdApuracaoContabil, 0);
    for (int n = 1; n <= 12; ++n) EXPECT_TRUE(w->Caixa(n)) << n;
    EXPECT_FALSE(w->ArquivoGerado());
  }
  EXPECT_TRUE(F_exportacaoECD && F_ExportacaoECD_30 && F_ExportacaoECD_40 && F_ExportacaoECD_50 &&
              F_ExportacaoECD_60 && F_ExportacaoECD_70 && F_ExportacaoECD_80 && F_ExportacaoECD_90);
  for (const char* outro : {"2.00", "10.00", "9.0", ""}) EXPECT_EQ(CriaJanelaEcd(outro, Application), nullptr) << outro;
}

// The nature rules by the company's form of bookkeeping, from every box but 12 ticked and enabled.
TEST_F(JanelasEcd, TheNaturesFollowTheFormOfBookkeeping) {
  struct Caso {
    int Empresa;
    QString Marcadas, Habilitadas;  // boxes ticked / enabled after the rules, as "1..10,11"
  };
  const QString todas = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11");
  const QString todasHab = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12");
  const Caso casos[] = {
      {10, "", ""},                                                            // G
      {41, "1,2,3,4,5,6,7,8,9,10", "1,2,3,4,5,6,7,8,9,10"},                    // R
      {42, "1,2,3,4,5,6,7,8,9,10", "1,2,3,4,5,6,7,8,9,10"},                    // B
      {20, "11", "11,12"},                                                     // A
      {30, "11", "11,12"},                                                     // Z
      {43, todas, todasHab},                                                   // any other form
      {44, todas, todasHab},                                                   // none
  };
  TF_ExportacaoECDBase* w = Abre("9.00");
  ASSERT_TRUE(w);
  auto estado = [w](bool marcadas) {
    QStringList l;
    for (int n = 1; n <= 12; ++n)
      if (marcadas ? w->Caixa(n)->Checked() : w->Caixa(n)->Enabled()) l << QString::number(n);
    return l.join(u',');
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Empresa);
    for (int n = 1; n <= 12; ++n) {
      w->Caixa(n)->SetEnabled(true);
      w->Caixa(n)->SetChecked(n != 12);
    }
    // The arrow keys move the list: the key release applies the rules and leaves the branches alone.
    const QString filiais = w->MemoFilial->Text();
    w->DBLookupComboBox1->SetKeyValue(c.Empresa);
    Word k = VK_DOWN;
    w->DBLookupComboBox1KeyUp(w->DBLookupComboBox1, k, 0);
    EXPECT_EQ(estado(true), c.Marcadas);
    EXPECT_EQ(estado(false), c.Habilitadas);
    EXPECT_EQ(w->MemoFilial->Text(), filiais);
  }
}

TEST_F(JanelasEcd, Boxes11And12ExcludeEachOther) {
  struct Caso {
    bool Onze, Doze;  // state before
    int Clica;        // the box ticked (or cleared when already ticked)
    bool OnzeDepois, DozeDepois;
  };
  const Caso casos[] = {
      {false, true, 11, true, false},  {true, false, 12, false, true}, {true, false, 11, false, false},
      {false, true, 12, false, false}, {false, false, 11, true, false},
  };
  TF_ExportacaoECDBase* w = Abre("9.00");
  ASSERT_TRUE(w);
  Escolhe(w, 30);  // Z: the two boxes are available
  for (const Caso& c : casos) {
    w->CheckBox11->SetChecked(c.Onze);
    w->CheckBox12->SetChecked(c.Doze);
    ClickControl(w, c.Clica == 11 ? "CheckBox11" : "CheckBox12");
    EXPECT_EQ(w->CheckBox11->Checked(), c.OnzeDepois) << c.Clica;
    EXPECT_EQ(w->CheckBox12->Checked(), c.DozeDepois) << c.Clica;
  }
}

// The branch list on the company's close-up: "0" and the active branches in ascending order, or a
// coligada's own codes locked; the same company again keeps what was typed.
TEST_F(JanelasEcd, TheBranchListFollowsTheCompany) {
  struct Caso {
    int Empresa;
    QString Lista;
    bool Editavel;
  };
  const Caso casos[] = {
      {10, "0\r\n1\r\n2\r\n10", true},
      {20, "4", false},
      {30, "0", true},
      {10, "0\r\n1\r\n2\r\n10", true},
  };
  for (const QString& layout : kLayouts) {
    SCOPED_TRACE(layout.toStdString());
    TF_ExportacaoECDBase* w = Abre(layout);
    ASSERT_TRUE(w);
    for (const Caso& c : casos) {
      Escolhe(w, c.Empresa);
      EXPECT_EQ(w->MemoFilial->Text(), c.Lista) << c.Empresa;
      EXPECT_EQ(w->MemoFilial->Enabled(), c.Editavel) << c.Empresa;
      EXPECT_EQ(w->b_filial->Enabled(), c.Editavel) << c.Empresa;
    }
    w->MemoFilial->AddLine(QStringLiteral("7"));
    Escolhe(w, 10);
    EXPECT_EQ(w->MemoFilial->Text(), "0\r\n1\r\n2\r\n10\r\n7") << "the same company fills the list once";
    w->Free();
  }
}

// The lookup (button or F3) binds the company and appends the chosen code, duplicates included.
TEST_F(JanelasEcd, TheBranchLookupAppendsTheChosenCode) {
  TF_ExportacaoECDBase* w = Abre("9.00");
  ASSERT_TRUE(w);
  Escolhe(w, 10);
  w->MemoFilial->SetText(QStringLiteral("1"));
  struct Caso {
    QString Codigo;  // the row chosen; empty: cancelled
    bool F3;
    QString Lista;
  };
  const Caso casos[] = {
      {"0", true, "1\r\n0"},
      {"1", false, "1\r\n0\r\n1"},
      {"", true, "1\r\n0\r\n1"},
      {"10", false, "1\r\n0\r\n1\r\n10"},
  };
  for (const Caso& c : casos) {
    QStringList linhas;
    s->ExpectModal([&](TForm* f) {
      auto* d = static_cast<TF_PesquisaGlobal5*>(f);
      for (d->Query->First(); !d->Query->Eof(); d->Query->Next())
        linhas << d->Query->Fields(0)->AsString() + u'=' + d->Query->Fields(1)->AsString();
      if (c.Codigo.isEmpty()) {
        ClickControl(d, "B_Cancela");
        return;
      }
      ASSERT_TRUE(d->Query->Locate(QStringLiteral("Código"), c.Codigo));
      ClickControl(d, "B_OK");
    });
    if (c.F3) {
      FocusControl(w, "MemoFilial");
      PressKey(VK_F3);
    } else {
      ClickControl(w, "b_filial");
    }
    EXPECT_EQ(linhas, (QStringList{"0=<Matriz>", "1=Alfa Filial Um", "2=Alfa Filial Dois", "10=Alfa Filial Dez"}))
        << "the active ordinary branches of company 10 and the head company";
    EXPECT_EQ(w->MemoFilial->Text(), c.Lista) << c.Codigo.toStdString();
  }
  EXPECT_EQ(s->ModalWindows().size(), 4);
}

TEST_F(JanelasEcd, ThePurposeOpensTheHashAndTheTypeTheScpCode) {
  for (const QString& layout : {QStringLiteral("4.00"), QStringLiteral("9.00")}) {
    SCOPED_TRACE(layout.toStdString());
    TF_ExportacaoECDBase* w = Abre(layout);
    ASSERT_TRUE(w);
    struct Finalidade {
      int Item;
      bool Hash;
    };
    for (const Finalidade& f : {Finalidade{1, true}, Finalidade{0, false}, Finalidade{1, true}}) {
      w->edtHash->SetText(QStringLiteral("ABC"));
      ClickRadioItem(w, "rdgFinalidade", f.Item);
      EXPECT_EQ(w->edtHash->Text(), "") << f.Item;
      EXPECT_EQ(w->edtHash->Enabled(), f.Hash) << f.Item;
    }
    struct Tipo {
      int Item;
      bool Scp;
    };
    for (const Tipo& t : {Tipo{1, true}, Tipo{0, false}, Tipo{2, true}}) {
      w->EdCodigoSCP->SetText(QStringLiteral("SCP9"));
      w->CB_IndicadorTipoECD->SetItemIndex(t.Item);
      w->CB_IndicadorTipoECDCloseUp(w->CB_IndicadorTipoECD);
      EXPECT_EQ(w->EdCodigoSCP->Enabled(), t.Scp) << t.Item;
      EXPECT_EQ(w->EdCodigoSCP->Text(), t.Scp ? "SCP9" : "") << t.Item;
    }
    w->Free();
  }
}

// Standalone: the company is the current company's head company (3.00 and 1.00: the current company
// itself, with no rules applied), the type list starts at 0, and the window keeps its own wait window.
TEST_F(JanelasEcd, ShownStandalone) {
  db->Execute(QStringLiteral("CALL pkg_korva.set_empresa(12)"));  // a branch company of company 10
  for (const QString& layout : kLayouts) {
    SCOPED_TRACE(layout.toStdString());
    const int v = layout.left(1).toInt();
    if (v <= 3) db->Execute(QStringLiteral("CALL pkg_korva.set_empresa(10)"));
    else db->Execute(QStringLiteral("CALL pkg_korva.set_empresa(12)"));
    TF_ExportacaoECDBase* w = CriaJanelaEcd(layout, Application);
    ASSERT_TRUE(w);
    if (w->CB_IndicadorTipoECD) w->CB_IndicadorTipoECD->SetItemIndex(2);
    w->Show();
    EXPECT_EQ(VarToInt(w->DBLookupComboBox1->KeyValue()), 10);
    EXPECT_EQ(w->DBLookupComboBox1->Text(), "(10) Alfa Matriz");
    EXPECT_TRUE(w->DBLookupComboBox1->Enabled());
    EXPECT_EQ(w->MemoFilial->Text(), v >= 4 ? "0\r\n1\r\n2\r\n10" : "") << "3.00 and 1.00 fill on the close-up";
    if (w->CB_IndicadorTipoECD) {
      EXPECT_EQ(w->CB_IndicadorTipoECD->ItemIndex(), 0);
      EXPECT_FALSE(w->EdCodigoSCP->Enabled());
    }
    ASSERT_TRUE(F_Mensagem);
    EXPECT_EQ(F_Mensagem->Owner(), v >= 6 ? static_cast<QObject*>(Application) : w);
    EXPECT_FALSE(F_Mensagem->isVisible());
    EXPECT_EQ(F_Mensagem->lblMensagem->Caption(), "Aguarde...");
    EXPECT_EQ(F_Mensagem->lblMensagem2->Caption(), "Gerando arquivo...");
    w->mostraMensagem(true, QStringLiteral("ECD"));
    EXPECT_TRUE(F_Mensagem->isVisible());
    EXPECT_EQ(F_Mensagem->lblMensagem2->Caption(), v == 1 ? "Gerando arquivo ECD..." : "Gerando arquivo ECD");
    w->mostraMensagem(false, QStringLiteral("ECD"));
    EXPECT_FALSE(F_Mensagem->isVisible());
    w->Free();
    QCoreApplication::processEvents();
    EXPECT_FALSE(F_Mensagem) << "destroying the window frees its wait window";
  }
}

// Opened from the ledger (handed its call): the company of the period list, locked from 5.00; the
// handed-over values stay.
TEST_F(JanelasEcd, ShownFromTheLedger) {
  korva::test::psql(QStringLiteral("UPDATE korva_fis.apuracao_contabil SET escrituracao_consolidada = 0 WHERE id_apuracao_contabil = 50"));
  Application->CreateForm(F_ApuracaoContabil);
  F_ApuracaoContabil->Show();
  ASSERT_TRUE(F_ApuracaoContabilDetalhe);
  ASSERT_TRUE(F_ApuracaoContabil->Q_Empresa->Locate(QStringLiteral("codigo_empresa"), 10));
  for (const QString& layout : kLayouts) {
    SCOPED_TRACE(layout.toStdString());
    const int v = layout.left(1).toInt();
    TF_ExportacaoECDBase* w = CriaJanelaEcd(layout, v >= 6 ? static_cast<QObject*>(Application) : F_ApuracaoContabilDetalhe.data());
    ASSERT_TRUE(w);
    w->Chamada(F_ApuracaoContabilDetalhe->ChamadaEcd());
    QPointer<TF_Mensagem> antes = F_Mensagem;
    // What the ledger hands over (3.00 and 1.00 take the company from it).
    w->DBLookupComboBox1->SetKeyValue(v <= 3 ? 10 : 30);
    w->cxDateEdit1->SetDate(QDate(2022, 1, 1));
    w->cxDateEdit2->SetDate(QDate(2022, 12, 31));
    w->EditCaminho->SetText(pasta.filePath(QStringLiteral("ECD2022.txt")));
    for (TControl* c : QList<TControl*>{w->cxDateEdit1, w->cxDateEdit2, w->EditCaminho, w->SpeedButton2})
      c->SetEnabled(false);
    if (v >= 5) {
      w->vIdApuracaoContabil = 50;
      w->rdgFinalidade->SetItemIndex(1);
      w->rdgFinalidade->SetEnabled(false);
      w->CB_IndicadorTipoECD->SetItemIndex(2);
      w->CB_IndicadorTipoECD->SetEnabled(false);
      w->EdCodigoSCP->SetText(QStringLiteral("SCP7"));
      w->EdCodigoSCP->SetReadOnly(true);
    }
    w->Show();
    EXPECT_EQ(VarToInt(w->DBLookupComboBox1->KeyValue()), 10) << "the period list's company";
    EXPECT_EQ(w->DBLookupComboBox1->Enabled(), v <= 4) << "locked from 5.00";
    EXPECT_EQ(w->MemoFilial->Text(), v >= 4 ? "0\r\n1\r\n2\r\n10" : "");
    EXPECT_EQ(F_Mensagem, antes) << "the wait window is the ledger's";
    EXPECT_EQ(w->vIdApuracaoContabil, v >= 5 ? 50 : 0);
    if (v >= 5) {
      EXPECT_EQ(w->CB_IndicadorTipoECD->ItemIndex(), 2) << "the handed-over type stays";
      EXPECT_EQ(w->EdCodigoSCP->Text(), "SCP7");
      EXPECT_FALSE(w->CB_IndicadorTipoECD->Enabled());
      EXPECT_FALSE(w->rdgFinalidade->Enabled());
    } else if (w->CB_IndicadorTipoECD) {
      EXPECT_EQ(w->CB_IndicadorTipoECD->ItemIndex(), 0);
    }
    EXPECT_FALSE(w->cxDateEdit1->Enabled());
    EXPECT_FALSE(w->EditCaminho->Enabled());
    EXPECT_FALSE(w->SpeedButton2->Enabled());
    w->Free();
    QCoreApplication::processEvents();
  }
}

// From the ledger: the consolidated flag comes from the period list's row (key 4 holds the branches
// of the consolidated companies), the path is the file itself and a complete run hands it back.
TEST_F(JanelasEcd, ARunFromTheLedger) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_fis.ecd_empresa_consolidada (id_apuracao_contabil, codigo_empresa)"
                                   " VALUES (50, 10)"));
  Application->CreateForm(F_ApuracaoContabil);
  F_ApuracaoContabil->Show();
  ASSERT_TRUE(F_ApuracaoContabilDetalhe);
  struct Caso {
    int Consolidada;
    QString Chave4;
  };
  for (const Caso& c : {Caso{1, "0,5,6,7"}, Caso{0, ""}}) {
    SCOPED_TRACE(c.Consolidada);
    korva::test::psql(QStringLiteral("UPDATE korva_fis.apuracao_contabil SET escrituracao_consolidada = %1"
                                     " WHERE id_apuracao_contabil = 50")
                          .arg(c.Consolidada));
    ASSERT_TRUE(F_ApuracaoContabil->Q_Empresa->Locate(QStringLiteral("codigo_empresa"), 10));
    F_ApuracaoContabil->MainTable->Close();
    F_ApuracaoContabil->MainTable->Open();
    ASSERT_TRUE(F_ApuracaoContabil->MainTable->Locate(QStringLiteral("ID_APURACAO_CONTABIL"), 50));
    TF_ExportacaoECDBase* w = CriaJanelaEcd(QStringLiteral("9.00"), Application);
    ASSERT_TRUE(w);
    w->Chamada(F_ApuracaoContabilDetalhe->ChamadaEcd());
    w->Show();
    Preenche(w);
    const QString arquivo = pasta.filePath(QStringLiteral("ECD %1.txt").arg(c.Consolidada));
    w->EditCaminho->SetText(arquivo);
    F_ApuracaoContabilDetalhe->edtCaminhoECD->SetText(arquivo);
    w->Edit2->SetText(QString());
    ClickControl(w, "B_Visualiza");
    EXPECT_EQ(s->LastMessage().Text, msg::Ordem);
    EXPECT_EQ(korva::test::psql(QStringLiteral("SELECT ecd_arquivo_gerado IS NULL FROM korva_fis.apuracao_contabil"
                                               " WHERE id_apuracao_contabil = 50")),
              "t")
        << "a refusal hands nothing back";
    EXPECT_EQ(umValor(QStringLiteral("SELECT coalesce(string_agg(CAST(CAST(numero AS integer) AS text), ',' ORDER BY numero), '')"
                                     " FROM korva.clausula_in WHERE chave = 4")),
              c.Chave4);
    w->Edit2->SetText(QStringLiteral("1"));
    ClickControl(w, "B_Visualiza");
    EXPECT_EQ(s->LastMessage().Text, msg::Concluido);
    EXPECT_TRUE(w->ArquivoGerado());
    EXPECT_EQ(w->ArquivoFinal(), arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(korva::test::psql(QStringLiteral("SELECT md5(ecd_arquivo_gerado) FROM korva_fis.apuracao_contabil"
                                               " WHERE id_apuracao_contabil = 50")),
              QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex()))
        << "the ledger stores the file handed back";
    korva::test::psql(QStringLiteral("UPDATE korva_fis.apuracao_contabil SET ecd_arquivo_gerado = NULL"));
    w->Free();
    QCoreApplication::processEvents();
  }
}

TEST_F(JanelasEcd, TheFolderDialogFillsThePath) {
  TF_ExportacaoECDBase* w = Abre("9.00");
  ASSERT_TRUE(w);
  w->EditCaminho->SetText(QStringLiteral("antes"));
  s->CancelFile();
  ClickControl(w, "SpeedButton2");
  EXPECT_EQ(w->EditCaminho->Text(), "antes") << "a cancel changes nothing";
  s->AnswerFile(pasta.path());
  ClickControl(w, "SpeedButton2");
  EXPECT_EQ(w->EditCaminho->Text(), pasta.path());
  ASSERT_EQ(s->FileDialogs().size(), 2);
  EXPECT_EQ(s->FileDialogs()[0].Kind, TFileDialogRequest::kFolder);
  EXPECT_EQ(s->FileDialogs()[0].InitialDir, QDir::rootPath());
}

// Every refusal of the run through the window: its message, the focus on its control, no file, the
// inputs enabled again and the wait window never shown.
TEST_F(JanelasEcd, TheRunsRefusalsThroughTheWindow) {
  struct Caso {
    QString Layout;
    std::function<void(TF_ExportacaoECDBase*)> Altera;
    QString Texto, Foco;
  };
  auto fim = [](int a, int m, int d) {
    return [=](TF_ExportacaoECDBase* w) {
      w->cxDateEdit1->SetDate(QDate(a, m, 1));
      w->cxDateEdit2->SetDate(QDate(a, m, d));
      w->Edit2->SetText(QString());
    };
  };
  auto filiais = [](const char* texto) {
    return [=](TF_ExportacaoECDBase* w) {
      w->MemoFilial->SetText(QString::fromUtf8(texto));
      w->Edit2->SetText(QString());
    };
  };
  QList<Caso> casos;
  for (const QString& l : kLayouts) {
    // December 2013 is refused from 3.00; January 2014 passes on to the order check.
    casos.append({l, fim(2013, 12, 31), l == "1.00" ? msg::Ordem : msg::Periodo, l == "1.00" ? "Edit2" : ""});
    casos.append({l, fim(2014, 1, 31), msg::Ordem, "Edit2"});
  }
  casos.append({"9.00", filiais("\r\n0\r\n\r\n1\r\n"), msg::Ordem, "Edit2"});
  casos.append({"9.00", filiais(""), msg::Ordem, "Edit2"});
  casos.append({"9.00", filiais("0\r\n99"), msg::FilialNaoCadastrada("99"), "MemoFilial"});
  casos.append({"9.00", filiais("3"), msg::FilialNaoCadastrada("3"), "MemoFilial"});
  casos.append({"9.00", filiais("1a"), msg::FilialNaoCadastrada("1a"), "MemoFilial"});
  casos.append({"5.00", [](TF_ExportacaoECDBase* w) { w->Edit2->SetText("1a"); }, msg::OrdemNumerica, "Edit2"});
  // An empty date is refused by the period check from 3.00 on; 1.00 names the field.
  casos.append({"9.00", [](TF_ExportacaoECDBase* w) { w->cxDateEdit1->SetDate(QDate()); }, msg::Periodo, ""});
  casos.append({"1.00", [](TF_ExportacaoECDBase* w) { w->cxDateEdit1->SetDate(QDate()); }, msg::DataInicial,
                "cxDateEdit1"});
  casos.append({"1.00", [](TF_ExportacaoECDBase* w) { w->cxDateEdit2->SetDate(QDate()); }, msg::DataFinal,
                "cxDateEdit2"});
  casos.append({"9.00", [](TF_ExportacaoECDBase* w) { w->cxDateEdit1->SetDate(QDate(2023, 1, 1)); },
                msg::DataFinalMaior, "cxDateEdit1"});
  casos.append({"9.00", [](TF_ExportacaoECDBase* w) { w->EditCaminho->SetText("  "); }, msg::Caminho, "EditCaminho"});
  casos.append({"4.00", [](TF_ExportacaoECDBase*) {}, msg::Contador + "10!", ""});

  for (const Caso& c : casos) {
    SCOPED_TRACE((c.Layout + " " + c.Texto).toStdString());
    TF_ExportacaoECDBase* w = Abre(c.Layout);
    ASSERT_TRUE(w);
    Preenche(w);
    c.Altera(w);
    const QStringList habilitadas = Enabled({w->DBLookupComboBox1, w->MemoFilial, w->Edit2, w->EditCaminho, w->B_Sair});
    s->ClearMessages();
    ClickControl(w, "B_Visualiza");
    EXPECT_EQ(s->MessageTexts(), QStringList{c.Texto});
    EXPECT_EQ(Nome(w->ActiveControl()), c.Foco.isEmpty() ? QStringLiteral("<none>") : c.Foco);
    EXPECT_TRUE(Arquivos().isEmpty());
    EXPECT_FALSE(w->ArquivoGerado());
    EXPECT_EQ(Enabled({w->DBLookupComboBox1, w->MemoFilial, w->Edit2, w->EditCaminho, w->B_Sair}), habilitadas);
    EXPECT_FALSE(F_Mensagem && F_Mensagem->isVisible());
    w->Free();
    QCoreApplication::processEvents();
  }
}

// A complete run: the wait window and the locked inputs while it goes, a second click refused, the
// file in place, "Processamento Concluído!", the inputs back.
TEST_F(JanelasEcd, ACompleteRunAndASecondClickDuringIt) {
  TF_ExportacaoECDBase* w = Abre("9.00");
  ASSERT_TRUE(w);
  Preenche(w);
  bool durante = false;
  s->AoProcessar = [&] {
    durante = true;
    EXPECT_TRUE(w->Executando());
    ASSERT_TRUE(F_Mensagem);
    EXPECT_TRUE(F_Mensagem->isVisible());
    EXPECT_EQ(F_Mensagem->lblMensagem2->Caption(), "Gerando arquivo ECD");
    EXPECT_EQ(Enabled({w->DBLookupComboBox1, w->MemoFilial, w->b_filial, w->cxDateEdit1, w->cxDateEdit2, w->Edit2,
                       w->CB_IndicadorTipoECD, w->rdgFinalidade, w->GroupBox1, w->EditCaminho, w->SpeedButton2,
                       w->B_Sair}),
              QStringList{});
    EXPECT_TRUE(w->B_Visualiza->Enabled());
    EXPECT_THROW(w->B_Visualiza->Click(), EAbort) << "the print base refuses a second run";
  };
  ClickControl(w, "B_Visualiza");
  EXPECT_TRUE(durante);
  EXPECT_EQ(s->MessageTexts(), QStringList{msg::Concluido});
  EXPECT_EQ(Arquivos(), QStringList{"ECD.txt"});
  EXPECT_TRUE(w->ArquivoGerado());
  EXPECT_EQ(w->ArquivoFinal(), pasta.filePath("ECD.txt"));
  QFile f(pasta.filePath("ECD.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("|0000|LECD|01012022|31122022|"));
  EXPECT_FALSE(F_Mensagem->isVisible());
  EXPECT_EQ(Enabled({w->DBLookupComboBox1, w->MemoFilial, w->Edit2, w->EditCaminho, w->SpeedButton2, w->B_Sair}),
            (QStringList{"DBLookupComboBox1", "MemoFilial", "Edit2", "EditCaminho", "SpeedButton2", "B_Sair"}));
  EXPECT_FALSE(w->Executando());
}

// Every layout writes its file through its window; 3.00 and 4.00 hand their own block 0 values on.
TEST_F(JanelasEcd, EveryLayoutWritesItsFileThroughTheWindow) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final,"
                                   " contador_nome, contador_cpf) VALUES (10, '2022-01-01', '2022-12-31', 'Contador', '1')"));
  for (const QString& layout : kLayouts) {
    SCOPED_TRACE(layout.toStdString());
    TF_ExportacaoECDBase* w = Abre(layout);
    ASSERT_TRUE(w);
    Preenche(w);
    if (w->ComboBox2) w->ComboBox2->SetItemIndex(1);
    if (w->rdgFinalidade && w->edtHash->Visible()) {
      ClickRadioItem(w, "rdgFinalidade", 1);
      w->edtHash->SetText(QStringLiteral("HASH1"));
      w->CB_IndicadorTipoECD->SetItemIndex(1);
      w->CB_IndicadorTipoECDCloseUp(w->CB_IndicadorTipoECD);
      w->EdCodigoSCP->SetText(QStringLiteral("SCP1"));
    }
    s->ClearMessages();
    ClickControl(w, "B_Visualiza");
    EXPECT_EQ(s->MessageTexts(), QStringList{msg::Concluido});
    EXPECT_TRUE(w->ArquivoGerado());
    QFile f(pasta.filePath("ECD.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("|0000|LECD|01012022|31122022|Alfa Matriz|"));
    const bool daJanela = layout == "3.00" || layout == "4.00";
    EXPECT_EQ(bytes.contains("|1|HASH1||0|1|SCP1|"), daJanela) << "purpose, hash, type and SCP code of the window";
    f.close();
    QFile::remove(f.fileName());
    w->Free();
    QCoreApplication::processEvents();
  }
  korva::test::psql(QStringLiteral("DELETE FROM korva_fis.configuracao_exercicio"));
}

// A failing run (a folder that does not exist): the wrapped failure, no file, nothing generated, the
// window usable again.
TEST_F(JanelasEcd, AFailingRunLeavesTheWindowUsable) {
  TF_ExportacaoECDBase* w = Abre("9.00");
  ASSERT_TRUE(w);
  Preenche(w);
  w->EditCaminho->SetText(pasta.filePath("nao/existe"));
  try {
    w->B_Visualiza->Click();
    ADD_FAILURE() << "the run should fail";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(korva::ecd::msg::Falha + u'\r')) << e.Message().toStdString();
  }
  EXPECT_FALSE(w->ArquivoGerado());
  EXPECT_FALSE(w->Executando());
  EXPECT_FALSE(F_Mensagem->isVisible());
  EXPECT_TRUE(w->B_Sair->Enabled());
  EXPECT_TRUE(w->Edit2->Enabled());
  EXPECT_TRUE(Arquivos().isEmpty());
  // The next run goes through.
  w->EditCaminho->SetText(pasta.path());
  ClickControl(w, "B_Visualiza");
  EXPECT_TRUE(w->ArquivoGerado());
}

TEST_F(JanelasEcd, Screenshots) {
  for (const QString& layout : {QStringLiteral("9.00"), QStringLiteral("1.00")}) {
    TF_ExportacaoECDBase* w = Abre(layout);
    ASSERT_TRUE(w);
    Preenche(w);
    Guarda(w, QStringLiteral("ecd_janela_%1.png").arg(QString(layout).remove(u'.')));
  }
}

} // namespace
