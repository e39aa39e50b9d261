#pragma once
// Painting of laid-out pages with QPainter: on any paint device, on a printer and into a PDF file.
#include <QPointF>
#include <QString>

#include "platform/report/ReportDocument.h"

class QPainter;
class QPrinter;

// Pages to print, from 1; 0 for "from the first" and "to the last".
struct ReportPrintRange {
  int FromPage = 0;
  int ToPage = 0;
};

// Paints the page with its top-left corner at `origin` (device pixels) at `pixelsPerMm`; the fonts
// follow the device's resolution. The page's background is left to the caller.
void RenderReportPage(QPainter& painter, const ReportPage& page, const QPointF& origin, double pixelsPerMm);

// Prints the pages of the range on the printer, one sheet each; without a range given, the printer's
// own page range when it has one. The printer takes the report's paper and orientation. EInOutError
// "Não foi possível iniciar a impressão." when the printer does not start.
void PrintReport(const ReportDocument& document, QPrinter& printer, ReportPrintRange range = {});

// Writes the pages of the range into a PDF file whose text can be read back. The file is written
// beside the target and moved into place at the end: a failure (EInOutError) leaves no partial file and
// an existing file untouched.
void ExportReportPdf(const ReportDocument& document, const QString& fileName, ReportPrintRange range = {});
