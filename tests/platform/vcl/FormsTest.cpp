// Windows, events and the failure handler, modal runs driven by scripts, keys and focus.
#include <QApplication>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ScriptedServices.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// A small window in the system's style: a tool bar with speed buttons, two edits, a memo and a
// pop-up menu whose Sair1 (Esc) clicks B_Sair.
class TF_Sample : public TForm {
  Q_OBJECT

public:
  explicit TF_Sample(QObject* owner) : TForm(owner, "F_Sample") {
    SetCaption("Amostra");
    SetBounds(0, 0, 400, 300);
    Panel_ToolBar = new TPanel(this, "Panel_ToolBar");
    Panel_ToolBar->SetHeight(37);
    Panel_ToolBar->SetAlign(alTop);
    ToolBar1 = new TToolBar(Panel_ToolBar, "ToolBar1");
    ToolBar1->SetAlign(alClient);
    B_OK = new TSpeedButton(ToolBar1, "B_OK");
    B_OK->SetCaption("&OK");
    B_Sair = new TSpeedButton(ToolBar1, "B_Sair");
    B_Sair->SetCaption("&Sair");
    Edit1 = new TEdit(this, "Edit1");
    Edit1->SetBounds(10, 50, 100, 22);
    Edit2 = new TEdit(this, "Edit2");
    Edit2->SetBounds(10, 80, 100, 22);
    Memo1 = new TMemo(this, "Memo1");
    Memo1->SetBounds(10, 110, 200, 80);
    PopupMenu1 = new TPopupMenu(this, "PopupMenu1");
    Sair1 = new TMenuItem(PopupMenu1, "Sair1");
    Sair1->SetCaption("&Sair");
    Sair1->SetShortCut(TextToShortCut("Esc"));
    SetPopupMenu(PopupMenu1);
    KeyPreview = true;

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnDestroy = [this](TObject*) { log << "destroy"; };
    OnKeyPress = [this](TObject* s, QChar& k) { FormKeyPress(s, k); };
    B_OK->OnClick = [this](TObject* s) { B_OKClick(s); };
    B_Sair->OnClick = [this](TObject*) { Close(); };
    Sair1->OnClick = [this](TObject*) { B_Sair->Click(); };
    Edit1->OnEnter = [this](TObject*) { log << "enter Edit1"; };
    Edit1->OnExit = [this](TObject*) { log << "exit Edit1"; };
    Edit2->OnEnter = [this](TObject*) { log << "enter Edit2"; };
    Edit2->OnExit = [this](TObject*) { log << "exit Edit2"; };
  }

  virtual void FormCreate(TObject*) { log << "create"; }
  virtual void FormShow(TObject*) { log << "show"; }
  virtual void B_OKClick(TObject*) { SetModalResult(mrOk); }
  // Enter moves to the next control, except in the memo.
  void FormKeyPress(TObject*, QChar& key) {
    if (key != QChar(13) || dynamic_cast<TCustomMemo*>(ActiveControl())) return;
    key = QChar();
    SelectNext(ActiveControl(), true, true);
  }

  QStringList log;
  TPanel* Panel_ToolBar;
  TToolBar* ToolBar1;
  TSpeedButton* B_OK;
  TSpeedButton* B_Sair;
  TEdit* Edit1;
  TEdit* Edit2;
  TMemo* Memo1;
  TPopupMenu* PopupMenu1;
  TMenuItem* Sair1;
};

// A derived window that extends the show handler and rebinds an inherited event.
class TF_Derived : public TF_Sample {
  Q_OBJECT

public:
  explicit TF_Derived(QObject* owner) : TF_Sample(owner) { B_Sair->OnClick = nullptr; }
  void FormShow(TObject* s) override {
    TF_Sample::FormShow(s);
    log << "derived show";
  }
};

class FormsTest : public ::testing::Test {
protected:
  void TearDown() override {
    Application->OnException = nullptr;
    Application->DestroyComponents();
    QCoreApplication::processEvents();
  }
  ScriptedServices services;
};

TEST_F(FormsTest, CreateRunsAfterTheWholeConstructorAndHandlersTakeTheMostDerived) {
  auto* f = Create<TF_Derived>(Application);
  EXPECT_EQ(f->ClassName(), "TF_Derived");
  EXPECT_TRUE(InheritsFrom(f, "TF_Sample"));
  EXPECT_EQ(f->log, QStringList{"create"});
  services.ExpectModal([](TForm* w) { ClickControl(w, "B_OK"); });
  EXPECT_EQ(f->ShowModal(), mrOk);
  // The first control takes the focus when the window shows.
  EXPECT_EQ(f->log, (QStringList{"create", "show", "derived show", "enter Edit1"}));
  // The derived layout cleared B_Sair's event: clicking it does nothing.
  services.ExpectModal([](TForm* w) {
    ClickControl(w, "B_Sair");
    EXPECT_EQ(w->ModalResult(), mrNone);
    ClickControl(w, "B_OK");
  });
  EXPECT_EQ(f->ShowModal(), mrOk);
}

TEST_F(FormsTest, FailureOfAUserEventGoesToTheHandlerAndAbortIsSilent) {
  auto* f = Create<TF_Sample>(Application);
  QStringList seen;
  QObject* sender = nullptr;
  Application->OnException = [&](TObject* s, const Exception& e) {
    sender = s;
    seen << e.ClassName() + ": " + e.Message();
  };
  f->B_OK->OnClick = [](TObject*) { throw EDatabaseError("relation \"x\" does not exist"); };
  f->B_Sair->OnClick = [](TObject*) { Abort(); };
  f->B_OK->click();
  f->B_Sair->click();
  EXPECT_EQ(seen, QStringList{"EDatabaseError: relation \"x\" does not exist"});
  EXPECT_EQ(sender, f->B_OK);
  // Click() called by code lets the failure reach the caller.
  EXPECT_THROW(f->B_OK->Click(), EDatabaseError);
  EXPECT_THROW(f->B_Sair->Click(), EAbort);
  EXPECT_TRUE(services.Messages().isEmpty());
}

TEST_F(FormsTest, WithoutAHandlerTheFailureIsShownInAnErrorBox) {
  auto* f = Create<TF_Sample>(Application);
  f->B_OK->OnClick = [](TObject*) { throw Exception("Falhou"); };
  f->B_OK->click();
  ASSERT_EQ(services.Messages().size(), 1);
  EXPECT_EQ(services.LastMessage().Text, "Falhou");
  EXPECT_EQ(services.LastMessage().Type, mtError);
  // A handler that fails itself: its failure is shown.
  Application->OnException = [](TObject*, const Exception&) { throw Exception("Falha no tratamento"); };
  f->B_OK->click();
  EXPECT_EQ(services.LastMessage().Text, "Falha no tratamento");
}

TEST_F(FormsTest, NestedModalWindowsAreDrivenStepByStep) {
  auto* outer = Create<TF_Sample>(Application);
  TF_Sample* inner = Create<TF_Sample>(outer);
  inner->setObjectName("F_Inner");
  TModalResult innerResult = mrNone;
  outer->B_OK->OnClick = [&](TObject*) {
    innerResult = inner->ShowModal();
    outer->SetModalResult(mrYes);
  };
  services.ExpectModal([&](TForm* w) {
    EXPECT_EQ(w, outer);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Active());
    ClickControl(w, "B_OK");
    EXPECT_TRUE(w->ModalEnded());
  });
  services.ExpectModal([&](TForm* w) {
    EXPECT_EQ(w, inner);
    EXPECT_TRUE(w->Active());
    w->SetModalResult(mrNo);
  });
  EXPECT_EQ(outer->ShowModal(), mrYes);
  EXPECT_EQ(innerResult, mrNo);
  EXPECT_EQ(services.ModalWindows(), (QStringList{"TF_Sample:F_Sample", "TF_Sample:F_Inner"}));
  EXPECT_FALSE(outer->isVisible());
  EXPECT_FALSE(inner->isVisible());
}

TEST_F(FormsTest, CloseQueryAndCloseActionDecideTheEndOfAModalRun) {
  auto* f = Create<TF_Sample>(Application);
  bool allow = false;
  QStringList order;
  f->OnCloseQuery = [&](TObject*, bool& can) {
    order << "query";
    can = allow;
  };
  f->OnClose = [&](TObject*, TCloseAction& a) {
    order << "close";
    a = caFree;
  };
  QPointer<TF_Sample> guard(f);
  services.ExpectModal([&](TForm* w) {
    PressKey(VK_ESCAPE);  // Sair1 -> B_Sair -> Close: refused
    EXPECT_FALSE(w->ModalEnded());
    EXPECT_EQ(w->ModalResult(), mrNone);
    allow = true;
    CloseWindow(w);
    EXPECT_TRUE(w->ModalEnded());
  });
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_EQ(order, (QStringList{"query", "query", "close"}));
  // caFree: released once the messages are through.
  ASSERT_TRUE(guard);
  ProcessMessages();
  EXPECT_FALSE(guard);
}

TEST_F(FormsTest, OwnersFreeWhatTheyOwnAndFindComponentStaysInsideTheWindow) {
  auto* owner = Create<TF_Sample>(Application);
  auto* owned = Create<TF_Sample>(owner);
  owned->setObjectName("F_Owned");
  EXPECT_EQ(owner->FindComponent("b_sair"), owner->B_Sair);
  EXPECT_EQ(owner->FindComponent("F_Owned"), owned);
  EXPECT_EQ(owned->FindComponent("Sair1"), owned->Sair1);
  EXPECT_EQ(owner->FindComponent("Sair1"), owner->Sair1);
  EXPECT_EQ(owner->Find<TMenuItem>("B_Sair"), nullptr);
  QStringList log;
  owned->OnDestroy = [&](TObject*) { log << "owned"; };
  owner->OnDestroy = [&](TObject*) { log << "owner"; };
  owner->Free();
  EXPECT_EQ(log, (QStringList{"owner", "owned"}));
  EXPECT_TRUE(Application->Components().isEmpty());
}

TEST_F(FormsTest, FocusMovesRunExitThenEnterAndClearingTheActiveControlRunsExit) {
  auto* f = Create<TF_Sample>(Application);
  f->SetActiveControl(f->Edit1);
  f->Show();
  EXPECT_EQ(f->ActiveControl(), f->Edit1);
  PressKey(VK_RETURN);  // Enter rule: to the next control
  EXPECT_EQ(f->ActiveControl(), f->Edit2);
  f->SetActiveControl(nullptr);
  EXPECT_EQ(f->ActiveControl(), nullptr);
  EXPECT_EQ(f->log, (QStringList{"create", "show", "enter Edit1", "exit Edit1", "enter Edit2", "exit Edit2"}));
  // Enter in the memo is left to it.
  f->Memo1->SetFocus();
  TypeText("a");
  PressKey(VK_RETURN);
  TypeText("b");
  EXPECT_EQ(f->Memo1->Lines(), (QStringList{"a", "b"}));
  f->Hide();
}

TEST_F(FormsTest, EachShowingStartsOnTheActiveControlThatOnShowChose) {
  auto* f = Create<TF_Sample>(Application);
  f->OnShow = [f](TObject*) { f->SetActiveControl(f->Edit1); };
  int entries = 0;
  f->Edit2->OnEnter = [&](TObject*) { ++entries; };
  for (int showing = 1; showing <= 2; ++showing) {
    services.ExpectModal([&](TForm*) {
      EXPECT_EQ(f->ActiveControl(), f->Edit1);
      FocusControl(f, "Edit2");
      EXPECT_EQ(entries, showing);
      f->Close();
    });
    f->ShowModal();
  }
}

TEST_F(FormsTest, TabOrderCanBeChanged) {
  auto* f = Create<TF_Sample>(Application);
  f->Show();
  EXPECT_EQ(f->TabList(), (QList<TControl*>{f->Edit1, f->Edit2, f->Memo1}));
  f->Memo1->SetTabOrder(0);
  EXPECT_EQ(f->TabList(), (QList<TControl*>{f->Memo1, f->Edit1, f->Edit2}));
  f->Edit2->SetFocus();
  PressKey(VK_TAB);
  EXPECT_EQ(f->ActiveControl(), f->Memo1);
  PressKey(VK_TAB, ssShift);
  EXPECT_EQ(f->ActiveControl(), f->Edit2);
  f->Hide();
}

TEST_F(FormsTest, ShortcutsOfDisabledItemsDoNothing) {
  auto* f = Create<TF_Sample>(Application);
  int closes = 0;
  f->B_Sair->OnClick = [&](TObject*) { ++closes; };
  f->Show();
  f->Edit1->SetFocus();
  PressKey(VK_ESCAPE);
  EXPECT_EQ(closes, 1);
  f->Sair1->SetEnabled(false);
  PressKey(VK_ESCAPE);
  EXPECT_EQ(closes, 1);
  f->Hide();
}

TEST_F(FormsTest, AlignedControlsShareTheClientArea) {
  auto* f = Create<TF_Sample>(Application);
  auto* bottom = new TPanel(f, "Bottom");
  bottom->SetHeight(20);
  bottom->SetAlign(alBottom);
  auto* client = new TPanel(f, "Client");
  client->SetAlign(alClient);
  f->SetBounds(0, 0, 400, 300);
  EXPECT_EQ(f->Panel_ToolBar->Widget()->geometry(), QRect(0, 0, 400, 37));
  EXPECT_EQ(bottom->Widget()->geometry(), QRect(0, 280, 400, 20));
  EXPECT_EQ(client->Widget()->geometry(), QRect(0, 37, 400, 243));
  f->Panel_ToolBar->SetVisible(false);
  EXPECT_EQ(client->Widget()->geometry(), QRect(0, 0, 400, 280));
  f->Show();
  EXPECT_EQ(f->B_Sair->Widget()->geometry(), QRect(70, 0, 70, 26));
  f->Hide();
}

TEST_F(FormsTest, UnansweredQuestionsAndUnscriptedModalWindowsFailTheTest) {
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo), mrNo),
                          "no answer queued");
  EXPECT_NONFATAL_FAILURE(Create<TF_Sample>(Application)->ShowModal(), "with no script");
  services.Answer(mrYes);
  EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo), mrYes);
  EXPECT_EQ(services.LastMessage().Title, "Confirmação");
  EXPECT_EQ(Application->MessageBox("Gravado", "Aviso", MB_OK | MB_ICONINFORMATION), IDOK);
  EXPECT_EQ(services.LastMessage().Type, mtInformation);
}

TEST_F(FormsTest, AWindowWithNothingFocusedStillTakesItsShortcuts) {
  auto* f = Create<TForm>(Application, "F_Info");
  auto* menu = new TPopupMenu(f, "PopupMenu1");
  auto* sair = new TMenuItem(menu, "Sair1");
  sair->SetShortCut(TextToShortCut("Esc"));
  sair->OnClick = [f](TObject*) { f->Close(); };
  f->SetPopupMenu(menu);
  services.ExpectModal([](TForm*) { PressKey(VK_ESCAPE); });
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_TRUE(services.Messages().isEmpty());
}

// Without scripted services a modal window runs a nested event loop until its result is set.
TEST(ModalLoopTest, TheProgramsModalRunIsANestedEventLoop) {
  auto* f = Create<TF_Sample>(Application);
  bool closed = false;
  f->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
  QTimer::singleShot(0, f, [f] { f->B_OK->click(); });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(f->isVisible());
  f->Free();
}

}  // namespace

#include "FormsTest.moc"
