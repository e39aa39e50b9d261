#pragma once
// What the windows ask of the desktop: message boxes and questions, file dialogs, the clipboard, the
// local clock, the hourglass, letting window messages through and running a window modally. In the
// program these are Qt's (QtServices, installed by default); a test installs scripted services that
// record every message and answer from queues (platform/vcl/ScriptedServices.h).
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/vcl/Types.h"

class TForm;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a message, combined with |: mbYes | mbNo.
enum TMsgDlgBtn : unsigned {
  mbYes = 0x001,
  mbNo = 0x002,
  mbOK = 0x004,
  mbCancel = 0x008,
  mbAbort = 0x010,
  mbRetry = 0x020,
  mbIgnore = 0x040,
  mbAll = 0x080,
  mbNoToAll = 0x100,
  mbYesToAll = 0x200,
  mbHelp = 0x400,
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// The modal result of a button (mbYes -> mrYes ...).
TModalResult ButtonResult(TMsgDlgBtn b);

// Flags of Application->MessageBox: one button set, one icon, optionally the default button.
constexpr int MB_OK = 0x00;
constexpr int MB_OKCANCEL = 0x01;
constexpr int MB_ABORTRETRYIGNORE = 0x02;
constexpr int MB_YESNOCANCEL = 0x03;
constexpr int MB_YESNO = 0x04;
constexpr int MB_RETRYCANCEL = 0x05;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONSTOP = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int MB_ICONASTERISK = 0x40;
constexpr int MB_DEFBUTTON1 = 0x000;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;
// Answers of Application->MessageBox.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// One message shown to the user.
struct TMessageRequest {
  enum TKind { kMessageDlg, kMessageBox, kShowMessage };
  TKind Kind = kMessageDlg;
  QString Text;
  // The box's title: the caller's for MessageBox, the type's title for MessageDlg (empty for mtCustom
  // and ShowMessage, which show the application's title).
  QString Title;
  TMsgDlgType Type = mtCustom;
  TMsgDlgButtons Buttons = mbOK;
  // The button that Enter presses (0: the first one).
  TMsgDlgBtn DefaultButton = TMsgDlgBtn(0);
};

// A save or open dialog. Filter: "Planilha (*.xlsx)|*.xlsx|Todos (*.*)|*.*"; FilterIndex from 1.
// kFolder chooses a folder (FileName: the folder), InitialDir is where it opens.
struct TFileDialogRequest {
  enum TKind { kSave, kOpen, kFolder };
  TKind Kind = kSave;
  QString Title;
  QString Filter;
  int FilterIndex = 1;
  QString DefaultExt;
  QString InitialDir;
  QString FileName;  // in: proposed name; out: the chosen path
  bool OverwritePrompt = false;
};

class TServices {
public:
  virtual ~TServices() = default;
  // Shows the message and returns the modal result of the button pressed (mrOk for a plain message).
  virtual TModalResult ShowMessageRequest(const TMessageRequest& m) = 0;
  // Runs a file dialog; false when the user cancelled. On true r.FileName is the chosen path.
  virtual bool ExecuteFileDialog(TFileDialogRequest& r) = 0;
  virtual QString ClipboardText() = 0;
  virtual void SetClipboardText(const QString& text) = 0;
  // The local clock.
  virtual QDateTime Now() = 0;
  // The screen cursor (the hourglass while a long task runs).
  virtual void SetScreenCursor(TCursor c) = 0;
  // Lets pending window messages through.
  virtual void ProcessMessages() = 0;
  // Runs `form`, already shown, as a modal window until its modal run ends (TForm::CheckModalEnd).
  virtual void RunModal(TForm* form) = 0;
  // Opens the file with the program the system associates with its type; false when none opened it.
  virtual bool OpenDocument(const QString& path);
};

// The services in use: those installed with SetServices; else, when the Qt application carries a
// hook object in its property "korvaServices" (a QObject*), the hook for every service it
// implements and Qt's for the others; else Qt's. The hook lets a program that loaded a module answer
// the module's messages although each has its own copy of this layer. It implements any of these
// invokable methods (TMsgDlgType, TMsgDlgButtons and TModalResult values as ints):
//   int showMessage(QVariantMap m)          kind, text, title, type, buttons, defaultButton;
//                                           returns the modal result of the button pressed
//                                           (negative: not answered, Qt's box asks)
//   QVariantMap fileDialog(QVariantMap r)   kind, title, filter, filterIndex, defaultExt,
//                                           initialDir, fileName, overwritePrompt; returns
//                                           accepted, fileName, filterIndex (no accepted: Qt's)
//   bool runModal(QWidget* window, QObject* run)  the window is shown modally; true when the hook
//                                           drove it (run has the invokable methods bool ended(),
//                                           which ends the run once the window's ModalResult is
//                                           set and it may close, int modalResult() and
//                                           void close()); false runs Qt's modal loop
//   QDateTime now()                         the local clock
//   QString clipboardText(), void setClipboardText(QString)
TServices& Services();
// Installs `s` (not owned); nullptr goes back to Qt's. Returns the services installed before
// (nullptr for Qt's).
TServices* SetServices(TServices* s);

class QtServices : public TServices {
public:
  TModalResult ShowMessageRequest(const TMessageRequest& m) override;
  bool ExecuteFileDialog(TFileDialogRequest& r) override;
  QString ClipboardText() override;
  void SetClipboardText(const QString& text) override;
  QDateTime Now() override;
  void SetScreenCursor(TCursor c) override;
  void ProcessMessages() override;
  void RunModal(TForm* form) override;
};

// The calls the windows make.
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);
// As MessageDlg with the button that Enter presses.
TModalResult MessageDlgDef(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                           TMsgDlgBtn defaultButton);
void ShowMessage(const QString& text);
// The folder selection dialog, opened at `root` (new folders may be created there); on true
// `directory` is the folder chosen, on a cancel it is left as it was.
bool SelectDirectory(const QString& caption, const QString& root, QString& directory);
// The local date and time, and the date at 00:00.
QDateTime Now();
QDateTime Date();
void ProcessMessages();
// The file opened with the program the system associates with its type ("open", normal window).
bool OpenDocument(const QString& path);

// The clipboard's text.
class TClipboard {
public:
  QString AsText() const;
  void SetAsText(const QString& text);
};
TClipboard* Clipboard();

// Screen->SetCursor(crHourGlass) ... Screen->SetCursor(crDefault); open windows in Forms().
class TScreen {
public:
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);
  int FormCount() const;
  TForm* Forms(int i) const;
  QList<TForm*> FormList() const;
  TForm* ActiveForm() const;

private:
  TCursor cursor_ = crDefault;
};
TScreen* ScreenInstance();
struct TScreenRef {
  TScreen* operator->() const { return ScreenInstance(); }
  operator TScreen*() const { return ScreenInstance(); }
};
inline constexpr TScreenRef Screen{};

// The hourglass for the lifetime of the object; the previous cursor comes back after.
class THourGlass {
public:
  THourGlass();
  ~THourGlass();
  THourGlass(const THourGlass&) = delete;
  THourGlass& operator=(const THourGlass&) = delete;

private:
  TCursor previous_;
};
