#include "platform/db/internal/Connection.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>
#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"

namespace korva::db {

namespace {

// The text after libpq's last severity marker ("...failed: FATAL:  text").
QString stripSeverity(QString s) {
  s = s.trimmed();
  const qsizetype last = std::max(s.lastIndexOf(QLatin1String("ERROR:  ")), s.lastIndexOf(QLatin1String("FATAL:  ")));
  if (last >= 0) s = s.mid(last + 8);
  return s.trimmed();
}

// Host, port and database of "SERVER NAME" = "<host or socket folder>[:port]/<database>".
void splitServerName(const QString& server, QString& host, int& port, QString& database) {
  port = -1;
  const qsizetype slash = server.lastIndexOf(u'/');
  if (slash < 0) {
    database = server.trimmed();
    return;
  }
  host = server.left(slash).trimmed();
  database = server.mid(slash + 1).trimmed();
  const qsizetype colon = host.lastIndexOf(u':');
  if (colon > 0) {
    bool ok = false;
    const int p = host.mid(colon + 1).toInt(&ok);
    if (ok) {
      port = p;
      host = host.left(colon);
    }
  }
}

} // namespace

[[noreturn]] void ThrowServerError(PGconn* pg, const PGresult* result, const QString& fallback) {
  QString primary, detail, state;
  if (result) {
    primary = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    detail = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL));
    state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
  }
  if (primary.isEmpty() && pg) primary = stripSeverity(QString::fromUtf8(PQerrorMessage(pg)));
  if (primary.isEmpty()) primary = stripSeverity(fallback);
  if (primary.isEmpty()) primary = QStringLiteral("Falha do banco de dados");
  throw EDBEngineError(detail.isEmpty() ? primary : primary + u'\n' + detail, state, detail);
}

namespace {

// Raises the failure of a result and frees it.
[[noreturn]] void raise(PGconn* pg, PGresult* r) {
  try {
    ThrowServerError(pg, r, QString());
  } catch (...) {
    PQclear(r);
    throw;
  }
}

bool failed(const PGresult* r) {
  const ExecStatusType st = PQresultStatus(r);
  return st == PGRES_FATAL_ERROR || st == PGRES_BAD_RESPONSE;
}

constexpr Oid kTextOid = 25;

} // namespace

// ---- connection

DbConnection::DbConnection(const QStringList& params, const QString& connectionName) : name_(connectionName) {
  QString host, database;
  int port = -1;
  splitServerName(ParamValueOf(params, QStringLiteral("SERVER NAME")), host, port, database);
  db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
  if (!db_.isValid()) {
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    throw EDatabaseError(QStringLiteral("O driver do PostgreSQL (QPSQL) não está disponível"));
  }
  if (!host.isEmpty()) db_.setHostName(host);
  if (port > 0) db_.setPort(port);
  if (!database.isEmpty()) db_.setDatabaseName(database);
  const QString user = ParamValueOf(params, QStringLiteral("USER NAME"));
  if (!user.isEmpty()) db_.setUserName(user);
  const QString password = ParamValueOf(params, QStringLiteral("PASSWORD"));
  if (!password.isEmpty()) db_.setPassword(password);
  db_.setConnectOptions(QStringLiteral("connect_timeout=20;application_name=korva"));
  setUp();
}

DbConnection::DbConnection(DbConnection& of, const QString& connectionName) : name_(connectionName) {
  db_ = QSqlDatabase::cloneDatabase(of.db_, name_);
  setUp();
  try {
    copySettings(of);
  } catch (...) {
    discard();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    throw;
  }
}

// The settings this session set, the role last (as SET ROLE would have come). pg_settings lists
// neither the role nor the suite's own settings (korva.*): those are asked by name.
DbConnection::Settings DbConnection::sessionSettings() {
  settle();
  PGresult* r = run(QStringLiteral(
      "SELECT name, setting FROM ("
      " SELECT name, setting FROM pg_catalog.pg_settings WHERE source = 'session'"
      " UNION ALL SELECT 'role', pg_catalog.current_setting('role') WHERE pg_catalog.current_setting('role') <> 'none'"
      " UNION ALL SELECT n, pg_catalog.current_setting(n, true) FROM pg_catalog.unnest(ARRAY['korva.empresa',"
      " 'korva.relogio_servidor']) n WHERE pg_catalog.current_setting(n, true) IS NOT NULL) s"
      " ORDER BY name = 'role', name"));
  Settings settings;
  for (int i = 0; i < PQntuples(r); ++i) settings.emplace_back(PQgetvalue(r, i, 0), PQgetvalue(r, i, 1));
  discard();
  return settings;
}

// Takes the other session's settings as they are now: those it no longer sets back to their
// defaults, then those that differ.
void DbConnection::takeSettings(const Settings& now) {
  auto has = [](const Settings& l, const QByteArray& name) {
    return std::any_of(l.begin(), l.end(), [&](const auto& s) { return s.first == name; });
  };
  for (const auto& [name, value] : settings_)
    if (!has(now, name)) {
      runParams(QStringLiteral("SELECT pg_catalog.set_config($1, coalesce((SELECT reset_val FROM pg_catalog.pg_settings"
                               " WHERE name = $1), CASE WHEN $1 = 'role' THEN 'none' ELSE '' END), false)"),
                {}, {{false, name}});
      discard();
    }
  for (const auto& [name, value] : now)
    if (std::find(settings_.begin(), settings_.end(), std::make_pair(name, value)) == settings_.end()) {
      runParams(QStringLiteral("SELECT pg_catalog.set_config($1, $2, false)"), {}, {{false, name}, {false, value}});
      discard();
    }
  settings_ = now;
}

void DbConnection::copySettings(DbConnection& of) {
  takeSettings(of.sessionSettings());
  // In a suite database the sibling works for the other session's scratch rows: an invitation that
  // session signs, accepted here. A role without the suite's schema has no scratch rows there; a
  // suite database that cannot lend its sessions (without korva.convite_sessao) lends none, as a
  // refused invitation: a sibling there would write rows its session never reads.
  PGresult* suite = of.run(QStringLiteral(
      "SELECT CASE WHEN pg_catalog.to_regnamespace('korva') IS NULL"
      " OR NOT pg_catalog.has_schema_privilege('korva', 'USAGE') THEN 'n'"
      " WHEN pg_catalog.to_regprocedure('korva.convite_sessao()') IS NULL THEN 'x' ELSE 's' END"));
  const char tipo = PQntuples(suite) == 1 ? PQgetvalue(suite, 0, 0)[0] : 'x';
  of.discard();
  if (tipo == 'n') return;
  if (tipo != 's') throw EDatabaseError(QStringLiteral("O banco de dados não empresta sessões auxiliares"));
  PGresult* c = of.run(QStringLiteral("SELECT korva.convite_sessao()"));
  const QByteArray convite(PQgetvalue(c, 0, 0), PQgetlength(c, 0, 0));
  of.discard();
  PGresult* r = runParams(QStringLiteral("SELECT korva.adota_sessao($1)"), {}, {{false, convite}});
  const bool aceito = PQntuples(r) == 1 && PQgetvalue(r, 0, 0)[0] == 't';
  discard();
  if (!aceito) throw EDatabaseError(QStringLiteral("A sessão auxiliar não foi aceita pelo banco de dados"));
}

void DbConnection::setUp() {
  if (!db_.open()) {
    const QString text = db_.lastError().databaseText();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    QString msg = stripSeverity(text);
    if (msg.isEmpty()) msg = QStringLiteral("Não foi possível conectar ao banco de dados");
    throw EDBEngineError(msg, QStringLiteral("08001"), QString());
  }
  const QVariant h = db_.driver()->handle();
  if (qstrcmp(h.typeName(), "pg_conn*") == 0 || qstrcmp(h.typeName(), "PGconn*") == 0)
    pg_ = *static_cast<PGconn* const*>(h.constData());
  if (!pg_) {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    throw EDatabaseError(QStringLiteral("O driver do PostgreSQL não expõe a conexão"));
  }
  const char* scs = PQparameterStatus(pg_, "standard_conforming_strings");
  if (!scs || qstrcmp(scs, "on") != 0) {
    run(QStringLiteral("SET standard_conforming_strings = on"));
    finish();
  }
}

DbConnection::~DbConnection() {
  notifyClosing();
  siblings_.clear();
  if (sent_) {
    while (PGresult* r = PQgetResult(pg_)) PQclear(r);
    sent_ = false;
  }
  if (inflight_) {
    if (PGresult* r = inflight_->receive()) PQclear(r);
  }
  for (DbCursor* c : cursors_) c->c_ = nullptr;
  cursors_.clear();
  discard();
  db_.close();
  db_ = QSqlDatabase();
  QSqlDatabase::removeDatabase(name_);
}

QString DbConnection::uniqueName(const char* prefix) {
  return QString::fromLatin1(prefix) + QString::number(++counter_);
}

// No statement of its own running: no transaction, nothing on the wire, no cursor the server still
// holds (a query read to its end keeps its last rows here and needs its session no more).
bool DbConnection::idle() const {
  if (broken_ || userTxn_ || implicitTxn_ || inflight_ || sent_ || PQtransactionStatus(pg_) != PQTRANS_IDLE)
    return false;
  return std::none_of(cursors_.begin(), cursors_.end(), [](const DbCursor* c) { return c->serverOpen_; });
}

void DbConnection::send(const ParsedSql& p, const std::vector<ParamValue>& byName) {
  prologue();
  sendParams(p.positional(), typesOf(p), ValuesInOrder(p, byName));
  sent_ = true;
}

int DbConnection::waitSent() {
  if (!sent_) return 0;
  sent_ = false;
  PGresult* r = firstResult();
  const int n = QByteArray(PQcmdTuples(r)).toInt();
  finish();
  return n;
}

DbConnection* DbConnection::sibling() {
  if (userTxn_ || PQtransactionStatus(pg_) == PQTRANS_INERROR) return nullptr;
  for (size_t i = 0; i < siblings_.size(); ++i) {
    if (!siblings_[i]->idle()) continue;
    try {
      siblings_[i]->takeSettings(sessionSettings());  // the role or company may have changed since
    } catch (const Exception&) {
      siblings_[i]->broken_ = true;  // lent no more; its finished queries keep their rows
      return nullptr;
    }
    return siblings_[i].get();
  }
  if (siblingFailed_ || int(siblings_.size()) >= kOwnSessions) return nullptr;
  try {
    siblings_.push_back(std::make_unique<DbConnection>(*this, name_ + QStringLiteral("_irma%1").arg(++siblingNames_)));
  } catch (const Exception&) {
    siblingFailed_ = true;  // the server refuses more sessions: the queries run here
    return nullptr;
  }
  return siblings_.back().get();
}

void DbConnection::addCloseListener(const void* key, std::function<void()> fn) {
  removeCloseListener(key);
  listeners_.emplace_back(key, std::move(fn));
}

void DbConnection::removeCloseListener(const void* key) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [key](auto& l) { return l.first == key; }),
                   listeners_.end());
}

void DbConnection::notifyClosing() {
  while (!listeners_.empty()) {
    auto l = listeners_.back();
    listeners_.pop_back();
    l.second();
  }
}

// The results of the statement sent last, all read at once (so that the session's transaction
// state is known): the first is kept; a failure of a later command is raised by finish(). With
// `rows` (the statement sent in single-row mode) its rows go there first.
PGresult* DbConnection::firstResult(const RowSink* rows) {
  PGresult* r = PQgetResult(pg_);
  if (!r) ThrowServerError(pg_, nullptr, QString());
  if (rows) r = sinkRows(r, *rows);
  PGresult* later = nullptr;
  while (PGresult* more = PQgetResult(pg_)) {
    if (!later && failed(more)) later = more;
    else PQclear(more);
  }
  if (failed(r)) {
    PQclear(later);
    raise(pg_, r);
  }
  current_ = r;
  later_ = later;
  return r;
}

// Hands the rows of the first command to `rows` up to the result that ends them (its columns
// described, or a failure); when `rows` raises, the rest of the statement is read and dropped.
PGresult* DbConnection::sinkRows(PGresult* r, const RowSink& rows) {
  try {
    while (r && PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
      rows(r);
      PQclear(std::exchange(r, nullptr));
      r = PQgetResult(pg_);
    }
  } catch (...) {
    PQclear(r);
    while (PGresult* more = PQgetResult(pg_)) PQclear(more);
    throw;
  }
  if (!r) ThrowServerError(pg_, nullptr, QString());
  return r;
}

void DbConnection::discard() {
  PQclear(current_);
  current_ = nullptr;
  PQclear(later_);
  later_ = nullptr;
}

PGresult* DbConnection::run(const QString& sql, const RowSink* rows) {
  discard();
  const QByteArray text = sql.toUtf8();
  if (!PQsendQuery(pg_, text.constData())) ThrowServerError(pg_, nullptr, QString());
  if (rows) PQsetSingleRowMode(pg_);
  return firstResult(rows);
}

void DbConnection::sendParams(const QString& sql, const std::vector<Oid>& types,
                              const std::vector<ParamValue>& values) {
  discard();
  const QByteArray text = sql.toUtf8();
  std::vector<const char*> v(values.size());
  for (size_t i = 0; i < values.size(); ++i) v[i] = values[i].null ? nullptr : values[i].text.constData();
  if (!PQsendQueryParams(pg_, text.constData(), int(values.size()), types.empty() ? nullptr : types.data(),
                         v.data(), nullptr, nullptr, 0))
    ThrowServerError(pg_, nullptr, QString());
}

PGresult* DbConnection::runParams(const QString& sql, const std::vector<Oid>& types,
                                  const std::vector<ParamValue>& values, const RowSink* rows) {
  sendParams(sql, types, values);
  if (rows) PQsetSingleRowMode(pg_);
  return firstResult(rows);
}

void DbConnection::finish() {
  PQclear(current_);
  current_ = nullptr;
  if (PGresult* r = std::exchange(later_, nullptr)) raise(pg_, r);
}

void DbConnection::syncTransaction(const PGresult* r) {
  if (implicitTxn_) return;
  const PGTransactionStatusType st = PQtransactionStatus(pg_);
  const bool inTx = st == PQTRANS_INTRANS || st == PQTRANS_INERROR || st == PQTRANS_ACTIVE;
  if (inTx && !userTxn_) {
    userTxn_ = true;
    userGen_ = ++gen_;
  } else if (!inTx && userTxn_) {
    // Ended by the statement itself.
    userTxn_ = false;
    const bool rolledBack = r && qstrcmp(PQcmdStatus(const_cast<PGresult*>(r)), "ROLLBACK") == 0;
    markCursors(userGen_, !rolledBack);
  }
}

void DbConnection::prologue() {
  settle();
  if (implicitTxn_) commitImplicit();
  runDeferred();
}

PGresult* DbConnection::exec(const QString& sql, const RowSink* rows) {
  prologue();
  PGresult* r = nullptr;
  try {
    r = run(sql, rows);
  } catch (...) {
    syncTransaction(nullptr);
    throw;
  }
  syncTransaction(r);
  return r;
}

// The types to send for the statement's parameters. The server infers each from its place (0); a
// parameter whose place gives no type (":x IS NULL") is sent as text, as a quoted literal there is
// taken. Found once per statement text by preparing it unnamed; inside a transaction the trial runs
// under a savepoint so that a refused trial leaves the transaction as it was. A statement failing for
// another reason keeps the types found so far and fails again when it runs, as it would have.
std::vector<Oid> DbConnection::typesOf(const ParsedSql& p) {
  const QString& text = p.positional();
  const auto known = types_.constFind(text);
  if (known != types_.cend()) return *known;
  std::vector<Oid> types(p.refs.size(), 0);
  const QByteArray sql = text.toUtf8();
  static const QRegularExpression number(QStringLiteral("\\$(\\d+)"));
  for (size_t attempt = 0; attempt <= types.size(); ++attempt) {
    discard();
    const bool guard = PQtransactionStatus(pg_) == PQTRANS_INTRANS;
    if (guard) {
      run(QStringLiteral("SAVEPOINT korva_tipos"));
      discard();
    }
    PGresult* r = PQprepare(pg_, "", sql.constData(), int(types.size()), types.data());
    const bool ok = r && PQresultStatus(r) == PGRES_COMMAND_OK;
    const QString state = r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
    const QString message = r ? QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) : QString();
    PQclear(r);
    if (guard) {
      if (!ok) run(QStringLiteral("ROLLBACK TO SAVEPOINT korva_tipos"));
      run(QStringLiteral("RELEASE SAVEPOINT korva_tipos"));
      discard();
    }
    if (ok) {
      if (types_.size() > 4096) types_.clear();
      types_.insert(text, types);
      return types;
    }
    if (state != u"42P18") return types;
    const QRegularExpressionMatch m = number.match(message);
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (n < 1 || size_t(n) > types.size() || types[size_t(n - 1)] != 0) return types;
    types[size_t(n - 1)] = kTextOid;
  }
  return types;
}

PGresult* DbConnection::execParams(const ParsedSql& p, const std::vector<ParamValue>& byName, const RowSink* rows) {
  prologue();
  const std::vector<Oid> types = typesOf(p);
  PGresult* r = nullptr;
  try {
    r = runParams(p.positional(), types, ValuesInOrder(p, byName), rows);
  } catch (...) {
    syncTransaction(nullptr);
    throw;
  }
  syncTransaction(r);
  return r;
}

PGresult* DbConnection::execPrepared(const QString& name, const ParsedSql& p, const std::vector<ParamValue>& byName,
                                     const RowSink* rows) {
  prologue();
  const std::vector<ParamValue> values = ValuesInOrder(p, byName);
  std::vector<const char*> v(values.size());
  for (size_t i = 0; i < values.size(); ++i) v[i] = values[i].null ? nullptr : values[i].text.constData();
  PGresult* r = nullptr;
  try {
    discard();
    const QByteArray n = name.toUtf8();
    if (!PQsendQueryPrepared(pg_, n.constData(), int(v.size()), v.data(), nullptr, nullptr, 0))
      ThrowServerError(pg_, nullptr, QString());
    if (rows) PQsetSingleRowMode(pg_);
    r = firstResult(rows);
  } catch (...) {
    syncTransaction(nullptr);
    throw;
  }
  syncTransaction(r);
  return r;
}

void DbConnection::prepare(const QString& name, const ParsedSql& p) {
  prologue();
  const std::vector<Oid> types = p.refs.empty() ? std::vector<Oid>() : typesOf(p);
  const bool guard = userTxn_ && PQtransactionStatus(pg_) == PQTRANS_INTRANS;
  discard();
  if (guard) {
    run(QStringLiteral("SAVEPOINT korva_prepare"));
    discard();
  }
  const QByteArray n = name.toUtf8();
  const QByteArray sql = p.positional().toUtf8();
  PGresult* r = PQprepare(pg_, n.constData(), sql.constData(), int(types.size()), types.empty() ? nullptr : types.data());
  if (!r || failed(r)) {
    if (guard) {
      run(QStringLiteral("ROLLBACK TO SAVEPOINT korva_prepare"));
      run(QStringLiteral("RELEASE SAVEPOINT korva_prepare"));
      discard();
    }
    if (!r) ThrowServerError(pg_, nullptr, QString());
    raise(pg_, r);
  }
  PQclear(r);
  if (guard) run(QStringLiteral("RELEASE SAVEPOINT korva_prepare"));
  discard();
}

void DbConnection::deallocate(const QString& name) {
  deferred_ << QStringLiteral("DEALLOCATE ") + name;
  if (!inflight_ && PQtransactionStatus(pg_) == PQTRANS_IDLE) {
    try {
      runDeferred();
    } catch (...) {
    }
  }
}

void DbConnection::runDeferred() {
  if (deferred_.isEmpty() || PQtransactionStatus(pg_) != PQTRANS_IDLE) return;
  const QStringList todo = std::exchange(deferred_, QStringList());
  for (const QString& s : todo) {
    try {
      run(s);
    } catch (const Exception&) {
      // a statement the session no longer has
    }
  }
  discard();
}

void DbConnection::checkInError() {
  if (PQtransactionStatus(pg_) == PQTRANS_INERROR) {
    try {
      run(QStringLiteral("ROLLBACK"));
    } catch (...) {
    }
    userTxn_ = false;
    markCursors(userGen_, false);
    throw EDatabaseError(QStringLiteral("Transação desfeita: um comando anterior falhou"));
  }
}

void DbConnection::begin() {
  settle();
  if (implicitTxn_) commitImplicit();
  runDeferred();
  if (userTxn_) throw EDatabaseError(QStringLiteral("Já existe uma transação ativa"));
  run(QStringLiteral("BEGIN"));
  discard();
  userTxn_ = true;
  userGen_ = ++gen_;
}

void DbConnection::commit() {
  settle();
  if (!userTxn_) throw EDatabaseError(QStringLiteral("Não há transação ativa"));
  checkInError();
  try {
    run(QStringLiteral("COMMIT"));
  } catch (...) {
    userTxn_ = PQtransactionStatus(pg_) != PQTRANS_IDLE;
    if (!userTxn_) markCursors(userGen_, false);
    throw;
  }
  discard();
  userTxn_ = false;
  markCursors(userGen_, true);
}

void DbConnection::rollback() {
  settle();
  if (!userTxn_) throw EDatabaseError(QStringLiteral("Não há transação ativa"));
  try {
    run(QStringLiteral("ROLLBACK"));
  } catch (...) {
    userTxn_ = PQtransactionStatus(pg_) != PQTRANS_IDLE;
    markCursors(userGen_, false);
    throw;
  }
  discard();
  userTxn_ = false;
  markCursors(userGen_, false);
}

void DbConnection::markCursors(quint64 gen, bool held) {
  for (DbCursor* c : cursors_) {
    if (c->gen_ != gen || c->held_ || c->dead_) continue;
    if (held) c->held_ = true;
    else {
      c->dead_ = true;
      c->serverOpen_ = false;
    }
  }
}

bool DbConnection::pendingCursorsIn(quint64 gen, const DbCursor* except) const {
  for (const DbCursor* c : cursors_)
    if (c != except && c->gen_ == gen && c->serverOpen_ && !c->held_ && !c->dead_) return true;
  return false;
}

void DbConnection::commitImplicit() {
  implicitTxn_ = false;
  try {
    run(QStringLiteral("COMMIT"));
  } catch (...) {
    markCursors(implicitGen_, false);
    throw;
  }
  discard();
  markCursors(implicitGen_, true);
}

void DbConnection::rollbackImplicit() {
  implicitTxn_ = false;
  markCursors(implicitGen_, false);
  try {
    run(QStringLiteral("ROLLBACK"));
  } catch (...) {
  }
  discard();
}

void DbConnection::settle() {
  if (!inflight_) return;
  DbCursor* c = inflight_;
  c->ready_ = c->receive();
  if (PQresultStatus(c->ready_) != PGRES_TUPLES_OK) {
    c->serverOpen_ = false;
    if (implicitTxn_ && PQtransactionStatus(pg_) == PQTRANS_INERROR) rollbackImplicit();
  }
}

void DbConnection::closeCursor(DbCursor* c) {
  if (!c->serverOpen_ || c->dead_) {
    c->serverOpen_ = false;
    return;
  }
  c->serverOpen_ = false;
  settle();
  if (PQtransactionStatus(pg_) == PQTRANS_INERROR) {
    if (c->held_) deferred_ << QStringLiteral("CLOSE ") + QString::fromLatin1(c->name_);
    return;
  }
  run(QStringLiteral("CLOSE ") + QString::fromLatin1(c->name_));
  discard();
  if (implicitTxn_ && c->gen_ == implicitGen_ && !pendingCursorsIn(implicitGen_, c)) commitImplicit();
}

// ---- cursor

namespace {
constexpr int kFirstBatch = 200;
constexpr int kMaxBatch = 4000;
constexpr qint64 kBatchBytes = 2 * 1024 * 1024;
} // namespace

DbCursor::DbCursor(DbConnection* c, const ParsedSql& query, const std::vector<ParamValue>& byName, FirstBatch first)
    : c_(c) {
  name_ = c->uniqueName("korva_c").toLatin1();
  c->settle();
  c->runDeferred();
  const std::vector<Oid> types = query.refs.empty() ? std::vector<Oid>() : c->typesOf(query);
  if (!c->userTxn_ && !c->implicitTxn_) {
    c->run(QStringLiteral("BEGIN"));
    c->discard();
    c->implicitTxn_ = true;
    c->implicitGen_ = ++c->gen_;
  }
  gen_ = c->userTxn_ ? c->userGen_ : c->implicitGen_;
  c->cursors_.push_back(this);
  try {
    const QString declare =
        QStringLiteral("DECLARE ") + QString::fromLatin1(name_) + QStringLiteral(" NO SCROLL CURSOR WITH HOLD FOR ");
    if (query.refs.empty()) c->run(declare + query.text);
    else c->runParams(declare + query.positional(), types, ValuesInOrder(query, byName));
    c->discard();
    serverOpen_ = true;
    nextSize_ = kFirstBatch;
    send();
    if (first == FirstBatch::Received) accept(receive());
  } catch (...) {
    if (c->implicitTxn_ && PQtransactionStatus(c->pg_) == PQTRANS_INERROR) c->rollbackImplicit();
    c->cursors_.erase(std::remove(c->cursors_.begin(), c->cursors_.end(), this), c->cursors_.end());
    PQclear(cur_);
    cur_ = nullptr;
    throw;
  }
}

DbCursor::~DbCursor() {
  if (c_) {
    if (c_->inflight_ == this) PQclear(receive());
    try {
      c_->closeCursor(this);
    } catch (...) {
    }
    c_->cursors_.erase(std::remove(c_->cursors_.begin(), c_->cursors_.end(), this), c_->cursors_.end());
  }
  PQclear(ready_);
  PQclear(cur_);
}

void DbCursor::send() {
  const QByteArray cmd = "FETCH " + QByteArray::number(nextSize_) + " FROM " + name_;
  if (!PQsendQuery(c_->pg_, cmd.constData())) ThrowServerError(c_->pg_, nullptr, QString());
  requested_ = nextSize_;
  c_->inflight_ = this;
}

PGresult* DbCursor::receive() {
  PGresult* res = nullptr;
  while (PGresult* r = PQgetResult(c_->pg_)) {
    if (!res) res = r;
    else PQclear(r);
  }
  if (c_->inflight_ == this) c_->inflight_ = nullptr;
  if (!res) res = PQmakeEmptyPGresult(c_->pg_, PGRES_FATAL_ERROR);
  return res;
}

// Takes a received batch as the current one (an empty batch after the first leaves the current one
// in place and returns false) and asks for the next while it is read.
bool DbCursor::accept(PGresult* r) {
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    dead_ = true;
    serverOpen_ = false;
    if (c_->implicitTxn_ && PQtransactionStatus(c_->pg_) == PQTRANS_INERROR) c_->rollbackImplicit();
    try {
      ThrowServerError(c_->pg_, r, QString());
    } catch (...) {
      PQclear(r);
      throw;
    }
  }
  const int n = PQntuples(r);
  const bool fresh = n > 0 || !cur_;
  if (fresh) {
    PGresult* old = cur_;
    cur_ = r;
    rows_ = n;
    PQclear(old);
  } else {
    PQclear(r);
  }
  if (n < requested_) {
    lastBatch_ = true;
    finishServer();
    return fresh && n > 0;
  }
  // Grow the batch while it stays small in memory.
  qint64 rowBytes = 16;
  const int cols = PQnfields(r);
  for (int i = 0; i < cols; ++i) rowBytes += PQgetlength(r, 0, i) + 8;
  nextSize_ = int(std::clamp<qint64>(std::min<qint64>(qint64(nextSize_) * 4, kBatchBytes / rowBytes),
                                     kFirstBatch, kMaxBatch));
  // Another cursor's prefetch may still be on the wire: take its answer before asking for ours.
  c_->settle();
  send();
  return true;
}

bool DbCursor::next() {
  if (!c_) throw EDatabaseError(QStringLiteral("A conexão da consulta foi fechada"));
  if (lastBatch_) return false;
  if (ready_ && PQresultStatus(ready_) != PGRES_TUPLES_OK) return accept(std::exchange(ready_, nullptr));
  if (dead_) throw EDatabaseError(QStringLiteral("Consulta perdida: a transação em que foi aberta foi desfeita"));
  PGresult* r = nullptr;
  if (ready_) {
    r = std::exchange(ready_, nullptr);
  } else if (c_->inflight_ == this) {
    r = receive();
  } else {
    c_->settle();
    c_->runDeferred();
    send();
    r = receive();
  }
  return accept(r);
}

void DbCursor::finishServer() {
  if (!c_) return;
  c_->closeCursor(this);
}

} // namespace korva::db
