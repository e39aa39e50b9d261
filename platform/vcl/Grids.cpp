#include "platform/vcl/Grids.h"

#include <QAbstractItemView>
#include <QHeaderView>

TStringGrid::TStringGrid(QWidget* parent, const QString& name) : TWinControlT<QTableWidget>(parent, name) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(20);
  horizontalHeader()->setHighlightSections(false);
  setWordWrap(false);
}

void TStringGrid::SetTitles(const QStringList& titles) {
  setColumnCount(int(titles.size()));
  setHorizontalHeaderLabels(titles);
}

QString TStringGrid::Title(int col) const {
  const QTableWidgetItem* i = horizontalHeaderItem(col);
  return i ? i->text() : QString();
}

QString TStringGrid::Cells(int col, int row) const {
  const QTableWidgetItem* i = item(row, col);
  return i ? i->text() : QString();
}

void TStringGrid::SetCells(int col, int row, const QString& text) {
  if (row >= rowCount()) setRowCount(row + 1);
  auto* i = new QTableWidgetItem(text);
  if (col > 0) i->setTextAlignment(Qt::AlignCenter);
  setItem(row, col, i);
}
