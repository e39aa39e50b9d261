#pragma once
// Grids over a data set: one row per record, columns bound to fields. Choosing a row moves the data
// set to it (its scroll events run) and a move of the data set selects its row. Editable columns
// write into the current record (the data set goes into edit state when the data source allows);
// leaving the row posts it as the data set does on any move. A footer row can sum, count, average
// or take the least or greatest of a column over every record.
//
// Rows are read from the data set as the view needs them and handed to the view in batches as it
// scrolls (nothing of the result is copied into the grid); footer values are kept until the data change.
//
// TDBGrid is the plain data grid; TcxGrid is the suite's grid (the same control under its own class
// name, which the routines that treat the two differently compare).
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

#include "platform/db/DataSource.h"
#include "platform/vcl/Control.h"

class TCustomDBGrid;

// A cell or header style: background, text colour and weight (invalid colours keep the grid's).
class TcxStyle : public QObject {
  Q_OBJECT

public:
  explicit TcxStyle(QObject* owner = nullptr, const QString& name = {}) : QObject(owner) {
    if (!name.isEmpty()) setObjectName(name);
  }
  TColor Color;
  TColor TextColor;
  bool Bold = false;
};

enum TSummaryKind { skNone, skSum, skCount, skAverage, skMin, skMax };
enum TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };

class TColumn : public QObject {
  Q_OBJECT

public:
  // Appended to the grid's columns.
  explicit TColumn(TCustomDBGrid* grid, const QString& name = {});
  ~TColumn() override;

  TCustomDBGrid* Grid() const { return grid_; }
  int Index() const;
  QString FieldName() const { return fieldName_; }
  void SetFieldName(const QString& f);
  // The field in the data set (null while it is closed or has none of that name).
  TField* Field() const;

  // The title ("Title.Caption"); Caption is the same, for the text tables.
  QString TitleCaption() const { return title_; }
  void SetTitleCaption(const QString& t);
  QString Caption() const { return title_; }
  void SetCaption(const QString& t) { SetTitleCaption(t); }
  TAlignment TitleAlignment() const { return titleAlignment_; }
  void SetTitleAlignment(TAlignment a);
  // Caption of the band (column group) the column belongs to; empty for none.
  QString Band() const { return band_; }
  void SetBand(const QString& b);
  int Width() const { return width_; }
  void SetWidth(int w);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool r);
  // Left for texts and right for numbers unless set.
  TAlignment Alignment() const;
  void SetAlignment(TAlignment a);
  // A number or date picture for the cells (the field's DisplayFormat when empty).
  QString DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const QString& f);
  // Cell background (invalid: the grid's).
  TColor Color() const { return color_; }
  void SetColor(const TColor& c);
  // The cells' style (over Color); null: none.
  TcxStyle* ContentStyle() const { return contentStyle_; }
  void SetContentStyle(TcxStyle* s);
  // An edit mask ("!99/99/0000;1;_", see TEditMask) on the cell editor: a typed text is put in the
  // mask and refused (EDBEditError) when it does not fit. Empty: the field's EditMask.
  QString EditMask() const { return editMask_; }
  void SetEditMask(const QString& m) { editMask_ = m; }
  // The mask in force: the column's or the field's.
  QString ActiveEditMask() const;
  // A lookup column: its field holds a key of the list data set, the cell shows the list's result
  // field of the row with that key (nothing when no row has it), and editing picks one of the list's
  // results, writing its key into the field. The cells follow the list as it changes.
  void SetLookup(TDataSet* list, const QString& keyField, const QString& resultField);
  bool IsLookup() const { return lookup_; }
  TDataSet* LookupDataSet() const;
  QString LookupKeyField() const { return lookupKey_; }
  QString LookupResultField() const { return lookupResult_; }
  // The list's result for a key; empty when the list has no row with it.
  QString LookupText(const Variant& key) const;
  // The list's results, in its order.
  QStringList LookupItems() const;
  // A drop-down of these texts in the cell editor.
  QStringList PickList() const { return pickList_; }
  void SetPickList(const QStringList& items) { pickList_ = items; }
  // cbsEllipsis: a button in the cell editor that runs OnEditButtonClick.
  TColumnButtonStyle ButtonStyle() const { return buttonStyle_; }
  void SetButtonStyle(TColumnButtonStyle s) { buttonStyle_ = s; }
  // Shown as a check box: checked when the field's text is ValueChecked; a click writes
  // ValueChecked or ValueUnchecked.
  bool CheckBox() const { return checkBox_; }
  void SetCheckBox(bool c, const QString& checked = QStringLiteral("1"), const QString& unchecked = QStringLiteral("0"));
  QString ValueChecked() const { return valueChecked_; }
  QString ValueUnchecked() const { return valueUnchecked_; }
  // The footer's summary of this column and its number picture (empty: the column's).
  TSummaryKind FooterKind() const { return footerKind_; }
  QString FooterFormat() const { return footerFormat_; }
  void SetFooter(TSummaryKind kind, const QString& format = {});
  // The footer's value and text.
  Variant FooterValue() const;
  QString FooterText() const;

  // The cell editor's button.
  TNotifyEvent OnEditButtonClick;
  // A value typed into a cell, before it is written into the field; the handler may change it,
  // write the field itself, or refuse with Abort() (after showing its own message).
  std::function<void(TColumn* Sender, Variant& Value)> OnValidate;

private:
  friend class TCustomDBGrid;
  struct DefaultTag {};
  class ListLink;
  Variant computeFooter() const;
  // The list's key for a result text; null when none.
  Variant lookupKeyOf(const QString& text) const;
  void lookupChanged();
  // A column the grid makes for a field of the data set.
  TColumn(TCustomDBGrid* grid, DefaultTag);
  TCustomDBGrid* grid_;
  QString fieldName_;
  QString title_;
  QString band_;
  TAlignment titleAlignment_ = taLeftJustify;
  int width_ = 64;
  bool widthSet_ = false;
  bool visible_ = true;
  bool readOnly_ = false;
  int alignment_ = -1;
  QString displayFormat_;
  TColor color_;
  QStringList pickList_;
  TColumnButtonStyle buttonStyle_ = cbsAuto;
  bool checkBox_ = false;
  QString valueChecked_ = QStringLiteral("1");
  QString valueUnchecked_ = QStringLiteral("0");
  TSummaryKind footerKind_ = skNone;
  QString footerFormat_;
  QPointer<TcxStyle> contentStyle_;
  mutable Variant footerCache_;
  mutable quint64 footerGeneration_ = 0;
  bool default_ = false;
  QString editMask_;
  bool lookup_ = false;
  QString lookupKey_;
  QString lookupResult_;
  TDataSource* lookupSource_ = nullptr;
  ListLink* lookupLink_ = nullptr;
  // Key text -> result, made again when the list changed.
  mutable QHash<QString, QString> lookupCache_;
  mutable bool lookupStale_ = true;
};

using TDBGridClickEvent = std::function<void(TColumn* Column)>;

class TCustomDBGrid : public TWinControlT<QTableView> {
  Q_OBJECT

public:
  explicit TCustomDBGrid(QWidget* parent, const QString& name = {});
  ~TCustomDBGrid() override;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* s);
  TDataSet* DataSet() const;

  // Columns: those created on the grid, or (when none was) one per visible field of the data set,
  // made again at each open.
  int ColumnCount() const { return int(columns_.size()); }
  TColumn* Columns(int i) const { return columns_.value(i); }
  TColumn* AddColumn(const QString& fieldName, const QString& title = {}, int width = -1);
  TColumn* ColumnByField(const QString& fieldName) const;
  // Removes every column (back to the data set's own).
  void ClearColumns();

  // The current column (index into Columns) and field.
  int SelectedIndex() const;
  void SetSelectedIndex(int i);
  TColumn* SelectedColumn() const { return Columns(SelectedIndex()); }
  TField* SelectedField() const;
  // Moves to the next visible column, from the last back to the first (the Enter rule).
  void SelectNextColumn();

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool r);
  // Cells may be edited at all (on by default).
  bool Editing() const { return editing_; }
  void SetEditing(bool e);
  // Ins inserts and Ctrl+Del deletes (asking first when ConfirmDelete) while the grid is editable.
  bool AllowInsert = true;
  bool AllowDelete = true;
  bool ConfirmDelete = true;
  void SetRowSelect(bool r);
  // Several rows may be selected (with Ctrl and Shift); the selected records, 1-based, in order.
  bool MultiSelect() const;
  void SetMultiSelect(bool m);
  QList<int> SelectedRecNos() const;
  int SelectedRowCount() const { return int(SelectedRecNos().size()); }
  void SelectAllRows();
  void ClearSelection();
  // Bands: the captions of the columns' bands in their order (drawn as a row above the titles, each
  // over its neighbouring columns), and a band header's style.
  QStringList Bands() const;
  TcxStyle* BandStyle(const QString& band) const { return bandStyles_.value(band); }
  void SetBandStyle(const QString& band, TcxStyle* s);
  // Rows handed to the view so far (the rest come as it scrolls); at most RowCount.
  int FetchedRowCount() const;
  // Rows the view gets at a time.
  static constexpr int kFetchBatch = 512;
  void SetTitleBold(bool b);
  // The columns share the grid's width.
  void SetColumnAutoWidth(bool a);
  bool FooterVisible() const;
  void SetFooterVisible(bool v);
  // The text shown in a cell (row from 0).
  QString CellText(int row, int column) const;
  int RowCount() const;

  TDBGridClickEvent OnTitleClick;
  TDBGridClickEvent OnCellClick;
  TNotifyEvent OnColEnter;

  // Tab moves between the cells instead of to the next control.
  bool TabsInside() const { return tabKeyNavigation(); }
  void SetTabsInside(bool t) { setTabKeyNavigation(t); }

  void KeyDown(Word& key, TShiftState shift) override;
  bool WantTabs() const override { return TabsInside(); }

  // Shows the data set again (layout, rows and current row).
  void Reload();

  // Writes the open cell editor into its field and posts the row being typed, as leaving the row
  // does; the failure's text, or empty (also when no row was being typed). For drivers from outside
  // the window layer.
  Q_INVOKABLE QString PostRow();
  // The header data of this role is the column's field name (for drivers from outside the layer).
  static constexpr int kFieldNameRole = Qt::UserRole + 1;

protected:
  void resizeEvent(QResizeEvent* e) override;
  void updateGeometries() override;
  void paintEvent(QPaintEvent* e) override;

private:
  class Model;
  class Delegate;
  class Link;
  class Footer;
  class BandHeader;
  friend class TColumn;
  friend class Model;
  friend class Delegate;
  friend class Link;
  friend class Footer;

  void layoutColumns();
  void columnChanged(TColumn* c, bool layout);
  void removeColumn(TColumn* c);
  void syncCurrentRow();
  void userMovedTo(const QModelIndex& index, const QModelIndex& previous);
  bool cellEditable(int column) const;
  // Puts the data set into edit state (as the data source allows); true when it is editing.
  bool linkEdit();
  void placeFooter();
  void refreshFooter();

  QList<TColumn*> columns_;
  QHash<QString, QPointer<TcxStyle>> bandStyles_;
  // Changes whenever the records may have changed (footer values are kept until then).
  quint64 dataGeneration_ = 1;
  Model* model_;
  Delegate* delegate_;
  Link* link_;
  Footer* footer_;
  bool readOnly_ = false;
  bool editing_ = true;
  bool quiet_ = false;
  bool defaultColumns_ = true;
  bool footerVisible_ = false;
  int lastColumn_ = 0;
};

class TDBGrid : public TCustomDBGrid {
  Q_OBJECT

public:
  using TCustomDBGrid::TCustomDBGrid;
};

class TcxGrid : public TCustomDBGrid {
  Q_OBJECT

public:
  using TCustomDBGrid::TCustomDBGrid;
};
