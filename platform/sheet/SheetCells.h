#pragma once
// What both writers share: how a variant becomes a cell, date serial numbers, the sheet name, the
// number format of a cell and the limits of a format.
#include <QDate>
#include <QString>
#include <QVariant>

#include "platform/sheet/SheetWriter.h"

namespace korva::sheet::detail {

enum class CellKind { Empty, Text, Number, Boolean, Date, DateTime, Time };

struct Cell {
  CellKind kind = CellKind::Empty;
  QString text;      // Text
  double number = 0; // Number, Date, DateTime, Time (the serial number)
  bool flag = false; // Boolean
};

// Longest text a cell holds.
constexpr int kMaxCellText = 32767;

Cell ReadCell(const QVariant& value);

// Serial number of a date in the 1900 date system; false for a date the system cannot hold
// (before 1900-01-01 or after 9999-12-31).
bool DateSerial(const QDate& date, double& serial);

// The number format of a cell of kind `kind` in column `column`; empty for "General".
QString CellFormat(const SheetTable& table, int column, CellKind kind);

// The sheet name: `wanted` without the characters a name cannot hold, at most 31 long, "Plan1"
// when nothing is left.
QString SheetName(const QString& wanted);

// Columns of the table: the titles or the longest row, whichever is wider.
int ColumnCount(const SheetTable& table);

// Raises the failure when the table has more rows (header included) or columns than the format holds.
void CheckSize(const SheetTable& table, int maxRows, int maxColumns, const QString& formatName);

// Raises the failure of a text longer than a cell holds; `row` and `column` count from 0 over the
// whole sheet, header included.
void CheckText(const SheetTable& table, int row, int column, const QString& text);

} // namespace korva::sheet::detail
