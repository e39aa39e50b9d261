#pragma once
// Two controls the apuração windows use that the window layer does not have: a data-aware combo box
// whose items show texts and store values, and a grid of fixed texts.
#include <QComboBox>
#include <QTableWidget>

#include "platform/vcl/DBCtrls.h"

// A drop-down list over a field: the item texts are shown, the value of the chosen item is written
// into the field; the field's value selects its item (none when no value matches).
class TRxDBComboBox : public TWinControlT<QComboBox> {
  Q_OBJECT

public:
  explicit TRxDBComboBox(QWidget* parent, const QString& name = {});

  TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* s) { link_.SetDataSource(s); }
  QString DataField() const { return link_.FieldName(); }
  void SetDataField(const QString& f) { link_.SetFieldName(f); }
  TField* Field() const { return link_.Field(); }

  QStringList Items() const;
  QStringList Values() const { return values_; }
  int ItemCount() const { return count(); }
  // Removes every item with its value.
  void ClearItems();
  void AddItem(const QString& texto, const QString& valor);
  int ItemIndex() const { return currentIndex(); }
  // The chosen item's value ("" when none).
  QString Value() const;
  bool ReadOnly() const { return link_.ReadOnly; }
  void SetReadOnly(bool r) { link_.ReadOnly = r; }
  // Width of the opened list (the box keeps its own).
  int DropDownWidth() const { return dropDownWidth_; }
  void SetDropDownWidth(int w) { dropDownWidth_ = w; }

  void DoExit() override;

  // Runs before the list opens.
  TNotifyEvent OnDropDown;

protected:
  QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
  void showPopup() override;

private:
  void dataChange();
  void userChose(int index);
  TDBLink link_;
  QStringList values_;
  int dropDownWidth_ = 0;
  bool quiet_ = false;
};

// A read-only grid of texts with a title row.
class TStringGrid : public TWinControlT<QTableWidget> {
  Q_OBJECT

public:
  explicit TStringGrid(QWidget* parent, const QString& name = {});

  // The titles of the columns; sets the number of columns.
  void SetTitulos(const QStringList& titulos);
  QString Titulo(int coluna) const;
  int ColCount() const { return columnCount(); }
  int RowCount() const { return rowCount(); }
  void SetRowCount(int n) { setRowCount(n); }
  QString Cells(int coluna, int linha) const;
  void SetCells(int coluna, int linha, const QString& texto);
  void SetColWidth(int coluna, int largura) { setColumnWidth(coluna, largura); }
};
