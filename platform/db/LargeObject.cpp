#include "platform/db/LargeObject.h"

#include <QByteArray>

#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace {

std::unique_ptr<TQuery> query(const QString& database, const QString& sql) {
  auto q = std::make_unique<TQuery>();
  q->DatabaseName = database;
  q->SQL.Add(sql);
  return q;
}

} // namespace

TLargeObject::TLargeObject(const QString& databaseName) : database_(databaseName) {}

TLargeObject::~TLargeObject() {
  try {
    Unlink();
  } catch (...) {
  }
}

void TLargeObject::Write(const char* data, qsizetype size) {
  if (size <= 0) return;
  if (!oid_) {
    auto q = query(database_, QStringLiteral("SELECT lo_create(0)::bigint"));
    q->Open();
    oid_ = q->Fields(0)->AsLargeInt();
    q->Close();
    size_ = 0;
  }
  if (!put_) {
    put_ = query(database_, QStringLiteral("SELECT lo_put(:OID, :POSICAO, :PARTE)"));
    put_->Prepare();
  }
  put_->ParamByName(QStringLiteral("OID")).SetAsLargeInt(oid_);
  put_->ParamByName(QStringLiteral("POSICAO")).SetAsLargeInt(size_);
  TParam& parte = put_->ParamByName(QStringLiteral("PARTE"));
  // The caller's buffer, not a copy; let go of before it returns.
  parte.SetAsBlob(QByteArray::fromRawData(data, size));
  try {
    put_->ExecSQL();
  } catch (...) {
    parte.Clear();
    throw;
  }
  parte.Clear();
  size_ += size;
}

void TLargeObject::Bind(TParam& param) const {
  if (oid_ && size_ > 0) param.SetAsLargeInt(oid_);
  else param.Clear();
}

void TLargeObject::Unlink() {
  if (!oid_) return;
  auto q = query(database_, QStringLiteral("SELECT lo_unlink(:OID)"));
  q->ParamByName(QStringLiteral("OID")).SetAsLargeInt(oid_);
  oid_ = 0;
  size_ = 0;
  q->ExecSQL();
}
