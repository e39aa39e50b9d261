#pragma once
// A data set: fields, records, navigation, editing with old values, cached updates, bookmarks,
// Locate and the notifications of the data sources bound to it.
//
// Records are held in memory in a compact form (one image of bytes per record, see
// internal/RowStore.h), except when the data set streams (a forward-only query): then only the
// current row is at hand, and only Next and Eof move through it. A record keeps its values as read
// only from its first cached change on.
//
// Field names are the server's own (found in any letter case); an empty text reads as Null.
// Error texts follow the platform's ("Field 'X' not found"), prefixed by the data set's Name when
// it has one.
#include <QFlags>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/Variant.h"

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum TUpdateKind { ukModify, ukInsert, ukDelete };
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

// What a data set tells its data sources.
enum TDataEvent {
  deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange, deUpdateRecord,
  deUpdateState, deCheckBrowseMode
};

// A record of a data set; valid while the record exists.
struct TBookmark {
  quint64 Id = 0;
  bool IsNull() const { return Id == 0; }
  friend bool operator==(const TBookmark& a, const TBookmark& b) { return a.Id == b.Id; }
  friend bool operator!=(const TBookmark& a, const TBookmark& b) { return a.Id != b.Id; }
};

class TDataSet;
class TDataSource;
class TDatabase;
class TUpdateSQL;
namespace korva::db {
class DbCursor;
class RowStore;
}
struct pg_result;

using TDataSetNotifyEvent = std::function<void(TDataSet*)>;

class TDataSet : public QObject {
  Q_OBJECT
public:
  explicit TDataSet(QObject* owner = nullptr);
  ~TDataSet() override;

  QString Name() const { return objectName(); }
  void SetName(const QString& name) { setObjectName(name); }

  void Open();
  void Close();
  bool Active() const { return state_ != dsInactive; }
  void SetActive(bool active) { active ? Open() : Close(); }
  TDataSetState State() const { return state_; }
  // Runs the query again, staying on the same record number where it can.
  void Refresh();

  void First();
  void Next();
  void Prior();
  void Last();
  int MoveBy(int distance);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  // -1 while streaming (unknown).
  int RecordCount() const;
  // 1-based; 0 when empty. While streaming, the rows read so far.
  int RecNo() const;
  void SetRecNo(int recNo);
  bool IsEmpty() const;

  int FieldCount() const { return int(fields_.size()); }
  // Raises EListError past the end.
  TField* Fields(int index) const;
  // Any letter case; raises EDatabaseError "Field 'X' not found".
  TField* FieldByName(const QString& name) const;
  TField* FindField(const QString& name) const;
  QStringList FieldNames() const;
  // A record's value without moving to it (recNo 1-based), for grids.
  Variant RecordValue(int recNo, int fieldIndex) const;

  void Edit();
  void Insert();
  void Append();
  // Browse state: nothing to post.
  void Post();
  void Cancel();
  void Delete();
  // A field changed in the current edit.
  bool Modified() const { return modified_; }
  bool CanModify() const;
  // Writes the text of bound controls into the fields (edit or insert state).
  void UpdateRecord();

  // Cached updates: Post and Delete keep the change in the data set until ApplyUpdates writes it
  // through UpdateObject; a failed apply raises and leaves every pending change as it was.
  bool CachedUpdates = false;
  TUpdateSQL* UpdateObject = nullptr;
  void ApplyUpdates();
  void CommitUpdates();
  void CancelUpdates();
  bool UpdatesPending() const;
  TUpdateStatus UpdateStatus() const;
  void RevertRecord();

  TBookmark GetBookmark() const;
  void GotoBookmark(const TBookmark& bookmark);
  bool BookmarkValid(const TBookmark& bookmark) const;
  void FreeBookmark(TBookmark& bookmark) { bookmark = TBookmark(); }

  // Fields "A;B"; values one variant or a list (VarArrayOf); moves to the first match from the top.
  bool Locate(const QString& keyFields, const Variant& keyValues, TLocateOptions options = {});
  // The result fields ("X" or "X;Y" as a list) of the first match, Null when none; does not move.
  Variant Lookup(const QString& keyFields, const Variant& keyValues, const QString& resultFields);

  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }

  // The database the data set runs on, when it has one.
  virtual TDatabase* Database() const { return nullptr; }

  // Bytes the records take (their values and their list), for measures.
  qint64 RecordBytes() const;

  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetNotifyEvent BeforeInsert, AfterInsert, OnNewRecord;
  TDataSetNotifyEvent BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel;
  TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;

protected:
  struct FieldDef {
    QString name;
    TFieldType type;
    int size;
  };

  // Implemented by the data set kind: sets the fields (SetFields) and records (AddRecord) or the
  // stream (SetStream).
  virtual void InternalOpen() = 0;
  virtual void InternalClose() {}
  // Raises unless the data set can change its records.
  virtual void CheckCanModify() const;
  // Writes one cached or immediate change; raises on failure.
  virtual void ApplyRecord(TUpdateKind kind, const std::vector<Variant>& values, const std::vector<Variant>& old);

  // Keeps the fields of the same name (and their settings) from an earlier open.
  void SetFields(const std::vector<FieldDef>& defs);
  void AddRecord(std::vector<Variant>&& values);
  // Row `row` of a server result whose columns are the fields.
  void AddRecord(const pg_result* result, int row);
  void ReserveRecords(size_t count) { rows_.reserve(count); }
  void SetStream(std::unique_ptr<korva::db::DbCursor> cursor);
  bool Streaming() const { return stream_ != nullptr; }
  void DataEvent(TDataEvent event, const void* info = nullptr);
  [[noreturn]] void Error(const QString& message) const;
  void CheckActive() const;
  void CheckBrowseMode();
  // Closes without events (a data set going away).
  void CloseQuietly();

private:
  friend class TField;
  friend class TDataSource;
  friend class TUpdateSQL;

  // A cached change of a record: its values as read (null while they are the record's own, as for a
  // deleted record), kept from the first change on.
  struct Change {
    std::uint8_t* orig = nullptr;
    TUpdateStatus status = usModified;
    quint64 seq = 0;  // order of the first cached change
    int deletedAt = -1;
  };
  struct Record {
    std::uint8_t* cur = nullptr;  // image in store_
    quint64 id = 0;
    std::unique_ptr<Change> change;
  };

  Variant bufferValue(int index) const;
  bool bufferIsNull(int index) const;
  Variant oldValue(int index) const;
  Variant& editValue(int index);
  Record* currentRecord();
  const Record* currentRecord() const;
  std::vector<Variant> valuesOf(const std::uint8_t* image) const;
  void postEdit(Record& r);
  Change& beginChange(Record& r, TUpdateStatus status);
  void endChange(Record& r);
  void releaseRecord(Record& r);
  void dropRecords();
  void checkEditable(const TField* f) const;
  void fieldChanged(TField* f);
  void fire(const TDataSetNotifyEvent& e);
  void endEditState();
  void beginInsert(bool append);
  void doInternalClose();
  int findRecord(quint64 id) const;
  bool recordMatches(const Record& r, const std::vector<TField*>& fields, const QVariantList& values,
                     TLocateOptions options) const;
  void locateArgs(const QString& keyFields, const Variant& keyValues, std::vector<TField*>& fields,
                  QVariantList& values) const;
  void notifySources(TDataEvent event, const void* info);
  std::vector<Record*> pendingChanges();
  void streamNext();
  void checkNotStreaming() const;

  TDataSetState state_ = dsInactive;
  std::vector<std::unique_ptr<TField>> fields_;
  std::unique_ptr<korva::db::RowStore> store_;
  std::vector<Record> rows_;
  std::vector<Record> deleted_;
  int changes_ = 0;  // records with a Change
  std::vector<Variant> edit_;
  std::vector<bool> fieldModified_;
  int cur_ = 0;
  int insertPos_ = 0;
  bool bof_ = true, eof_ = true;
  bool modified_ = false;
  quint64 nextId_ = 0;
  quint64 nextSeq_ = 0;
  int disableCount_ = 0;
  bool eventsPending_ = false;
  std::vector<TDataSource*> sources_;
  // streaming
  std::unique_ptr<korva::db::DbCursor> stream_;
  int streamRow_ = 0;
  int streamCount_ = 0;
  std::vector<unsigned int> streamTypes_;
};
