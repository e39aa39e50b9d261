#include "platform/db/Database.h"

#include <QAtomicInteger>
#include <vector>

#include "platform/db/Query.h"
#include "platform/db/internal/Connection.h"

using korva::db::DbConnection;

namespace {

std::vector<TDatabase*>& registry() {
  static std::vector<TDatabase*> all;
  return all;
}

} // namespace

QString ParamValueOf(const QStringList& params, const QString& name) {
  const QString wanted = name.trimmed();
  for (const QString& line : params) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    if (QStringView(line).left(eq).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return QString();
}

DbHandle* DbOpenHandle(const QStringList& params, const QString& sessionName) {
  auto* h = new DbHandle;
  static quint64 counter = 0;
  h->ConnectionName = QStringLiteral("korva_%1_%2").arg(quintptr(h), 0, 16).arg(++counter);
  h->SessionName = sessionName;
  try {
    h->Connection = new DbConnection(params, h->ConnectionName);
  } catch (...) {
    delete h;
    throw;
  }
  return h;
}

void DbCloseHandle(DbHandle* handle) {
  if (!handle) return;
  delete handle->Connection;
  delete handle;
}

TDatabase* Session_FindDatabase(const QString& name) {
  const QString n = name.trimmed();
  if (n.isEmpty()) return nullptr;
  for (TDatabase* db : registry())
    if (db->DatabaseName.compare(n, Qt::CaseInsensitive) == 0) return db;
  return nullptr;
}

TDatabase::TDatabase(QObject* owner) : QObject(owner) { registry().push_back(this); }

TDatabase::~TDatabase() {
  try {
    Close();
  } catch (...) {
  }
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

DbConnection& TDatabase::connection() {
  if (!handle_) Open();
  return *handle_->Connection;
}

void TDatabase::Open() {
  if (handle_) return;
  DbHandle* h = DbOpenHandle(Params, SessionName);
  handle_ = h;
  ownsHandle_ = true;
  h->Connection->addCloseListener(this, [this] { handleClosing(); });
  if (AfterConnect) {
    try {
      AfterConnect(this);
    } catch (...) {
      // A session left half set up (role, company) is not used.
      try {
        Close();
      } catch (...) {
      }
      throw;
    }
  }
}

void TDatabase::Close() {
  if (!handle_) return;
  CloseDataSets();
  DbHandle* h = handle_;
  h->Connection->removeCloseListener(this);
  handle_ = nullptr;
  if (ownsHandle_) {
    ownsHandle_ = false;
    DbCloseHandle(h);
  }
}

void TDatabase::handleClosing() {
  // The connection goes away under us (the host closed its handle).
  for (TQuery* q : QList<TQuery*>(dataSets_)) q->databaseClosing();
  dataSets_.clear();
  handle_ = nullptr;
  ownsHandle_ = false;
}

void TDatabase::SetHandle(DbHandle* handle) {
  if (handle && handle == handle_) return;
  if (handle_) Close();
  if (!handle) return;
  if (handle->SessionName.compare(SessionName, Qt::CaseInsensitive) != 0)
    throw EDatabaseError(QStringLiteral("Database handle owned by a different session"));
  handle_ = handle;
  ownsHandle_ = false;
  handle->Connection->addCloseListener(this, [this] { handleClosing(); });
}

void TDatabase::StartTransaction() { connection().begin(); }

void TDatabase::Commit() {
  if (!handle_) throw EDatabaseError(QStringLiteral("Não há transação ativa"));
  handle_->Connection->commit();
}

void TDatabase::Rollback() {
  if (!handle_) throw EDatabaseError(QStringLiteral("Não há transação ativa"));
  handle_->Connection->rollback();
}

bool TDatabase::InTransaction() const { return handle_ && handle_->Connection->inTransaction(); }

int TDatabase::Execute(const QString& sql) {
  DbConnection& c = connection();
  PGresult* r = c.exec(sql);
  const int rows = r ? QByteArray(PQcmdTuples(r)).toInt() : 0;
  c.finish();
  return rows;
}

void TDatabase::CloseDataSets() {
  for (TQuery* q : QList<TQuery*>(dataSets_)) {
    q->Close();
    q->DropAhead();
    q->Unprepare();
  }
}

QList<TDataSet*> TDatabase::DataSets() const {
  QList<TDataSet*> out;
  for (TQuery* q : dataSets_) out << q;
  return out;
}

void TDatabase::attach(TQuery* q) {
  if (!dataSets_.contains(q)) dataSets_ << q;
}

void TDatabase::detach(TQuery* q) { dataSets_.removeAll(q); }
