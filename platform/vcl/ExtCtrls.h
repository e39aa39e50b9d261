#pragma once
// Containers and decorations: panels, bevels, splitters, pictures, tool bars and page controls.
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>

#include "platform/vcl/Control.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControlT<QFrame> {
  Q_OBJECT

public:
  explicit TPanel(QWidget* parent, const QString& name = {});

  QString Caption() const override { return caption_; }
  void SetCaption(const QString& c) override;
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  void SetBevelOuter(TBevelCut b);
  void SetBevelInner(TBevelCut b);
  void SetBorderWidth(int w);

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  void updateFrame();
  QString caption_;
  TAlignment alignment_ = taCenter;
  TBevelCut outer_ = bvRaised;
  TBevelCut inner_ = bvNone;
  int borderWidth_ = 0;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

class TBevel : public TWinControlT<QFrame> {
  Q_OBJECT

public:
  explicit TBevel(QWidget* parent, const QString& name = {});

  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape s);

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  TBevelShape shape_ = bsBox;
};

// Drag bar that resizes the aligned control next to it (the one before it with the same Align).
class TSplitter : public TWinControlT<QWidget> {
  Q_OBJECT

public:
  explicit TSplitter(QWidget* parent, const QString& name = {});

  int MinSize = 30;

protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

private:
  TControl* target() const;
  QPoint start_;
  int startSize_ = 0;
  bool dragging_ = false;
};

class TImage : public TWinControlT<QLabel> {
  Q_OBJECT

public:
  explicit TImage(QWidget* parent, const QString& name = {});

  QPixmap Picture() const { return picture_; }
  void SetPicture(const QPixmap& p);
  // Loads the picture from a file; false when it cannot be read.
  bool LoadFromFile(const QString& fileName);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool s);
  void SetCenter(bool c) { setAlignment(c ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop); }

protected:
  void resizeEvent(QResizeEvent* e) override;

private:
  void refresh();
  QPixmap picture_;
  bool stretch_ = false;
};

enum TToolButtonStyle { tbsButton, tbsDivider, tbsSeparator };

// A tool bar item: a button, or a divider (a line) or separator (a gap) between buttons.
class TToolButton : public TWinControlT<QToolButton> {
  Q_OBJECT

public:
  explicit TToolButton(QWidget* parent, const QString& name = {});

  QString Caption() const override { return text(); }
  void SetCaption(const QString& c) override { setText(c); }
  TToolButtonStyle Style() const { return style_; }
  void SetStyle(TToolButtonStyle s);

  void Click() override { TControl::Click(); }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  TToolButtonStyle style_ = tbsButton;
};

// Lays its visible children out from left to right, in the order of the children list (use
// MoveBefore to put a control in front of another). Buttons take ButtonWidth x ButtonHeight.
class TToolBar : public TWinControlT<QWidget> {
  Q_OBJECT

public:
  explicit TToolBar(QWidget* parent, const QString& name = {});

  int ButtonWidth() const { return buttonWidth_; }
  int ButtonHeight() const { return buttonHeight_; }
  void SetButtonWidth(int w);
  void SetButtonHeight(int h);
  void SetIndent(int i);
  // Puts `w` just before `before` in the bar.
  void MoveBefore(QWidget* w, QWidget* before);

  void Realign() override;

protected:
  void showEvent(QShowEvent* e) override;

private:
  int buttonWidth_ = 70;
  int buttonHeight_ = 26;
  int indent_ = 0;
};

class TTabSheet;

class TPageControl : public TWinControlT<QTabWidget> {
  Q_OBJECT

public:
  explicit TPageControl(QWidget* parent, const QString& name = {});
  ~TPageControl() override;

  int PageCount() const { return int(sheets_.size()); }
  TTabSheet* Pages(int i) const { return sheets_.value(i); }
  TTabSheet* ActivePage() const;
  // Shows the page without running OnChange (the page's OnShow runs when it becomes visible).
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int i);

  // Runs after the user chose another page.
  TNotifyEvent OnChange;

private:
  friend class TTabSheet;
  void addSheet(TTabSheet* s);
  void removeSheet(TTabSheet* s);
  int tabIndexOf(const TTabSheet* s) const;
  QList<TTabSheet*> sheets_;
  bool quiet_ = false;
};

class TTabSheet : public TWinControlT<QWidget> {
  Q_OBJECT

public:
  explicit TTabSheet(TPageControl* pageControl, const QString& name = {});
  ~TTabSheet() override;

  QString Caption() const override { return caption_; }
  void SetCaption(const QString& c) override;
  TPageControl* PageControl() const { return pageControl_; }
  int PageIndex() const;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);

  // Runs each time the page becomes visible.
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

private:
  friend class TPageControl;
  TPageControl* pageControl_;
  QString caption_;
  bool tabVisible_ = true;
};
