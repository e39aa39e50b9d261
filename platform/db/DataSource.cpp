#include "platform/db/DataSource.h"

#include <algorithm>

TDataSource::TDataSource(QObject* owner)
    : QObject(owner),
      DataSet([this](TDataSet* const& old) { dataSetChanged(old); }, nullptr),
      Enabled([this](const bool&) { updateState(); }, true) {}

TDataSource::~TDataSource() {
  if (TDataSet* ds = DataSet.get()) {
    auto& s = ds->sources_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
  for (TDataLink* l : std::vector<TDataLink*>(links_)) {
    l->source_ = nullptr;
    l->setActive(false);
  }
}

TDataSetState TDataSource::State() const {
  const TDataSet* ds = DataSet.get();
  if (!ds || !Enabled.get()) return dsInactive;
  return ds->State();
}

void TDataSource::Edit() {
  TDataSet* ds = DataSet.get();
  if (AutoEdit && ds && Enabled.get() && ds->State() == dsBrowse) ds->Edit();
}

void TDataSource::dataSetChanged(TDataSet* old) {
  if (old) {
    auto& s = old->sources_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
  if (TDataSet* ds = DataSet.get()) ds->sources_.push_back(this);
  updateState();
  if (State() != dsInactive)
    for (TDataLink* l : std::vector<TDataLink*>(links_)) l->DataSetChanged();
}

void TDataSource::updateState() {
  const TDataSetState st = State();
  for (TDataLink* l : std::vector<TDataLink*>(links_)) {
    if (std::find(links_.begin(), links_.end(), l) == links_.end()) continue;
    l->setActive(st != dsInactive);
    l->setEditing(st == dsEdit || st == dsInsert);
  }
  if (st != lastState_) {
    lastState_ = st;
    if (OnStateChange) OnStateChange(this);
  }
}

void TDataSource::dataEvent(TDataEvent event, const void* info) {
  if (event == deUpdateState) {
    updateState();
    return;
  }
  if (!Enabled.get()) return;
  for (TDataLink* l : std::vector<TDataLink*>(links_))
    if (std::find(links_.begin(), links_.end(), l) != links_.end()) l->event(event, info);
  switch (event) {
    case deFieldChange:
      if (OnDataChange) OnDataChange(this, static_cast<TField*>(const_cast<void*>(info)));
      break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
      if (OnDataChange) OnDataChange(this, nullptr);
      break;
    case deUpdateRecord:
      if (OnUpdateData) OnUpdateData(this);
      break;
    default:
      break;
  }
}

void TDataSource::AddLink(TDataLink* link) {
  if (link) link->SetDataSource(this);
}

void TDataSource::RemoveLink(TDataLink* link) {
  if (link && link->source_ == this) link->SetDataSource(nullptr);
}

// ---- links

TDataLink::~TDataLink() {
  if (source_) {
    auto& l = source_->links_;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    source_ = nullptr;
  }
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet.get() : nullptr; }

void TDataLink::SetDataSource(TDataSource* source) {
  if (source == source_) return;
  if (source_) {
    auto& l = source_->links_;
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
  }
  source_ = source;
  if (source_) source_->links_.push_back(this);
  const TDataSetState st = source_ ? source_->State() : dsInactive;
  setActive(st != dsInactive);
  setEditing(st == dsEdit || st == dsInsert);
}

void TDataLink::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  ActiveChanged();
}

void TDataLink::setEditing(bool editing) {
  if (editing_ == editing) return;
  editing_ = editing;
  EditingChanged();
}

bool TDataLink::Edit() {
  if (!ReadOnly && source_) source_->Edit();
  return editing_;
}

void TDataLink::UpdateRecord() {
  if (updating_) return;
  updating_ = true;
  try {
    UpdateData();
  } catch (...) {
    updating_ = false;
    throw;
  }
  updating_ = false;
}

void TDataLink::event(TDataEvent event, const void* info) {
  if (!active_) return;
  switch (event) {
    case deFieldChange: RecordChanged(static_cast<TField*>(const_cast<void*>(info))); break;
    case deRecordChange: RecordChanged(nullptr); break;
    case deDataSetChange: DataSetChanged(); break;
    case deDataSetScroll: DataSetScrolled(int(reinterpret_cast<intptr_t>(info))); break;
    case deLayoutChange: LayoutChanged(); break;
    case deUpdateRecord: UpdateRecord(); break;
    default: break;
  }
}

// ---- field links

void TFieldDataLink::SetFieldName(const QString& name) {
  if (name == fieldName_) return;
  fieldName_ = name;
  updateField();
}

void TFieldDataLink::updateField() {
  TField* f = nullptr;
  if (Active() && !fieldName_.isEmpty()) f = DataSet()->FindField(fieldName_);
  if (f == field_) return;
  field_ = f;
  EditingChanged();
  RecordChanged(nullptr);
}

bool TFieldDataLink::CanModify() const { return !ReadOnly && field_ && field_->CanModify(); }

bool TFieldDataLink::Edit() {
  if (CanModify()) TDataLink::Edit();
  return Editing();
}

void TFieldDataLink::Reset() { RecordChanged(nullptr); }

void TFieldDataLink::ActiveChanged() {
  updateField();
  if (OnActiveChange) OnActiveChange();
}

void TFieldDataLink::LayoutChanged() { updateField(); }

void TFieldDataLink::RecordChanged(TField* field) {
  if (field && field != field_) return;
  if (OnDataChange) OnDataChange();
  modified_ = false;
}

void TFieldDataLink::EditingChanged() {
  if (OnEditingChange) OnEditingChange();
}

void TFieldDataLink::UpdateData() {
  if (!modified_) return;
  if (field_ && OnUpdateData) OnUpdateData();
  modified_ = false;
}
