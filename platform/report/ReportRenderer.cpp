#include "platform/report/ReportRenderer.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/report/ReportText.h"
#include "platform/rtl/AtomicFile.h"

namespace {

QRectF toDevice(const QRectF& mm, const QPointF& origin, double ppm) {
  return QRectF(origin.x() + mm.left() * ppm, origin.y() + mm.top() * ppm, mm.width() * ppm, mm.height() * ppm);
}

QPen pen(double widthMm, const QColor& color, Qt::PenStyle style, double ppm) {
  QPen p(color.isValid() ? color : QColor(Qt::black));
  p.setWidthF(std::max(widthMm * ppm, 1.0));
  p.setStyle(style);
  p.setCapStyle(Qt::FlatCap);
  return p;
}

void drawBorders(QPainter& painter, const ReportPageItem& it, const QRectF& r, double ppm) {
  if (!it.Borders.Any()) return;
  painter.setPen(pen(it.Borders.Width, it.Borders.Color, Qt::SolidLine, ppm));
  painter.setBrush(Qt::NoBrush);
  if (it.Borders.Top) painter.drawLine(r.topLeft(), r.topRight());
  if (it.Borders.Bottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
  if (it.Borders.Left) painter.drawLine(r.topLeft(), r.bottomLeft());
  if (it.Borders.Right) painter.drawLine(r.topRight(), r.bottomRight());
}

void drawText(QPainter& painter, const ReportPageItem& it, const QRectF& r, double ppm) {
  if (it.Lines.isEmpty()) return;
  QFont f = report_text::LayoutFont(it.Font);
  // The point size that gives the font its printed size at this scale on this device.
  const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
  f.setPointSizeF(it.Font.pointSizeF() * 25.4 * ppm / double(dpi > 0 ? dpi : 96));
  painter.setFont(f);
  painter.setPen(it.TextColor.isValid() ? it.TextColor : QColor(Qt::black));
  const double pad = it.Padding * ppm;
  const QRectF inner = r.adjusted(pad, pad, -pad, -pad);
  const double lh = it.LineHeight * ppm;
  const double block = lh * double(it.Lines.size());
  double top = inner.top();
  if (it.Alignment & Qt::AlignBottom) top = inner.bottom() - block;
  else if (it.Alignment & Qt::AlignVCenter) top = inner.top() + (inner.height() - block) / 2;
  const Qt::Alignment h = it.Alignment & Qt::AlignHorizontal_Mask;
  const int flags = int(h ? h : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
  painter.save();
  painter.setClipRect(r.adjusted(-0.5, -0.5, 0.5, 0.5), Qt::IntersectClip);
  for (int i = 0; i < it.Lines.size(); ++i) {
    const QRectF line(inner.left(), top + lh * i, inner.width(), lh);
    painter.drawText(line, flags, it.Lines[i]);
  }
  painter.restore();
}

void drawLine(QPainter& painter, const ReportPageItem& it, const QRectF& r, double ppm) {
  const QPen p = pen(it.PenWidth, it.PenColor, it.PenStyle, ppm);
  painter.setPen(p);
  const double half = p.widthF() / 2;
  switch (it.LinePosition) {
  case ReportLinePosition::Top:
    painter.drawLine(QPointF(r.left(), r.top() + half), QPointF(r.right(), r.top() + half));
    break;
  case ReportLinePosition::Bottom:
    painter.drawLine(QPointF(r.left(), r.bottom() - half), QPointF(r.right(), r.bottom() - half));
    break;
  case ReportLinePosition::Left:
    painter.drawLine(QPointF(r.left() + half, r.top()), QPointF(r.left() + half, r.bottom()));
    break;
  case ReportLinePosition::Right:
    painter.drawLine(QPointF(r.right() - half, r.top()), QPointF(r.right() - half, r.bottom()));
    break;
  }
}

void drawShape(QPainter& painter, const ReportPageItem& it, const QRectF& r, double ppm) {
  const QPen p = pen(it.PenWidth, it.PenColor, it.PenStyle, ppm);
  painter.setPen(it.PenWidth > 0 ? p : QPen(Qt::NoPen));
  painter.setBrush(it.FillColor.isValid() ? QBrush(it.FillColor) : QBrush(Qt::NoBrush));
  const double half = it.PenWidth > 0 ? p.widthF() / 2 : 0;
  const QRectF s = r.adjusted(half, half, -half, -half);
  switch (it.Shape) {
  case ReportShapeKind::Rectangle: painter.drawRect(s); break;
  case ReportShapeKind::RoundRect: painter.drawRoundedRect(s, 2 * ppm, 2 * ppm); break;
  case ReportShapeKind::Ellipse: painter.drawEllipse(s); break;
  }
}

void drawPicture(QPainter& painter, const ReportPageItem& it, const QRectF& r) {
  if (it.Picture.isNull()) return;
  QRectF target = r;
  if (it.KeepAspectRatio) {
    QSizeF s = it.Picture.size();
    s.scale(r.size(), Qt::KeepAspectRatio);
    target = QRectF(r.left() + (r.width() - s.width()) / 2, r.top() + (r.height() - s.height()) / 2, s.width(),
                    s.height());
  }
  painter.drawImage(target, it.Picture);
}

std::pair<int, int> pagesOf(const ReportDocument& doc, ReportPrintRange range) {
  const int count = doc.PageCount();
  const int from = std::max(1, range.FromPage > 0 ? range.FromPage : 1);
  const int to = std::min(count, range.ToPage > 0 ? range.ToPage : count);
  return {from, to};
}

void paintPages(QPainter& painter, QPagedPaintDevice& device, const ReportDocument& doc, ReportPrintRange range,
                double ppm) {
  const auto [from, to] = pagesOf(doc, range);
  for (int n = from; n <= to; ++n) {
    if (n > from) device.newPage();
    RenderReportPage(painter, doc.Pages[size_t(n - 1)], QPointF(0, 0), ppm);
  }
}

} // namespace

void RenderReportPage(QPainter& painter, const ReportPage& page, const QPointF& origin, double pixelsPerMm) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  for (const ReportPageItem& it : page.Items) {
    const QRectF r = toDevice(it.Rect, origin, pixelsPerMm);
    if (it.BackColor.isValid() && it.Kind != ReportItemKind::Shape) painter.fillRect(r, it.BackColor);
    switch (it.Kind) {
    case ReportItemKind::Line: drawLine(painter, it, r, pixelsPerMm); break;
    case ReportItemKind::Shape: drawShape(painter, it, r, pixelsPerMm); break;
    case ReportItemKind::Picture: drawPicture(painter, it, r); break;
    default: drawText(painter, it, r, pixelsPerMm); break;
    }
    drawBorders(painter, it, r, pixelsPerMm);
  }
  painter.restore();
}

void PrintReport(const ReportDocument& document, QPrinter& printer, ReportPrintRange range) {
  if (range.FromPage == 0 && range.ToPage == 0 && printer.printRange() == QPrinter::PageRange) {
    range.FromPage = printer.fromPage();
    range.ToPage = printer.toPage();
  }
  printer.setFullPage(true);
  printer.setPageLayout(document.Page.PageLayout());
  if (!document.Title.isEmpty()) printer.setDocName(document.Title);
  QPainter painter;
  if (!painter.begin(&printer)) throw EInOutError(QStringLiteral("Não foi possível iniciar a impressão."));
  paintPages(painter, printer, document, range, printer.resolution() / 25.4);
  painter.end();
}

void ExportReportPdf(const ReportDocument& document, const QString& fileName, ReportPrintRange range) {
  korva::rtl::AtomicFile target(fileName, korva::rtl::AtomicFile::Wording::Create);
  QFile file;
  if (!file.open(target.Handle(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
    throw EInOutError(
        QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(fileName, file.errorString()));
  {
    QPdfWriter writer(&file);
    writer.setResolution(600);
    writer.setPageLayout(document.Page.PageLayout());
    writer.setTitle(document.Title);
    writer.setCreator(QStringLiteral("Korva"));
    QPainter painter;
    if (!painter.begin(&writer))
      throw EInOutError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(fileName));
    paintPages(painter, writer, document, range, writer.resolution() / 25.4);
    painter.end();
  }
  if (!file.flush())
    throw EInOutError(
        QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, file.errorString()));
  file.close();
  target.Commit();
}
