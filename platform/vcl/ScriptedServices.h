#pragma once
// Desktop services for tests (library korva_vcl_testing): every message is recorded, questions are
// answered from a queue, file dialogs from another, and a window shown modally runs a script that
// gets the window and acts on it (clicks its buttons by name, sets its ModalResult ...). A window
// whose script returns without ending the run is closed as by its close box.
//
//   ScriptedServices s;                 // installed until it goes out of scope
//   s.Answer(mrYes);                    // the next question is answered Yes
//   s.ExpectModal([&](TForm* f) { ClickControl(f, "B_OK"); });
//   ...
//   EXPECT_EQ(s.LastMessage().Text, "Processamento Concluído!");
//
// A question with no answer queued, a modal window with no script, or a window that refuses to
// close after its script fail the running test (and are answered with a cancel).
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>
#include <ostream>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Services.h"

class ScriptedServices : public TServices {
public:
  struct Message {
    TMessageRequest::TKind Kind = TMessageRequest::kMessageDlg;
    QString Text;
    QString Title;
    TMsgDlgType Type = mtCustom;
    TMsgDlgButtons Buttons = mbOK;
    TModalResult Answer = mrNone;
  };
  using ModalScript = std::function<void(TForm*)>;

  ScriptedServices();
  ~ScriptedServices() override;
  ScriptedServices(const ScriptedServices&) = delete;
  ScriptedServices& operator=(const ScriptedServices&) = delete;

  // Messages shown so far, oldest first.
  const QList<Message>& Messages() const { return messages_; }
  QStringList MessageTexts() const;
  // The last message (an empty one when none was shown).
  Message LastMessage() const { return messages_.isEmpty() ? Message{} : messages_.last(); }
  void ClearMessages() { messages_.clear(); }
  // Queues the answer of the next message that offers a choice (one with a single button needs
  // none).
  void Answer(TModalResult r) { answers_.append(r); }
  qsizetype PendingAnswers() const { return answers_.size(); }

  // Queues the answer of the next save, open or folder dialog: a path, or a cancel.
  void AnswerFile(const QString& path) { files_.append(path); }
  void CancelFile() { files_.append(QString()); }
  const QList<TFileDialogRequest>& FileDialogs() const { return fileDialogs_; }

  // The script of the next modal window; windows without a queued script run the default one.
  void ExpectModal(ModalScript s) { modalQueue_.append(std::move(s)); }
  void SetDefaultModal(ModalScript s) { defaultModal_ = std::move(s); }
  // "Class:Name" of every window shown modally, in order.
  const QStringList& ModalWindows() const { return modalWindows_; }

  // The local clock: the machine's until set.
  void SetNow(const QDateTime& t) { now_ = t; }
  TCursor ScreenCursor() const { return cursor_; }
  const QList<TCursor>& CursorHistory() const { return cursors_; }
  int ProcessMessagesCount() const { return processed_; }
  // The files opened with their associated program, in order (none is opened).
  const QStringList& OpenedDocuments() const { return documents_; }

  TModalResult ShowMessageRequest(const TMessageRequest& m) override;
  bool ExecuteFileDialog(TFileDialogRequest& r) override;
  QString ClipboardText() override { return clipboard_; }
  void SetClipboardText(const QString& text) override { clipboard_ = text; }
  QDateTime Now() override;
  void SetScreenCursor(TCursor c) override;
  void ProcessMessages() override;
  void RunModal(TForm* form) override;
  bool OpenDocument(const QString& path) override {
    documents_.append(path);
    return true;
  }

private:
  TServices* previous_;
  QList<Message> messages_;
  QList<TModalResult> answers_;
  QStringList files_;
  QList<TFileDialogRequest> fileDialogs_;
  QList<ModalScript> modalQueue_;
  ModalScript defaultModal_;
  QStringList modalWindows_;
  QDateTime now_;
  QString clipboard_;
  TCursor cursor_ = crDefault;
  QList<TCursor> cursors_;
  int processed_ = 0;
  QStringList documents_;
};

// Acting on a window as the user would. A failure raised by the handlers goes to the application's
// failure handler; afterwards a modal window whose ModalResult was set ends its run.

// Clicks the button, speed button, menu item or other control named `name`; the test fails when
// there is none. A disabled one does nothing.
void ClickControl(TForm* form, const QString& name);
// Clicks item `index` of the radio group named `name`.
void ClickRadioItem(TForm* form, const QString& name, int index);
// Gives the named control the focus (the window is made active first).
void FocusControl(TForm* form, const QString& name);
// Sends a key to the control that has the focus (Enter: VK_RETURN ...).
void PressKey(Word vk, TShiftState shift = 0);
// Types the text into the control that has the focus, one key at a time.
void TypeText(const QString& text);
// The window's close box.
void CloseWindow(TForm* form);
// Ends a modal run whose ModalResult is set (what the modal loop does after each event).
void LetModalEnd(TForm* form);

// Test failure messages show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
