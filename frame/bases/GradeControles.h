#pragma once
// A control grid: one panel per record, RowCount panels at a time. The data-aware controls placed on
// Painel() edit the current record and move with it; the other panels show their records' values in
// the places of those controls. A click on another panel makes its record current; the wheel moves
// one record.
#include <QList>
#include <QPair>

#include "platform/db/DataSource.h"
#include "platform/vcl/ExtCtrls.h"

class TGradeControles : public TWinControlT<QWidget> {
  Q_OBJECT

public:
  explicit TGradeControles(QWidget* parent, const QString& name = {});
  ~TGradeControles() override;

  void SetDataSource(TDataSource* source);
  TDataSource* DataSource() const;
  int RowCount() const { return rowCount_; }
  void SetRowCount(int n);
  int PanelHeight() const { return panelHeight_; }
  void SetPanelHeight(int h);
  // The panel of the current record, holding the data-aware controls.
  TPanel* Painel() const { return painel_; }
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

  Link* link_;
  TPanel* painel_;
  QList<QPair<TControl*, QString>> campos_;
  int rowCount_ = 8;
  int panelHeight_ = 30;
  int top_ = 1;
};
