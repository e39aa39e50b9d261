#pragma once
// Screen viewer of a report: one page at a time at a zoom (page width, whole page, a percentage), on a
// grey area with some dead space around the page, with paging, scrolling and printing. The preview
// window builds its tool bar, page box and zoom list on top of it.
#include <QAbstractScrollArea>
#include <QColor>

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRenderer.h"

class QPrinter;

class ReportViewer : public QAbstractScrollArea {
  Q_OBJECT

public:
  enum class ZoomMode { PageWidth, WholePage, Percentage };

  explicit ReportViewer(QWidget* parent = nullptr);
  ~ReportViewer() override;

  // The report to show (not owned): laid out at once, and again on Regenerate(). Failures of the
  // layout (a field that does not exist ...) go to the caller.
  void SetReport(Report* report);
  Report* CurrentReport() const { return report_; }
  // Pages laid out elsewhere.
  void SetDocument(ReportDocument document);
  const ReportDocument& Document() const { return doc_; }
  // Lays the report out again (its data read again), staying on the same page where it still exists.
  void Regenerate();

  int PageCount() const { return doc_.PageCount(); }
  // From 1; 0 when there is no page.
  int CurrentPage() const { return page_; }
  void FirstPage();
  void PriorPage();
  void NextPage();
  void LastPage();
  // Shows the page, from its top; a number outside the report goes to the nearest page.
  void GotoPage(int page);

  void SetZoomMode(ZoomMode mode);
  // Percentage zoom (100 = the page's real size on the screen); the mode becomes Percentage.
  void SetZoomPercentage(int percent);
  ZoomMode Zoom() const { return zoomMode_; }
  // Scale in use against the real size (1.0 = 100 %).
  double ZoomFactor() const;
  int ZoomPercentage() const;

  // "Página N de M", or "..." without pages.
  QString StatusText() const { return status_; }

  void SetDeadSpace(int pixels);
  int DeadSpace() const { return deadSpace_; }
  void SetAreaColor(const QColor& color);

  // The page's scroll box. One increment is SingleStep() pixels.
  int SingleStep() const;
  bool AtTop() const;
  bool AtBottom() const;
  void ScrollToTop();
  void ScrollToBottom();
  void ScrollLines(int increments);
  void ScrollColumns(int increments);
  // Down by 10 increments; at the bottom of the page, the next page from its top.
  void ScrollPageDown();
  // Up by 10 increments; at the top of the page, the previous page scrolled to its bottom.
  void ScrollPageUp();

  // Prints the pages (the printer's page range, unless a range is given).
  void Print(QPrinter& printer, ReportPrintRange range = {});

  // Where the current page is drawn on the viewport, in pixels.
  QRectF PageRect() const;

  QSize sizeHint() const override;

signals:
  void PageChanged(int page);
  void PageCountChanged(int count);
  void ZoomChanged(double factor);
  void StatusChanged(const QString& text);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  double pixelsPerMmAt100() const;
  double pixelsPerMm() const;
  QSizeF pageSizePx() const;
  void updateScrollBars();
  void setStatus(const QString& text);
  void updateStatus();
  void showPage(int page, bool atBottom);

  Report* report_ = nullptr;
  ReportDocument doc_;
  int page_ = 0;
  ZoomMode zoomMode_ = ZoomMode::PageWidth;
  int percent_ = 100;
  int deadSpace_ = 30;
  QColor area_;
  QString status_ = QStringLiteral("...");
  double lastFactor_ = 0;
};
