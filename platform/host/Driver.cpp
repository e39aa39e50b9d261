#include "platform/host/Driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Services.h"

namespace korva::host {

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QObject* findIn(QObject* parent, const QString& name) {
  const QObjectList kids = parent->children();
  for (QObject* c : kids)
    if (!c->objectName().isEmpty() && sameName(c->objectName(), name)) return c;
  for (QObject* c : kids) {
    // Not into the windows it owns; its pop-up menus are its own.
    if (auto* w = qobject_cast<QWidget*>(c); w && w->isWindow() && !qobject_cast<QMenu*>(w)) continue;
    if (QObject* f = findIn(c, name)) return f;
  }
  return nullptr;
}

void activate(QWidget* w) {
  QWidget* top = w->window();
  if (top && QApplication::activeWindow() != top) QApplication::setActiveWindow(top);
}

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text) {
  QPointer<QWidget> guard(target);
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(target, &press);
  QWidget* now = QApplication::focusWidget();
  if (!now) now = guard.data();
  if (now) {
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(now, &release);
  }
}

QString keyText(int key, Qt::KeyboardModifiers mods) {
  if (mods & (Qt::ControlModifier | Qt::AltModifier)) return {};
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Space: return QStringLiteral(" ");
    default: break;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return QString(QChar(char16_t((mods & Qt::ShiftModifier ? u'A' : u'a') + (key - Qt::Key_A))));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return QString(QChar(char16_t(u'0' + (key - Qt::Key_0))));
  return {};
}

// The widget that takes the keys of a control (the line edit of a combo box ...).
QWidget* focusTarget(QWidget* w) {
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) return c->lineEdit();
  return w;
}

}  // namespace

QString ClassNameOf(const QObject* o) {
  if (!o) return QString();
  const QVariant dado = o->property(kClassNameProperty);
  return dado.isValid() ? dado.toString() : QString::fromLatin1(o->metaObject()->className());
}

QList<QWidget*> VisibleWindows() {
  QList<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isWindow() && !qobject_cast<QMenu*>(w)) out << w;
  return out;
}

QWidget* FindWindow(const QString& name) {
  QWidget* found = nullptr;
  QWidget* active = QApplication::activeModalWidget();
  for (QWidget* w : VisibleWindows()) {
    if (!sameName(w->objectName(), name) && !sameName(ClassNameOf(w), name)) continue;
    if (w == active) return w;
    found = w;
  }
  return found;
}

QObject* FindControl(QWidget* window, const QString& name) {
  if (!window || name.isEmpty()) return nullptr;
  if (sameName(window->objectName(), name)) return window;
  return findIn(window, name);
}

QString Click(QObject* control) {
  if (!control) return QStringLiteral("controle inexistente");
  if (auto* a = qobject_cast<QAction*>(control)) {
    if (!a->isEnabled()) return QStringLiteral("%1 está desabilitado").arg(control->objectName());
    a->trigger();
    return {};
  }
  auto* w = qobject_cast<QWidget*>(control);
  if (!w) return QStringLiteral("%1 não pode ser clicado").arg(control->objectName());
  if (!w->isEnabled()) return QStringLiteral("%1 está desabilitado").arg(control->objectName());
  activate(w);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->click();
    return {};
  }
  QPointer<QWidget> guard(w);
  const QPointF at = QPointF(w->rect().center());
  const QPointF global = QPointF(w->mapToGlobal(at.toPoint()));
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  if (!guard) return {};
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
  return {};
}

QString SetText(QObject* control, const QString& text) {
  auto* w = qobject_cast<QWidget*>(control);
  if (!w) return QStringLiteral("controle inexistente");
  if (!w->isEnabled()) return QStringLiteral("%1 está desabilitado").arg(control->objectName());
  QWidget* target = focusTarget(w);
  activate(target);
  target->setFocus(Qt::OtherFocusReason);
  if (auto* e = qobject_cast<QLineEdit*>(target)) {
    if (e->isReadOnly()) return QStringLiteral("%1 é somente leitura").arg(control->objectName());
    e->selectAll();
    if (!e->text().isEmpty()) sendKey(target, Qt::Key_Delete, Qt::NoModifier, QString());
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(target)) {
    if (p->isReadOnly()) return QStringLiteral("%1 é somente leitura").arg(control->objectName());
    p->selectAll();
    if (!p->toPlainText().isEmpty()) sendKey(target, Qt::Key_Delete, Qt::NoModifier, QString());
  } else {
    return QStringLiteral("%1 não é uma caixa de texto").arg(control->objectName());
  }
  for (QChar c : text) {
    int key = Qt::Key_unknown;
    if (c.isLetter() && c.unicode() < 128) key = Qt::Key_A + (c.toUpper().unicode() - u'A');
    if (c.isDigit() && c.unicode() < 128) key = Qt::Key_0 + (c.unicode() - u'0');
    if (c == u' ') key = Qt::Key_Space;
    QWidget* now = QApplication::focusWidget() ? QApplication::focusWidget() : target;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(now, &press);
  }
  return {};
}

QString PressKey(QObject* control, const QString& key) {
  auto* w = qobject_cast<QWidget*>(control);
  if (!w) return QStringLiteral("controle inexistente");
  const QKeySequence seq(key, QKeySequence::PortableText);
  if (seq.isEmpty()) return QStringLiteral("tecla desconhecida: %1").arg(key);
  const QKeyCombination k = seq[0];
  QWidget* target = focusTarget(w);
  activate(target);
  if (target->focusPolicy() != Qt::NoFocus) target->setFocus(Qt::OtherFocusReason);
  int qtKey = int(k.key());
  sendKey(target, qtKey, k.keyboardModifiers(), keyText(qtKey, k.keyboardModifiers()));
  return {};
}

void CloseWindow(QWidget* window) {
  if (!window) return;
  QCloseEvent e;
  QCoreApplication::sendEvent(window, &e);
}

QString TextOf(const QObject* control) {
  if (!control) return {};
  if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(control)) return p->toPlainText();
  if (auto* t = qobject_cast<const QTextEdit*>(control)) return t->toPlainText();
  if (auto* b = qobject_cast<const QAbstractButton*>(control)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(control)) return l->text();
  if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText();
  if (auto* a = qobject_cast<const QAction*>(control)) return a->text();
  if (auto* w = qobject_cast<const QWidget*>(control); w && w->isWindow()) return w->windowTitle();
  return {};
}

bool GridOf(const QObject* grid, TGridContents& out) {
  auto* view = qobject_cast<const QAbstractItemView*>(grid);
  if (!view || !view->model()) return false;
  const QAbstractItemModel* m = view->model();
  out = TGridContents{};
  for (int c = 0; c < m->columnCount(); ++c) out.Titles << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  for (int r = 0; r < m->rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < m->columnCount(); ++c) row << m->data(m->index(r, c), Qt::DisplayRole).toString();
    out.Rows << row;
  }
  return true;
}

QObject* FirstGrid(QWidget* window) {
  if (!window) return nullptr;
  const QList<QAbstractItemView*> views = window->findChildren<QAbstractItemView*>();
  for (QAbstractItemView* v : views)
    if (!qobject_cast<QComboBox*>(v->parentWidget()) && v->window() == window) return v;
  return nullptr;
}

bool ModalRun::Ended() const {
  bool ended = true;
  if (run_) QMetaObject::invokeMethod(run_, "ended", Qt::DirectConnection, Q_RETURN_ARG(bool, ended));
  return ended;
}

int ModalRun::ModalResult() const {
  int r = mrNone;
  if (run_) QMetaObject::invokeMethod(run_, "modalResult", Qt::DirectConnection, Q_RETURN_ARG(int, r));
  return r;
}

void ModalRun::Close() const {
  if (run_) QMetaObject::invokeMethod(run_, "close", Qt::DirectConnection);
}

ServicesHook::ServicesHook() {
  setObjectName(QStringLiteral("korvaServices"));
  if (qApp) qApp->setProperty("korvaServices", QVariant::fromValue<QObject*>(this));
}

ServicesHook::~ServicesHook() {
  if (qApp && qApp->property("korvaServices").value<QObject*>() == this)
    qApp->setProperty("korvaServices", QVariant());
}

int ServicesHook::showMessage(QVariantMap m) { return OnMessage ? OnMessage(m) : -1; }

QVariantMap ServicesHook::fileDialog(QVariantMap r) { return OnFileDialog ? OnFileDialog(r) : QVariantMap(); }

bool ServicesHook::runModal(QWidget* window, QObject* run) { return OnModal ? OnModal(window, ModalRun(run)) : false; }

QDateTime ServicesHook::now() { return OnNow ? OnNow() : QDateTime(); }

QString ServicesHook::clipboardText() { return Clipboard; }

void ServicesHook::setClipboardText(QString text) { Clipboard = text; }

QString MessageTypeName(int type) {
  switch (type) {
    case mtWarning: return QStringLiteral("aviso");
    case mtError: return QStringLiteral("erro");
    case mtInformation: return QStringLiteral("informação");
    case mtConfirmation: return QStringLiteral("confirmação");
    default: return QStringLiteral("mensagem");
  }
}

namespace {

struct ButtonName {
  unsigned bit;
  int result;
  const char* name;
  const char* alias;
};
constexpr ButtonName kButtons[] = {
    {mbYes, mrYes, "Yes", "Sim"},          {mbNo, mrNo, "No", "Nao"},
    {mbOK, mrOk, "OK", "Ok"},              {mbCancel, mrCancel, "Cancel", "Cancela"},
    {mbAbort, mrAbort, "Abort", "Aborta"}, {mbRetry, mrRetry, "Retry", "Repete"},
    {mbIgnore, mrIgnore, "Ignore", "Ignora"}, {mbAll, mrAll, "All", "Todos"},
    {mbNoToAll, mrNoToAll, "NoToAll", "NaoParaTodos"}, {mbYesToAll, mrYesToAll, "YesToAll", "SimParaTodos"},
};

}  // namespace

QStringList ButtonNames(int buttons) {
  QStringList out;
  for (const ButtonName& b : kButtons)
    if (unsigned(buttons) & b.bit) out << QString::fromLatin1(b.name);
  return out;
}

int ResultOfName(const QString& name) {
  QString n = name.trimmed();
  n.replace(QStringLiteral("ã"), QStringLiteral("a"));
  for (const ButtonName& b : kButtons)
    if (sameName(n, QString::fromLatin1(b.name)) || sameName(n, QString::fromLatin1(b.alias))) return b.result;
  return mrNone;
}

int ResultOfButton(unsigned bit) {
  for (const ButtonName& b : kButtons)
    if (b.bit == bit) return b.result;
  return mrNone;
}

QString NameOfResult(int result) {
  for (const ButtonName& b : kButtons)
    if (b.result == result) return QString::fromLatin1(b.name);
  return QStringLiteral("nenhum");
}

}  // namespace korva::host
