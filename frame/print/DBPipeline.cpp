#include "frame/print/DBPipeline.h"

#include "platform/db/DataSet.h"

TDataSet* TppDBPipeline::dataSet() const {
  TDataSet* ds = DataSource ? DataSource->DataSet.get() : nullptr;
  return ds && ds->Active() ? ds : nullptr;
}

int TppDBPipeline::count() const {
  TDataSet* ds = dataSet();
  return ds ? ds->RecordCount() : 0;
}

void TppDBPipeline::First() { rec_ = 1; }

void TppDBPipeline::Next() {
  if (rec_ <= count()) ++rec_;
}

bool TppDBPipeline::Eof() const { return rec_ > count(); }

QVariant TppDBPipeline::FieldValue(const QString& name) const {
  TDataSet* ds = dataSet();
  if (!ds) return QVariant();
  TField* f = ds->FieldByName(name);
  const int n = count();
  if (n == 0) return QVariant();
  return ds->RecordValue(rec_ <= n ? rec_ : n, f->Index());
}

QStringList TppDBPipeline::FieldNames() const {
  TDataSet* ds = dataSet();
  return ds ? ds->FieldNames() : QStringList();
}
