#include "platform/report/ReportText.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>
#include <QTextOption>

namespace report_text {

namespace {

constexpr double kReferenceDpi = 720.0;
constexpr double kMmPerPixel = 25.4 / kReferenceDpi;

const QImage& referenceDevice() {
  static const QImage image = [] {
    QImage img(8, 8, QImage::Format_RGB32);
    const int dpm = int(kReferenceDpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
  }();
  return image;
}

} // namespace

QFont LayoutFont(const QFont& font) {
  QFont f(font);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

double LineHeight(const QFont& font) {
  // Measured once per font: every text item of every row asks.
  static QHash<QString, double> cache;
  const QFont f = LayoutFont(font);
  const QString key = f.key();
  auto it = cache.constFind(key);
  if (it != cache.constEnd()) return *it;
  const QFontMetricsF fm(f, &referenceDevice());
  const double h = fm.lineSpacing() * kMmPerPixel;
  cache.insert(key, h);
  return h;
}

double TextWidth(const QString& text, const QFont& font) {
  const QFontMetricsF fm(LayoutFont(font), &referenceDevice());
  return fm.horizontalAdvance(text) * kMmPerPixel;
}

QStringList SplitLines(const QString& text, const QFont& font, double widthMm, bool wrap) {
  QString normal = text;
  normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
  const QStringList paragraphs = normal.split(u'\n');
  if (!wrap || widthMm <= 0) return paragraphs;
  const QFont f = LayoutFont(font);
  const double widthPx = widthMm / kMmPerPixel;
  QStringList out;
  for (const QString& para : paragraphs) {
    if (para.isEmpty()) {
      out << QString();
      continue;
    }
    QTextLayout layout(para, f, &referenceDevice());
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    for (;;) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(widthPx);
      QString piece = para.mid(line.textStart(), line.textLength());
      while (piece.endsWith(u' ')) piece.chop(1);
      out << piece;
    }
    layout.endLayout();
  }
  return out;
}

} // namespace report_text
