#include "platform/report/ReportViewer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kStepPixels = 20;
constexpr int kPageIncrements = 10;
} // namespace

ReportViewer::ReportViewer(QWidget* parent) : QAbstractScrollArea(parent) {
  area_ = palette().color(QPalette::Dark);
  setFocusPolicy(Qt::StrongFocus);
  verticalScrollBar()->setSingleStep(kStepPixels);
  horizontalScrollBar()->setSingleStep(kStepPixels);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

ReportViewer::~ReportViewer() = default;

QSize ReportViewer::sizeHint() const { return QSize(800, 900); }

void ReportViewer::SetReport(Report* report) {
  report_ = report;
  page_ = 0;
  Regenerate();
}

void ReportViewer::SetDocument(ReportDocument document) {
  const int oldCount = doc_.PageCount();
  doc_ = std::move(document);
  if (doc_.PageCount() != oldCount) emit PageCountChanged(doc_.PageCount());
  showPage(std::clamp(page_, doc_.PageCount() > 0 ? 1 : 0, doc_.PageCount()), false);
  updateStatus();
  updateScrollBars();
  viewport()->update();
}

void ReportViewer::Regenerate() {
  if (!report_) return;
  setStatus(QStringLiteral("Gerando o relatório..."));
  try {
    SetDocument(report_->Generate());
  } catch (...) {
    updateStatus();
    throw;
  }
}

void ReportViewer::FirstPage() { GotoPage(1); }
void ReportViewer::PriorPage() { GotoPage(page_ - 1); }
void ReportViewer::NextPage() { GotoPage(page_ + 1); }
void ReportViewer::LastPage() { GotoPage(PageCount()); }

void ReportViewer::GotoPage(int page) { showPage(page, false); }

void ReportViewer::showPage(int page, bool atBottom) {
  const int count = PageCount();
  const int target = count == 0 ? 0 : std::clamp(page, 1, count);
  const bool changed = target != page_;
  page_ = target;
  updateScrollBars();
  if (atBottom) ScrollToBottom();
  else ScrollToTop();
  viewport()->update();
  if (changed) {
    emit PageChanged(page_);
    updateStatus();
  }
}

void ReportViewer::SetZoomMode(ZoomMode mode) {
  zoomMode_ = mode;
  updateScrollBars();
  viewport()->update();
}

void ReportViewer::SetZoomPercentage(int percent) {
  percent_ = std::clamp(percent, 1, 1000);
  SetZoomMode(ZoomMode::Percentage);
}

double ReportViewer::pixelsPerMmAt100() const {
  const int dpi = logicalDpiX();
  return (dpi > 0 ? dpi : 96) / 25.4;
}

double ReportViewer::ZoomFactor() const {
  const QSizeF page = doc_.Page.PageSize();
  if (page.isEmpty()) return 1.0;
  const double base = pixelsPerMmAt100();
  const QSize vp = viewport()->size();
  const double availW = std::max(1.0, double(vp.width() - 2 * deadSpace_));
  const double availH = std::max(1.0, double(vp.height() - 2 * deadSpace_));
  switch (zoomMode_) {
  case ZoomMode::PageWidth:
    return availW / (page.width() * base);
  case ZoomMode::WholePage:
    return std::min(availW / (page.width() * base), availH / (page.height() * base));
  case ZoomMode::Percentage:
    break;
  }
  return percent_ / 100.0;
}

int ReportViewer::ZoomPercentage() const { return int(std::lround(ZoomFactor() * 100)); }

double ReportViewer::pixelsPerMm() const { return pixelsPerMmAt100() * ZoomFactor(); }

QSizeF ReportViewer::pageSizePx() const { return doc_.Page.PageSize() * pixelsPerMm(); }

void ReportViewer::SetDeadSpace(int pixels) {
  deadSpace_ = std::max(0, pixels);
  updateScrollBars();
  viewport()->update();
}

void ReportViewer::SetAreaColor(const QColor& color) {
  area_ = color;
  viewport()->update();
}

void ReportViewer::updateScrollBars() {
  const QSizeF page = pageSizePx();
  const QSize vp = viewport()->size();
  // Rounded, so that a page fitted to the width does not ask for a scroll bar over a fraction.
  const int contentW = int(std::lround(page.width())) + 2 * deadSpace_;
  const int contentH = int(std::lround(page.height())) + 2 * deadSpace_;
  horizontalScrollBar()->setRange(0, std::max(0, contentW - vp.width()));
  horizontalScrollBar()->setPageStep(vp.width());
  verticalScrollBar()->setRange(0, std::max(0, contentH - vp.height()));
  verticalScrollBar()->setPageStep(vp.height());
  const double factor = ZoomFactor();
  if (std::abs(factor - lastFactor_) > 1e-9) {
    lastFactor_ = factor;
    emit ZoomChanged(factor);
  }
}

int ReportViewer::SingleStep() const { return verticalScrollBar()->singleStep(); }
bool ReportViewer::AtTop() const { return verticalScrollBar()->value() <= verticalScrollBar()->minimum(); }
bool ReportViewer::AtBottom() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }
void ReportViewer::ScrollToTop() { verticalScrollBar()->setValue(verticalScrollBar()->minimum()); }
void ReportViewer::ScrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

void ReportViewer::ScrollLines(int increments) {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->value() + increments * bar->singleStep());
}

void ReportViewer::ScrollColumns(int increments) {
  QScrollBar* bar = horizontalScrollBar();
  bar->setValue(bar->value() + increments * bar->singleStep());
}

void ReportViewer::ScrollPageDown() {
  if (!AtBottom()) ScrollLines(kPageIncrements);
  else if (page_ < PageCount()) showPage(page_ + 1, false);
}

void ReportViewer::ScrollPageUp() {
  if (!AtTop()) ScrollLines(-kPageIncrements);
  else if (page_ > 1) showPage(page_ - 1, true);
}

void ReportViewer::Print(QPrinter& printer, ReportPrintRange range) { PrintReport(doc_, printer, range); }

QRectF ReportViewer::PageRect() const {
  const QSizeF page = pageSizePx();
  const QSize vp = viewport()->size();
  double x = deadSpace_ - horizontalScrollBar()->value();
  if (page.width() + 2 * deadSpace_ <= vp.width()) x = (vp.width() - page.width()) / 2;
  const double y = deadSpace_ - verticalScrollBar()->value();
  return QRectF(QPointF(x, y), page);
}

void ReportViewer::setStatus(const QString& text) {
  if (text == status_) return;
  status_ = text;
  emit StatusChanged(status_);
}

void ReportViewer::updateStatus() {
  setStatus(PageCount() == 0 ? QStringLiteral("...")
                             : QStringLiteral("Página %1 de %2").arg(page_).arg(PageCount()));
}

void ReportViewer::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), area_);
  if (page_ < 1 || page_ > PageCount()) return;
  const QRectF r = PageRect();
  painter.fillRect(r.translated(3, 3), QColor(64, 64, 64));
  painter.fillRect(r, Qt::white);
  painter.setPen(QColor(96, 96, 96));
  painter.drawRect(r.adjusted(-0.5, -0.5, 0.5, 0.5));
  painter.setClipRect(r);
  RenderReportPage(painter, doc_.Pages[size_t(page_ - 1)], r.topLeft(), pixelsPerMm());
}

void ReportViewer::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void ReportViewer::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
  switch (event->key()) {
  case Qt::Key_PageDown: ScrollPageDown(); break;
  case Qt::Key_PageUp: ScrollPageUp(); break;
  case Qt::Key_Home: ctrl ? FirstPage() : ScrollToTop(); break;
  case Qt::Key_End: ctrl ? LastPage() : ScrollToBottom(); break;
  case Qt::Key_Up: ScrollLines(-1); break;
  case Qt::Key_Down: ScrollLines(1); break;
  case Qt::Key_Left: ScrollColumns(-1); break;
  case Qt::Key_Right: ScrollColumns(1); break;
  default: QAbstractScrollArea::keyPressEvent(event); return;
  }
  event->accept();
}
