#pragma once
// Grids of texts.
#include <QTableWidget>

#include "platform/vcl/Control.h"

// A read-only grid of texts with a title row.
class TStringGrid : public TWinControlT<QTableWidget> {
  Q_OBJECT

public:
  explicit TStringGrid(QWidget* parent, const QString& name = {});

  // The titles of the columns; sets the number of columns.
  void SetTitles(const QStringList& titles);
  QString Title(int col) const;
  int ColCount() const { return columnCount(); }
  int RowCount() const { return rowCount(); }
  void SetRowCount(int n) { setRowCount(n); }
  QString Cells(int col, int row) const;
  void SetCells(int col, int row, const QString& text);
  void SetColWidth(int col, int width) { setColumnWidth(col, width); }
};
