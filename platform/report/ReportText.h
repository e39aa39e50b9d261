#pragma once
// Text measuring of the layout, on a fixed reference resolution so that a page breaks and wraps the
// same whatever device it is painted on later.
#include <QFont>
#include <QString>
#include <QStringList>

namespace report_text {

// The font as the layout and the painter use it (no hinting, so widths scale with the resolution).
QFont LayoutFont(const QFont& font);
// Height of one line of the font, mm.
double LineHeight(const QFont& font);
// Width of the text on one line, mm.
double TextWidth(const QString& text, const QFont& font);
// The text split into the lines it prints on: at its line breaks and, with wrap, at the width.
QStringList SplitLines(const QString& text, const QFont& font, double widthMm, bool wrap);

} // namespace report_text
