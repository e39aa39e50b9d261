#pragma once
// Driving a loaded module's windows from outside the module, with Qt alone: the module has its own
// copy of the window layer, so its windows are reached as Qt widgets (windows by object name or class
// name among the application's top-level widgets, controls by object name inside them), and its
// desktop services through the hook object that the window layer consults (ServicesHook below).
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

namespace korva::host {

// The class name the object's meta-object reports ("TF_Erro", "TSpeedButton" ...).
QString ClassNameOf(const QObject* o);
// The visible top-level windows, in the order Qt lists them.
QList<QWidget*> VisibleWindows();
// The visible top-level window whose object name or class name is `name` (letter case ignored); the
// most recently shown one when several match. Null when none.
QWidget* FindWindow(const QString& name);
// The object named `name` (letter case ignored) inside the window: controls, menu items, data
// components. Null when none.
QObject* FindControl(QWidget* window, const QString& name);

// Acting as the user would. Each returns an empty text, or the reason it could not act.
QString Click(QObject* control);
// Replaces the text of an edit box (typed one key at a time, so that the control's own handling runs).
QString SetText(QObject* control, const QString& text);
// Sends a key ("Enter", "Esc", "Tab", "F3", "Ctrl+S" ...) to the control, focusing it first.
QString PressKey(QObject* control, const QString& key);
// The window's close box.
void CloseWindow(QWidget* window);

// The text a control shows (edit, memo, button, label, combo box) or a window's caption.
QString TextOf(const QObject* control);

struct TGridContents {
  QStringList Titles;
  QList<QStringList> Rows;
};
// The titles and rows of a grid (any item view), as shown.
bool GridOf(const QObject* grid, TGridContents& out);
// The first grid (item view) inside the window, or null.
QObject* FirstGrid(QWidget* window);

// A window's modal run, as the window layer hands it to the hook.
class ModalRun {
public:
  explicit ModalRun(QObject* run) : run_(run) {}
  // Ends the run when the window's ModalResult is set and the window may close.
  bool Ended() const;
  int ModalResult() const;
  // Closes the window as by its close box.
  void Close() const;

private:
  QPointer<QObject> run_;
};

// The desktop services of a loaded module's windows. Installed as the Qt application's property
// "korvaServices" for as long as the object lives. A handler left empty leaves the service to Qt
// (messages, file dialogs, modal loops, the clock); the clipboard is kept here.
class ServicesHook : public QObject {
  Q_OBJECT

public:
  ServicesHook();
  ~ServicesHook() override;

  // kind, text, title, type, buttons, defaultButton -> the modal result.
  std::function<int(const QVariantMap&)> OnMessage;
  // kind, title, filter, filterIndex, defaultExt, initialDir, fileName, overwritePrompt ->
  // accepted, fileName, filterIndex.
  std::function<QVariantMap(const QVariantMap&)> OnFileDialog;
  // The window is shown modally; true when the handler drove it (the window closes afterwards if
  // it has not ended yet).
  std::function<bool(QWidget*, const ModalRun&)> OnModal;
  std::function<QDateTime()> OnNow;
  QString Clipboard;

  Q_INVOKABLE int showMessage(QVariantMap m);
  Q_INVOKABLE QVariantMap fileDialog(QVariantMap r);
  Q_INVOKABLE bool runModal(QWidget* window, QObject* run);
  Q_INVOKABLE QDateTime now();
  Q_INVOKABLE QString clipboardText();
  Q_INVOKABLE void setClipboardText(QString text);
};

// Names of the message kinds, types and buttons of the hook's message requests.
QString MessageTypeName(int type);
QStringList ButtonNames(int buttons);
// The modal result of a button name ("Yes", "Sim", "OK" ...), mrNone when unknown.
int ResultOfName(const QString& name);
// The modal result of one button bit (mbYes -> mrYes ...).
int ResultOfButton(unsigned bit);
QString NameOfResult(int result);

}  // namespace korva::host
