#include "fiscal/icms_ipi/ControlesIcmsIpi.h"

#include <QAbstractItemView>
#include <QHeaderView>

TRxDBComboBox::TRxDBComboBox(QWidget* parent, const QString& name) : TWinControlT<QComboBox>(parent, name) {
  setEditable(false);
  link_.OnDataChange = [this] { dataChange(); };
  link_.OnUpdateData = [this] {
    TField* f = link_.Field();
    if (ItemIndex() < 0)
      f->Clear();
    else
      f->SetText(Value());
  };
  QObject::connect(this, &QComboBox::activated, this, [this](int i) { Guarded(this, [&] { userChose(i); }); });
}

QStringList TRxDBComboBox::Items() const {
  QStringList l;
  for (int i = 0; i < count(); ++i) l << itemText(i);
  return l;
}

void TRxDBComboBox::ClearItems() {
  quiet_ = true;
  clear();
  values_.clear();
  quiet_ = false;
}

void TRxDBComboBox::AddItem(const QString& texto, const QString& valor) {
  quiet_ = true;
  addItem(texto);
  values_ << valor;
  quiet_ = false;
  dataChange();
}

QString TRxDBComboBox::Value() const {
  const int i = ItemIndex();
  return i >= 0 && i < int(values_.size()) ? values_[i] : QString();
}

void TRxDBComboBox::dataChange() {
  const TField* f = link_.Field();
  int index = -1;
  if (f && !f->IsNull()) index = int(values_.indexOf(f->AsString().trimmed()));
  quiet_ = true;
  setCurrentIndex(index);
  quiet_ = false;
}

void TRxDBComboBox::userChose(int) {
  if (quiet_) return;
  if (!link_.Edit() || !link_.CanEdit()) {
    dataChange();
    return;
  }
  link_.Modified();
}

void TRxDBComboBox::showPopup() {
  Guarded(this, [this] { Fire(OnDropDown, this); });
  if (dropDownWidth_ > 0) view()->setMinimumWidth(dropDownWidth_);
  QComboBox::showPopup();
}

void TRxDBComboBox::DoExit() {
  try {
    link_.UpdateRecord();
  } catch (...) {
    if (CanFocus()) setFocus(Qt::OtherFocusReason);
    throw;
  }
  TControl::DoExit();
}

// ---------------------------------------------------------------------------------------------

TStringGrid::TStringGrid(QWidget* parent, const QString& name) : TWinControlT<QTableWidget>(parent, name) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(20);
  horizontalHeader()->setHighlightSections(false);
  setWordWrap(false);
}

void TStringGrid::SetTitulos(const QStringList& titulos) {
  setColumnCount(int(titulos.size()));
  setHorizontalHeaderLabels(titulos);
}

QString TStringGrid::Titulo(int coluna) const {
  const QTableWidgetItem* i = horizontalHeaderItem(coluna);
  return i ? i->text() : QString();
}

QString TStringGrid::Cells(int coluna, int linha) const {
  const QTableWidgetItem* i = item(linha, coluna);
  return i ? i->text() : QString();
}

void TStringGrid::SetCells(int coluna, int linha, const QString& texto) {
  if (linha >= rowCount()) setRowCount(linha + 1);
  auto* i = new QTableWidgetItem(texto);
  if (coluna > 0) i->setTextAlignment(Qt::AlignCenter);
  setItem(linha, coluna, i);
}
