#include "platform/vcl/Menus.h"

#include <memory>

#include "platform/vcl/Dispatch.h"

namespace {

// Submenus of items, created when an item gets its first child.
QMenu* submenuOf(TMenuItem* item) {
  if (!item->menu()) {
    auto* m = new QMenu();
    QObject::connect(item, &QObject::destroyed, m, [m] { m->deleteLater(); });
    item->setMenu(m);
  }
  return item->menu();
}

}  // namespace

TMenuItem::TMenuItem(QObject* parent, const QString& name) : QAction(parent) {
  if (!name.isEmpty()) setObjectName(name);
  setShortcutContext(Qt::WidgetShortcut);
  connect(this, &QAction::triggered, this, [this] { Guarded(this, [this] { Click(); }); });
  if (auto* p = qobject_cast<TPopupMenu*>(parent))
    p->Add(this);
  else if (auto* m = qobject_cast<TMainMenu*>(parent))
    m->Add(this);
  else if (auto* i = qobject_cast<TMenuItem*>(parent))
    i->Add(this);
}

void TMenuItem::SetCaption(const QString& caption) {
  caption_ = caption;
  setSeparator(caption == QLatin1String("-"));
  setText(caption);
}

void TMenuItem::SetShortCut(const TShortCut& s) {
  shortCut_ = s;
  setShortcut(s);
}

void TMenuItem::SetChecked(bool c) {
  setCheckable(true);
  setChecked(c);
}

void TMenuItem::Add(TMenuItem* item) {
  if (items_.contains(item)) return;
  items_.append(item);
  item->parent_ = this;
  submenuOf(this)->addAction(item);
}

void TMenuItem::Click() {
  if (!isEnabled()) return;
  Fire(OnClick, this);
}

TMenuItem* TMenuItem::FindShortCut(const QKeySequence& s) {
  if (!isEnabled()) return nullptr;
  if (!shortCut_.isEmpty() && shortCut_ == s) return this;
  for (TMenuItem* i : items_)
    if (TMenuItem* f = i->FindShortCut(s)) return f;
  return nullptr;
}

TPopupMenu::TPopupMenu(QWidget* owner, const QString& name) : QMenu(owner) {
  if (!name.isEmpty()) setObjectName(name);
  connect(this, &QMenu::aboutToShow, this, [this] { Guarded(this, [this] { Fire(OnPopup, this); }); });
}

void TPopupMenu::Add(TMenuItem* item) {
  if (items_.contains(item)) return;
  items_.append(item);
  addAction(item);
}

void TPopupMenu::Popup(int x, int y) { popup(QPoint(x, y)); }

bool TPopupMenu::IsShortCut(const QKeySequence& s) {
  for (TMenuItem* i : items_) {
    if (TMenuItem* f = i->FindShortCut(s)) {
      f->Click();
      return true;
    }
  }
  return false;
}

TMainMenu::TMainMenu(QWidget* owner, const QString& name) : QMenuBar(owner) {
  if (!name.isEmpty()) setObjectName(name);
  hide();
}

void TMainMenu::Add(TMenuItem* item) {
  if (items_.contains(item)) return;
  items_.append(item);
  addAction(item);
}

bool TMainMenu::IsShortCut(const QKeySequence& s) {
  for (TMenuItem* i : items_) {
    if (TMenuItem* f = i->FindShortCut(s)) {
      f->Click();
      return true;
    }
  }
  return false;
}
