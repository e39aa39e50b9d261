#include "platform/db/Query.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/internal/Connection.h"
#include "platform/db/internal/PgValue.h"
#include "platform/db/internal/SqlText.h"

using namespace korva::db;

// ---- parameters

void TParam::SetValue(const Variant& value) {
  value_ = value;
  bound_ = true;
  if (type_ != ftUnknown) return;
  switch (value.typeId()) {
    case QMetaType::QString: type_ = ftString; break;
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UShort: case QMetaType::UChar: type_ = ftInteger; break;
    case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong: type_ = ftLargeint; break;
    case QMetaType::Double: case QMetaType::Float: type_ = ftFloat; break;
    case QMetaType::Bool: type_ = ftBoolean; break;
    case QMetaType::QDate: type_ = ftDate; break;
    case QMetaType::QDateTime: type_ = ftDateTime; break;
    case QMetaType::QByteArray: type_ = ftBlob; break;
    default: break;
  }
}

TParam* TParams::FindParam(const QString& name) {
  for (auto& p : items_)
    if (p->Name().compare(name, Qt::CaseInsensitive) == 0) return p.get();
  return nullptr;
}

TParam& TParams::ParamByName(const QString& name) {
  TParam* p = FindParam(name);
  if (!p) throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
  return *p;
}

// ---- query

namespace korva::db {
struct QueryStatement {
  ParsedSql parsed;
  DbConnection* conn = nullptr;  // where serverName is prepared
  QString serverName;
  bool inlineOnly = false;
  int executions = 0;
  // Started by Ahead() on a session of its own, its first batch asked for: taken by the next open
  // with the same values.
  std::unique_ptr<DbCursor> ahead;
  std::vector<ParamValue> aheadValues;
  // A statement sent by ExecAhead() on that session, not waited for yet.
  DbConnection* sent = nullptr;
};
} // namespace korva::db

namespace {


// A statement of several commands runs as plain text, never prepared.
bool severalCommands(const EDBEngineError& e) {
  return e.SqlState() == u"42601" && e.Message().contains(QLatin1String("multiple commands"));
}

} // namespace

// The fields of a result's columns.
std::vector<TDataSet::FieldDef> TQuery::fieldDefs(const pg_result* r) {
  std::vector<FieldDef> out;
  const int cols = PQnfields(r);
  out.reserve(size_t(cols));
  for (int i = 0; i < cols; ++i) {
    // The server's own name (usable in SQL text); looked up in any letter case.
    QString name = QString::fromUtf8(PQfname(r, i));
    // Repeated names get a suffix, as the first keeps the plain one.
    const QString base = name;
    for (int k = 1;; ++k) {
      bool clash = false;
      for (const auto& o : out)
        if (o.name.compare(name, Qt::CaseInsensitive) == 0) { clash = true; break; }
      if (!clash) break;
      name = base + u'_' + QString::number(k);
    }
    const Oid oid = PQftype(r, i);
    const int mod = PQfmod(r, i);
    const int size = (oid == 1043 || oid == 1042) && mod > 4 ? mod - 4 : 0;
    out.push_back({name, FieldTypeOfOid(oid), size});
  }
  return out;
}

TQuery::TQuery(QObject* owner) : TDataSet(owner), stmt_(std::make_unique<QueryStatement>()) {
  SQL.OnChange = [this] { sqlChanged(); };
}

TQuery::~TQuery() {
  CloseQuietly();
  DropAhead();
  releaseServerStatement();
  if (attached_) attached_->detach(this);
}

void TQuery::attachTo(TDatabase* db) {
  if (attached_ == db) return;
  if (attached_) attached_->detach(this);
  attached_ = db;
  if (db) db->attach(this);
}

// Listed by the database while open, prepared or holding a statement on the server.
void TQuery::detachIfIdle() {
  if (Active() || prepared_ || !stmt_->serverName.isEmpty() || stmt_->ahead || stmt_->sent) return;
  if (attached_) attached_->detach(this);
  attached_ = nullptr;
}

TDatabase* TQuery::findDatabase() const { return Session_FindDatabase(DatabaseName); }

TDatabase* TQuery::Database() const { return findDatabase(); }

TDatabase* TQuery::connect() {
  TDatabase* db = findDatabase();
  if (!db) Error(QStringLiteral("Database '%1' not found").arg(DatabaseName));
  if (!db->Connected()) db->Open();
  DbConnection* c = db->Handle()->Connection;
  // Prepared on another connection: that name means nothing here.
  if (stmt_->conn && stmt_->conn != c) releaseServerStatement();
  return db;
}

void TQuery::sqlChanged() {
  Close();
  DropAhead();
  if (prepared_) Unprepare();
  else releaseServerStatement();
  parsed_ = false;
}

void TQuery::ensureParsed() {
  if (parsed_) return;
  stmt_->parsed = ParseSql(SQL.Text());
  TParams next;
  for (const QString& name : stmt_->parsed.names) {
    TParam& p = next.Add(name);
    if (TParam* old = params_.FindParam(name)) {
      if (old->Bound()) p.SetValue(old->Value());
      p.SetDataType(old->DataType());
    }
  }
  params_ = std::move(next);
  stmt_->inlineOnly = false;
  stmt_->executions = 0;
  parsed_ = true;
}

TParams& TQuery::Params() {
  ensureParsed();
  return params_;
}

QString TQuery::ServerText() {
  ensureParsed();
  return stmt_->parsed.positional();
}

void TQuery::releaseServerStatement() {
  if (!stmt_->serverName.isEmpty() && stmt_->conn) {
    try {
      stmt_->conn->deallocate(stmt_->serverName);
    } catch (...) {
    }
  }
  stmt_->serverName.clear();
  stmt_->conn = nullptr;
  stmt_->executions = 0;
}

void TQuery::databaseClosing() {
  // The connection is going away: nothing to free on it any more.
  if (Active()) {
    try {
      Close();
    } catch (...) {
    }
  }
  DropAhead();
  stmt_->serverName.clear();
  stmt_->conn = nullptr;
  stmt_->executions = 0;
  prepared_ = false;
  attached_ = nullptr;
}

void TQuery::Prepare() {
  if (prepared_) return;
  TDatabase* db = connect();
  ensureParsed();
  const ParsedSql& p = stmt_->parsed;
  if (p.text.trimmed().isEmpty()) Error(QStringLiteral("No SQL statement available"));
  if (p.preparable() && stmt_->serverName.isEmpty()) {
    DbConnection* c = db->Handle()->Connection;
    const QString name = c->uniqueName("korva_s");
    try {
      c->prepare(name, p);
      stmt_->serverName = name;
      stmt_->conn = c;
    } catch (const EDBEngineError& e) {
      if (!severalCommands(e) || !p.refs.empty()) throw;
      stmt_->inlineOnly = true;
    }
  }
  prepared_ = true;
  attachTo(db);
}

void TQuery::Unprepare() {
  releaseServerStatement();
  prepared_ = false;
  detachIfIdle();
}

ParamValue TQuery::valueFor(int index) const {
  const TParam& p = const_cast<TParams&>(params_)[index];
  if (!p.Bound()) Error(QStringLiteral("No value for parameter '%1'").arg(p.Name()));
  return ParamText(p.Value(), p.DataType());
}

namespace {

bool sameValues(const std::vector<ParamValue>& a, const std::vector<ParamValue>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].null != b[i].null || (!a[i].null && a[i].text != b[i].text)) return false;
  return true;
}

} // namespace

std::vector<ParamValue> TQuery::currentValues() {
  const ParsedSql& p = stmt_->parsed;
  std::vector<ParamValue> values;
  values.reserve(size_t(p.names.size()));
  for (int i = 0; i < p.names.size(); ++i) values.push_back(valueFor(i));
  return values;
}

void TQuery::DropAhead() {
  if (!stmt_) return;
  if (DbConnection* s = std::exchange(stmt_->sent, nullptr)) {
    stmt_->aheadValues.clear();
    try {
      s->waitSent();
    } catch (...) {
    }
  }
  if (!stmt_->ahead) return;
  std::unique_ptr<DbCursor> c = std::move(stmt_->ahead);
  stmt_->aheadValues.clear();
  try {
    c.reset();
  } catch (...) {
  }
  detachIfIdle();
}

void TQuery::Ahead() {
  if (Active() || !UniDirectional || !OwnSession) return;
  TDatabase* db = connect();
  ensureParsed();
  const ParsedSql& p = stmt_->parsed;
  if (!p.isQuery()) return;
  std::vector<ParamValue> values = currentValues();
  if (stmt_->ahead && sameValues(values, stmt_->aheadValues)) return;
  DropAhead();
  DbConnection* s = db->Handle()->Connection->sibling();
  if (!s) return;
  stmt_->ahead = std::make_unique<DbCursor>(s, p, values, DbCursor::FirstBatch::Asked);
  stmt_->aheadValues = std::move(values);
  attachTo(db);
}

void TQuery::ExecAhead() {
  if (Active() || !OwnSession) return;
  TDatabase* db = connect();
  ensureParsed();
  const ParsedSql& p = stmt_->parsed;
  if (p.text.trimmed().isEmpty() || p.isQuery()) return;
  std::vector<ParamValue> values = currentValues();
  DropAhead();
  DbConnection* s = db->Handle()->Connection->sibling();
  if (!s) return;
  s->send(p, values);
  stmt_->sent = s;
  stmt_->aheadValues = std::move(values);
  attachTo(db);
}

void TQuery::execute(bool wantRows) {
  TDatabase* db = connect();
  DbConnection& c = *db->Handle()->Connection;
  ensureParsed();
  QueryStatement& st = *stmt_;
  const ParsedSql& p = st.parsed;
  if (p.text.trimmed().isEmpty()) Error(QStringLiteral("No SQL statement available"));
  std::vector<ParamValue> values = currentValues();

  if (!wantRows && st.sent) {
    // Sent ahead with these values: its end is this statement's.
    DbConnection* s = std::exchange(st.sent, nullptr);
    const bool same = sameValues(values, st.aheadValues);
    st.aheadValues.clear();
    if (same) {
      rowsAffected_ = s->waitSent();
      return;
    }
    s->waitSent();
  }

  if (wantRows && UniDirectional && p.isQuery()) {
    std::unique_ptr<DbCursor> cursor;
    if (st.ahead && OwnSession && !c.inTransaction() && sameValues(values, st.aheadValues)) {
      cursor = std::move(st.ahead);
      st.aheadValues.clear();
      cursor->next();
    } else {
      DropAhead();
      DbConnection* s = OwnSession ? c.sibling() : nullptr;
      cursor = std::make_unique<DbCursor>(s ? s : &c, p, values);
    }
    SetFields(fieldDefs(cursor->batch()));
    SetStream(std::move(cursor));
    attachTo(db);
    ++st.executions;
    return;
  }

  // A statement run again is prepared on the server; the first run goes as plain text.
  const bool wantServer = p.preparable() && !st.inlineOnly &&
                          (prepared_ || (!p.refs.empty() && st.executions >= 1));
  if (wantServer && st.serverName.isEmpty()) {
    const QString name = c.uniqueName("korva_s");
    try {
      c.prepare(name, p);
      st.serverName = name;
      st.conn = &c;
      attachTo(db);
    } catch (const EDBEngineError& e) {
      if (!severalCommands(e) || !p.refs.empty()) throw;
      st.inlineOnly = true;
    }
  }
  ++st.executions;
  // The rows come one at a time into the records: the statement's rows are never held as a whole
  // result beside them.
  int rows = 0;
  const RowSink sink = [&](const PGresult* row) {
    if (rows == 0) SetFields(fieldDefs(row));
    AddRecord(row, 0);
    ++rows;
  };
  const RowSink* into = wantRows ? &sink : nullptr;
  PGresult* r = nullptr;
  if (!st.serverName.isEmpty()) r = c.execPrepared(st.serverName, p, values, into);
  else if (p.refs.empty()) r = c.exec(p.text, into);
  else r = c.execParams(p, values, into);
  if (!wantRows) {
    rowsAffected_ = r ? QByteArray(PQcmdTuples(r)).toInt() : 0;
    c.finish();
    return;
  }
  if (!r || PQresultStatus(r) != PGRES_TUPLES_OK) {
    rowsAffected_ = r ? QByteArray(PQcmdTuples(r)).toInt() : 0;
    c.finish();
    Error(QStringLiteral("Error creating cursor handle"));
  }
  if (rows == 0) SetFields(fieldDefs(r));
  rowsAffected_ = rows;
  c.finish();
  attachTo(db);
}

void TQuery::InternalOpen() { execute(true); }

void TQuery::InternalClose() { detachIfIdle(); }

void TQuery::ExecSQL() {
  if (Active()) Error(QStringLiteral("Cannot perform this operation on an open dataset"));
  execute(false);
  detachIfIdle();
}
