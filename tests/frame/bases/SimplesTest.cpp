// The simple bases: the Enter rule of each base, Esc closing, and the OK of the small dialogs.
#include <QApplication>

#include "Cadastro.h"
#include "frame/bases/C_Filter5.h"
#include "frame/bases/Recursos.h"

namespace {

// Shows the window modeless and active with `c` focused.
void Foca(TForm* f, TControl* c) {
  if (!f->isVisible()) f->Show();
  QApplication::setActiveWindow(f);
  c->SetFocus();
  QCoreApplication::processEvents();
}

class SimplesTeste : public BasesTeste {};

TEST_F(SimplesTeste, EnterNaJanelaSimples) {
  auto* f = Create<TF_Simples>(Application);
  f->Q_Produto->Open();
  Foca(f, f->Edit1);
  PressKey(VK_RETURN);
  EXPECT_EQ(f->ActiveControl(), f->Edit2);
  // In the memo Enter starts a new line.
  Foca(f, f->Memo1);
  TypeText("a");
  PressKey(VK_RETURN);
  TypeText("b");
  EXPECT_EQ(f->Memo1->Lines(), (QStringList{"a", "b"}));
  EXPECT_EQ(f->ActiveControl(), f->Memo1);
  // In a grid Enter goes to the next column, from the last back to the first.
  Foca(f, f->DBGrid1);
  f->DBGrid1->SetSelectedIndex(1);
  PressKey(VK_RETURN);
  EXPECT_EQ(f->DBGrid1->SelectedIndex(), 2);
  PressKey(VK_RETURN);
  EXPECT_EQ(f->DBGrid1->SelectedIndex(), 0);
  EXPECT_EQ(f->ActiveControl(), f->DBGrid1);
}

TEST_F(SimplesTeste, EscFechaAJanelaSimplesDeQualquerControle) {
  for (const char* controle : {"Edit2", "Memo1", "DBGrid1"}) {
    auto* f = Create<TF_Simples>(Application);
    f->Q_Produto->Open();
    s->ExpectModal([&](TForm* w) {
      FocusControl(w, controle);
      PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(f->ShowModal(), mrCancel) << controle;
    f->Free();
  }
  EXPECT_TRUE(s->Messages().isEmpty());
}

// A dialog on TFilter5 with an edit whose text reaches its field only when the focus leaves it.
class TF_Opcoes : public TFilter5 {
public:
  explicit TF_Opcoes(QObject* owner) : TFilter5(owner, QStringLiteral("F_Opcoes")) {
    SetBounds(0, 0, 300, 160);
    Edit1 = new TEdit(this, QStringLiteral("Edit1"));
    Edit1->SetBounds(10, 50, 120, 24);
    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->SetBounds(10, 80, 200, 60);
    Edit1->OnExit = [this](TObject*) { Gravado = Edit1->Text(); };
  }
  TEdit* Edit1;
  TMemo* Memo1;
  QString Gravado;
};

TEST_F(SimplesTeste, OkDoDialogoGravaOTextoEmEdicaoAntesDeFechar) {
  auto* f = Create<TF_Opcoes>(Application);
  s->ExpectModal([&](TForm* w) {
    FocusControl(w, "Edit1");
    TypeText("abc");
    ClickControl(w, "SpeedButton2");
  });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_EQ(f->Gravado, QStringLiteral("abc"));

  s->ExpectModal([&](TForm* w) {
    FocusControl(w, "Edit1");
    TypeText("d");
    ClickControl(w, "SpeedButton1");
  });
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_EQ(f->Gravado, QStringLiteral("abcd"));
}

TEST_F(SimplesTeste, EnterNoDialogo) {
  auto* f = Create<TF_Opcoes>(Application);
  // No active control: nothing happens.
  QChar k(13);
  f->SetActiveControl(nullptr);
  f->FormKeyPress(f, k);
  EXPECT_EQ(k, QChar(13));
  // In the memo too the key is swallowed and the focus moves on.
  Foca(f, f->Memo1);
  PressKey(VK_RETURN);
  EXPECT_EQ(f->Memo1->Text(), QString());
  EXPECT_EQ(f->ActiveControl(), f->Edit1);
}

TEST_F(SimplesTeste, EnterNaJanelaDeRegistro) {
  TQuery* q = ConsultaProdutos(Application);
  auto* ds = new TDataSource(q);
  ds->DataSet = q;
  auto* f = Create<TF_ProdutoDetalhe>(Application, ds);
  Foca(f, f->DBEdit1);
  PressKey(VK_RETURN);
  EXPECT_EQ(f->ActiveControl(), f->DBEdit2);
  Foca(f, f->Memo1);
  TypeText("x");
  PressKey(VK_RETURN);
  TypeText("y");
  EXPECT_EQ(f->Memo1->Lines(), (QStringList{"x", "y"}));
  Foca(f, f->DBGrid1);
  f->DBGrid1->SetSelectedIndex(3);
  PressKey(VK_RETURN);
  EXPECT_EQ(f->DBGrid1->SelectedIndex(), 0);
}

TEST_F(SimplesTeste, EnterNaJanelaDeLista) {
  auto* f = Create<TF_Produtos>(Application);
  auto* memo = new TMemo(f, QStringLiteral("Memo1"));
  memo->SetBounds(10, 300, 100, 40);
  s->SetDefaultModal([](TForm*) {});
  f->Show();
  // The key preview is off: the rule acts on keys that reach the window itself.
  EXPECT_FALSE(f->KeyPreview);
  Foca(f, memo);
  QChar k(13);
  f->FormKeyPress(f, k);
  EXPECT_TRUE(k.isNull());
  EXPECT_NE(f->ActiveControl(), memo);
  Foca(f, f->DBGrid1);
  f->DBGrid1->SetSelectedIndex(3);
  k = QChar(13);
  f->FormKeyPress(f, k);
  EXPECT_EQ(k, QChar(13));
  EXPECT_EQ(f->DBGrid1->SelectedIndex(), 0);
}

}  // namespace

namespace {

// Every SQL resource of the bases prepares and opens against the stand-in schema.
TEST_F(SimplesTeste, RecursosSqlAbrem) {
  const QStringList nomes = PastaSqlBases().Nomes();
  EXPECT_EQ(nomes, (QStringList{"Q_Criterio", "Q_Permissoes"}));
  for (const QString& nome : nomes) {
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText(PastaSqlBases().Texto(nome));
    EXPECT_NO_THROW(q.Prepare()) << nome.toStdString();
    EXPECT_NO_THROW(q.Open()) << nome.toStdString();
  }
  // The criteria set: empty, five text columns.
  TQuery q;
  q.DatabaseName = "Data_Base";
  q.SQL.SetText(PastaSqlBases().Texto("Q_Criterio"));
  q.Open();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_EQ(q.FieldNames(), (QStringList{"conector", "campo", "operador", "valor1", "valor2"}));
  for (int i = 0; i < q.FieldCount(); ++i) EXPECT_EQ(q.Fields(i)->DataType(), ftString);
  const TPermissoes p = LePermissoes();
  EXPECT_FALSE(p.NO_Insert || p.NO_Update || p.NO_Delete);
  Restringe(true, false, true);
  const TPermissoes r = LePermissoes();
  EXPECT_TRUE(r.NO_Insert);
  EXPECT_FALSE(r.NO_Update);
  EXPECT_TRUE(r.NO_Delete);
}

}  // namespace
