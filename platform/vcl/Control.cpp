#include "platform/vcl/Control.h"

#include <QApplication>
#include <QCursor>
#include <algorithm>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

namespace {

// Creation sequence of the controls: the default focus order among siblings.
double nextTabKey() {
  static double key = 0;
  return ++key;
}

Qt::CursorShape cursorShape(TCursor c) {
  switch (c) {
    case crArrow: return Qt::ArrowCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crSQLWait: return Qt::BusyCursor;
    case crNo: return Qt::ForbiddenCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crDefault: break;
  }
  return Qt::ArrowCursor;
}

}  // namespace

QList<TControl*> TControl::TabSiblings(QWidget* parent) {
  QList<TControl*> list;
  if (!parent) return list;
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow()) continue;
    if (auto* c = dynamic_cast<TControl*>(w)) list.append(c);
  }
  std::stable_sort(list.begin(), list.end(),
                   [](TControl* a, TControl* b) { return a->tabKey_ < b->tabKey_; });
  return list;
}

TControl::TControl(QWidget* self) : self_(self), tabKey_(nextTabKey()) {}

TControl::~TControl() = default;

void TControl::SetVisible(bool visible) {
  if (Visible() == visible) return;
  self_->setVisible(visible);
  realignParent();
}

void TControl::SetEnabled(bool enabled) { self_->setEnabled(enabled); }

void TControl::SetAlign(TAlign a) {
  if (align_ == a) return;
  align_ = a;
  realignParent();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  self_->setGeometry(left, top, std::max(0, width), std::max(0, height));
  realignParent();
}

void TControl::SetColor(const TColor& c) {
  color_ = c;
  QPalette p = self_->palette();
  p.setColor(ColorRole(), c);
  self_->setPalette(p);
  if (ColorRole() == QPalette::Window) self_->setAutoFillBackground(c.isValid());
}

TColor TControl::FontColor() const { return self_->palette().color(QPalette::WindowText); }

void TControl::SetFontColor(const TColor& c) {
  QPalette p = self_->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::ButtonText, c);
  self_->setPalette(p);
}

void TControl::SetFontBold(bool bold) {
  QFont f = self_->font();
  f.setBold(bold);
  self_->setFont(f);
}

void TControl::SetFontSize(int points) {
  QFont f = self_->font();
  f.setPointSize(points);
  self_->setFont(f);
}

void TControl::SetCursor(TCursor c) {
  cursor_ = c;
  if (c == crDefault)
    self_->unsetCursor();
  else
    self_->setCursor(cursorShape(c));
}

int TControl::TabOrder() const {
  const QList<TControl*> list = TabSiblings(self_->parentWidget());
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

void TControl::SetTabOrder(int order) {
  QList<TControl*> list = TabSiblings(self_->parentWidget());
  list.removeOne(this);
  order = std::clamp(order, 0, int(list.size()));
  list.insert(order, this);
  // Controls created later get greater keys, so they come after these.
  double key = 0;
  for (TControl* c : list) c->tabKey_ = ++key;
}

bool TControl::TabStop() const {
  const QWidget* w = self_->focusProxy() ? self_->focusProxy() : self_;
  return (w->focusPolicy() & Qt::TabFocus) != 0;
}

void TControl::SetTabStop(bool stop) {
  QWidget* w = self_->focusProxy() ? self_->focusProxy() : self_;
  int p = w->focusPolicy();
  if (stop)
    p |= Qt::TabFocus;
  else
    p &= ~Qt::TabFocus;
  w->setFocusPolicy(Qt::FocusPolicy(p));
}

bool TControl::CanFocus() const {
  const QWidget* w = self_->focusProxy() ? self_->focusProxy() : self_;
  if (w->focusPolicy() == Qt::NoFocus) return false;
  QWidget* top = self_->window();
  return self_->isVisibleTo(top) && self_->isEnabled() && top->isEnabled();
}

bool TControl::Focused() const {
  QWidget* f = QApplication::focusWidget();
  return f && (f == self_ || self_->isAncestorOf(f));
}

void TControl::SetFocus() {
  if (!CanFocus())
    throw EInvalidOperation(QStringLiteral("Não é possível focar uma janela desabilitada ou invisível"));
  TForm* form = ParentForm();
  if (form && form != this && !form->Active()) {
    // The window is not active: the control gets the focus when it activates.
    form->activeControl_ = self_;
    form->entered_ = false;
  }
  self_->setFocus(Qt::OtherFocusReason);
}

TForm* TControl::ParentForm() const { return ParentFormOf(self_); }

void TControl::SetParent(QWidget* parent) {
  QWidget* old = self_->parentWidget();
  const bool wasVisible = Visible();
  self_->setParent(parent);
  if (wasVisible) self_->setVisible(true);
  if (auto* c = dynamic_cast<TControl*>(old)) c->Realign();
  realignParent();
}

void TControl::Click() { Fire(OnClick, self_); }

void TControl::DoEnter() { Fire(OnEnter, self_); }

void TControl::DoExit() { Fire(OnExit, self_); }

void TControl::KeyDown(Word& key, TShiftState shift) {
  if (OnKeyDown) Fire(OnKeyDown, self_, key, shift);
}

void TControl::KeyPress(QChar& key) {
  if (OnKeyPress) Fire(OnKeyPress, self_, key);
}

void TControl::Realign() {
  QRect r = ClientRect();
  QList<TControl*> aligned;
  for (QObject* o : self_->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || w->isHidden()) continue;
    auto* c = dynamic_cast<TControl*>(w);
    if (c && c->align_ != alNone) aligned.append(c);
  }
  if (aligned.isEmpty()) return;
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : aligned) {
      if (c->align_ != a) continue;
      QWidget* w = c->self_;
      switch (a) {
        case alTop:
          w->setGeometry(r.left(), r.top(), r.width(), w->height());
          r.setTop(r.top() + w->height());
          break;
        case alBottom:
          w->setGeometry(r.left(), r.bottom() + 1 - w->height(), r.width(), w->height());
          r.setBottom(r.bottom() - w->height());
          break;
        case alLeft:
          w->setGeometry(r.left(), r.top(), w->width(), std::max(0, r.height()));
          r.setLeft(r.left() + w->width());
          break;
        case alRight:
          w->setGeometry(r.right() + 1 - w->width(), r.top(), w->width(), std::max(0, r.height()));
          r.setRight(r.right() - w->width());
          break;
        case alClient:
          w->setGeometry(r.left(), r.top(), std::max(0, r.width()), std::max(0, r.height()));
          break;
        case alNone: break;
      }
    }
  }
}

void TControl::realignParent() {
  if (auto* p = dynamic_cast<TControl*>(self_->parentWidget())) p->Realign();
}

void TControl::HandleMouseClick(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  if (e->type() == QEvent::MouseButtonPress) {
    pressed_ = true;
    return;
  }
  if (e->type() == QEvent::MouseButtonRelease && pressed_) {
    pressed_ = false;
    if (self_->rect().contains(e->position().toPoint())) Guarded(self_, [this] { Click(); });
  }
}

void TControl::HandleDoubleClick() {
  Guarded(self_, [this] { Fire(OnDblClick, self_); });
}

bool TControl::HandleContextMenu(QContextMenuEvent* e) {
  if (!popupMenu_ || !popupMenu_->AutoPopup) return false;
  popupMenu_->Popup(e->globalPos().x(), e->globalPos().y());
  e->accept();
  return true;
}

void TControl::HandleChildEvent(QEvent* e) {
  if (e->type() == QEvent::ChildRemoved || e->type() == QEvent::ChildPolished) Realign();
}

TControl* ControlOf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (qobject_cast<TForm*>(w)) return nullptr;
    if (auto* c = dynamic_cast<TControl*>(w)) return c;
    if (w->isWindow()) return nullptr;
  }
  return nullptr;
}

TForm* ParentFormOf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (auto* f = qobject_cast<TForm*>(w)) return f;
    if (w->isWindow()) return nullptr;
  }
  return nullptr;
}

namespace {

void nearestControls(QWidget* w, QList<TControl*>& out) {
  for (QObject* o : w->children()) {
    auto* cw = qobject_cast<QWidget*>(o);
    if (!cw || cw->isWindow()) continue;
    if (auto* c = dynamic_cast<TControl*>(cw))
      out.append(c);
    else
      nearestControls(cw, out);
  }
}

}  // namespace

QList<TControl*> NearestControls(QWidget* w) {
  QList<TControl*> out;
  if (w) nearestControls(w, out);
  return out;
}
