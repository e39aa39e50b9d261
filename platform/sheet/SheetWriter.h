#pragma once
// Writers of a table of typed cells to a spreadsheet file: the open format (.xlsx) and the old
// binary format (.xls). The first row holds the column titles in bold; every cell keeps its own value
// type. A file is written beside the target under a temporary name and moved into place only when it
// is complete, so a failure leaves the previous file as it was. Failures raise Exception (EInOutError
// for the file itself) with a Portuguese text.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace korva::sheet {

// A sheet to write. Cells are read by their variant type:
//   null, invalid or empty text   empty cell
//   bool                          boolean
//   integer types                 number
//   double, float                 number (NaN and infinities: empty)
//   QDate, QDateTime, QTime       date serial number with a date format
//   anything else                 text (QVariant::toString)
struct SheetTable {
  QString sheetName;        // empty: "Plan1"; characters a sheet name cannot hold are dropped
  QStringList titles;       // header row
  QList<double> widths;     // column widths in characters; missing or 0: the default width
  QStringList formats;      // number format of a column's numbers and dates ("#,##0.00");
                            // missing or empty: "General", or "dd/mm/yyyy", "dd/mm/yyyy hh:mm:ss"
                            // and "hh:mm:ss" for dates, date-times and times
  QList<QVariantList> rows; // data rows, below the header; a short row leaves its last cells empty
};

void WriteXlsx(const SheetTable& table, const QString& path);
void WriteXls(const SheetTable& table, const QString& path);

} // namespace korva::sheet
