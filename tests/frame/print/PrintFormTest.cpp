// The print and file-writer base: the guard over the show and print buttons, the Enter rule and the
// texts in three languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "frame/print/C_Print_Form5.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/vcl/ScriptedServices.h"

namespace {

// A writer as the system builds them: its own show and print handlers, an edit that writes its text
// on exit, another edit and a memo.
class TF_Escritor : public TF_Print_Form5 {
  Q_OBJECT

public:
  explicit TF_Escritor(QObject* owner) : TF_Print_Form5(owner, "F_Escritor") {
    SetCaption("Escritor");
    Edit1 = new TEdit(this, "Edit1");
    Edit1->SetBounds(10, 50, 120, 22);
    Edit2 = new TEdit(this, "Edit2");
    Edit2->SetBounds(10, 80, 120, 22);
    Memo1 = new TMemo(this, "Memo1");
    Memo1->SetBounds(10, 110, 200, 60);
    Edit1->OnExit = [this](TObject*) { log << "sai Edit1:" + Edit1->Text(); };
  }

  void B_VisualizaClick(TObject* Sender) override {
    log << "visualiza";
    if (visualiza) visualiza(Sender);
  }
  void B_ImprimeClick(TObject* Sender) override {
    log << "imprime";
    if (imprime) imprime(Sender);
  }

  TEdit* Edit1;
  TEdit* Edit2;
  TMemo* Memo1;
  QStringList log;
  std::function<void(TObject*)> visualiza, imprime;
};

// The printed book binds both buttons to one handler of its own.
class TF_Livro : public TF_Print_Form5 {
  Q_OBJECT

public:
  explicit TF_Livro(QObject* owner) : TF_Print_Form5(owner, "F_Livro") {
    B_Visualiza->OnClick = [this](TObject* s) { Gera(s); };
    B_Imprime->OnClick = [this](TObject* s) { Gera(s); };
  }
  void Gera(TObject* Sender) {
    log << dynamic_cast<TControl*>(Sender)->Name();
    if (durante) durante();
  }
  QStringList log;
  std::function<void()> durante;
};

// A writer whose layout clears the print button's event.
class TF_SemImpressao : public TF_Escritor {
  Q_OBJECT

public:
  explicit TF_SemImpressao(QObject* owner) : TF_Escritor(owner) { B_Imprime->OnClick = nullptr; }
};

// A writer that renames the print button, as the file writers do.
class TF_Gerador : public TF_Print_Form5 {
  Q_OBJECT

public:
  explicit TF_Gerador(QObject* owner) : TF_Print_Form5(owner, "F_Gerador") {
    B_Visualiza->SetVisible(false);
    B_Imprime->SetCaption("&Gerar Arquivo");
  }
};

class PrintForm5 : public ::testing::Test {
protected:
  void TearDown() override {
    Application->DestroyComponents();
    QCoreApplication::processEvents();
  }
  ScriptedServices s;
};

TEST_F(PrintForm5, SecondClickWhileAHandlerRunsIsDropped) {
  auto* f = Create<TF_Escritor>(Application);
  f->visualiza = [&](TObject*) {
    EXPECT_TRUE(f->Executando());
    // The user clicks again while the run lets the messages through.
    ClickControl(f, "B_Imprime");
    ClickControl(f, "B_Visualiza");
    // Code that clicks goes through the same guard.
    EXPECT_THROW(f->B_Imprime->Click(), EAbort);
  };
  ClickControl(f, "B_Visualiza");
  EXPECT_EQ(f->log, QStringList{"visualiza"});
  EXPECT_TRUE(s.Messages().isEmpty());
  EXPECT_FALSE(f->Executando());

  // Afterwards both buttons work again, and the reverse order is guarded the same way.
  f->visualiza = nullptr;
  f->imprime = [&](TObject*) { ClickControl(f, "B_Visualiza"); };
  ClickControl(f, "B_Imprime");
  ClickControl(f, "B_Visualiza");
  EXPECT_EQ(f->log, (QStringList{"visualiza", "imprime", "visualiza"}));
}

TEST_F(PrintForm5, FailingHandlerLeavesBothButtonsUsable) {
  auto* f = Create<TF_Escritor>(Application);
  f->visualiza = [](TObject*) { throw Exception("Erro ao tentar gerar o arquivo!"); };
  ClickControl(f, "B_Visualiza");
  // The failure reached the application's failure handler.
  EXPECT_EQ(s.MessageTexts(), QStringList{"Erro ao tentar gerar o arquivo!"});
  EXPECT_FALSE(f->Executando());
  f->visualiza = nullptr;
  ClickControl(f, "B_Imprime");
  ClickControl(f, "B_Visualiza");
  EXPECT_EQ(f->log, (QStringList{"visualiza", "imprime", "visualiza"}));

  // Called as code, the failure reaches the caller, and the guard is clear again.
  f->imprime = [](TObject*) { throw EInOutError("Disco cheio"); };
  EXPECT_THROW(f->B_Imprime->Click(), EInOutError);
  EXPECT_FALSE(f->Executando());
}

TEST_F(PrintForm5, OneHandlerBehindBothButtonsIsGuardedByTheOneFlag) {
  auto* f = Create<TF_Livro>(Application);
  f->durante = [&] {
    ClickControl(f, "B_Visualiza");
    ClickControl(f, "B_Imprime");
  };
  ClickControl(f, "B_Imprime");
  ClickControl(f, "B_Visualiza");
  // The handler gets the button that was clicked.
  EXPECT_EQ(f->log, (QStringList{"B_Imprime", "B_Visualiza"}));
}

TEST_F(PrintForm5, ClearedBindingDoesNothing) {
  auto* f = Create<TF_SemImpressao>(Application);
  ClickControl(f, "B_Imprime");
  EXPECT_TRUE(f->log.isEmpty());
  EXPECT_FALSE(f->Executando());
  ClickControl(f, "B_Visualiza");
  EXPECT_EQ(f->log, QStringList{"visualiza"});
}

TEST_F(PrintForm5, PendingEditReachesItsExitBeforeTheRun) {
  auto* f = Create<TF_Escritor>(Application);
  f->Show();
  FocusControl(f, "Edit1");
  TypeText("abc");
  ClickControl(f, "B_Visualiza");
  EXPECT_EQ(f->log, (QStringList{"sai Edit1:abc", "visualiza"}));
  EXPECT_EQ(f->ActiveControl(), nullptr);
}

TEST_F(PrintForm5, EnterMovesOnExceptInAMemo) {
  auto* f = Create<TF_Escritor>(Application);
  f->Show();
  FocusControl(f, "Edit1");
  PressKey(VK_RETURN);
  EXPECT_EQ(f->ActiveControl(), f->Edit2);
  FocusControl(f, "Memo1");
  TypeText("a");
  PressKey(VK_RETURN);
  TypeText("b");
  EXPECT_EQ(f->ActiveControl(), f->Memo1);
  EXPECT_EQ(f->Memo1->Lines(), (QStringList{"a", "b"}));
  // Esc does not close the window.
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(f->isVisible());
}

TEST_F(PrintForm5, LayoutOfTheBase) {
  auto* f = Create<TF_Print_Form5>(Application);
  EXPECT_EQ(f->Caption(), "Relatorio");
  EXPECT_TRUE(f->KeyPreview);
  EXPECT_EQ(f->PopupMenu(), nullptr);
  EXPECT_FALSE(f->B_Exportar->Visible());
  EXPECT_FALSE(f->B_Envia->Visible());
  EXPECT_TRUE(f->B_Visualiza->Visible());
  EXPECT_EQ(f->B_Exportar->Caption(), "E&xportar");
  // The base's hooks do nothing; Sair closes.
  f->Show();
  ClickControl(f, "B_Visualiza");
  ClickControl(f, "B_Imprime");
  ClickControl(f, "B_Sair");
  EXPECT_FALSE(f->isVisible());
}

TEST_F(PrintForm5, TextsFollowTheLanguage) {
  struct Idioma {
    int lingua;
    QStringList legendas;  // B_Visualiza, B_Imprime, B_Envia, B_Sair
    QStringList dicas;
  } idiomas[] = {
      {1,
       {"&Visualiza", "&Imprime", "&Envia", "&Sair"},
       {"Exibir o relatório em vídeo", "Imprimir o relatório", "Enviar E-mail", "Fechar a janela"}},
      {2,
       {"&Ver", "&Imprime", "&Envia", "&Salir"},
       {"Vea el informe en video", "Imprimir el informe", "Enviar correo", "Cierre la ventana"}},
      {3,
       {"&View", "&Print", "&Send", "E&xit"},
       {"View the report on video", "Print the report", "Send E-mail", "Close the window"}},
  };
  TLangDispatcher d(nullptr, "siLangDispatcher_Main");
  for (const Idioma& i : idiomas) {
    d.SetActiveLanguage(i.lingua);
    auto* f = Create<TF_Escritor>(Application);
    const QList<TSpeedButton*> botoes{f->B_Visualiza, f->B_Imprime, f->B_Envia, f->B_Sair};
    for (int b = 0; b < botoes.size(); ++b) {
      EXPECT_EQ(botoes[b]->Caption(), i.legendas[b]) << i.lingua;
      EXPECT_EQ(botoes[b]->Hint(), i.dicas[b]) << i.lingua;
    }
    // A text the derived window changed stays Portuguese.
    auto* g = Create<TF_Gerador>(Application);
    EXPECT_EQ(g->B_Imprime->Caption(), "&Gerar Arquivo");
    EXPECT_EQ(g->B_Sair->Caption(), i.legendas[3]);
    f->Free();
    g->Free();
  }
  // An open window follows a change of language.
  auto* f = Create<TF_Escritor>(Application);
  d.SetActiveLanguage(1);
  EXPECT_EQ(f->B_Visualiza->Caption(), "&Visualiza");
}

}  // namespace

#include "PrintFormTest.moc"
