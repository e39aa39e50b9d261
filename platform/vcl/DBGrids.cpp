#include "platform/vcl/DBGrids.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/Format.h"
#include "platform/vcl/ComponentTexts.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/Services.h"

namespace {

bool isDate(const TField* f) { return f->DataType() == ftDate || f->DataType() == ftDateTime; }

QString formatValue(const Variant& v, const TField* f, const QString& columnFormat) {
  if (VarIsNull(v)) return {};
  const QString fmt = !columnFormat.isEmpty() ? columnFormat : f->DisplayFormat;
  if (!fmt.isEmpty()) {
    if (f->IsNumeric()) return FormatFloat(fmt, VarToFloat(v));
    if (isDate(f)) return FormatDateTime(fmt, VarToDateTime(v));
  }
  if (f->DataType() == ftDate) return DateToStr(VarToDateTime(v).date());
  return VarToStr(v);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Columns

TColumn::TColumn(TCustomDBGrid* grid, const QString& name) : QObject(grid), grid_(grid) {
  if (!name.isEmpty()) setObjectName(name);
  if (grid_->defaultColumns_) {
    // The first column created on the grid replaces the data set's own.
    for (TColumn* c : std::as_const(grid_->columns_)) c->deleteLater();
    for (TColumn* c : std::as_const(grid_->columns_)) c->grid_ = nullptr;
    grid_->columns_.clear();
    grid_->defaultColumns_ = false;
  }
  grid_->columns_.append(this);
  grid_->columnChanged(this, true);
}

TColumn::TColumn(TCustomDBGrid* grid, DefaultTag) : QObject(grid), grid_(grid), default_(true) {}

// The lookup list's link: any change of the list shows the cells again.
class TColumn::ListLink : public TDataLink {
public:
  explicit ListLink(TColumn* c) : c_(c) {}
  void ActiveChanged() override { c_->lookupChanged(); }
  void DataSetChanged() override { c_->lookupChanged(); }
  void LayoutChanged() override { c_->lookupChanged(); }
  void RecordChanged(TField*) override { c_->lookupChanged(); }
  void DataSetScrolled(int) override {}

private:
  TColumn* c_;
};

TColumn::~TColumn() {
  delete lookupLink_;
  if (grid_) grid_->removeColumn(this);
}

QString TColumn::ActiveEditMask() const {
  if (!editMask_.isEmpty()) return editMask_;
  const TField* f = Field();
  return f ? f->EditMask : QString();
}

namespace {

// Keys compare as numbers when they are numbers (10 and 10.00 are one key).
QString keyText(const Variant& v) {
  if (VarIsNull(v)) return {};
  bool ok = false;
  const double d = VarToStr(v).toDouble(&ok);
  return ok ? QString::number(d, 'g', 17) : VarToStr(v);
}

}  // namespace

void TColumn::SetLookup(TDataSet* list, const QString& keyField, const QString& resultField) {
  delete lookupLink_;
  lookupLink_ = nullptr;
  lookup_ = list != nullptr;
  if (lookupSource_) lookupSource_->DataSet = nullptr;
  lookupKey_ = keyField;
  lookupResult_ = resultField;
  if (list) {
    if (!lookupSource_) lookupSource_ = new TDataSource(this);
    lookupSource_->DataSet = list;
    lookupLink_ = new ListLink(this);
    lookupLink_->SetDataSource(lookupSource_);
  }
  lookupChanged();
}

TDataSet* TColumn::LookupDataSet() const { return lookupSource_ ? lookupSource_->DataSet.get() : nullptr; }

void TColumn::lookupChanged() {
  lookupStale_ = true;
  if (grid_) grid_->columnChanged(this, false);
}

QString TColumn::LookupText(const Variant& key) const {
  TDataSet* list = LookupDataSet();
  if (!list || !list->Active() || VarIsNull(key)) return {};
  if (lookupStale_) {
    lookupCache_.clear();
    const TField* k = list->FindField(lookupKey_);
    const TField* r = list->FindField(lookupResult_);
    if (k && r) {
      const int n = list->RecordCount() + (list->State() == dsInsert ? 1 : 0);
      for (int i = 1; i <= n; ++i) {
        const QString kt = keyText(list->RecordValue(i, k->Index()));
        if (!kt.isEmpty() && !lookupCache_.contains(kt)) lookupCache_.insert(kt, VarToStr(list->RecordValue(i, r->Index())));
      }
    }
    lookupStale_ = false;
  }
  return lookupCache_.value(keyText(key));
}

QStringList TColumn::LookupItems() const {
  TDataSet* list = LookupDataSet();
  QStringList out;
  if (!list || !list->Active()) return out;
  const TField* r = list->FindField(lookupResult_);
  if (!r) return out;
  for (int i = 1; i <= list->RecordCount(); ++i) out << VarToStr(list->RecordValue(i, r->Index()));
  return out;
}

Variant TColumn::lookupKeyOf(const QString& text) const {
  TDataSet* list = LookupDataSet();
  if (!list || !list->Active()) return {};
  const TField* k = list->FindField(lookupKey_);
  const TField* r = list->FindField(lookupResult_);
  if (!k || !r) return {};
  for (int i = 1; i <= list->RecordCount(); ++i)
    if (VarToStr(list->RecordValue(i, r->Index())) == text) return list->RecordValue(i, k->Index());
  return {};
}

int TColumn::Index() const { return grid_ ? int(grid_->columns_.indexOf(const_cast<TColumn*>(this))) : -1; }

void TColumn::SetFieldName(const QString& f) {
  fieldName_ = f;
  if (grid_) grid_->columnChanged(this, true);
}

TField* TColumn::Field() const {
  TDataSet* ds = grid_ ? grid_->DataSet() : nullptr;
  return ds && ds->Active() && !fieldName_.isEmpty() ? ds->FindField(fieldName_) : nullptr;
}

void TColumn::SetTitleCaption(const QString& t) {
  title_ = t;
  if (grid_) grid_->columnChanged(this, false);
}

void TColumn::SetTitleAlignment(TAlignment a) {
  titleAlignment_ = a;
  if (grid_) grid_->columnChanged(this, false);
}

void TColumn::SetBand(const QString& b) {
  band_ = b;
  if (grid_) {
    grid_->columnChanged(this, false);
    // The band row comes or goes with the first or last band.
    grid_->horizontalHeader()->updateGeometry();
    grid_->updateGeometries();
  }
}

void TColumn::SetWidth(int w) {
  width_ = w;
  widthSet_ = true;
  if (grid_) grid_->columnChanged(this, true);
}

void TColumn::SetVisible(bool v) {
  visible_ = v;
  if (grid_) grid_->columnChanged(this, true);
}

void TColumn::SetReadOnly(bool r) {
  readOnly_ = r;
  if (grid_) grid_->columnChanged(this, false);
}

TAlignment TColumn::Alignment() const {
  if (alignment_ >= 0) return TAlignment(alignment_);
  if (IsLookup()) return taLeftJustify;
  const TField* f = Field();
  return f && f->IsNumeric() ? taRightJustify : taLeftJustify;
}

void TColumn::SetAlignment(TAlignment a) {
  alignment_ = a;
  if (grid_) grid_->columnChanged(this, false);
}

void TColumn::SetDisplayFormat(const QString& f) {
  displayFormat_ = f;
  if (grid_) grid_->columnChanged(this, false);
}

void TColumn::SetColor(const TColor& c) {
  color_ = c;
  if (grid_) grid_->columnChanged(this, false);
}

void TColumn::SetContentStyle(TcxStyle* st) {
  contentStyle_ = st;
  if (grid_) grid_->columnChanged(this, false);
}

void TColumn::SetCheckBox(bool c, const QString& checked, const QString& unchecked) {
  checkBox_ = c;
  valueChecked_ = checked;
  valueUnchecked_ = unchecked;
  if (grid_) grid_->columnChanged(this, false);
}

void TColumn::SetFooter(TSummaryKind kind, const QString& format) {
  footerKind_ = kind;
  footerFormat_ = format;
  if (grid_) {
    if (kind != skNone) grid_->SetFooterVisible(true);
    grid_->refreshFooter();
  }
}

Variant TColumn::FooterValue() const {
  const TField* f = Field();
  TDataSet* ds = grid_ ? grid_->DataSet() : nullptr;
  if (!f || !ds || footerKind_ == skNone) return {};
  if (footerGeneration_ == grid_->dataGeneration_) return footerCache_;
  footerCache_ = computeFooter();
  footerGeneration_ = grid_->dataGeneration_;
  return footerCache_;
}

Variant TColumn::computeFooter() const {
  const TField* f = Field();
  TDataSet* ds = grid_->DataSet();
  const int rows = grid_->RowCount();
  if (footerKind_ == skCount) return rows;
  double sum = 0;
  double lo = std::numeric_limits<double>::max();
  double hi = std::numeric_limits<double>::lowest();
  int n = 0;
  for (int r = 1; r <= rows; ++r) {
    const Variant v = ds->RecordValue(r, f->Index());
    if (VarIsNull(v)) continue;
    const double d = VarToFloat(v);
    sum += d;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
    ++n;
  }
  switch (footerKind_) {
    case skSum: return sum;
    case skAverage: return n ? Variant(sum / n) : Variant();
    case skMin: return n ? Variant(lo) : Variant();
    case skMax: return n ? Variant(hi) : Variant();
    default: break;
  }
  return {};
}

QString TColumn::FooterText() const {
  Variant v;
  try {
    v = FooterValue();
  } catch (const Exception&) {
    return {};
  }
  if (VarIsNull(v)) return {};
  if (footerKind_ == skCount) return FormatFloat(footerFormat_.isEmpty() ? QStringLiteral("0") : footerFormat_, VarToFloat(v));
  QString fmt = footerFormat_;
  if (fmt.isEmpty()) fmt = displayFormat_;
  if (fmt.isEmpty() && Field()) fmt = Field()->DisplayFormat;
  if (fmt.isEmpty()) fmt = QStringLiteral("#,##0.00");
  return FormatFloat(fmt, VarToFloat(v));
}

// ---------------------------------------------------------------------------------------------
// Model: the records of the data set, read without moving it.

class TCustomDBGrid::Model : public QAbstractTableModel {
public:
  explicit Model(TCustomDBGrid* g) : QAbstractTableModel(g), g_(g) {}

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && rows_ < g_->RowCount(); }
  void fetchMore(const QModelIndex& parent) override {
    if (parent.isValid()) return;
    fetchTo(rows_ + kFetchBatch);
  }
  // Hands the view the rows up to `count` (bounded by the records).
  void fetchTo(int count) {
    const int n = std::min(count, g_->RowCount());
    if (n <= rows_) return;
    beginInsertRows({}, rows_, n - 1);
    rows_ = n;
    endInsertRows();
  }
  int fetched() const { return rows_; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : g_->ColumnCount(); }

  QVariant data(const QModelIndex& index, int role) const override {
    TColumn* c = g_->Columns(index.column());
    if (!c) return {};
    try {
      switch (role) {
        case Qt::DisplayRole:
          return c->CheckBox() ? QVariant() : QVariant(g_->CellText(index.row(), index.column()));
        case Qt::EditRole: return g_->CellText(index.row(), index.column());
        case Qt::CheckStateRole: {
          if (!c->CheckBox()) return {};
          const TField* f = c->Field();
          if (!f) return {};
          const QString t = VarToStr(g_->DataSet()->RecordValue(index.row() + 1, f->Index()));
          return t == c->ValueChecked() ? Qt::Checked : Qt::Unchecked;
        }
        case Qt::TextAlignmentRole: {
          const TAlignment a = c->Alignment();
          return int((a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
                     Qt::AlignVCenter);
        }
        case Qt::BackgroundRole:
          if (c->ContentStyle() && c->ContentStyle()->Color.isValid()) return QBrush(c->ContentStyle()->Color);
          if (c->Color().isValid()) return QBrush(c->Color());
          return {};
        case Qt::ForegroundRole:
          if (c->ContentStyle() && c->ContentStyle()->TextColor.isValid()) return QBrush(c->ContentStyle()->TextColor);
          return {};
        case Qt::FontRole:
          if (c->ContentStyle() && c->ContentStyle()->Bold) {
            QFont fo = g_->font();
            fo.setBold(true);
            return fo;
          }
          return {};
        default: return {};
      }
    } catch (const Exception&) {
      return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal) return {};
    TColumn* c = g_->Columns(section);
    if (!c) return {};
    if (role == Qt::DisplayRole) return c->TitleCaption();
    if (role == kFieldNameRole) return c->FieldName();
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::FontRole) {
      const TcxStyle* st = c->Band().isEmpty() ? nullptr : g_->BandStyle(c->Band());
      if (!st) return {};
      if (role == Qt::BackgroundRole) return st->Color.isValid() ? QVariant(QBrush(st->Color)) : QVariant();
      if (role == Qt::ForegroundRole) return st->TextColor.isValid() ? QVariant(QBrush(st->TextColor)) : QVariant();
      if (!st->Bold) return {};
      QFont fo = g_->horizontalHeader()->font();
      fo.setBold(true);
      return fo;
    }
    if (role == Qt::TextAlignmentRole) {
      const TAlignment a = c->TitleAlignment();
      return int((a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
                 Qt::AlignVCenter);
    }
    return {};
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!g_->cellEditable(index.column())) return f;
    TColumn* c = g_->Columns(index.column());
    return f | (c->CheckBox() ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
  }

  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    bool ok = false;
    Guarded(g_, [&] { ok = write(index, value, role); });
    if (ok) emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount({}) - 1));
    return ok;
  }

  // Shows the records again: the view keeps the rows it had (a first batch after a reset) and gets
  // the new ones at the end; fewer records reset it; else the cells are repainted.
  void reload(bool reset) {
    const int total = g_->RowCount();
    if (reset || total < rows_) {
      beginResetModel();
      rows_ = std::min(total, reset ? kFetchBatch : std::max(rows_, kFetchBatch));
      endResetModel();
      lastTotal_ = total;
      return;
    }
    if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, std::max(0, columnCount({}) - 1)));
    // Records added while the view had every row (an insert or append) are shown at once.
    if (total > rows_ && rows_ == lastTotal_) fetchTo(total);
    lastTotal_ = total;
  }
  void rowChanged(int row) {
    if (row >= 0 && row < rows_) emit dataChanged(index(row, 0), index(row, std::max(0, columnCount({}) - 1)));
  }
  void headerChanged() {
    if (columnCount({}) > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount({}) - 1);
  }

private:
  bool write(const QModelIndex& index, const QVariant& value, int role) {
    TColumn* c = g_->Columns(index.column());
    TDataSet* ds = g_->DataSet();
    TField* f = c ? c->Field() : nullptr;
    if (!f || !ds || !g_->cellEditable(index.column())) return false;
    if (index.row() + 1 != ds->RecNo()) ds->MoveBy(index.row() + 1 - ds->RecNo());
    Variant v;
    if (role == Qt::CheckStateRole) {
      v = value.toInt() == Qt::Checked ? c->ValueChecked() : c->ValueUnchecked();
    } else if (c->IsLookup()) {
      // The text is one of the list's results: its key goes into the field.
      const QString t = value.toString();
      if (t == g_->CellText(index.row(), index.column())) return true;
      if (!t.isEmpty()) {
        v = c->lookupKeyOf(t);
        if (VarIsNull(v)) throw EDBEditError(QStringLiteral("'%1' não está na lista").arg(t));
      }
    } else {
      QString t = value.toString();
      const QString mask = c->ActiveEditMask();
      if (!mask.isEmpty()) t = TEditMask(mask).Apply(t);
      if (t == f->Text()) return true;
      v = t;
    }
    if (!g_->linkEdit()) return false;
    if (c->OnValidate) {
      auto h = c->OnValidate;
      h(c, v);
    }
    if (v.typeId() == QMetaType::QString)
      f->SetText(v.toString());
    else
      f->SetValue(v);
    return true;
  }

  TCustomDBGrid* g_;
  int rows_ = 0;
  int lastTotal_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Cell editors: a line edit (with a button for cbsEllipsis) or a drop-down of the pick list.

class TCustomDBGrid::Delegate : public QStyledItemDelegate {
public:
  explicit Delegate(TCustomDBGrid* g) : QStyledItemDelegate(g), g_(g) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    TColumn* c = g_->Columns(index.column());
    if (!c || !c->Field()) return nullptr;
    QWidget* editor = nullptr;
    if (c->IsLookup()) {
      // The list's results to pick from.
      auto* cb = new QComboBox(parent);
      cb->setEditable(false);
      cb->addItems(c->LookupItems());
      connect(cb, &QComboBox::activated, cb, [this] { startEdit(); });
      editor = cb;
    } else if (!c->PickList().isEmpty()) {
      auto* cb = new QComboBox(parent);
      cb->setEditable(true);
      cb->addItems(c->PickList());
      connect(cb, &QComboBox::currentTextChanged, cb, [this] { startEdit(); });
      editor = cb;
    } else {
      auto* e = new QLineEdit(parent);
      e->setFrame(false);
      if (c->ButtonStyle() == cbsEllipsis) {
        QAction* b = e->addAction(g_->style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
        QPointer<TColumn> col(c);
        connect(b, &QAction::triggered, e, [this, col, e] {
          if (!col) return;
          Guarded(col, [col] { Fire(col->OnEditButtonClick, col.data()); });
          // The handler may have written the field: show it.
          if (col && col->Field()) e->setText(col->Field()->Text());
        });
      }
      const QString mask = c->ActiveEditMask();
      if (!mask.isEmpty()) e->setInputMask(TEditMask(mask).InputMask());
      connect(e, &QLineEdit::textEdited, e, [this] { startEdit(); });
      editor = e;
    }
    open_ = editor;
    openColumn_ = index.column();
    return editor;
  }

  // Check box columns: the box centred in the cell; a click anywhere in the cell toggles it.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    TColumn* c = g_->Columns(index.column());
    if (!c || !c->CheckBox()) {
      QStyledItemDelegate::paint(p, option, index);
      return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool checked = opt.checkState == Qt::Checked;
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    opt.text.clear();
    QStyle* st = opt.widget ? opt.widget->style() : QApplication::style();
    st->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
    QStyleOptionButton box;
    box.state = (opt.state & QStyle::State_Enabled) | (checked ? QStyle::State_On : QStyle::State_Off);
    const QRect ind = st->subElementRect(QStyle::SE_CheckBoxIndicator, &box, opt.widget);
    box.rect = QRect(opt.rect.center() - QPoint(ind.width() / 2, ind.height() / 2), ind.size());
    st->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, opt.widget);
  }

  bool editorEvent(QEvent* e, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    TColumn* c = g_->Columns(index.column());
    if (!c || !c->CheckBox()) return QStyledItemDelegate::editorEvent(e, model, option, index);
    if (!(model->flags(index) & Qt::ItemIsUserCheckable)) return false;
    bool toggle = false;
    if (e->type() == QEvent::MouseButtonRelease) {
      auto* me = static_cast<QMouseEvent*>(e);
      toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
    } else if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      toggle = k == Qt::Key_Space || k == Qt::Key_Select;
    }
    if (!toggle) return e->type() == QEvent::MouseButtonDblClick;
    const bool checked = model->data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    TColumn* c = g_->Columns(index.column());
    TField* f = c ? c->Field() : nullptr;
    QString t;
    try {
      t = f ? f->Text() : QString();
    } catch (const Exception&) {
    }
    if (auto* cb = qobject_cast<QComboBox*>(editor); cb && !cb->isEditable()) {
      const QSignalBlocker b(cb);
      cb->setCurrentIndex(cb->findText(g_->CellText(index.row(), index.column())));
    } else if (auto* cb = qobject_cast<QComboBox*>(editor)) {
      const QSignalBlocker b(cb);
      cb->setEditText(t);
    } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
      e->setText(t);
    }
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    QString t;
    if (auto* cb = qobject_cast<QComboBox*>(editor))
      t = cb->currentText();
    else if (auto* e = qobject_cast<QLineEdit*>(editor))
      // A masked editor: its places as shown, the empty ones included.
      t = e->inputMask().isEmpty() ? e->text() : e->displayText();
    model->setData(index, t, Qt::EditRole);
  }

  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    if (open_ == editor) open_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
  }

  // Writes the open editor's text into its field.
  void commitOpen() {
    if (open_) emit const_cast<Delegate*>(this)->commitData(open_);
  }
  // Shows the field's value in the open editor again.
  void refreshOpen(const TField* field) {
    if (!open_) return;
    TColumn* c = g_->Columns(openColumn_);
    if (!c || (field && c->Field() != field)) return;
    const QModelIndex idx = g_->model_->index(g_->currentIndex().row(), openColumn_);
    setEditorData(open_, idx);
  }

private:
  // The user started typing: the data set goes into edit state, or the typing is undone.
  void startEdit() const {
    bool editing = false;
    Guarded(g_, [&] { editing = g_->linkEdit(); });
    if (!editing && open_) {
      const QModelIndex idx = g_->model_->index(g_->currentIndex().row(), openColumn_);
      setEditorData(open_, idx);
    }
  }

  TCustomDBGrid* g_;
  mutable QPointer<QWidget> open_;
  mutable int openColumn_ = -1;
};

// ---------------------------------------------------------------------------------------------

class TCustomDBGrid::Link : public TDataLink {
public:
  explicit Link(TCustomDBGrid* g) : g_(g) {}
  void ActiveChanged() override { g_->Reload(); }
  void LayoutChanged() override { g_->Reload(); }
  void DataSetChanged() override {
    g_->model_->reload(false);
    g_->syncCurrentRow();
    g_->refreshFooter();
  }
  void RecordChanged(TField* field) override {
    TDataSet* ds = DataSet();
    if (ds && ds->Active()) g_->model_->rowChanged(ds->RecNo() - 1);
    g_->delegate_->refreshOpen(field);
    g_->refreshFooter();
  }
  void DataSetScrolled(int) override { g_->syncCurrentRow(); }
  void EditingChanged() override {
    TDataSet* ds = DataSet();
    if (ds && ds->Active()) g_->model_->rowChanged(ds->RecNo() - 1);
  }
  void UpdateData() override { g_->delegate_->commitOpen(); }

private:
  TCustomDBGrid* g_;
};

// ---------------------------------------------------------------------------------------------

class TCustomDBGrid::Footer : public QWidget {
public:
  explicit Footer(TCustomDBGrid* g) : QWidget(g), g_(g) { setAutoFillBackground(true); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    p.setPen(palette().color(QPalette::WindowText));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    QHeaderView* h = g_->horizontalHeader();
    for (int i = 0; i < g_->ColumnCount(); ++i) {
      TColumn* c = g_->Columns(i);
      if (!c || c->FooterKind() == skNone || h->isSectionHidden(i)) continue;
      const QRect r(h->sectionViewportPosition(i) + 2, 1, h->sectionSize(i) - 6, height() - 2);
      p.drawText(r, int(Qt::AlignRight | Qt::AlignVCenter), c->FooterText());
    }
  }

private:
  TCustomDBGrid* g_;
};

// ---------------------------------------------------------------------------------------------
// The header: when columns have bands, a row of band captions above the titles, each band spanning its
// neighbouring columns; a column without a band takes both rows.

class TCustomDBGrid::BandHeader : public QHeaderView {
public:
  explicit BandHeader(TCustomDBGrid* g) : QHeaderView(Qt::Horizontal, g), g_(g) {}

  int bandHeight() const { return g_->Bands().isEmpty() ? 0 : fontMetrics().height() + 8; }

  QSize sizeHint() const override {
    QSize s = QHeaderView::sizeHint();
    s.setHeight(s.height() + bandHeight());
    return s;
  }

protected:
  void paintSection(QPainter* p, const QRect& rect, int logical) const override {
    TColumn* c = g_->Columns(logical);
    const int banda = c && !c->Band().isEmpty() ? bandHeight() : 0;
    QHeaderView::paintSection(p, rect.adjusted(0, banda, 0, 0), logical);
  }

  void paintEvent(QPaintEvent* e) override {
    QHeaderView::paintEvent(e);
    const int h = bandHeight();
    if (h == 0) return;
    QPainter p(viewport());
    int i = 0;
    const int n = g_->ColumnCount();
    while (i < n) {
      TColumn* c = g_->Columns(i);
      if (!c || c->Band().isEmpty() || isSectionHidden(i)) {
        ++i;
        continue;
      }
      const QString banda = c->Band();
      int fim = i;
      int esquerda = sectionViewportPosition(i);
      int direita = esquerda + sectionSize(i);
      for (int j = i + 1; j < n; ++j) {
        TColumn* d = g_->Columns(j);
        if (isSectionHidden(j)) continue;
        if (!d || d->Band() != banda) break;
        fim = j;
        direita = sectionViewportPosition(j) + sectionSize(j);
      }
      QStyleOptionHeader opt;
      initStyleOption(&opt);
      opt.rect = QRect(esquerda, 0, direita - esquerda, h);
      opt.text = banda;
      opt.textAlignment = Qt::AlignCenter;
      opt.section = i;
      opt.position = QStyleOptionHeader::Middle;
      if (const TcxStyle* st = g_->BandStyle(banda)) {
        if (st->Color.isValid()) {
          opt.palette.setBrush(QPalette::Button, st->Color);
          opt.palette.setBrush(QPalette::Window, st->Color);
        }
        if (st->TextColor.isValid()) opt.palette.setBrush(QPalette::ButtonText, st->TextColor);
      }
      QFont f = font();
      f.setBold(true);
      p.setFont(f);
      style()->drawControl(QStyle::CE_Header, &opt, &p, this);
      i = fim + 1;
    }
  }

private:
  TCustomDBGrid* g_;
};

// ---------------------------------------------------------------------------------------------

TCustomDBGrid::TCustomDBGrid(QWidget* parent, const QString& name)
    : TWinControlT<QTableView>(parent, name),
      model_(new Model(this)),
      delegate_(new Delegate(this)),
      link_(new Link(this)),
      footer_(new Footer(this)) {
  setHorizontalHeader(new BandHeader(this));
  setModel(model_);
  setItemDelegate(delegate_);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setVisible(false);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(true);
  setTabKeyNavigation(false);
  footer_->hide();
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& cur, const QModelIndex& prev) { userMovedTo(cur, prev); });
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int i) {
    if (TColumn* c = Columns(i)) Guarded(this, [&] { Fire(OnTitleClick, c); });
  });
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int size) {
    if (!quiet_)
      if (TColumn* c = Columns(i)) c->width_ = size;
    footer_->update();
  });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, [this] { footer_->update(); });
  connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) {
    if (TColumn* c = Columns(i.column())) Guarded(this, [&] { Fire(OnCellClick, c); });
  });
}

TCustomDBGrid::~TCustomDBGrid() {
  delete link_;
  for (TColumn* c : std::as_const(columns_)) c->grid_ = nullptr;
}

bool TCustomDBGrid::linkEdit() { return link_->Edit(); }

QString TCustomDBGrid::PostRow() {
  TDataSet* ds = DataSet();
  try {
    delegate_->commitOpen();
    if (ds && ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert)) ds->Post();
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

TDataSource* TCustomDBGrid::DataSource() const { return link_->DataSource(); }

void TCustomDBGrid::SetDataSource(TDataSource* s) {
  link_->SetDataSource(s);
  Reload();
}

TDataSet* TCustomDBGrid::DataSet() const { return link_->DataSet(); }

int TCustomDBGrid::RowCount() const {
  TDataSet* ds = DataSet();
  if (!ds || !link_->Active() || !ds->Active()) return 0;
  const int n = ds->RecordCount();
  if (n < 0) return 0;
  return n + (ds->State() == dsInsert ? 1 : 0);
}

QString TCustomDBGrid::CellText(int row, int column) const {
  TColumn* c = Columns(column);
  TDataSet* ds = DataSet();
  const TField* f = c ? c->Field() : nullptr;
  if (!f || !ds || row < 0 || row >= RowCount()) return {};
  try {
    const Variant v = ds->RecordValue(row + 1, f->Index());
    if (c->IsLookup()) return c->LookupText(v);
    return formatValue(v, f, c->DisplayFormat());
  } catch (const Exception&) {
    return {};
  }
}

TColumn* TCustomDBGrid::AddColumn(const QString& fieldName, const QString& title, int width) {
  auto* c = new TColumn(this);
  c->fieldName_ = fieldName;
  c->title_ = title.isEmpty() ? fieldName : title;
  if (width >= 0) {
    c->width_ = width;
    c->widthSet_ = true;
  }
  columnChanged(c, true);
  return c;
}

TColumn* TCustomDBGrid::ColumnByField(const QString& fieldName) const {
  for (TColumn* c : columns_)
    if (c->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

void TCustomDBGrid::ClearColumns() {
  for (TColumn* c : std::as_const(columns_)) {
    c->grid_ = nullptr;
    c->deleteLater();
  }
  columns_.clear();
  defaultColumns_ = true;
  Reload();
}

void TCustomDBGrid::removeColumn(TColumn* c) {
  if (!columns_.removeOne(c)) return;
  model_->reload(true);
  layoutColumns();
  syncCurrentRow();
}

void TCustomDBGrid::columnChanged(TColumn*, bool layout) {
  if (layout) {
    model_->reload(true);
    layoutColumns();
    syncCurrentRow();
  } else {
    model_->headerChanged();
    model_->reload(false);
  }
  refreshFooter();
}

void TCustomDBGrid::layoutColumns() {
  quiet_ = true;
  const QFontMetrics fm(font());
  for (int i = 0; i < ColumnCount(); ++i) {
    TColumn* c = columns_[i];
    setColumnHidden(i, !c->Visible());
    int w = c->width_;
    if (!c->widthSet_) {
      const TField* f = c->Field();
      const int chars = f ? std::max(f->DisplayWidth, int(c->TitleCaption().size())) : int(c->TitleCaption().size());
      w = std::clamp(chars * fm.averageCharWidth() + 12, 40, 300);
      c->width_ = w;
    }
    if (horizontalHeader()->sectionResizeMode(i) != QHeaderView::Stretch) horizontalHeader()->resizeSection(i, w);
  }
  quiet_ = false;
}

void TCustomDBGrid::Reload() {
  TDataSet* ds = DataSet();
  if (defaultColumns_) {
    for (TColumn* c : std::as_const(columns_)) {
      c->grid_ = nullptr;
      c->deleteLater();
    }
    columns_.clear();
    if (ds && ds->Active()) {
      for (int i = 0; i < ds->FieldCount(); ++i) {
        TField* f = ds->Fields(i);
        if (!f->Visible) continue;
        auto* c = new TColumn(this, TColumn::DefaultTag{});
        c->fieldName_ = f->FieldName();
        c->title_ = f->DisplayLabel.isEmpty() ? f->FieldName() : f->DisplayLabel;
        columns_.append(c);
      }
    }
  }
  model_->reload(true);
  layoutColumns();
  syncCurrentRow();
  refreshFooter();
}

void TCustomDBGrid::syncCurrentRow() {
  TDataSet* ds = DataSet();
  quiet_ = true;
  if (!ds || !ds->Active() || RowCount() == 0) {
    setCurrentIndex(QModelIndex());
  } else {
    int col = std::clamp(lastColumn_, 0, std::max(0, ColumnCount() - 1));
    if (isColumnHidden(col))
      for (int i = 0; i < ColumnCount(); ++i)
        if (!isColumnHidden(i)) {
          col = i;
          break;
        }
    model_->fetchTo(ds->RecNo());
    const QModelIndex idx = model_->index(ds->RecNo() - 1, col);
    if (idx.isValid() && idx != currentIndex()) {
      selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect |
                                                 (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows
                                                                                    : QItemSelectionModel::NoUpdate));
      scrollTo(idx);
    }
  }
  quiet_ = false;
}

void TCustomDBGrid::userMovedTo(const QModelIndex& cur, const QModelIndex& prev) {
  if (quiet_) return;
  if (cur.isValid() && cur.column() != prev.column()) {
    lastColumn_ = cur.column();
    Guarded(this, [this] { Fire(OnColEnter, this); });
  }
  TDataSet* ds = DataSet();
  if (!cur.isValid() || !ds || !ds->Active()) return;
  const int target = cur.row() + 1;
  if (target == ds->RecNo()) return;
  Guarded(this, [&] { ds->MoveBy(target - ds->RecNo()); });
  syncCurrentRow();
}

bool TCustomDBGrid::cellEditable(int column) const {
  if (readOnly_ || !editing_) return false;
  TColumn* c = Columns(column);
  TDataSet* ds = DataSet();
  if (!c || c->ReadOnly() || !ds || !ds->CanModify() || link_->ReadOnly) return false;
  const TField* f = c->Field();
  return f && f->CanModify();
}

int TCustomDBGrid::SelectedIndex() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.column() : std::clamp(lastColumn_, 0, std::max(0, ColumnCount() - 1));
}

void TCustomDBGrid::SetSelectedIndex(int i) {
  if (i < 0 || i >= ColumnCount()) return;
  int col = i;
  while (col < ColumnCount() && isColumnHidden(col)) ++col;
  if (col >= ColumnCount()) return;
  lastColumn_ = col;
  const int row = currentIndex().isValid() ? currentIndex().row() : (DataSet() && DataSet()->Active() ? DataSet()->RecNo() - 1 : -1);
  if (row < 0) return;
  setCurrentIndex(model_->index(row, col));
}

TField* TCustomDBGrid::SelectedField() const {
  TColumn* c = SelectedColumn();
  return c ? c->Field() : nullptr;
}

void TCustomDBGrid::SelectNextColumn() {
  const int n = ColumnCount();
  if (n == 0) return;
  const int from = SelectedIndex();
  for (int k = 1; k <= n; ++k) {
    const int col = (from + k) % n;
    if (!isColumnHidden(col)) {
      SetSelectedIndex(col);
      return;
    }
  }
}

void TCustomDBGrid::SetReadOnly(bool r) {
  readOnly_ = r;
  model_->reload(false);
}

void TCustomDBGrid::SetEditing(bool e) {
  editing_ = e;
  model_->reload(false);
}

void TCustomDBGrid::SetRowSelect(bool r) {
  setSelectionBehavior(r ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TCustomDBGrid::SetTitleBold(bool b) {
  QFont f = horizontalHeader()->font();
  f.setBold(b);
  horizontalHeader()->setFont(f);
}

void TCustomDBGrid::SetColumnAutoWidth(bool a) {
  horizontalHeader()->setSectionResizeMode(a ? QHeaderView::Stretch : QHeaderView::Interactive);
  if (!a) layoutColumns();
}

bool TCustomDBGrid::FooterVisible() const { return footerVisible_; }

void TCustomDBGrid::SetFooterVisible(bool v) {
  footerVisible_ = v;
  footer_->setVisible(v);
  placeFooter();
}

void TCustomDBGrid::placeFooter() {
  const int h = footerVisible_ ? fontMetrics().height() + 8 : 0;
  // The headers keep the left and top margins the table gave them.
  const QMargins m = viewportMargins();
  if (m.bottom() != h) setViewportMargins(m.left(), m.top(), m.right(), h);
  if (footerVisible_) {
    const QRect vp = viewport()->geometry();
    footer_->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), h);
    footer_->raise();
  }
}

void TCustomDBGrid::refreshFooter() {
  ++dataGeneration_;
  if (footerVisible_) footer_->update();
}

int TCustomDBGrid::FetchedRowCount() const { return model_->fetched(); }

bool TCustomDBGrid::MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }

void TCustomDBGrid::SetMultiSelect(bool m) {
  if (m) setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(m ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> TCustomDBGrid::SelectedRecNos() const {
  QList<int> out;
  for (const QModelIndex& i : selectionModel()->selectedRows()) out.append(i.row() + 1);
  std::sort(out.begin(), out.end());
  return out;
}

void TCustomDBGrid::SelectAllRows() {
  if (!MultiSelect()) return;
  model_->fetchTo(RowCount());
  selectAll();
}

void TCustomDBGrid::ClearSelection() { selectionModel()->clearSelection(); }

QStringList TCustomDBGrid::Bands() const {
  QStringList out;
  for (TColumn* c : columns_)
    if (!c->Band().isEmpty() && !out.contains(c->Band())) out.append(c->Band());
  return out;
}

void TCustomDBGrid::SetBandStyle(const QString& band, TcxStyle* st) {
  bandStyles_[band] = st;
  model_->headerChanged();
  horizontalHeader()->viewport()->update();
}

void TCustomDBGrid::paintEvent(QPaintEvent* e) {
  TWinControlT<QTableView>::paintEvent(e);
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active() || RowCount() > 0) return;
  QPainter p(viewport());
  p.setPen(palette().color(QPalette::PlaceholderText));
  p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), int(Qt::AlignHCenter | Qt::AlignTop),
             ComponentText(QStringLiteral("SGridNoData")));
}

void TCustomDBGrid::updateGeometries() {
  TWinControlT<QTableView>::updateGeometries();
  placeFooter();
}

void TCustomDBGrid::resizeEvent(QResizeEvent* e) {
  TWinControlT<QTableView>::resizeEvent(e);
  placeFooter();
}

void TCustomDBGrid::KeyDown(Word& key, TShiftState shift) {
  TControl::KeyDown(key, shift);
  TDataSet* ds = DataSet();
  if (key == 0 || readOnly_ || !editing_ || !ds || !ds->Active() || !ds->CanModify() || link_->ReadOnly) return;
  if (key == VK_INSERT && shift == 0 && AllowInsert) {
    key = 0;
    ds->Insert();
  } else if (key == VK_DELETE && shift == ssCtrl && AllowDelete && !ds->IsEmpty()) {
    key = 0;
    if (!ConfirmDelete ||
        MessageDlg(ComponentText(QStringLiteral("SGridDeleteRecord")), mtConfirmation, mbOKCancel) == mrOk)
      ds->Delete();
  } else if (key == VK_ESCAPE && ds->State() == dsInsert && !ds->Modified()) {
    key = 0;
    ds->Cancel();
  } else if (key == VK_DOWN && shift == 0 && AllowInsert && ds->State() == dsBrowse && !ds->IsEmpty() &&
             ds->RecNo() == ds->RecordCount() && state() != QAbstractItemView::EditingState) {
    key = 0;
    ds->Append();
  }
}
