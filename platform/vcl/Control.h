#pragma once
// The base of every control: a Qt widget whose object name is the control's name, with the
// properties and events the windows' code uses (Caption, Hint, Enabled, Visible, Align, bounds,
// colours, pop-up menu, tab order, focus; OnClick, OnDblClick, OnEnter, OnExit, OnKeyDown, OnKeyPress).
//
// A control is built on its parent widget: new TEdit(Panel1, "DBEdit2"). The window that holds it
// owns it (it is freed with the window) and finds it by name (TForm::FindComponent).
#include <QAbstractButton>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <type_traits>

#include "platform/vcl/Dispatch.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Types.h"

class TForm;

class TControl {
public:
  explicit TControl(QWidget* self);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  QWidget* Widget() const { return self_; }

  QString Name() const { return self_->objectName(); }
  void SetName(const QString& name) { self_->setObjectName(name); }
  qintptr Tag = 0;

  // Text shown by the control: a button's or label's caption, a group's title ... (empty for
  // controls without one).
  virtual QString Caption() const { return {}; }
  virtual void SetCaption(const QString&) {}
  QString Hint() const { return self_->toolTip(); }
  void SetHint(const QString& hint) { self_->setToolTip(hint); }

  // The control's own flags, whatever its parents say.
  bool Visible() const { return !self_->isHidden(); }
  virtual void SetVisible(bool visible);
  bool Enabled() const { return !self_->testAttribute(Qt::WA_ForceDisabled); }
  virtual void SetEnabled(bool enabled);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);
  int Left() const { return self_->x(); }
  int Top() const { return self_->y(); }
  int Width() const { return self_->width(); }
  int Height() const { return self_->height(); }
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
  virtual void SetBounds(int left, int top, int width, int height);

  TColor Color() const { return color_; }
  virtual void SetColor(const TColor& c);
  TColor FontColor() const;
  void SetFontColor(const TColor& c);
  bool FontBold() const { return self_->font().bold(); }
  void SetFontBold(bool bold);
  void SetFontSize(int points);

  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);

  // Position among the siblings in the focus order (Tab, Enter rule, SelectNext).
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const;
  void SetTabStop(bool stop);
  // Visible and enabled up to its window, and able to take the focus.
  bool CanFocus() const;
  bool Focused() const;
  // Gives the control the focus (now when its window is active, else when the window activates);
  // EInvalidOperation when it cannot take it.
  virtual void SetFocus();

  // The window holding the control (null while it is on none).
  TForm* ParentForm() const;
  QWidget* Parent() const { return self_->parentWidget(); }
  void SetParent(QWidget* parent);

  void Repaint() { self_->repaint(); }
  void Refresh() { self_->repaint(); }
  void Update() { self_->update(); }

  // Runs the click event (and what the control does on a click) as code; exceptions reach the caller.
  virtual void Click();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  // Called by the focus tracking when the focus enters or leaves the control (a data-aware control
  // writes its text to its field before the exit event). Exceptions reach the caller.
  virtual void DoEnter();
  virtual void DoExit();
  // Called by the key handling before the widget sees the key; Key = 0 swallows it.
  virtual void KeyDown(Word& key, TShiftState shift);
  virtual void KeyPress(QChar& key);
  // The control uses Tab itself (a grid, a memo that wants tabs).
  virtual bool WantTabs() const { return false; }

  // Lays out the children that have an Align (called when the control resizes or a child changes).
  virtual void Realign();
  // The area that aligned children share.
  virtual QRect ClientRect() const { return self_->contentsRect(); }

protected:
  // The palette role that Color paints.
  virtual QPalette::ColorRole ColorRole() const { return QPalette::Window; }
  // Qt event plumbing shared by every control (see TWinControlT).
  void HandleMouseClick(QMouseEvent* e);
  void HandleDoubleClick();
  bool HandleContextMenu(QContextMenuEvent* e);
  void HandleChildEvent(QEvent* e);

private:
  friend class TForm;
  void realignParent();
  static QList<TControl*> TabSiblings(QWidget* parent);

  QWidget* self_;
  TAlign align_ = alNone;
  TColor color_;
  QPointer<TPopupMenu> popupMenu_;
  TCursor cursor_ = crDefault;
  double tabKey_;
  bool pressed_ = false;
};

// The control behind a widget: the widget itself or its nearest ancestor that is a control (the
// grid for its cell editor, the combo box for its line edit). Stops at the window.
TControl* ControlOf(QWidget* w);
// The control's window: its nearest TForm.
TForm* ParentFormOf(QWidget* w);
// The nearest controls below `w` (through widgets that are not controls), in their child order;
// other windows are left out.
QList<TControl*> NearestControls(QWidget* w);

// Qt widget W turned into a control. The final classes declare Q_OBJECT, so that ClassName() reports
// the system's class name.
template <class W>
class TWinControlT : public W, public TControl {
public:
  explicit TWinControlT(QWidget* parent, const QString& name = {}) : W(parent), TControl(this) {
    if (!name.isEmpty()) this->setObjectName(name);
  }

protected:
  // Plain controls take OnClick from a mouse click; buttons from their clicked signal.
  static constexpr bool kMouseClick = !std::is_base_of_v<QAbstractButton, W>;

  void mousePressEvent(QMouseEvent* e) override {
    if constexpr (kMouseClick) HandleMouseClick(e);
    W::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    W::mouseReleaseEvent(e);
    if constexpr (kMouseClick) HandleMouseClick(e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    W::mouseDoubleClickEvent(e);
    HandleDoubleClick();
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    if (!HandleContextMenu(e)) W::contextMenuEvent(e);
  }
  void resizeEvent(QResizeEvent* e) override {
    W::resizeEvent(e);
    Realign();
  }
  void childEvent(QChildEvent* e) override {
    W::childEvent(e);
    HandleChildEvent(e);
  }
};
