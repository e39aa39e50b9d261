#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

#include "platform/vcl/Menus.h"

namespace {

// Windows alive, oldest first (Screen->Forms).
QList<TForm*>& liveForms() {
  static QList<TForm*> forms;
  return forms;
}

// Frees the windows and data modules that `owner` owns (its children).
void freeOwnedWindows(const QObject* owner) {
  const QObjectList kids = owner->children();
  for (QObject* c : kids) {
    if (auto* f = qobject_cast<TForm*>(c))
      f->Free();
    else if (auto* d = qobject_cast<TDataModule*>(c))
      d->Free();
  }
}

bool isOwnedBoundary(const QObject* o) {
  return qobject_cast<const TForm*>(o) || qobject_cast<const TDataModule*>(o);
}

void collectOwned(const QObject* parent, QList<QObject*>& out) {
  for (QObject* c : parent->children()) {
    out.append(c);
    if (!isOwnedBoundary(c)) collectOwned(c, out);
  }
}

QObject* findOwned(const QObject* parent, const QString& name) {
  const QObjectList& kids = parent->children();
  for (QObject* c : kids)
    if (!c->objectName().isEmpty() && c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c;
  for (QObject* c : kids)
    if (!isOwnedBoundary(c))
      if (QObject* f = findOwned(c, name)) return f;
  return nullptr;
}

bool isModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr;
}

// The character a key types, as the key-press event sees it (Enter #13, Esc #27 ...).
QChar keyChar(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QChar(9);
    default: break;
  }
  const QString t = e->text();
  return t.isEmpty() ? QChar() : t.at(0);
}

// A character a key-press handler put in place of the typed one is typed again through this event.
bool gReplaying = false;

void retype(QWidget* w, QChar c) {
  QKeyEvent ev(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
  gReplaying = true;
  QCoreApplication::sendEvent(w, &ev);
  gReplaying = false;
}

TApplication* gApplication = nullptr;
bool gApplicationGone = false;

void destroyApplication() {
  TApplication* a = gApplication;
  gApplication = nullptr;
  gApplicationGone = true;
  if (a) {
    a->DestroyComponents();
    delete a;
  }
}

}  // namespace

QString ClassName(const QObject* o) {
  if (!o) return QString();
  const QVariant dado = o->property(kClassNameProperty);
  if (dado.isValid()) return dado.toString();
  return QString::fromLatin1(o->metaObject()->className());
}

void SetClassName(QObject* o, const QString& name) { o->setProperty(kClassNameProperty, name); }

bool InheritsFrom(const QObject* o, const char* className) {
  return o && (o->inherits(className) || ClassName(o) == QLatin1String(className));
}

QObject* FindOwnedComponent(const QObject* owner, const QString& name) {
  if (!owner || name.isEmpty()) return nullptr;
  return findOwned(owner, name);
}

QList<QObject*> OwnedComponents(const QObject* owner) {
  QList<QObject*> out;
  if (owner) collectOwned(owner, out);
  return out;
}

// ---------------------------------------------------------------------------------------------
// TForm

TForm::TForm(QObject* owner, const QString& name)
    : TWinControlT<QWidget>(qobject_cast<QWidget*>(owner), name), owner_(owner) {
  setWindowFlags(Qt::Window);
  ApplicationInstance();
  if (owner && !owner->isWidgetType()) {
    if (auto* app = qobject_cast<TApplication*>(owner))
      app->AddComponent(this);
    else
      connect(owner, &QObject::destroyed, this, [this] { Free(); });
  }
  liveForms().append(this);
}

TForm::~TForm() {
  if (!destroyed_ && OnDestroy)
    qWarning("window %s deleted without Free(): its destroy event did not run", qPrintable(objectName()));
  freeOwned();
  liveForms().removeOne(this);
  if (modalLoop_) modalLoop_->quit();
}

void TForm::SetBorderStyle(TBorderStyle s) {
  borderStyle_ = s;
  Qt::WindowFlags f = Qt::Window;
  switch (s) {
    case bsNone: f |= Qt::FramelessWindowHint; break;
    case bsSingle:
    case bsDialog:
    case bsToolWindow:
      f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
      break;
    case bsSizeable:
    case bsSizeToolWin: break;
  }
  const bool visible = isVisible();
  setWindowFlags(f);
  if (visible) show();
}

TWindowState TForm::WindowState() const {
  if (!isVisible()) return pendingState_;
  if (isMaximized()) return wsMaximized;
  if (isMinimized()) return wsMinimized;
  return wsNormal;
}

void TForm::SetWindowState(TWindowState s) {
  pendingState_ = s;
  if (!isVisible()) return;
  switch (s) {
    case wsMaximized: showMaximized(); break;
    case wsMinimized: showMinimized(); break;
    case wsNormal: showNormal(); break;
  }
}

void TForm::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TForm::SetMenu(TMainMenu* menu) {
  if (menu_) menu_->hide();
  menu_ = menu;
  if (menu) {
    menu->setParent(this);
    menu->show();
  }
  Realign();
}

QRect TForm::ClientRect() const {
  QRect r = contentsRect();
  if (menu_ && !menu_->isHidden()) {
    menu_->setGeometry(r.left(), r.top(), r.width(), menu_->sizeHint().height());
    r.setTop(r.top() + menu_->sizeHint().height());
  }
  return r;
}

TControl* TForm::ActiveControl() const { return dynamic_cast<TControl*>(activeControl_.data()); }

void TForm::SetActiveControl(TControl* c) {
  if (c) {
    c->SetFocus();
    return;
  }
  TControl* old = ActiveControl();
  const bool wasEntered = entered_;
  activeControl_ = nullptr;
  entered_ = false;
  if (!old) return;
  QWidget* fw = QApplication::focusWidget();
  if (fw && (fw == old->Widget() || old->Widget()->isAncestorOf(fw))) fw->clearFocus();
  if (wasEntered) Guarded(old->Widget(), [old] { old->DoExit(); });
}

QList<TControl*> TForm::TabList(bool checkTabStop) const {
  QList<TControl*> out;
  std::function<void(QWidget*)> walk = [&](QWidget* container) {
    QList<TControl*> kids = NearestControls(container);
    std::stable_sort(kids.begin(), kids.end(), [](TControl* a, TControl* b) {
      if (a->Widget()->parentWidget() != b->Widget()->parentWidget()) return false;
      return a->tabKey_ < b->tabKey_;
    });
    for (TControl* c : kids) {
      if (c->CanFocus() && (!checkTabStop || c->TabStop())) out.append(c);
      walk(c->Widget());
    }
  };
  walk(const_cast<TForm*>(this));
  return out;
}

void TForm::SelectNext(TControl* current, bool forward, bool checkTabStop) {
  const QList<TControl*> list = TabList(checkTabStop);
  if (list.isEmpty()) return;
  const int n = int(list.size());
  const int i = current ? int(list.indexOf(current)) : -1;
  TControl* next = i < 0 ? (forward ? list.first() : list.last()) : list[(i + (forward ? 1 : n - 1)) % n];
  next->SetFocus();
}

void TForm::SetFocus() {
  if (isVisible()) QApplication::setActiveWindow(this);
}

void TForm::Show() {
  DoCreate();
  if (isVisible()) {
    raise();
    QApplication::setActiveWindow(this);
    return;
  }
  showWindow();
}

void TForm::showWindow() {
  Fire(OnShow, this);
  placeWindow();
  switch (pendingState_) {
    case wsMaximized: showMaximized(); break;
    case wsMinimized: showMinimized(); break;
    case wsNormal: show(); break;
  }
  Realign();
  QApplication::setActiveWindow(this);
}

void TForm::placeWindow() {
  if (placed_) return;
  placed_ = true;
  QRect area;
  if (Position == poScreenCenter) {
    if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
  } else if (Position == poMainFormCenter || Position == poOwnerFormCenter) {
    QWidget* over = Position == poOwnerFormCenter ? qobject_cast<QWidget*>(owner_.data()) : nullptr;
    if (!over) over = Application->MainForm();
    if (!over) over = Application->Handle();
    if (over && over->isVisible())
      area = over->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
      area = s->availableGeometry();
  }
  if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
}

void TForm::Hide() {
  if (!isVisible()) return;
  hide();
  Fire(OnHide, this);
}

void TForm::SetVisible(bool visible) {
  if (visible)
    Show();
  else
    Hide();
}

TModalResult TForm::ShowModal() {
  DoCreate();
  if (modal_ || isVisible() || !isEnabled())
    throw EInvalidOperation(QStringLiteral("Não é possível tornar modal uma janela visível"));
  QPointer<QWidget> previous = QApplication::activeWindow();
  QPointer<TForm> self(this);
  modal_ = true;
  modalEnded_ = false;
  modalResult_ = mrNone;
  setWindowModality(Qt::ApplicationModal);
  auto finish = [&] {
    if (!self) return;
    Guarded(this, [this] { Hide(); });
    setWindowModality(Qt::NonModal);
    modal_ = false;
    modalEnded_ = false;
    if (previous && previous->isVisible()) QApplication::setActiveWindow(previous);
  };
  TModalResult result = mrNone;
  try {
    showWindow();
    modalResult_ = mrNone;
    Services().RunModal(this);
    if (self) result = modalResult_;
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return result;
}

void TForm::Close() {
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  Fire(OnClose, this, action);
  switch (action) {
    case caNone: break;
    case caHide: Hide(); break;
    case caMinimize: showMinimized(); break;
    case caFree: Release(); break;
  }
}

void TForm::Release() {
  QPointer<TForm> self(this);
  QMetaObject::invokeMethod(
      qApp, [self] { if (self) self->Free(); }, Qt::QueuedConnection);
}

void TForm::Free() {
  if (destroyed_) return;
  doDestroy();
  freeOwned();
  delete this;
}

void TForm::doDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  Guarded(this, [this] { Fire(OnDestroy, this); });
}

void TForm::freeOwned() {
  freeOwnedWindows(this);
}

bool TForm::Active() const { return isVisible() && QApplication::activeWindow() == this; }

void TForm::SetModalResult(TModalResult r) {
  modalResult_ = r;
  if (modal_ && r != mrNone && modalLoop_) modalLoop_->quit();
}

void TForm::ForceModalEnd(TModalResult r) {
  modalResult_ = r;
  if (!modal_) return;
  modalEnded_ = true;
  if (modalLoop_) modalLoop_->quit();
}

bool TForm::CloseQuery() {
  bool canClose = true;
  Fire(OnCloseQuery, this, canClose);
  return canClose;
}

bool TForm::CheckModalEnd() {
  if (!modal_ || modalEnded_) return true;
  if (modalResult_ == mrNone) return false;
  try {
    TCloseAction action = caNone;
    if (CloseQuery()) {
      action = caHide;
      Fire(OnClose, this, action);
    }
    if (action == caNone) {
      modalResult_ = mrNone;
      return false;
    }
    if (action == caFree) Release();
    modalEnded_ = true;
    return true;
  } catch (...) {
    modalResult_ = mrNone;
    HandleCurrentException(this);
    return false;
  }
}

void TForm::DoCreate() {
  if (created_) return;
  created_ = true;
  ApplicationInstance()->RunFormCreateHooks(this);
  Guarded(this, [this] { Fire(OnCreate, this); });
}

bool TForm::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::WindowActivate: Guarded(this, [this] { Fire(OnActivate, this); }); break;
    case QEvent::WindowDeactivate: Guarded(this, [this] { Fire(OnDeactivate, this); }); break;
    default: break;
  }
  return TWinControlT<QWidget>::event(e);
}

void TForm::closeEvent(QCloseEvent* e) {
  e->ignore();
  Guarded(this, [this] { Close(); });
}

void TForm::resizeEvent(QResizeEvent* e) {
  TWinControlT<QWidget>::resizeEvent(e);
  Guarded(this, [this] { Fire(OnResize, this); });
}

void TForm::focusArrived(TControl* c) {
  if (ActiveControl() == c && entered_) return;
  TControl* old = entered_ ? ActiveControl() : nullptr;
  if (old && old != c && exiting_ != old) {
    exiting_ = old;
    QPointer<QWidget> oldWidget(old->Widget());
    QPointer<QWidget> newWidget(c->Widget());
    bool ok = true;
    try {
      old->DoExit();
    } catch (...) {
      ok = false;
      HandleCurrentException(oldWidget);
    }
    exiting_ = nullptr;
    if (!ok || !newWidget) return;
    // The exit event may have moved the focus on by itself.
    if (activeControl_ != oldWidget) return;
    QWidget* fw = QApplication::focusWidget();
    if (!fw || ControlOf(fw) != c) return;
  }
  activeControl_ = c->Widget();
  entered_ = true;
  Guarded(c->Widget(), [c] { c->DoEnter(); });
}

// ---------------------------------------------------------------------------------------------
// TDataModule

TDataModule::TDataModule(QObject* owner, const QString& name) : QObject(owner), owner_(owner) {
  if (!name.isEmpty()) setObjectName(name);
  if (auto* app = qobject_cast<TApplication*>(owner)) app->AddComponent(this);
}

TDataModule::~TDataModule() {
  if (!destroyed_ && OnDestroy)
    qWarning("data module %s deleted without Free(): its destroy event did not run", qPrintable(objectName()));
  freeOwnedWindows(this);
}

void TDataModule::DoCreate() {
  if (created_) return;
  created_ = true;
  Guarded(this, [this] { Fire(OnCreate, this); });
}

void TDataModule::doDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  Guarded(this, [this] { Fire(OnDestroy, this); });
}

void TDataModule::Free() {
  if (destroyed_) return;
  doDestroy();
  delete this;
}

// ---------------------------------------------------------------------------------------------
// TApplication

TApplication::TApplication() {
  setObjectName(QStringLiteral("Application"));
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, &TApplication::focusChanged);
}

TApplication::~TApplication() {
  if (qApp) qApp->removeEventFilter(this);
}

TApplication* ApplicationInstance() {
  if (!gApplication && !gApplicationGone) {
    gApplication = new TApplication;
    qAddPostRoutine(destroyApplication);
  }
  return gApplication;
}

void TApplication::registerMain(TForm* f) {
  if (!mainForm_) mainForm_ = f;
}

QList<QObject*> TApplication::Components() const {
  QList<QObject*> out;
  for (const QPointer<QObject>& c : components_)
    if (c) out.append(c.data());
  return out;
}

QObject* TApplication::FindComponent(const QString& name) const {
  for (QObject* c : Components())
    if (c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

void TApplication::AddComponent(QObject* c) {
  components_.removeAll(nullptr);
  if (!components_.contains(c)) components_.append(c);
}

void TApplication::RemoveComponent(QObject* c) { components_.removeAll(c); }

void TApplication::DestroyComponents() {
  for (;;) {
    components_.removeAll(nullptr);
    if (components_.isEmpty()) break;
    QObject* c = components_.takeLast();
    if (auto* f = qobject_cast<TForm*>(c))
      f->Free();
    else if (auto* d = qobject_cast<TDataModule*>(c))
      d->Free();
    else
      delete c;
  }
}

int TApplication::AddFormCreateHook(std::function<void(TForm*)> hook) {
  createHooks_.append({++nextHook_, std::move(hook)});
  return nextHook_;
}

void TApplication::RemoveFormCreateHook(int id) {
  createHooks_.removeIf([id](const auto& h) { return h.first == id; });
}

void TApplication::RunFormCreateHooks(TForm* f) {
  const auto hooks = createHooks_;
  for (const auto& h : hooks) Guarded(f, [&] { h.second(f); });
}

void TApplication::HandleException(QObject* sender, std::exception_ptr e) noexcept {
  auto deliver = [this, sender](const Exception& ex) {
    if (!OnException) {
      ShowException(ex);
      return;
    }
    try {
      TExceptionEvent handler = OnException;
      handler(sender, ex);
    } catch (const EAbort&) {
    } catch (const Exception& again) {
      ShowException(again);
    } catch (const std::exception& again) {
      ShowException(Exception(QString::fromLocal8Bit(again.what())));
    }
  };
  try {
    try {
      std::rethrow_exception(e);
    } catch (const EAbort&) {
    } catch (const Exception& ex) {
      deliver(ex);
    } catch (const std::exception& ex) {
      deliver(Exception(QString::fromLocal8Bit(ex.what())));
    }
  } catch (...) {
    qWarning("a failure could not be shown");
  }
}

void TApplication::ShowException(const Exception& e) {
  MessageBox(e.Message(), Title, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const QString& text, const QString& caption, int flags) {
  TMessageRequest m;
  m.Kind = TMessageRequest::kMessageBox;
  m.Text = text;
  m.Title = caption;
  switch (flags & 0xF0) {
    case MB_ICONERROR: m.Type = mtError; break;
    case MB_ICONQUESTION: m.Type = mtConfirmation; break;
    case MB_ICONWARNING: m.Type = mtWarning; break;
    case MB_ICONINFORMATION: m.Type = mtInformation; break;
    default: m.Type = mtCustom; break;
  }
  TMsgDlgBtn order[3] = {mbOK, TMsgDlgBtn(0), TMsgDlgBtn(0)};
  switch (flags & 0x0F) {
    case MB_OKCANCEL: order[0] = mbOK; order[1] = mbCancel; break;
    case MB_ABORTRETRYIGNORE: order[0] = mbAbort; order[1] = mbRetry; order[2] = mbIgnore; break;
    case MB_YESNOCANCEL: order[0] = mbYes; order[1] = mbNo; order[2] = mbCancel; break;
    case MB_YESNO: order[0] = mbYes; order[1] = mbNo; break;
    case MB_RETRYCANCEL: order[0] = mbRetry; order[1] = mbCancel; break;
    default: break;
  }
  m.Buttons = order[0] | order[1] | order[2];
  const int def = (flags >> 8) & 0x3;
  m.DefaultButton = order[def] ? order[def] : order[0];
  return Services().ShowMessageRequest(m);
}

void TApplication::ProcessMessages() { Services().ProcessMessages(); }

void TApplication::focusChanged(QWidget*, QWidget* now) {
  if (!now) return;
  TForm* f = ParentFormOf(now);
  TControl* c = ControlOf(now);
  if (f && c) f->focusArrived(c);
}

bool TApplication::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    // Once per key: at the control that has the focus (or the window, when nothing in it has).
    QWidget* focus = QApplication::focusWidget();
    if (!gReplaying && (w == focus || (!focus && w->isWindow()))) return handleKey(w, static_cast<QKeyEvent*>(e));
  }
  return false;
}

bool TApplication::handleKey(QWidget* w, QKeyEvent* e) {
  QPointer<TForm> form(ParentFormOf(w));
  if (!form) return false;
  TControl* c = ControlOf(w);
  TControl* target = c ? c : static_cast<TControl*>(form.data());
  QPointer<QWidget> targetWidget(target->Widget());
  const int key = e->key();
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  auto gone = [&] { return !form || !targetWidget; };

  // Menu shortcuts first: the pop-up menus of the control and its parents, then the main menu.
  if (!isModifierKey(key)) {
    int k = key == Qt::Key_Enter ? Qt::Key_Return : key == Qt::Key_Backtab ? Qt::Key_Tab : key;
    const QKeySequence seq(QKeyCombination(mods, Qt::Key(k)));
    TMenuItem* item = nullptr;
    for (QWidget* p = w; p && !item; p = p->parentWidget()) {
      if (auto* pc = dynamic_cast<TControl*>(p))
        if (TPopupMenu* m = pc->PopupMenu())
          for (int i = 0; i < m->Count() && !item; ++i) item = m->Items(i)->FindShortCut(seq);
      if (p == form) break;
    }
    if (!item && form->Menu())
      for (int i = 0; i < form->Menu()->Count() && !item; ++i) item = form->Menu()->Items(i)->FindShortCut(seq);
    if (item) {
      Guarded(item, [item] { item->Click(); });
      return true;
    }
  }

  const Word vk = QtKeyToVK(key);
  const TShiftState shift = QtModifiersToShift(mods);
  if (vk) {
    if (form->KeyPreview && target != form) {
      Word k = vk;
      Guarded(form, [&] { form->KeyDown(k, shift); });
      if (k == 0 || gone()) return true;
    }
    Word k = vk;
    Guarded(targetWidget, [&] { target->KeyDown(k, shift); });
    if (k == 0 || gone()) return true;
  }

  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(mods & (Qt::ControlModifier | Qt::AltModifier)) &&
      !(c && c->WantTabs())) {
    const bool forward = key == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
    Guarded(form, [&] { form->SelectNext(c, forward, true); });
    return true;
  }

  const QChar ch = keyChar(e);
  if (!ch.isNull()) {
    QChar k = ch;
    if (form->KeyPreview && target != form) {
      Guarded(form, [&] { form->KeyPress(k); });
      if (k.isNull() || gone()) return true;
    }
    Guarded(targetWidget, [&] { target->KeyPress(k); });
    if (k.isNull() || gone()) return true;
    // A handler put another character in place of the typed one.
    if (k != ch && k.unicode() >= 32) {
      retype(w, k);
      return true;
    }
  }
  return false;
}

void HandleCurrentException(QObject* sender) noexcept {
  if (TApplication* a = ApplicationInstance()) a->HandleException(sender, std::current_exception());
}

// ---------------------------------------------------------------------------------------------
// TScreen (the window list lives here)

int TScreen::FormCount() const { return int(liveForms().size()); }

TForm* TScreen::Forms(int i) const { return liveForms().value(i); }

QList<TForm*> TScreen::FormList() const { return liveForms(); }

TForm* TScreen::ActiveForm() const { return qobject_cast<TForm*>(QApplication::activeWindow()); }
