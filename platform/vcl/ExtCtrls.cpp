#include "platform/vcl/ExtCtrls.h"

#include <QPainter>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>

#include "platform/vcl/StdCtrls.h"

// ---------------------------------------------------------------------------------------------

TPanel::TPanel(QWidget* parent, const QString& name) : TWinControlT<QFrame>(parent, name) { updateFrame(); }

void TPanel::SetCaption(const QString& c) {
  caption_ = c;
  update();
}

void TPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  update();
}

void TPanel::SetBevelOuter(TBevelCut b) {
  outer_ = b;
  updateFrame();
}

void TPanel::SetBevelInner(TBevelCut b) {
  inner_ = b;
  updateFrame();
}

void TPanel::SetBorderWidth(int w) {
  borderWidth_ = w;
  updateFrame();
}

void TPanel::updateFrame() {
  const int bevels = (outer_ == bvLowered || outer_ == bvRaised) + (inner_ == bvLowered || inner_ == bvRaised);
  setFrameShape(bevels ? QFrame::Panel : QFrame::NoFrame);
  const TBevelCut shown = outer_ != bvNone ? outer_ : inner_;
  setFrameShadow(shown == bvLowered ? QFrame::Sunken : QFrame::Raised);
  setLineWidth(std::max(1, bevels));
  const int m = borderWidth_;
  setContentsMargins(m, m, m, m);
  Realign();
}

void TPanel::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (caption_.isEmpty()) return;
  QPainter p(this);
  Qt::Alignment a = Qt::AlignVCenter;
  a |= alignment_ == taLeftJustify ? Qt::AlignLeft : alignment_ == taRightJustify ? Qt::AlignRight : Qt::AlignHCenter;
  p.drawText(contentsRect().adjusted(4, 0, -4, 0), int(a), caption_);
}

// ---------------------------------------------------------------------------------------------

TBevel::TBevel(QWidget* parent, const QString& name) : TWinControlT<QFrame>(parent, name) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetShape(TBevelShape s) {
  shape_ = s;
  update();
}

void TBevel::paintEvent(QPaintEvent*) {
  if (shape_ == bsSpacer) return;
  QPainter p(this);
  const QColor dark = palette().color(QPalette::Mid);
  const QColor light = palette().color(QPalette::Light);
  const QRect r = rect();
  auto line = [&](QPoint a, QPoint b, QPoint offset) {
    p.setPen(dark);
    p.drawLine(a, b);
    p.setPen(light);
    p.drawLine(a + offset, b + offset);
  };
  switch (shape_) {
    case bsBox:
    case bsFrame:
      p.setPen(dark);
      p.drawRect(r.adjusted(0, 0, -1, -1));
      break;
    case bsTopLine: line(r.topLeft(), r.topRight(), {0, 1}); break;
    case bsBottomLine: line(r.bottomLeft() - QPoint(0, 1), r.bottomRight() - QPoint(0, 1), {0, 1}); break;
    case bsLeftLine: line(r.topLeft(), r.bottomLeft(), {1, 0}); break;
    case bsRightLine: line(r.topRight() - QPoint(1, 0), r.bottomRight() - QPoint(1, 0), {1, 0}); break;
    case bsSpacer: break;
  }
}

// ---------------------------------------------------------------------------------------------

TSplitter::TSplitter(QWidget* parent, const QString& name) : TWinControlT<QWidget>(parent, name) {
  resize(3, 3);
  SetAlign(alLeft);
}

TControl* TSplitter::target() const {
  QWidget* p = parentWidget();
  if (!p) return nullptr;
  TControl* found = nullptr;
  for (QObject* o : p->children()) {
    if (o == this) break;
    auto* w = qobject_cast<QWidget*>(o);
    auto* c = w ? dynamic_cast<TControl*>(w) : nullptr;
    if (c && !w->isHidden() && c->Align() == Align()) found = c;
  }
  return found;
}

void TSplitter::mousePressEvent(QMouseEvent* e) {
  TControl* t = target();
  if (!t || e->button() != Qt::LeftButton) return;
  dragging_ = true;
  start_ = e->globalPosition().toPoint();
  startSize_ = (Align() == alLeft || Align() == alRight) ? t->Width() : t->Height();
}

void TSplitter::mouseMoveEvent(QMouseEvent* e) {
  TControl* t = target();
  if (!dragging_ || !t) return;
  const QPoint d = e->globalPosition().toPoint() - start_;
  int size = startSize_;
  switch (Align()) {
    case alLeft: size += d.x(); break;
    case alRight: size -= d.x(); break;
    case alTop: size += d.y(); break;
    case alBottom: size -= d.y(); break;
    default: return;
  }
  size = std::max(MinSize, size);
  if (Align() == alLeft || Align() == alRight)
    t->SetWidth(size);
  else
    t->SetHeight(size);
}

void TSplitter::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void TSplitter::paintEvent(QPaintEvent*) {
  setCursor(Align() == alLeft || Align() == alRight ? Qt::SplitHCursor : Qt::SplitVCursor);
}

// ---------------------------------------------------------------------------------------------

TImage::TImage(QWidget* parent, const QString& name) : TWinControlT<QLabel>(parent, name) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TImage::SetPicture(const QPixmap& p) {
  picture_ = p;
  refresh();
}

bool TImage::LoadFromFile(const QString& fileName) {
  QPixmap p;
  if (!p.load(fileName)) return false;
  SetPicture(p);
  return true;
}

void TImage::SetStretch(bool s) {
  stretch_ = s;
  refresh();
}

void TImage::resizeEvent(QResizeEvent* e) {
  TWinControlT<QLabel>::resizeEvent(e);
  if (stretch_) refresh();
}

void TImage::refresh() {
  if (picture_.isNull())
    setPixmap(QPixmap());
  else
    setPixmap(stretch_ ? picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : picture_);
}

// ---------------------------------------------------------------------------------------------

TToolButton::TToolButton(QWidget* parent, const QString& name) : TWinControlT<QToolButton>(parent, name) {
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(true);
  connect(this, &QToolButton::clicked, this, [this] {
    if (style_ == tbsButton) Guarded(this, [this] { Click(); });
  });
}

void TToolButton::SetStyle(TToolButtonStyle s) {
  style_ = s;
  if (auto* bar = qobject_cast<TToolBar*>(parentWidget())) bar->Realign();
  update();
}

void TToolButton::paintEvent(QPaintEvent* e) {
  if (style_ == tbsButton) {
    QToolButton::paintEvent(e);
    return;
  }
  if (style_ == tbsDivider) {
    QPainter p(this);
    const int x = width() / 2;
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(x - 1, 2, x - 1, height() - 3);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(x, 2, x, height() - 3);
  }
}

// ---------------------------------------------------------------------------------------------

TToolBar::TToolBar(QWidget* parent, const QString& name) : TWinControlT<QWidget>(parent, name) {
  resize(200, buttonHeight_ + 4);
}

void TToolBar::SetButtonWidth(int w) {
  buttonWidth_ = w;
  Realign();
}

void TToolBar::SetButtonHeight(int h) {
  buttonHeight_ = h;
  Realign();
}

void TToolBar::SetIndent(int i) {
  indent_ = i;
  Realign();
}

void TToolBar::MoveBefore(QWidget* w, QWidget* before) {
  w->stackUnder(before);
  Realign();
}

void TToolBar::Realign() {
  int x = indent_;
  for (QObject* o : children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || w->isHidden()) continue;
    int bw = w->width();
    int bh = w->height();
    if (auto* tb = qobject_cast<TToolButton*>(w)) {
      bw = tb->Style() == tbsButton ? buttonWidth_ : 8;
      bh = buttonHeight_;
    } else if (qobject_cast<TSpeedButton*>(w)) {
      bw = buttonWidth_;
      bh = buttonHeight_;
    }
    w->setGeometry(x, 0, bw, bh);
    x += bw;
  }
}

void TToolBar::showEvent(QShowEvent* e) {
  TWinControlT<QWidget>::showEvent(e);
  Realign();
}

// ---------------------------------------------------------------------------------------------

TPageControl::TPageControl(QWidget* parent, const QString& name) : TWinControlT<QTabWidget>(parent, name) {
  connect(this, &QTabWidget::currentChanged, this, [this] {
    if (!quiet_) Guarded(this, [this] { Fire(OnChange, this); });
  });
}

TPageControl::~TPageControl() {
  for (TTabSheet* s : sheets_) s->pageControl_ = nullptr;
  sheets_.clear();
}

void TPageControl::addSheet(TTabSheet* s) {
  quiet_ = true;
  sheets_.append(s);
  addTab(s, s->Caption());
  quiet_ = false;
}

void TPageControl::removeSheet(TTabSheet* s) {
  quiet_ = true;
  const int i = tabIndexOf(s);
  if (i >= 0) removeTab(i);
  sheets_.removeOne(s);
  quiet_ = false;
}

int TPageControl::tabIndexOf(const TTabSheet* s) const { return indexOf(const_cast<TTabSheet*>(s)); }

TTabSheet* TPageControl::ActivePage() const { return qobject_cast<TTabSheet*>(currentWidget()); }

void TPageControl::SetActivePage(TTabSheet* page) {
  if (!page) return;
  quiet_ = true;
  setCurrentWidget(page);
  quiet_ = false;
}

int TPageControl::ActivePageIndex() const { return int(sheets_.indexOf(ActivePage())); }

void TPageControl::SetActivePageIndex(int i) { SetActivePage(Pages(i)); }

TTabSheet::TTabSheet(TPageControl* pageControl, const QString& name)
    : TWinControlT<QWidget>(nullptr, name), pageControl_(pageControl) {
  if (pageControl_) pageControl_->addSheet(this);
}

TTabSheet::~TTabSheet() {
  if (pageControl_) pageControl_->removeSheet(this);
}

void TTabSheet::SetCaption(const QString& c) {
  caption_ = c;
  if (pageControl_) pageControl_->setTabText(pageControl_->tabIndexOf(this), c);
}

int TTabSheet::PageIndex() const { return pageControl_ ? int(pageControl_->sheets_.indexOf(const_cast<TTabSheet*>(this))) : -1; }

void TTabSheet::SetTabVisible(bool v) {
  tabVisible_ = v;
  if (!pageControl_) return;
  pageControl_->quiet_ = true;
  pageControl_->setTabVisible(pageControl_->tabIndexOf(this), v);
  pageControl_->quiet_ = false;
}

void TTabSheet::showEvent(QShowEvent* e) {
  TWinControlT<QWidget>::showEvent(e);
  if (!e->spontaneous()) Guarded(this, [this] { Fire(OnShow, this); });
}

void TTabSheet::hideEvent(QHideEvent* e) {
  TWinControlT<QWidget>::hideEvent(e);
  if (!e->spontaneous()) Guarded(this, [this] { Fire(OnHide, this); });
}
