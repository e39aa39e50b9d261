#include "platform/db/DataSet.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/core/Format.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/internal/Connection.h"

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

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
  rows_.clear();
  deleted_.clear();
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
  rows_.clear();
  deleted_.clear();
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
  rows_.clear();
  deleted_.clear();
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
}

void TDataSet::AddRecord(std::vector<Variant>&& values) {
  auto r = std::make_unique<Record>();
  r->cur = std::move(values);
  r->id = ++nextId_;
  rows_.push_back(std::move(r));
}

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

const Variant& TDataSet::bufferValue(int index) const {
  static const Variant null;
  if (state_ == dsEdit || state_ == dsInsert) return edit_[size_t(index)];
  if (rows_.empty()) return null;
  return rows_[size_t(cur_)]->cur[size_t(index)];
}

Variant& TDataSet::editValue(int index) { return edit_[size_t(index)]; }

TDataSet::Record* TDataSet::currentRecord() const {
  if (state_ == dsInsert || rows_.empty()) return nullptr;
  return rows_[size_t(cur_)].get();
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
  return rows_[size_t(i)]->cur[size_t(fieldIndex)];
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
  edit_ = rows_[size_t(cur_)]->cur;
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
    Record* r = rows_[size_t(cur_)].get();
    if (!CachedUpdates) {
      if (UpdateObject) ApplyRecord(ukModify, edit_, r->cur);
    } else if (r->status == usUnmodified) {
      r->orig = r->cur;
      r->status = usModified;
      r->seq = ++nextSeq_;
    }
    r->cur = std::move(edit_);
  } else {
    auto r = std::make_unique<Record>();
    if (!CachedUpdates) {
      if (UpdateObject) ApplyRecord(ukInsert, edit_, std::vector<Variant>(fields_.size()));
    } else {
      r->status = usInserted;
      r->seq = ++nextSeq_;
    }
    r->cur = std::move(edit_);
    r->id = ++nextId_;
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
  Record* r = rows_[size_t(cur_)].get();
  if (!CachedUpdates) {
    if (UpdateObject) ApplyRecord(ukDelete, r->cur, r->cur);
    rows_.erase(rows_.begin() + cur_);
  } else {
    std::unique_ptr<Record> rec = std::move(rows_[size_t(cur_)]);
    rows_.erase(rows_.begin() + cur_);
    if (rec->status != usInserted) {
      if (rec->status == usUnmodified) {
        rec->orig = rec->cur;
        rec->seq = ++nextSeq_;
      } else {
        rec->cur = rec->orig;  // the record as read is the one the database deletes
      }
      rec->status = usDeleted;
      rec->deletedAt = cur_;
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

std::vector<TDataSet::Record*> TDataSet::pendingChanges() const {
  std::vector<Record*> out;
  for (const auto& r : rows_)
    if (r->status != usUnmodified) out.push_back(r.get());
  for (const auto& r : deleted_) out.push_back(r.get());
  std::sort(out.begin(), out.end(), [](const Record* a, const Record* b) { return a->seq < b->seq; });
  return out;
}

bool TDataSet::UpdatesPending() const {
  if (!deleted_.empty()) return true;
  for (const auto& r : rows_)
    if (r->status != usUnmodified) return true;
  return false;
}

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
      const std::vector<Variant>& old = r->orig.empty() ? r->cur : r->orig;
      switch (r->status) {
        case usModified: ApplyRecord(ukModify, r->cur, old); break;
        case usInserted: ApplyRecord(ukInsert, r->cur, std::vector<Variant>(fields_.size())); break;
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
  for (auto& r : rows_) {
    r->status = usUnmodified;
    r->orig.clear();
    r->orig.shrink_to_fit();
  }
  deleted_.clear();
}

void TDataSet::CancelUpdates() {
  CheckActive();
  Cancel();
  std::vector<std::unique_ptr<Record>> kept;
  kept.reserve(rows_.size());
  for (auto& r : rows_) {
    if (r->status == usInserted) continue;
    if (r->status == usModified) {
      r->cur = std::move(r->orig);
      r->orig.clear();
      r->status = usUnmodified;
    }
    kept.push_back(std::move(r));
  }
  rows_ = std::move(kept);
  std::sort(deleted_.begin(), deleted_.end(), [](const auto& a, const auto& b) { return a->seq > b->seq; });
  for (auto& r : deleted_) {
    r->cur = std::move(r->orig);
    r->orig.clear();
    r->status = usUnmodified;
    const int at = std::clamp(r->deletedAt, 0, int(rows_.size()));
    r->deletedAt = -1;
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
  return r ? r->status : usUnmodified;
}

void TDataSet::RevertRecord() {
  CheckActive();
  Cancel();
  Record* r = currentRecord();
  if (!r) return;
  if (r->status == usModified) {
    r->cur = std::move(r->orig);
    r->orig.clear();
    r->status = usUnmodified;
  } else if (r->status == usInserted) {
    rows_.erase(rows_.begin() + cur_);
    cur_ = rows_.empty() ? 0 : std::min(cur_, int(rows_.size()) - 1);
    bof_ = eof_ = rows_.empty();
  }
  DataEvent(deDataSetChange);
}

// ---- bookmarks and locate

int TDataSet::findRecord(quint64 id) const {
  if (id == 0) return -1;
  if (!rows_.empty() && rows_[size_t(cur_)]->id == id) return cur_;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i]->id == id) return int(i);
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
    if (!valueMatches(r.cur[size_t(fields[k]->index_)], fields[k], values[qsizetype(k)], options)) return false;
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
    if (!recordMatches(*rows_[i], fields, values, options)) continue;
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
    if (!recordMatches(*r, fields, values, {})) continue;
    if (result.size() == 1) return r->cur[size_t(result[0]->index_)];
    QVariantList out;
    for (TField* f : result) out << r->cur[size_t(f->index_)];
    return out;
  }
  return Null();
}
