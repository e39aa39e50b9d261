#include "platform/db/DataSet.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/core/Format.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/internal/Connection.h"
#include "platform/db/internal/RowStore.h"

using korva::db::RowStore;

TDataSet::TDataSet(QObject* owner) : QObject(owner), store_(std::make_unique<RowStore>()) {}

TDataSet::~TDataSet() {
  // No events while going away.
  if (Active()) doInternalClose();
  for (TDataSource* s : std::vector<TDataSource*>(sources_)) s->DataSet = nullptr;
}

[[noreturn]] void TDataSet::Error(const QString& message) const {
  const QString n = Name();
  throw EDatabaseError(n.isEmpty() ? message : n + QStringLiteral(": ") + message);
}

void TDataSet::CheckActive() const {
  if (state_ == dsInactive) Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::checkNotStreaming() const {
  if (stream_) Error(QStringLiteral("Operation not allowed on a unidirectional dataset"));
}

void TDataSet::CheckCanModify() const { checkNotStreaming(); }

bool TDataSet::CanModify() const { return Active() && !stream_; }

void TDataSet::fire(const TDataSetNotifyEvent& e) {
  if (e) e(this);
}

void TDataSet::DataEvent(TDataEvent event, const void* info) {
  if (sources_.empty()) return;
  if (disableCount_ > 0 && event != deUpdateState) {
    eventsPending_ = true;
    return;
  }
  notifySources(event, info);
}

void TDataSet::notifySources(TDataEvent event, const void* info) {
  for (TDataSource* s : std::vector<TDataSource*>(sources_))
    if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->dataEvent(event, info);
}

void TDataSet::DisableControls() {
  if (disableCount_++ == 0) eventsPending_ = false;
}

void TDataSet::EnableControls() {
  if (disableCount_ == 0) return;
  if (--disableCount_ == 0 && eventsPending_) {
    eventsPending_ = false;
    notifySources(deDataSetChange, nullptr);
  }
}

// ---- open and close

void TDataSet::Open() {
  if (Active()) return;
  fire(BeforeOpen);
  dropRecords();
  edit_.clear();
  stream_.reset();
  streamRow_ = 0;
  streamCount_ = 0;
  try {
    InternalOpen();
  } catch (...) {
    doInternalClose();
    throw;
  }
  fieldModified_.assign(fields_.size(), false);
  state_ = dsBrowse;
  cur_ = 0;
  bof_ = true;
  eof_ = IsEmpty();
  modified_ = false;
  DataEvent(deUpdateState);
  fire(AfterOpen);
  if (!IsEmpty()) fire(AfterScroll);
}

void TDataSet::doInternalClose() {
  state_ = dsInactive;
  try {
    InternalClose();
  } catch (...) {
  }
  stream_.reset();
  dropRecords();
  edit_.clear();
  cur_ = 0;
  bof_ = eof_ = true;
  modified_ = false;
  streamRow_ = 0;
  streamCount_ = 0;
}

void TDataSet::CloseQuietly() {
  if (!Active()) return;
  doInternalClose();
  DataEvent(deUpdateState);
}

void TDataSet::Close() {
  if (!Active()) return;
  fire(BeforeClose);
  doInternalClose();
  DataEvent(deUpdateState);
  fire(AfterClose);
}

void TDataSet::Refresh() {
  CheckActive();
  checkNotStreaming();
  CheckBrowseMode();
  const int recNo = RecNo();
  fire(BeforeScroll);
  dropRecords();
  try {
    InternalOpen();
  } catch (...) {
    doInternalClose();
    DataEvent(deUpdateState);
    throw;
  }
  fieldModified_.assign(fields_.size(), false);
  cur_ = rows_.empty() ? 0 : std::clamp(recNo - 1, 0, int(rows_.size()) - 1);
  bof_ = cur_ == 0;
  eof_ = rows_.empty();
  DataEvent(deDataSetChange);
  fire(AfterScroll);
}

void TDataSet::SetFields(const std::vector<FieldDef>& defs) {
  std::vector<std::unique_ptr<TField>> next;
  next.reserve(defs.size());
  for (size_t i = 0; i < defs.size(); ++i) {
    const FieldDef& d = defs[i];
    std::unique_ptr<TField> f;
    for (auto& old : fields_) {
      if (old && old->name_.compare(d.name, Qt::CaseInsensitive) == 0) {
        f = std::move(old);
        break;
      }
    }
    if (f) f->reset(d.type, int(i), d.size);
    else f = std::make_unique<TField>(this, d.name, d.type, int(i), d.size);
    next.push_back(std::move(f));
  }
  fields_ = std::move(next);
  fieldModified_.assign(fields_.size(), false);
  // The records follow the fields' layout.
  dropRecords();
  std::vector<TFieldType> types;
  types.reserve(fields_.size());
  for (const auto& f : fields_) types.push_back(f->type_);
  store_->reset(types);
}

void TDataSet::AddRecord(std::vector<Variant>&& values) {
  rows_.push_back(Record{store_->make(values), ++nextId_, nullptr});
}

void TDataSet::AddRecord(const pg_result* result, int row) {
  rows_.push_back(Record{store_->addResultRow(result, row), ++nextId_, nullptr});
}

// Every record goes, with the images of their values.
void TDataSet::dropRecords() {
  rows_.clear();
  rows_.shrink_to_fit();
  deleted_.clear();
  changes_ = 0;
  store_->clear();
}

qint64 TDataSet::RecordBytes() const {
  return store_->bytes() + qint64((rows_.capacity() + deleted_.capacity()) * sizeof(Record)) +
         qint64(changes_) * qint64(sizeof(Change));
}

std::vector<Variant> TDataSet::valuesOf(const std::uint8_t* image) const { return store_->values(image); }

void TDataSet::SetStream(std::unique_ptr<korva::db::DbCursor> cursor) {
  stream_ = std::move(cursor);
  streamRow_ = 0;
  streamCount_ = stream_->rows() > 0 ? 1 : 0;
}

// ---- fields

TField* TDataSet::Fields(int index) const {
  if (index < 0 || index >= int(fields_.size()))
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return fields_[size_t(index)].get();
}

TField* TDataSet::FindField(const QString& name) const {
  const qsizetype n = name.size();
  for (const auto& f : fields_)
    if (f->name_.size() == n && f->name_.compare(name, Qt::CaseInsensitive) == 0) return f.get();
  const QString trimmed = name.trimmed();
  if (trimmed.size() != n)
    for (const auto& f : fields_)
      if (f->name_.compare(trimmed, Qt::CaseInsensitive) == 0) return f.get();
  return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const {
  TField* f = FindField(name);
  if (!f) Error(QStringLiteral("Field '%1' not found").arg(name));
  return f;
}

QStringList TDataSet::FieldNames() const {
  QStringList out;
  for (const auto& f : fields_) out << f->name_;
  return out;
}

Variant TDataSet::bufferValue(int index) const {
  if (state_ == dsEdit || state_ == dsInsert) return edit_[size_t(index)];
  if (rows_.empty()) return Variant();
  return store_->value(rows_[size_t(cur_)].cur, index);
}

bool TDataSet::bufferIsNull(int index) const {
  if (state_ == dsEdit || state_ == dsInsert) return VarIsNull(edit_[size_t(index)]);
  if (rows_.empty()) return true;
  return store_->isNull(rows_[size_t(cur_)].cur, index);
}

// The value before the changes not yet applied (Null for a new record).
Variant TDataSet::oldValue(int index) const {
  const Record* r = currentRecord();
  if (!r || (r->change && r->change->status == usInserted)) return Variant();
  return store_->value(r->change && r->change->orig ? r->change->orig : r->cur, index);
}

Variant& TDataSet::editValue(int index) { return edit_[size_t(index)]; }

TDataSet::Record* TDataSet::currentRecord() {
  if (state_ == dsInsert || rows_.empty()) return nullptr;
  return &rows_[size_t(cur_)];
}

const TDataSet::Record* TDataSet::currentRecord() const {
  if (state_ == dsInsert || rows_.empty()) return nullptr;
  return &rows_[size_t(cur_)];
}

Variant TDataSet::RecordValue(int recNo, int fieldIndex) const {
  CheckActive();
  checkNotStreaming();
  if (fieldIndex < 0 || fieldIndex >= int(fields_.size()))
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(fieldIndex));
  int i = recNo - 1;
  if (state_ == dsInsert) {
    if (i == insertPos_) return edit_[size_t(fieldIndex)];
    if (i > insertPos_) --i;
  }
  if (i < 0 || i >= int(rows_.size())) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(recNo));
  if (state_ == dsEdit && i == cur_) return edit_[size_t(fieldIndex)];
  return store_->value(rows_[size_t(i)].cur, fieldIndex);
}

void TDataSet::checkEditable(const TField* f) const {
  CheckActive();
  if (state_ != dsEdit && state_ != dsInsert) Error(QStringLiteral("Dataset not in edit or insert mode"));
  if (f->ReadOnly) Error(QStringLiteral("Field '%1' cannot be modified").arg(f->DisplayLabel.isEmpty() ? f->name_ : f->DisplayLabel));
}

void TDataSet::fieldChanged(TField* f) {
  fieldModified_[size_t(f->index_)] = true;
  modified_ = true;
  if (f->OnChange) f->OnChange(f);
  DataEvent(deFieldChange, f);
}

// ---- navigation

int TDataSet::RecordCount() const {
  CheckActive();
  if (stream_) return -1;
  return int(rows_.size());
}

int TDataSet::RecNo() const {
  if (!Active()) return 0;
  if (stream_) return streamCount_;
  if (state_ == dsInsert) return insertPos_ + 1;
  return rows_.empty() ? 0 : cur_ + 1;
}

void TDataSet::SetRecNo(int recNo) {
  CheckActive();
  checkNotStreaming();
  MoveBy(recNo - RecNo());
}

bool TDataSet::IsEmpty() const {
  if (!Active()) return true;
  if (stream_) return stream_->rows() == 0;
  return rows_.empty() && state_ != dsInsert;
}

void TDataSet::CheckBrowseMode() {
  CheckActive();
  DataEvent(deCheckBrowseMode);
  if (state_ == dsEdit || state_ == dsInsert) {
    UpdateRecord();
    if (modified_) Post();
    else Cancel();
  }
}

void TDataSet::UpdateRecord() {
  if (state_ != dsEdit && state_ != dsInsert) Error(QStringLiteral("Dataset not in edit or insert mode"));
  DataEvent(deUpdateRecord);
}

void TDataSet::streamNext() {
  if (eof_) return;
  if (streamRow_ + 1 < stream_->rows()) {
    ++streamRow_;
  } else if (stream_->next()) {
    streamRow_ = 0;
  } else {
    eof_ = true;
    return;
  }
  ++streamCount_;
  bof_ = false;
}

void TDataSet::First() {
  CheckBrowseMode();
  if (stream_) {
    if (streamCount_ > 1) checkNotStreaming();
    fire(BeforeScroll);
    bof_ = true;
    fire(AfterScroll);
    return;
  }
  fire(BeforeScroll);
  cur_ = 0;
  bof_ = true;
  eof_ = rows_.empty();
  DataEvent(deDataSetChange);
  fire(AfterScroll);
}

void TDataSet::Last() {
  CheckBrowseMode();
  checkNotStreaming();
  fire(BeforeScroll);
  cur_ = rows_.empty() ? 0 : int(rows_.size()) - 1;
  eof_ = true;
  bof_ = rows_.empty();
  DataEvent(deDataSetChange);
  fire(AfterScroll);
}

void TDataSet::Next() {
  if (stream_) {
    if (state_ != dsBrowse) CheckBrowseMode();
    fire(BeforeScroll);
    streamNext();
    if (!sources_.empty()) DataEvent(deDataSetScroll, reinterpret_cast<const void*>(intptr_t(1)));
    fire(AfterScroll);
    return;
  }
  MoveBy(1);
}

void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::MoveBy(int distance) {
  CheckBrowseMode();
  if (stream_) {
    if (distance < 0) checkNotStreaming();
    fire(BeforeScroll);
    const int before = streamCount_;
    for (int i = 0; i < distance && !eof_; ++i) streamNext();
    fire(AfterScroll);
    return streamCount_ - before;
  }
  fire(BeforeScroll);
  int moved = 0;
  if ((distance > 0 && !eof_) || (distance < 0 && !bof_)) {
    bof_ = eof_ = false;
    const int n = int(rows_.size());
    int target = cur_ + distance;
    if (target >= n) { target = n - 1; eof_ = true; }
    if (target < 0) { target = 0; bof_ = true; }
    if (n == 0) { target = 0; bof_ = eof_ = true; }
    moved = target - cur_;
    cur_ = target;
  }
  if (moved != 0) DataEvent(deDataSetScroll, reinterpret_cast<const void*>(intptr_t(moved)));
  fire(AfterScroll);
  return moved;
}

// ---- editing

void TDataSet::endEditState() {
  state_ = dsBrowse;
  edit_.clear();
  modified_ = false;
  fieldModified_.assign(fields_.size(), false);
}

void TDataSet::Edit() {
  CheckActive();
  if (state_ == dsEdit || state_ == dsInsert) return;
  checkNotStreaming();
  if (rows_.empty()) {
    Insert();
    return;
  }
  CheckCanModify();
  fire(BeforeEdit);
  edit_ = valuesOf(rows_[size_t(cur_)].cur);
  fieldModified_.assign(fields_.size(), false);
  modified_ = false;
  state_ = dsEdit;
  DataEvent(deUpdateState);
  DataEvent(deRecordChange);
  fire(AfterEdit);
}

void TDataSet::Insert() {
  CheckActive();
  checkNotStreaming();
  CheckBrowseMode();
  CheckCanModify();
  beginInsert(false);
}

void TDataSet::Append() {
  CheckActive();
  checkNotStreaming();
  CheckBrowseMode();
  CheckCanModify();
  beginInsert(true);
}

// A new record before the current one, or after the last; in insert state (OnNewRecord fills it).
void TDataSet::beginInsert(bool append) {
  fire(BeforeInsert);
  fire(BeforeScroll);
  insertPos_ = append ? int(rows_.size()) : rows_.empty() ? 0 : cur_;
  edit_.assign(fields_.size(), Variant());
  fieldModified_.assign(fields_.size(), false);
  state_ = dsInsert;
  DataEvent(deUpdateState);
  try {
    fire(OnNewRecord);
  } catch (...) {
    endEditState();
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    throw;
  }
  modified_ = false;
  DataEvent(deDataSetChange);
  fire(AfterInsert);
  fire(AfterScroll);
}

void TDataSet::Post() {
  CheckActive();
  if (state_ != dsEdit && state_ != dsInsert) return;
  UpdateRecord();
  fire(BeforePost);
  for (const auto& f : fields_)
    if (f->Required && VarIsNull(edit_[size_t(f->index_)]))
      Error(QStringLiteral("Field '%1' must have a value").arg(f->DisplayLabel.isEmpty() ? f->name_ : f->DisplayLabel));
  if (state_ == dsEdit) {
    Record& r = rows_[size_t(cur_)];
    if (!CachedUpdates && UpdateObject) ApplyRecord(ukModify, edit_, valuesOf(r.cur));
    postEdit(r);
  } else {
    if (!CachedUpdates && UpdateObject) ApplyRecord(ukInsert, edit_, std::vector<Variant>(fields_.size()));
    Record r{store_->make(edit_), ++nextId_, nullptr};
    if (CachedUpdates) beginChange(r, usInserted);
    insertPos_ = std::clamp(insertPos_, 0, int(rows_.size()));
    rows_.insert(rows_.begin() + insertPos_, std::move(r));
    cur_ = insertPos_;
  }
  endEditState();
  bof_ = eof_ = false;
  DataEvent(deUpdateState);
  DataEvent(deDataSetChange);
  fire(AfterPost);
}

// The edited values become the record's; a first cached change keeps the values as read.
void TDataSet::postEdit(Record& r) {
  if (CachedUpdates && !r.change) {
    beginChange(r, usModified);
    // In place when the new values take the old ones' room, the old ones copied aside.
    std::uint8_t* read = r.cur;
    std::uint8_t* kept = store_->copy(read);
    if (store_->rewrite(read, edit_)) {
      r.change->orig = kept;
    } else {
      store_->release(kept);
      r.change->orig = read;
      r.cur = store_->make(edit_);
    }
    return;
  }
  if (store_->rewrite(r.cur, edit_)) return;
  std::uint8_t* next = store_->make(edit_);
  store_->release(r.cur);
  r.cur = next;
}

TDataSet::Change& TDataSet::beginChange(Record& r, TUpdateStatus status) {
  r.change = std::make_unique<Change>();
  r.change->status = status;
  r.change->seq = ++nextSeq_;
  ++changes_;
  return *r.change;
}

// Back to unmodified: the values as read go when they are no longer the record's own.
void TDataSet::endChange(Record& r) {
  if (!r.change) return;
  if (r.change->orig && r.change->orig != r.cur) store_->release(r.change->orig);
  r.change.reset();
  --changes_;
}

void TDataSet::releaseRecord(Record& r) {
  endChange(r);
  store_->release(r.cur);
  r.cur = nullptr;
}

void TDataSet::Cancel() {
  if (state_ != dsEdit && state_ != dsInsert) return;
  fire(BeforeCancel);
  const bool wasInsert = state_ == dsInsert;
  endEditState();
  if (wasInsert) cur_ = rows_.empty() ? 0 : std::clamp(insertPos_, 0, int(rows_.size()) - 1);
  bof_ = eof_ = rows_.empty();
  DataEvent(deUpdateState);
  DataEvent(deDataSetChange);
  fire(AfterCancel);
}

void TDataSet::Delete() {
  CheckActive();
  checkNotStreaming();
  if (state_ == dsInsert) {
    Cancel();
    return;
  }
  if (rows_.empty()) Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
  DataEvent(deCheckBrowseMode);
  CheckCanModify();
  fire(BeforeDelete);
  fire(BeforeScroll);
  if (!CachedUpdates) {
    Record& r = rows_[size_t(cur_)];
    if (UpdateObject) {
      const std::vector<Variant> values = valuesOf(r.cur);
      ApplyRecord(ukDelete, values, values);
    }
    releaseRecord(r);
    rows_.erase(rows_.begin() + cur_);
  } else {
    Record rec = std::move(rows_[size_t(cur_)]);
    rows_.erase(rows_.begin() + cur_);
    if (rec.change && rec.change->status == usInserted) {
      releaseRecord(rec);
    } else {
      if (!rec.change) {
        beginChange(rec, usDeleted);
      } else if (rec.change->orig) {
        // the record as read is the one the database deletes
        store_->release(rec.cur);
        rec.cur = std::exchange(rec.change->orig, nullptr);
      }
      rec.change->status = usDeleted;
      rec.change->deletedAt = cur_;
      deleted_.push_back(std::move(rec));
    }
  }
  const bool wasEditing = state_ == dsEdit;
  if (wasEditing) endEditState();
  if (cur_ >= int(rows_.size())) cur_ = std::max(0, int(rows_.size()) - 1);
  bof_ = eof_ = rows_.empty();
  if (wasEditing) DataEvent(deUpdateState);
  DataEvent(deDataSetChange);
  fire(AfterDelete);
  fire(AfterScroll);
}

// ---- cached updates

void TDataSet::ApplyRecord(TUpdateKind kind, const std::vector<Variant>& values, const std::vector<Variant>& old) {
  if (!UpdateObject) Error(QStringLiteral("Cannot apply updates: no update object"));
  UpdateObject->Apply(kind, this, values, old);
}

std::vector<TDataSet::Record*> TDataSet::pendingChanges() {
  std::vector<Record*> out;
  if (changes_ == 0) return out;
  for (auto& r : rows_)
    if (r.change) out.push_back(&r);
  for (auto& r : deleted_) out.push_back(&r);
  std::sort(out.begin(), out.end(), [](const Record* a, const Record* b) { return a->change->seq < b->change->seq; });
  return out;
}

bool TDataSet::UpdatesPending() const { return changes_ > 0; }

void TDataSet::ApplyUpdates() {
  CheckActive();
  if (!CachedUpdates) Error(QStringLiteral("Not in cached update mode"));
  CheckBrowseMode();
  const std::vector<Record*> pending = pendingChanges();
  if (pending.empty()) return;
  // Without a transaction of the caller the changes go in one of their own, all or none.
  TDatabase* db = Database();
  const bool own = db && !db->InTransaction();
  if (own) db->StartTransaction();
  try {
    for (Record* r : pending) {
      const std::vector<Variant> old = valuesOf(r->change->orig ? r->change->orig : r->cur);
      switch (r->change->status) {
        case usModified: ApplyRecord(ukModify, valuesOf(r->cur), old); break;
        case usInserted: ApplyRecord(ukInsert, valuesOf(r->cur), std::vector<Variant>(fields_.size())); break;
        case usDeleted: ApplyRecord(ukDelete, old, old); break;
        case usUnmodified: break;
      }
    }
  } catch (...) {
    if (own && db->InTransaction()) {
      try {
        db->Rollback();
      } catch (...) {
      }
    }
    throw;
  }
  if (own) db->Commit();
}

void TDataSet::CommitUpdates() {
  CheckActive();
  if (changes_ == 0) return;
  for (auto& r : rows_) endChange(r);
  for (auto& r : deleted_) releaseRecord(r);
  deleted_.clear();
}

void TDataSet::CancelUpdates() {
  CheckActive();
  Cancel();
  std::vector<Record> kept;
  kept.reserve(rows_.size());
  for (auto& r : rows_) {
    if (r.change && r.change->status == usInserted) {
      releaseRecord(r);
      continue;
    }
    if (r.change) {
      store_->release(r.cur);
      r.cur = std::exchange(r.change->orig, nullptr);
      endChange(r);
    }
    kept.push_back(std::move(r));
  }
  rows_ = std::move(kept);
  std::sort(deleted_.begin(), deleted_.end(), [](const auto& a, const auto& b) { return a.change->seq > b.change->seq; });
  for (auto& r : deleted_) {
    const int at = std::clamp(r.change->deletedAt, 0, int(rows_.size()));
    endChange(r);
    rows_.insert(rows_.begin() + at, std::move(r));
  }
  deleted_.clear();
  cur_ = rows_.empty() ? 0 : std::clamp(cur_, 0, int(rows_.size()) - 1);
  bof_ = eof_ = rows_.empty();
  DataEvent(deDataSetChange);
}

TUpdateStatus TDataSet::UpdateStatus() const {
  if (state_ == dsInsert) return usInserted;
  const Record* r = currentRecord();
  return r && r->change ? r->change->status : usUnmodified;
}

void TDataSet::RevertRecord() {
  CheckActive();
  Cancel();
  Record* r = currentRecord();
  if (!r || !r->change) return;
  if (r->change->status == usModified) {
    store_->release(r->cur);
    r->cur = std::exchange(r->change->orig, nullptr);
    endChange(*r);
  } else if (r->change->status == usInserted) {
    releaseRecord(*r);
    rows_.erase(rows_.begin() + cur_);
    cur_ = rows_.empty() ? 0 : std::min(cur_, int(rows_.size()) - 1);
    bof_ = eof_ = rows_.empty();
  }
  DataEvent(deDataSetChange);
}

// ---- bookmarks and locate

int TDataSet::findRecord(quint64 id) const {
  if (id == 0) return -1;
  if (!rows_.empty() && rows_[size_t(cur_)].id == id) return cur_;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].id == id) return int(i);
  return -1;
}

TBookmark TDataSet::GetBookmark() const {
  CheckActive();
  checkNotStreaming();
  const Record* r = currentRecord();
  return r ? TBookmark{r->id} : TBookmark();
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const {
  return Active() && !stream_ && findRecord(bookmark.Id) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
  CheckBrowseMode();
  checkNotStreaming();
  const int i = findRecord(bookmark.Id);
  if (i < 0) Error(QStringLiteral("Record not found"));
  fire(BeforeScroll);
  cur_ = i;
  bof_ = eof_ = false;
  DataEvent(deDataSetChange);
  fire(AfterScroll);
}

void TDataSet::locateArgs(const QString& keyFields, const Variant& keyValues, std::vector<TField*>& fields,
                          QVariantList& values) const {
  for (const QString& name : keyFields.split(u';', Qt::SkipEmptyParts)) fields.push_back(FieldByName(name.trimmed()));
  if (fields.empty()) Error(QStringLiteral("Field '%1' not found").arg(keyFields));
  if (keyValues.typeId() == QMetaType::QVariantList) values = keyValues.toList();
  else values << keyValues;
  if (values.size() != qsizetype(fields.size()))
    Error(QStringLiteral("Locate: %1 fields and %2 values").arg(fields.size()).arg(values.size()));
}

namespace {

bool valueMatches(const Variant& v, const TField* f, const Variant& key, TLocateOptions options) {
  const bool keyNull = VarIsNull(key) || (key.typeId() == QMetaType::QString && key.toString().isEmpty());
  if (keyNull) return VarIsNull(v);
  if (VarIsNull(v)) return false;
  try {
    switch (f->DataType()) {
      case ftString:
      case ftMemo:
      case ftUnknown: {
        const QString a = v.toString();
        const QString b = VarToStr(key);
        const Qt::CaseSensitivity cs = options.testFlag(loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return options.testFlag(loPartialKey) ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
      }
      case ftInteger:
      case ftSmallint:
      case ftLargeint:
      case ftFloat:
      case ftBCD: return VarToFloat(v) == VarToFloat(key);
      case ftDate:
      case ftDateTime: {
        const QDateTime a = VarToDateTime(v), b = VarToDateTime(key);
        return a.date() == b.date() && a.time() == b.time();
      }
      case ftBoolean: return v.toBool() == (VarIsStr(key) ? key.toString().startsWith(u'T', Qt::CaseInsensitive) : key.toBool());
      case ftBlob: return v.toByteArray() == key.toByteArray();
    }
  } catch (const Exception&) {
    return false;  // a key that is no value of the field's kind matches nothing
  }
  return false;
}

} // namespace

bool TDataSet::recordMatches(const Record& r, const std::vector<TField*>& fields, const QVariantList& values,
                             TLocateOptions options) const {
  for (size_t k = 0; k < fields.size(); ++k)
    if (!valueMatches(store_->value(r.cur, fields[k]->index_), fields[k], values[qsizetype(k)], options)) return false;
  return true;
}

bool TDataSet::Locate(const QString& keyFields, const Variant& keyValues, TLocateOptions options) {
  CheckBrowseMode();
  checkNotStreaming();
  std::vector<TField*> fields;
  QVariantList values;
  locateArgs(keyFields, keyValues, fields, values);
  fire(BeforeScroll);
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (!recordMatches(rows_[i], fields, values, options)) continue;
    cur_ = int(i);
    bof_ = eof_ = false;
    DataEvent(deDataSetChange);
    fire(AfterScroll);
    return true;
  }
  return false;
}

Variant TDataSet::Lookup(const QString& keyFields, const Variant& keyValues, const QString& resultFields) {
  CheckActive();
  checkNotStreaming();
  std::vector<TField*> fields;
  QVariantList values;
  locateArgs(keyFields, keyValues, fields, values);
  std::vector<TField*> result;
  for (const QString& name : resultFields.split(u';', Qt::SkipEmptyParts)) result.push_back(FieldByName(name.trimmed()));
  for (const auto& r : rows_) {
    if (!recordMatches(r, fields, values, {})) continue;
    if (result.size() == 1) return store_->value(r.cur, result[0]->index_);
    QVariantList out;
    for (TField* f : result) out << store_->value(r.cur, f->index_);
    return out;
  }
  return Null();
}
