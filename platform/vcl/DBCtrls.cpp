#include "platform/vcl/DBCtrls.h"

#include <QAbstractItemView>

#include "platform/core/Format.h"

namespace {

// The field's text as a control shows it: the edit text while the control has the focus and may
// edit, else the display text.
QString fieldText(const TField* f, bool editing) {
  if (!f) return {};
  return editing ? f->Text() : f->DisplayText();
}

bool matchesValue(const QString& list, const QString& text) {
  for (const QString& v : list.split(';'))
    if (v.compare(text, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Runs `write` (the control writing its value); a failure puts the focus back on the control first.
template <class W>
void writeOrRefocus(TControl* c, W&& write) {
  try {
    write();
  } catch (...) {
    if (c->CanFocus()) c->Widget()->setFocus(Qt::OtherFocusReason);
    throw;
  }
}

// The field takes the value of the control's chosen item, or is cleared when none is chosen.
template <class C>
std::function<void()> writeChoice(TDBLink& link, const C* c) {
  return [&link, c] {
    TField* f = link.Field();
    if (c->ItemIndex() < 0)
      f->Clear();
    else
      f->SetText(c->Value());
  };
}

// Keys that change an edit's text: they put the data set into edit state first.
bool editingKey(Word key, TShiftState shift) {
  return key == VK_DELETE || (key == VK_INSERT && (shift & ssShift));
}

bool editingChar(QChar c) {
  const ushort u = c.unicode();
  return u == 8 || u == 0x16 || u == 0x18 || u >= 32;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TDBEdit::TDBEdit(QWidget* parent, const QString& name) : TCustomEdit(parent, name) {
  link_.OnDataChange = [this] { dataChange(); };
  link_.OnEditingChange = [this] { ApplyReadOnly(); };
  link_.OnActiveChange = [this] { ApplyReadOnly(); };
  link_.OnUpdateData = [this] { link_.Field()->SetText(text()); };
  ApplyReadOnly();
}

void TDBEdit::dataChange() {
  TField* f = link_.Field();
  if (f) {
    // (Setting the length again would drop the selection.)
    if (f->DataType() == ftString && f->Size() > 0 && maxLength() != f->Size()) setMaxLength(f->Size());
    if (f->IsNumeric() && Alignment() == taLeftJustify && !(alignment() & Qt::AlignRight))
      setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  SetTextQuietly(fieldText(f, focused_ && link_.CanEdit()));
  ApplyReadOnly();
}

void TDBEdit::SetReadOnly(bool r) {
  link_.ReadOnly = r;
  TCustomEdit::SetReadOnly(r);
}

void TDBEdit::KeyDown(Word& key, TShiftState shift) {
  TCustomEdit::KeyDown(key, shift);
  if (key && editingKey(key, shift)) link_.Edit();
}

void TDBEdit::KeyPress(QChar& key) {
  TCustomEdit::KeyPress(key);
  if (key.isNull()) return;
  if (key == QChar(27)) {
    link_.Reset();
    selectAll();
    key = QChar();
    return;
  }
  if (editingChar(key)) link_.Edit();
}

void TDBEdit::Changed() {
  link_.Modified();
  TCustomEdit::Changed();
}

void TDBEdit::DoEnter() {
  focused_ = true;
  if (link_.Field() && link_.CanEdit()) SetTextQuietly(link_.Field()->Text());
  TCustomEdit::DoEnter();
}

void TDBEdit::DoExit() {
  writeOrRefocus(this, [this] {
    link_.UpdateRecord();
    focused_ = false;
    SetTextQuietly(fieldText(link_.Field(), false));
  });
  TCustomEdit::DoExit();
}

// ---------------------------------------------------------------------------------------------

TDBMemo::TDBMemo(QWidget* parent, const QString& name) : TCustomMemo(parent, name) {
  link_.OnDataChange = [this] {
    SetTextQuietly(link_.Field() ? link_.Field()->AsString() : QString());
    ApplyReadOnly();
  };
  link_.OnEditingChange = [this] { ApplyReadOnly(); };
  link_.OnActiveChange = [this] { ApplyReadOnly(); };
  link_.OnUpdateData = [this] { link_.Field()->SetAsString(Text()); };
  ApplyReadOnly();
}

void TDBMemo::SetReadOnly(bool r) {
  link_.ReadOnly = r;
  TCustomMemo::SetReadOnly(r);
}

void TDBMemo::KeyDown(Word& key, TShiftState shift) {
  TCustomMemo::KeyDown(key, shift);
  if (key && editingKey(key, shift)) link_.Edit();
}

void TDBMemo::KeyPress(QChar& key) {
  TCustomMemo::KeyPress(key);
  if (key.isNull()) return;
  if (key == QChar(27)) {
    link_.Reset();
    key = QChar();
    return;
  }
  if (editingChar(key) || key == QChar(13)) link_.Edit();
}

void TDBMemo::Changed() {
  link_.Modified();
  TCustomMemo::Changed();
}

void TDBMemo::DoExit() {
  writeOrRefocus(this, [this] { link_.UpdateRecord(); });
  TCustomMemo::DoExit();
}

// ---------------------------------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(QWidget* parent, const QString& name) : TCheckBox(parent, name) {
  link_.OnDataChange = [this] {
    loading_ = true;
    try {
      SetState(fieldState());
    } catch (...) {
      loading_ = false;
      throw;
    }
    loading_ = false;
  };
  link_.OnUpdateData = [this] {
    TField* f = link_.Field();
    if (State() == cbGrayed)
      f->Clear();
    else if (f->DataType() == ftBoolean)
      f->SetAsBoolean(Checked());
    else
      f->SetText((Checked() ? ValueChecked : ValueUnchecked).section(';', 0, 0));
  };
}

TCheckBoxState TDBCheckBox::fieldState() const {
  const TField* f = link_.Field();
  if (!f || f->IsNull()) return AllowGrayed() && f ? cbGrayed : cbUnchecked;
  if (f->DataType() == ftBoolean) return f->AsBoolean() ? cbChecked : cbUnchecked;
  const QString t = f->AsString();
  if (matchesValue(ValueChecked, t)) return cbChecked;
  if (matchesValue(ValueUnchecked, t)) return cbUnchecked;
  return AllowGrayed() ? cbGrayed : cbUnchecked;
}

bool TDBCheckBox::CanToggle() {
  if (!link_.Edit() || !link_.CanEdit()) return false;
  return true;
}

void TDBCheckBox::Click() {
  TCheckBox::Click();
  if (!loading_ && link_.CanEdit()) link_.Modified();
}

void TDBCheckBox::DoExit() {
  writeOrRefocus(this, [this] { link_.UpdateRecord(); });
  TCheckBox::DoExit();
}

// ---------------------------------------------------------------------------------------------

TDBText::TDBText(QWidget* parent, const QString& name) : TLabel(parent, name) {
  SetAutoSize(false);
  link_.OnDataChange = [this] {
    const TField* f = link_.Field();
    SetCaption(f ? f->DisplayText().replace('&', QStringLiteral("&&")) : QString());
    if (f && f->IsNumeric() && Alignment() == taLeftJustify) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  };
}

// ---------------------------------------------------------------------------------------------

TDBRadioGroup::TDBRadioGroup(QWidget* parent, const QString& name) : TRadioGroup(parent, name) {
  link_.OnDataChange = [this] { dataChange(); };
  link_.OnUpdateData = writeChoice(link_, this);
}

void TDBRadioGroup::SetValues(const QStringList& v) {
  values_ = v;
  if (link_.Field()) dataChange();
}

QString TDBRadioGroup::Value() const {
  const int i = ItemIndex();
  if (i < 0) return {};
  return i < int(values_.size()) ? values_[i] : Items().value(i);
}

void TDBRadioGroup::dataChange() {
  const TField* f = link_.Field();
  int index = -1;
  if (f && !f->IsNull()) {
    const QString t = f->AsString();
    const QStringList& keys = values_.isEmpty() ? Items() : values_;
    for (int i = 0; i < int(keys.size()); ++i)
      if (keys[i].compare(t, Qt::CaseInsensitive) == 0) {
        index = i;
        break;
      }
  }
  inSetValue_ = true;
  SetItemIndexQuietly(index);
  inSetValue_ = false;
}

bool TDBRadioGroup::CanModify() { return link_.Edit() && link_.CanEdit(); }

void TDBRadioGroup::Click() {
  if (inSetValue_) return;
  TRadioGroup::Click();
  if (link_.CanEdit()) link_.Modified();
}

void TDBRadioGroup::DoExit() {
  writeOrRefocus(this, [this] { link_.UpdateRecord(); });
  TRadioGroup::DoExit();
}

// ---------------------------------------------------------------------------------------------

TDBComboBox::TDBComboBox(QWidget* parent, const QString& name) : TComboBox(parent, name) {
  link_.OnDataChange = [this] { dataChange(); };
  link_.OnUpdateData = [this] { link_.Field()->SetText(Text()); };
}

void TDBComboBox::dataChange() {
  const TField* f = link_.Field();
  SetText(f ? f->AsString().trimmed() : QString());
}

void TDBComboBox::UserChanged() {
  if (!link_.Edit() || !link_.CanEdit()) {
    dataChange();
    return;
  }
  link_.Modified();
  TComboBox::UserChanged();
}

void TDBComboBox::DoExit() {
  writeOrRefocus(this, [this] { link_.UpdateRecord(); });
  TComboBox::DoExit();
}

// ---------------------------------------------------------------------------------------------

TRxDBComboBox::TRxDBComboBox(QWidget* parent, const QString& name) : TWinControlT<QComboBox>(parent, name) {
  setEditable(false);
  link_.OnDataChange = [this] { dataChange(); };
  link_.OnUpdateData = writeChoice(link_, this);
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

void TRxDBComboBox::AddItem(const QString& text, const QString& value) {
  quiet_ = true;
  addItem(text);
  values_ << value;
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

void TRxDBComboBox::userChose(int index) {
  if (quiet_) return;
  // Going into edit state shows the record again: the choice is put back after it.
  if (!link_.Edit() || !link_.CanEdit()) {
    dataChange();
    return;
  }
  quiet_ = true;
  setCurrentIndex(index);
  quiet_ = false;
  link_.Modified();
}

void TRxDBComboBox::showPopup() {
  Guarded(this, [this] { Fire(OnDropDown, this); });
  if (dropDownWidth_ > 0) view()->setMinimumWidth(dropDownWidth_);
  QComboBox::showPopup();
}

void TRxDBComboBox::DoExit() {
  writeOrRefocus(this, [this] { link_.UpdateRecord(); });
  TControl::DoExit();
}

// ---------------------------------------------------------------------------------------------

class TDBLookupComboBox::ListLink : public TDataLink {
public:
  explicit ListLink(TDBLookupComboBox* c) : c_(c) {}
  void ActiveChanged() override { c_->rebuild(); }
  void DataSetChanged() override { c_->rebuild(); }
  void LayoutChanged() override { c_->rebuild(); }
  void RecordChanged(TField* f) override {
    if (f) c_->rebuild();
  }
  void DataSetScrolled(int) override {}

private:
  TDBLookupComboBox* c_;
};

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent, const QString& name)
    : TWinControlT<QComboBox>(parent, name), listLink_(new ListLink(this)) {
  setEditable(false);
  link_.OnDataChange = [this] {
    const TField* f = link_.Field();
    keyValue_ = f ? f->Value() : Variant();
    showKey();
    if (f) locate();
  };
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    if (quiet_) return;
    Guarded(this, [this, i] { userChose(i); });
  });
}

TDBLookupComboBox::~TDBLookupComboBox() { delete listLink_; }

TDataSource* TDBLookupComboBox::ListSource() const { return listLink_->DataSource(); }

void TDBLookupComboBox::SetListSource(TDataSource* s) {
  listLink_->SetDataSource(s);
  rebuild();
}

void TDBLookupComboBox::SetKeyField(const QString& f) {
  keyField_ = f;
  rebuild();
}

void TDBLookupComboBox::SetListField(const QString& f) {
  listField_ = f;
  rebuild();
}

void TDBLookupComboBox::rebuild() {
  quiet_ = true;
  clear();
  keys_.clear();
  TDataSet* ds = listLink_->DataSet();
  if (ds && ds->Active() && !keyField_.isEmpty()) {
    try {
      const TField* key = ds->FindField(keyField_);
      QList<const TField*> shown;
      for (const QString& n : (listField_.isEmpty() ? keyField_ : listField_).split(';', Qt::SkipEmptyParts))
        if (const TField* f = ds->FindField(n.trimmed())) shown.append(f);
      const int rows = ds->RecordCount();
      if (key && rows > 0) {
        for (int r = 1; r <= rows; ++r) {
          QStringList parts;
          for (const TField* f : shown) parts.append(VarToStr(ds->RecordValue(r, f->Index())));
          addItem(parts.join(QStringLiteral(" - ")));
          keys_.append(ds->RecordValue(r, key->Index()));
        }
      }
    } catch (const Exception&) {
      // A list that cannot be read shows nothing.
    }
  }
  quiet_ = false;
  showKey();
}

void TDBLookupComboBox::showKey() {
  int index = -1;
  if (!VarIsNull(keyValue_))
    for (int i = 0; i < int(keys_.size()); ++i)
      if (VarToStr(keys_[i]) == VarToStr(keyValue_)) {
        index = i;
        break;
      }
  quiet_ = true;
  setCurrentIndex(index);
  quiet_ = false;
}

bool TDBLookupComboBox::locate() {
  TDataSet* ds = listLink_->DataSet();
  if (!ds || !ds->Active() || keyField_.isEmpty() || VarIsNull(keyValue_)) return false;
  return ds->Locate(keyField_, keyValue_);
}

void TDBLookupComboBox::SetKeyValue(const Variant& v) {
  if (VarToStr(v) == VarToStr(keyValue_) && VarIsNull(v) == VarIsNull(keyValue_)) return;
  keyValue_ = v;
  showKey();
  locate();
}

void TDBLookupComboBox::SelectIndex(int index) {
  if (index < 0 || index >= int(keys_.size())) return;
  quiet_ = true;
  setCurrentIndex(index);
  quiet_ = false;
  Guarded(this, [this, index] { userChose(index); });
}

void TDBLookupComboBox::userChose(int index) {
  if (index < 0 || index >= int(keys_.size())) return;
  const Variant key = keys_[index];
  if (TField* f = link_.Field()) {
    if (!link_.Edit() || !link_.CanEdit()) {
      showKey();
      return;
    }
    f->SetValue(key);
  } else {
    keyValue_ = key;
    showKey();
    locate();
  }
  Click();
  Fire(OnCloseUp, this);
}

void TDBLookupComboBox::DoExit() {
  writeOrRefocus(this, [this] { link_.UpdateRecord(); });
  TControl::DoExit();
}

// ---------------------------------------------------------------------------------------------

TDBDateEdit::TDBDateEdit(QWidget* parent, const QString& name) : TDateEdit(parent, name) {
  link_.OnDataChange = [this] {
    const TField* f = link_.Field();
    SetTextQuietly(f && !f->IsNull() ? DateToStr(f->AsDateTime().date()) : QString());
    ApplyReadOnly();
  };
  link_.OnEditingChange = [this] { ApplyReadOnly(); };
  link_.OnActiveChange = [this] { ApplyReadOnly(); };
  link_.OnUpdateData = [this] {
    CheckValidDate();
    TField* f = link_.Field();
    if (IsEmpty())
      f->Clear();
    else
      f->SetAsDate(Date());
  };
  ApplyReadOnly();
}

void TDBDateEdit::SetReadOnly(bool r) {
  link_.ReadOnly = r;
  TDateEdit::SetReadOnly(r);
}

void TDBDateEdit::KeyDown(Word& key, TShiftState shift) {
  TDateEdit::KeyDown(key, shift);
  if (key && editingKey(key, shift)) link_.Edit();
}

void TDBDateEdit::KeyPress(QChar& key) {
  TDateEdit::KeyPress(key);
  if (key.isNull()) return;
  if (key == QChar(27)) {
    link_.Reset();
    key = QChar();
    return;
  }
  if (editingChar(key)) link_.Edit();
}

void TDBDateEdit::Changed() {
  link_.Modified();
  TDateEdit::Changed();
}

void TDBDateEdit::UserPickedDate(const QDate& d) {
  if (!link_.Edit() || !link_.CanEdit()) return;
  TDateEdit::UserPickedDate(d);
}

void TDBDateEdit::DoExit() {
  writeOrRefocus(this, [this] { link_.UpdateRecord(); });
  TDateEdit::DoExit();
}

// ---------------------------------------------------------------------------------------------

TDBNumEdit::TDBNumEdit(QWidget* parent, const QString& name) : TNumEdit(parent, name) {
  link_.OnDataChange = [this] {
    const TField* f = link_.Field();
    if (!f || f->IsNull())
      SetValueQuietly(0, true);
    else
      SetValueQuietly(f->AsFloat(), false);
    ApplyReadOnly();
  };
  link_.OnEditingChange = [this] { ApplyReadOnly(); };
  link_.OnActiveChange = [this] { ApplyReadOnly(); };
  link_.OnUpdateData = [this] {
    CheckValidNumber();
    TField* f = link_.Field();
    if (IsNull())
      f->Clear();
    else
      f->SetAsFloat(Value());
  };
  ApplyReadOnly();
}

void TDBNumEdit::SetReadOnly(bool r) {
  link_.ReadOnly = r;
  TNumEdit::SetReadOnly(r);
}

void TDBNumEdit::KeyDown(Word& key, TShiftState shift) {
  TNumEdit::KeyDown(key, shift);
  if (key && editingKey(key, shift)) link_.Edit();
}

void TDBNumEdit::KeyPress(QChar& key) {
  if (key == QChar(27)) {
    link_.Reset();
    key = QChar();
    return;
  }
  if (editingChar(key)) link_.Edit();
  TNumEdit::KeyPress(key);
}

void TDBNumEdit::Changed() {
  link_.Modified();
  TNumEdit::Changed();
}

void TDBNumEdit::DoExit() {
  writeOrRefocus(this, [this] {
    CheckValidNumber();
    link_.UpdateRecord();
  });
  TControl::DoExit();
}
