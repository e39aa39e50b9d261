#pragma once
// A query on a database named by DatabaseName: SQL as lines, ":name" parameters, open / exec /
// close, and a forward-only mode that streams the rows.
//
// Parameters: one value per name however often it is written; nothing in quotes or comments is a
// parameter and "::" stays the cast. Values go to the server as protocol parameters, never in the
// statement text, each taking the type its place in the statement needs; an empty text is NULL; a
// parameter never set is refused. A statement run a second time (or after Prepare) is prepared on
// the server and only executed from then on. A text of several commands takes no parameters.
// A failing statement raises EDBEngineError (an EDatabaseError) whose text is the server's own.
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

#include "platform/db/DataSet.h"
#include "platform/db/Strings.h"

class TParam {
public:
  explicit TParam(const QString& name = QString()) : name_(name) {}
  const QString& Name() const { return name_; }
  Variant Value() const { return value_; }
  void SetValue(const Variant& value);
  TParam& operator=(const Variant& value) { SetValue(value); return *this; }
  TFieldType DataType() const { return type_; }
  void SetDataType(TFieldType type) { type_ = type; }
  bool IsNull() const { return VarIsNull(value_); }
  // Set since the parameter list was made.
  bool Bound() const { return bound_; }
  void Clear() { value_ = Variant(); bound_ = true; }

  QString AsString() const { return VarToStr(value_); }
  void SetAsString(const QString& v) { value_ = v; type_ = ftString; bound_ = true; }
  int AsInteger() const { return int(VarToInt(value_)); }
  void SetAsInteger(int v) { value_ = v; type_ = ftInteger; bound_ = true; }
  qint64 AsLargeInt() const { return VarToInt(value_); }
  void SetAsLargeInt(qint64 v) { value_ = qlonglong(v); type_ = ftLargeint; bound_ = true; }
  double AsFloat() const { return VarToFloat(value_); }
  void SetAsFloat(double v) { value_ = v; type_ = ftFloat; bound_ = true; }
  QDateTime AsDateTime() const { return VarToDateTime(value_); }
  void SetAsDateTime(const QDateTime& v) {
    value_ = v.isValid() ? Variant(v) : Variant();
    type_ = ftDateTime;
    bound_ = true;
  }
  QDate AsDate() const { return VarToDateTime(value_).date(); }
  void SetAsDate(const QDate& v) { value_ = v.isValid() ? Variant(v) : Variant(); type_ = ftDate; bound_ = true; }
  bool AsBoolean() const { return VarToInt(value_) != 0; }
  void SetAsBoolean(bool v) { value_ = v; type_ = ftBoolean; bound_ = true; }
  QByteArray AsBlob() const { return value_.toByteArray(); }
  void SetAsBlob(const QByteArray& v) { value_ = v; type_ = ftBlob; bound_ = true; }
  void SetAsMemo(const QString& v) { value_ = v; type_ = ftMemo; bound_ = true; }

private:
  QString name_;
  Variant value_;
  TFieldType type_ = ftUnknown;
  bool bound_ = false;
};

class TParams {
public:
  int Count() const { return int(items_.size()); }
  TParam& Items(int index) { return *items_.at(index); }
  TParam& operator[](int index) { return *items_.at(index); }
  // Any letter case; raises EDatabaseError "Parameter 'X' not found".
  TParam& ParamByName(const QString& name);
  TParam* FindParam(const QString& name);
  void Clear() { items_.clear(); }
  TParam& Add(const QString& name) { items_.push_back(std::make_unique<TParam>(name)); return *items_.back(); }

private:
  std::vector<std::unique_ptr<TParam>> items_;
};

namespace korva::db {
struct QueryStatement;
struct ParamValue;
}

class TQuery : public TDataSet {
  Q_OBJECT
public:
  explicit TQuery(QObject* owner = nullptr);
  ~TQuery() override;

  // Any change closes the query and clears its prepared state; parameter values are kept by name.
  TStrings SQL;
  QString DatabaseName;
  // Forward-only: rows are streamed from the server without being held; only Next and Eof move;
  // RecordCount is unknown (-1).
  bool UniDirectional = false;
  // Forward-only: read on a session of its own (the same login, role and settings) when one can be
  // had outside a transaction, so that the server works on it beside the other queries. It sees only
  // committed rows and none of the session's scratch rows.
  bool OwnSession = false;
  // With OwnSession: starts the query now on a session of its own with the parameters as they
  // stand, so that the server works on its first rows; the next Open with the same values reads
  // them from there (another Open starts it anew). Nothing happens when no session can be had.
  void Ahead();
  // With OwnSession, for a statement that returns no rows: sends it now on a session of its own with
  // the parameters as they stand, and returns; it commits there on its own. The next ExecSQL with the
  // same values waits for its end instead of running it (with other values, runs after that end).
  // Nothing happens when no session can be had (ExecSQL then runs it as always).
  void ExecAhead();
  // Drops a query started ahead and not opened (its session goes back to the pool); waits for a
  // statement sent ahead.
  void DropAhead();
  bool RequestLive = false;

  TParams& Params();
  int ParamCount() { return Params().Count(); }
  TParam& ParamByName(const QString& name) { return Params().ParamByName(name); }

  // Prepared once, the statement runs again with new parameter values without being parsed again.
  void Prepare();
  void Unprepare();
  bool Prepared() const { return prepared_; }
  // Runs a statement that returns no rows (its rows, if any, are dropped).
  void ExecSQL();
  int RowsAffected() const { return rowsAffected_; }
  // The text sent to the server for the current SQL, parameters as $1..$n (one per occurrence).
  QString ServerText();

  TDatabase* Database() const override;

protected:
  void InternalOpen() override;
  void InternalClose() override;

private:
  friend class TDatabase;
  static std::vector<FieldDef> fieldDefs(const pg_result* result);
  TDatabase* findDatabase() const;
  TDatabase* connect();
  void sqlChanged();
  void ensureParsed();
  void releaseServerStatement();
  korva::db::ParamValue valueFor(int index) const;
  void execute(bool wantRows);
  std::vector<korva::db::ParamValue> currentValues();
  void databaseClosing();
  void attachTo(TDatabase* db);
  void detachIfIdle();

  TParams params_;
  QPointer<TDatabase> attached_;
  std::unique_ptr<korva::db::QueryStatement> stmt_;
  bool parsed_ = false;
  bool prepared_ = false;
  int rowsAffected_ = -1;
};
