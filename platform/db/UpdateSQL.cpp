#include "platform/db/UpdateSQL.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

TUpdateSQL::TUpdateSQL(QObject* owner) : QObject(owner) {
  ModifySQL.OnChange = [this] { queries_[ukModify].reset(); };
  InsertSQL.OnChange = [this] { queries_[ukInsert].reset(); };
  DeleteSQL.OnChange = [this] { queries_[ukDelete].reset(); };
}

TUpdateSQL::~TUpdateSQL() = default;

TStrings& TUpdateSQL::SQL(TUpdateKind kind) {
  switch (kind) {
    case ukModify: return ModifySQL;
    case ukInsert: return InsertSQL;
    case ukDelete: return DeleteSQL;
  }
  return ModifySQL;
}

TQuery* TUpdateSQL::Query(TUpdateKind kind, TDataSet* dataSet) {
  TDatabase* db = dataSet ? dataSet->Database() : nullptr;
  if (!db) throw EDatabaseError(QStringLiteral("Cannot apply updates: the data set has no database"));
  auto& q = queries_[kind];
  if (!q || q->DatabaseName.compare(db->DatabaseName, Qt::CaseInsensitive) != 0) {
    q = std::make_unique<TQuery>();
    q->DatabaseName = db->DatabaseName;
    q->SQL.Assign(SQL(kind).List());
  }
  return q.get();
}

void TUpdateSQL::Apply(TUpdateKind kind, TDataSet* dataSet, const std::vector<Variant>& values,
                       const std::vector<Variant>& oldValues) {
  if (SQL(kind).Text().trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("No SQL statement available"));
  TQuery* q = Query(kind, dataSet);
  TParams& ps = q->Params();
  for (int i = 0; i < ps.Count(); ++i) {
    TParam& p = ps[i];
    const QString& name = p.Name();
    const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
    TField* f = dataSet->FindField(old ? name.mid(4) : name);
    if (!f && !old && name.startsWith(QLatin1String("NEW_"), Qt::CaseInsensitive)) f = dataSet->FindField(name.mid(4));
    if (!f) {
      p.Clear();
      continue;
    }
    const std::vector<Variant>& src = old ? oldValues : values;
    p.SetDataType(f->DataType());
    p.SetValue(src[size_t(f->Index())]);
  }
  q->ExecSQL();
  const int rows = q->RowsAffected();
  // A modify or delete that finds no row: the row read is no longer there as it was.
  if (rows == 0 && kind != ukInsert) throw EDatabaseError(kRegistroAlteradoPorOutroUsuario);
  if (rows != 1) throw EDatabaseError(QStringLiteral("Update failed"));
}
