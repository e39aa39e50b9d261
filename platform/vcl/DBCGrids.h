#pragma once
// A control grid: one panel per record, ColCount panels side by side in each of RowCount rows. The
// data-aware controls placed on Panel() edit the current record and move with it; the other panels
// show their records' values in the places of those controls. A click on another panel makes its
// record current; the wheel moves one record.
#include <QList>
#include <QPair>

#include "platform/db/DataSource.h"
#include "platform/vcl/ExtCtrls.h"

class TDBCtrlGrid : public TWinControlT<QWidget> {
  Q_OBJECT

public:
  explicit TDBCtrlGrid(QWidget* parent, const QString& name = {});
  ~TDBCtrlGrid() override;

  void SetDataSource(TDataSource* source);
  TDataSource* DataSource() const;
  int RowCount() const { return rowCount_; }
  void SetRowCount(int n);
  int ColCount() const { return colCount_; }
  void SetColCount(int n);
  int PanelHeight() const { return panelHeight_; }
  void SetPanelHeight(int h);
  // 0: the grid's width shared by the columns. A fixed width shows fewer columns when the grid is
  // narrower than ColCount panels.
  int PanelWidth() const;
  void SetPanelWidth(int w);
  // Runs each time the panels are painted, before they are drawn.
  TNotifyEvent OnPaintPanel;
  // The panel of the current record, holding the data-aware controls.
  TPanel* Panel() const { return panel_; }
  // A control of the panel bound to a field, shown in the other panels by its field's text.
  void AddField(TControl* control, const QString& fieldName);
  // First record shown (from 1).
  int TopRecord() const { return top_; }

protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  class Link;
  void refresh();
  int currentRow() const;
  QRect cell(int index) const;
  int columns() const;

  Link* link_;
  TPanel* panel_;
  QList<QPair<TControl*, QString>> fields_;
  int rowCount_ = 8;
  int colCount_ = 1;
  int panelHeight_ = 30;
  int panelWidth_ = 0;
  int top_ = 1;
};
