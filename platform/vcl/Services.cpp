#include "platform/vcl/Services.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QUrl>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVariantMap>

#include "platform/vcl/ComponentTexts.h"
#include "platform/vcl/Forms.h"

namespace {

QtServices& qtServices() {
  static QtServices s;
  return s;
}

TServices* gServices = nullptr;

// The application-wide hook (see Services()): the object in qApp's property "korvaServices".
QObject* servicesHook() {
  if (!qApp) return nullptr;
  return qApp->property("korvaServices").value<QObject*>();
}

bool hookHas(QObject* hook, const char* signature) {
  return hook && hook->metaObject()->indexOfMethod(signature) >= 0;
}

// What a hook that drives a modal window calls to end its run.
class ModalRun : public QObject {
  Q_OBJECT

public:
  explicit ModalRun(TForm* form) : form_(form) {}
  Q_INVOKABLE bool ended() { return !form_ || form_->CheckModalEnd(); }
  Q_INVOKABLE int modalResult() const { return form_ ? form_->ModalResult() : mrNone; }
  Q_INVOKABLE void close() {
    if (!form_) return;
    form_->Close();
    form_->CheckModalEnd();
  }

private:
  QPointer<TForm> form_;
};

// Qt's services, with the hook's answers for the services it implements.
class HookServices : public QtServices {
public:
  TModalResult ShowMessageRequest(const TMessageRequest& m) override {
    QObject* hook = servicesHook();
    if (!hookHas(hook, "showMessage(QVariantMap)")) return QtServices::ShowMessageRequest(m);
    const QVariantMap r{{"kind", int(m.Kind)},       {"text", m.Text},
                        {"title", m.Title},          {"type", int(m.Type)},
                        {"buttons", int(m.Buttons)}, {"defaultButton", int(m.DefaultButton)}};
    int answer = -1;
    QMetaObject::invokeMethod(hook, "showMessage", Qt::DirectConnection, Q_RETURN_ARG(int, answer),
                              Q_ARG(QVariantMap, r));
    return answer < 0 ? QtServices::ShowMessageRequest(m) : answer;
  }

  bool ExecuteFileDialog(TFileDialogRequest& r) override {
    QObject* hook = servicesHook();
    if (!hookHas(hook, "fileDialog(QVariantMap)")) return QtServices::ExecuteFileDialog(r);
    const QVariantMap in{{"kind", int(r.Kind)},           {"title", r.Title},
                         {"filter", r.Filter},            {"filterIndex", r.FilterIndex},
                         {"defaultExt", r.DefaultExt},    {"initialDir", r.InitialDir},
                         {"fileName", r.FileName},        {"overwritePrompt", r.OverwritePrompt}};
    QVariantMap out;
    QMetaObject::invokeMethod(hook, "fileDialog", Qt::DirectConnection, Q_RETURN_ARG(QVariantMap, out),
                              Q_ARG(QVariantMap, in));
    if (!out.contains("accepted")) return QtServices::ExecuteFileDialog(r);
    if (!out.value("accepted").toBool()) return false;
    r.FileName = out.value("fileName").toString();
    if (out.contains("filterIndex")) r.FilterIndex = out.value("filterIndex").toInt();
    return true;
  }

  QString ClipboardText() override {
    QObject* hook = servicesHook();
    if (!hookHas(hook, "clipboardText()")) return QtServices::ClipboardText();
    QString t;
    QMetaObject::invokeMethod(hook, "clipboardText", Qt::DirectConnection, Q_RETURN_ARG(QString, t));
    return t;
  }

  void SetClipboardText(const QString& text) override {
    QObject* hook = servicesHook();
    if (!hookHas(hook, "setClipboardText(QString)")) return QtServices::SetClipboardText(text);
    QMetaObject::invokeMethod(hook, "setClipboardText", Qt::DirectConnection, Q_ARG(QString, text));
  }

  QDateTime Now() override {
    QObject* hook = servicesHook();
    if (!hookHas(hook, "now()")) return QtServices::Now();
    QDateTime t;
    QMetaObject::invokeMethod(hook, "now", Qt::DirectConnection, Q_RETURN_ARG(QDateTime, t));
    return t.isValid() ? t : QtServices::Now();
  }

  void RunModal(TForm* form) override {
    QObject* hook = servicesHook();
    if (!hookHas(hook, "runModal(QWidget*,QObject*)")) return QtServices::RunModal(form);
    QPointer<TForm> guard(form);
    ModalRun run(form);
    bool driven = false;
    QMetaObject::invokeMethod(hook, "runModal", Qt::DirectConnection, Q_RETURN_ARG(bool, driven),
                              Q_ARG(QWidget*, form), Q_ARG(QObject*, &run));
    if (!guard) return;
    if (!driven) return QtServices::RunModal(form);
    // The hook is done with the window: it closes as by its close box, or is ended without asking.
    if (form->CheckModalEnd()) return;
    if (form->ModalResult() == mrNone) form->Close();
    if (guard && !form->CheckModalEnd()) form->ForceModalEnd(mrCancel);
  }
};

HookServices& hookServices() {
  static HookServices s;
  return s;
}

struct ButtonInfo {
  TMsgDlgBtn button;
  const char* textId;
  QMessageBox::ButtonRole role;
};

constexpr ButtonInfo kButtons[] = {
    {mbYes, "SMsgDlgYes", QMessageBox::YesRole},
    {mbNo, "SMsgDlgNo", QMessageBox::NoRole},
    {mbOK, "SMsgDlgOK", QMessageBox::AcceptRole},
    {mbCancel, "SMsgDlgCancel", QMessageBox::RejectRole},
    {mbAbort, "SMsgDlgAbort", QMessageBox::RejectRole},
    {mbRetry, "SMsgDlgRetry", QMessageBox::AcceptRole},
    {mbIgnore, "SMsgDlgIgnore", QMessageBox::AcceptRole},
    {mbAll, "SMsgDlgAll", QMessageBox::YesRole},
    {mbNoToAll, "SMsgDlgNoToAll", QMessageBox::NoRole},
    {mbYesToAll, "SMsgDlgYesToAll", QMessageBox::YesRole},
    {mbHelp, "SMsgDlgHelp", QMessageBox::HelpRole},
};

// Qt's filter text from "Description|*.ext;*.ext2|...".
QStringList qtFilters(const QString& filter) {
  QStringList out;
  const QStringList parts = filter.split('|');
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out.append(parts[i] + " (" + patterns + ")");
  }
  return out;
}

}  // namespace

TModalResult ButtonResult(TMsgDlgBtn b) {
  switch (b) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrNone;
  }
  return mrNone;
}

TServices& Services() {
  if (gServices) return *gServices;
  if (servicesHook()) return hookServices();
  return qtServices();
}

TServices* SetServices(TServices* s) {
  TServices* old = gServices;
  gServices = s;
  return old;
}

TModalResult QtServices::ShowMessageRequest(const TMessageRequest& m) {
  QMessageBox box(Application->Handle());
  switch (m.Type) {
    case mtWarning: box.setIcon(QMessageBox::Warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); break;
    case mtInformation: box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); break;
    case mtCustom: break;
  }
  const QString appTitle = Application->Title.isEmpty() ? QCoreApplication::applicationName() : Application->Title;
  box.setWindowTitle(m.Title.isEmpty() ? appTitle : m.Title);
  box.setText(m.Text);
  QList<QPair<QAbstractButton*, TModalResult>> results;
  for (const ButtonInfo& b : kButtons) {
    if (!(m.Buttons & b.button)) continue;
    QPushButton* pb = box.addButton(ComponentText(QString::fromLatin1(b.textId)), b.role);
    results.append({pb, ButtonResult(b.button)});
    if (m.DefaultButton == b.button) box.setDefaultButton(pb);
    if (b.button == mbCancel || (b.button == mbNo && !(m.Buttons & mbCancel))) box.setEscapeButton(pb);
  }
  if (results.isEmpty()) {
    results.append({box.addButton(ComponentText("SMsgDlgOK"), QMessageBox::AcceptRole), mrOk});
  }
  box.exec();
  for (const auto& r : results)
    if (box.clickedButton() == r.first) return r.second;
  return (m.Buttons & mbCancel) ? mrCancel : mrNone;
}

bool QtServices::ExecuteFileDialog(TFileDialogRequest& r) {
  QFileDialog d(Application->Handle(), r.Title, r.InitialDir);
  if (r.Kind == TFileDialogRequest::kFolder) {
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
    r.FileName = d.selectedFiles().first();
    return true;
  }
  d.setAcceptMode(r.Kind == TFileDialogRequest::kSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(r.Kind == TFileDialogRequest::kSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = qtFilters(r.Filter);
  if (!filters.isEmpty()) {
    d.setNameFilters(filters);
    if (r.FilterIndex >= 1 && r.FilterIndex <= filters.size()) d.selectNameFilter(filters[r.FilterIndex - 1]);
  }
  if (!r.DefaultExt.isEmpty()) d.setDefaultSuffix(r.DefaultExt);
  if (!r.OverwritePrompt) d.setOption(QFileDialog::DontConfirmOverwrite);
  if (!r.FileName.isEmpty()) d.selectFile(r.FileName);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
  r.FileName = d.selectedFiles().first();
  r.FilterIndex = int(filters.indexOf(d.selectedNameFilter())) + 1;
  return true;
}

QString QtServices::ClipboardText() { return QGuiApplication::clipboard()->text(); }

void QtServices::SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QDateTime QtServices::Now() { return QDateTime::currentDateTime(); }

void QtServices::SetScreenCursor(TCursor c) {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  if (c == crHourGlass || c == crSQLWait) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtServices::ProcessMessages() { QCoreApplication::processEvents(); }

void QtServices::RunModal(TForm* form) {
  QPointer<TForm> guard(form);
  QEventLoop loop;
  form->modalLoop_ = &loop;
  while (guard && !form->CheckModalEnd()) {
    if (!form->isVisible()) form->SetModalResult(mrCancel);
    if (form->ModalResult() == mrNone) loop.exec(QEventLoop::DialogExec);
  }
  if (guard) form->modalLoop_ = nullptr;
}

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
  return MessageDlgDef(text, type, buttons, TMsgDlgBtn(0));
}

TModalResult MessageDlgDef(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                           TMsgDlgBtn defaultButton) {
  TMessageRequest m;
  m.Kind = TMessageRequest::kMessageDlg;
  m.Text = text;
  m.Type = type;
  m.Buttons = buttons;
  m.DefaultButton = defaultButton;
  switch (type) {
    case mtWarning: m.Title = ComponentText("SMsgDlgWarning"); break;
    case mtError: m.Title = ComponentText("SMsgDlgError"); break;
    case mtInformation: m.Title = ComponentText("SMsgDlgInformation"); break;
    case mtConfirmation: m.Title = ComponentText("SMsgDlgConfirm"); break;
    case mtCustom: break;
  }
  return Services().ShowMessageRequest(m);
}

void ShowMessage(const QString& text) {
  TMessageRequest m;
  m.Kind = TMessageRequest::kShowMessage;
  m.Text = text;
  m.Type = mtCustom;
  m.Buttons = mbOK;
  Services().ShowMessageRequest(m);
}

bool SelectDirectory(const QString& caption, const QString& root, QString& directory) {
  TFileDialogRequest r;
  r.Kind = TFileDialogRequest::kFolder;
  r.Title = caption;
  r.InitialDir = root;
  if (!Services().ExecuteFileDialog(r)) return false;
  directory = r.FileName;
  return true;
}

QDateTime Now() { return Services().Now(); }

QDateTime Date() { return QDateTime(Services().Now().date(), QTime(0, 0)); }

void ProcessMessages() { Services().ProcessMessages(); }

bool TServices::OpenDocument(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

bool OpenDocument(const QString& path) { return Services().OpenDocument(path); }

QString TClipboard::AsText() const { return Services().ClipboardText(); }

void TClipboard::SetAsText(const QString& text) { Services().SetClipboardText(text); }

TClipboard* Clipboard() {
  static TClipboard c;
  return &c;
}

void TScreen::SetCursor(TCursor c) {
  cursor_ = c;
  Services().SetScreenCursor(c);
}

TScreen* ScreenInstance() {
  static TScreen s;
  return &s;
}

THourGlass::THourGlass() : previous_(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }

THourGlass::~THourGlass() { Screen->SetCursor(previous_); }

#include "Services.moc"
