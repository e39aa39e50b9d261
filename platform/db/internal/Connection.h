#pragma once
// One database session over libpq (the connection itself is made by Qt's PostgreSQL driver).
// Statements without parameters go as plain text; a statement with parameters goes through the
// extended protocol with its values as protocol parameters, so that no value is ever part of the
// statement text (nor of what the server logs as the statement). Forward-only queries stream from a
// server-side cursor fetched in batches, the next batch requested while the current one is read.
//
// Outside a transaction of the module every statement commits at once. A cursor opened then lives
// in a transaction of the layer's own, which is committed (keeping the cursor, WITH HOLD) before any
// other statement runs, so that statement still commits at once and the cursor survives its failure.
//
// A connection lends sessions of its own (siblings) to forward-only queries that ask for one: the
// same login, made by the driver from this connection's parameters, with the role and the settings
// this session set; the server then works on such a query beside this session's. A sibling sees
// only committed rows and has its own scratch rows, so it is lent only outside a transaction.
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <vector>

#include "platform/db/internal/SqlText.h"

namespace korva::db {

class DbCursor;

[[noreturn]] void ThrowServerError(PGconn* pg, const PGresult* result, const QString& fallback);

// Takes the rows of a statement one at a time (a result of one row, valid during the call), so that
// the statement's rows are never held as one result.
using RowSink = std::function<void(const PGresult* row)>;

class DbConnection {
public:
  // Connects from the parameter lines ("SERVER NAME", "USER NAME", "PASSWORD").
  DbConnection(const QStringList& params, const QString& connectionName);
  // A sibling of `of` (see above).
  DbConnection(DbConnection& of, const QString& connectionName);
  ~DbConnection();
  DbConnection(const DbConnection&) = delete;
  DbConnection& operator=(const DbConnection&) = delete;

  const QString& connectionName() const { return name_; }
  PGconn* pg() const { return pg_; }

  // Runs one statement without parameters (of one or more commands); the result of its first
  // command stays readable until finish() or the next statement. Raises EDBEngineError with the
  // server's text. With `rows`, the first command's rows go to it one by one and the result is
  // their end (no rows, the columns described).
  PGresult* exec(const QString& sql, const RowSink* rows = nullptr);
  // Runs a statement with its parameters (`byName`: one value per distinct name) as protocol values.
  PGresult* execParams(const ParsedSql& p, const std::vector<ParamValue>& byName, const RowSink* rows = nullptr);
  // Runs a statement prepared by prepare().
  PGresult* execPrepared(const QString& name, const ParsedSql& p, const std::vector<ParamValue>& byName,
                         const RowSink* rows = nullptr);
  // Checks the results of any further commands of the statement and frees them.
  void finish();
  // Prepares a statement under a name; a failure inside a transaction leaves it usable.
  void prepare(const QString& name, const ParsedSql& p);
  // Frees a prepared statement when the session can.
  void deallocate(const QString& name);

  void begin();
  void commit();
  void rollback();
  bool inTransaction() const { return userTxn_; }

  QString uniqueName(const char* prefix);

  // A sibling session with no open query, made when none is free (at most kOwnSessions); nullptr in
  // a transaction, when all are busy or when one cannot be made (the query then runs here).
  DbConnection* sibling();

  // A sibling's statement sent without waiting (its only one until waitSent()); waitSent() reads its
  // results and raises its failure. The statement commits at once.
  void send(const ParsedSql& p, const std::vector<ParamValue>& byName);
  int waitSent();

  // Called before the connection goes away.
  void addCloseListener(const void* key, std::function<void()> fn);
  void removeCloseListener(const void* key);
  void notifyClosing();

private:
  friend class DbCursor;
  PGresult* run(const QString& sql, const RowSink* rows = nullptr);
  PGresult* runParams(const QString& sql, const std::vector<Oid>& types, const std::vector<ParamValue>& values,
                      const RowSink* rows = nullptr);
  void sendParams(const QString& sql, const std::vector<Oid>& types, const std::vector<ParamValue>& values);
  PGresult* firstResult(const RowSink* rows = nullptr);
  PGresult* sinkRows(PGresult* r, const RowSink& rows);
  void discard();
  void prologue();
  std::vector<Oid> typesOf(const ParsedSql& p);
  void settle();
  void commitImplicit();
  void rollbackImplicit();
  void runDeferred();
  void syncTransaction(const PGresult* r);
  void markCursors(quint64 gen, bool held);
  bool pendingCursorsIn(quint64 gen, const DbCursor* except) const;
  void closeCursor(DbCursor* c);
  void checkInError();
  using Settings = std::vector<std::pair<QByteArray, QByteArray>>;
  void setUp();
  bool idle() const;
  void copySettings(DbConnection& of);
  Settings sessionSettings();
  void takeSettings(const Settings& now);

  QSqlDatabase db_;
  PGconn* pg_ = nullptr;
  QString name_;
  PGresult* current_ = nullptr;  // first result of the last statement
  PGresult* later_ = nullptr;    // failure of a later command of it
  bool userTxn_ = false;
  bool implicitTxn_ = false;
  quint64 gen_ = 0, userGen_ = 0, implicitGen_ = 0;
  quint64 counter_ = 0;
  std::vector<DbCursor*> cursors_;
  DbCursor* inflight_ = nullptr;
  QStringList deferred_;
  std::vector<std::pair<const void*, std::function<void()>>> listeners_;
  // Statement text -> parameter types found to be needed (0: the server infers the type).
  QHash<QString, std::vector<Oid>> types_;
  std::vector<std::unique_ptr<DbConnection>> siblings_;
  bool siblingFailed_ = false;
  bool broken_ = false;  // a sibling that could not take the settings again
  int siblingNames_ = 0;
  bool sent_ = false;  // a statement of send() not waited for yet
  Settings settings_;  // a sibling's: those it took last
};

// Rows of a query read in batches from a server-side cursor.
class DbCursor {
public:
  // Received: the first batch is read before the constructor returns. Asked: it is asked for and
  // read by the first next() (batch() is null until then).
  enum class FirstBatch { Received, Asked };
  DbCursor(DbConnection* c, const ParsedSql& query, const std::vector<ParamValue>& byName,
           FirstBatch first = FirstBatch::Received);
  ~DbCursor();
  DbCursor(const DbCursor&) = delete;
  DbCursor& operator=(const DbCursor&) = delete;

  // The current batch (its columns describe the query even when it holds no rows).
  const PGresult* batch() const { return cur_; }
  int rows() const { return rows_; }
  // Moves to the next batch; false when the rows are over (the last batch stays readable).
  bool next();

private:
  friend class DbConnection;
  void send();
  PGresult* receive();
  bool accept(PGresult* r);
  void finishServer();

  DbConnection* c_;
  QByteArray name_;
  quint64 gen_ = 0;
  bool held_ = false, dead_ = false, serverOpen_ = false, lastBatch_ = false;
  PGresult* cur_ = nullptr;
  PGresult* ready_ = nullptr;
  int rows_ = 0;
  int requested_ = 0;  // rows asked by the FETCH in flight or just received
  int nextSize_ = 0;
};

} // namespace korva::db
