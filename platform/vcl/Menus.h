#pragma once
// Menus: pop-up menus of windows and controls, the main menu, and their items. An item's caption
// marks its accelerator with & ("&Sair"); "-" makes a separator. An enabled item's shortcut clicks it
// whenever the focus is on a control whose pop-up menu (or a parent's, or the window's) holds it.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/vcl/Types.h"

class TMenuItem : public QAction {
  Q_OBJECT

public:
  // parent: a TPopupMenu, TMainMenu or TMenuItem (the item is appended to it), or another owner.
  explicit TMenuItem(QObject* parent, const QString& name = {});

  QString Name() const { return objectName(); }
  qintptr Tag = 0;
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  QString Hint() const { return toolTip(); }
  void SetHint(const QString& hint) { setToolTip(hint); }
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(const TShortCut& s);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool e) { setEnabled(e); }
  bool Visible() const { return isVisible(); }
  void SetVisible(bool v) { setVisible(v); }
  bool Checked() const { return isChecked(); }
  void SetChecked(bool c);

  int Count() const { return int(items_.size()); }
  TMenuItem* Items(int i) const { return items_.value(i); }
  void Add(TMenuItem* item);
  TMenuItem* Parent() const { return parent_; }

  // Runs OnClick when the item is enabled (as code: exceptions reach the caller).
  void Click();
  // The enabled item (this or below) whose shortcut is `s`, or nullptr.
  TMenuItem* FindShortCut(const QKeySequence& s);

  TNotifyEvent OnClick;

private:
  QString caption_;
  TShortCut shortCut_;
  QList<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
};

class TPopupMenu : public QMenu {
  Q_OBJECT

public:
  // owner: the window (or a control of it) whose component the menu is.
  explicit TPopupMenu(QWidget* owner, const QString& name = {});

  QString Name() const { return objectName(); }
  bool AutoPopup = true;
  int Count() const { return int(items_.size()); }
  TMenuItem* Items(int i) const { return items_.value(i); }
  void Add(TMenuItem* item);
  // Shows the menu at screen position x, y.
  void Popup(int x, int y);
  // Clicks the enabled item whose shortcut is `s`; true when there is one.
  bool IsShortCut(const QKeySequence& s);

  TNotifyEvent OnPopup;

private:
  QList<TMenuItem*> items_;
};

class TMainMenu : public QMenuBar {
  Q_OBJECT

public:
  explicit TMainMenu(QWidget* owner, const QString& name = {});

  int Count() const { return int(items_.size()); }
  TMenuItem* Items(int i) const { return items_.value(i); }
  void Add(TMenuItem* item);
  bool IsShortCut(const QKeySequence& s);

private:
  QList<TMenuItem*> items_;
};
