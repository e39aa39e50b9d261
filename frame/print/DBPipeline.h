#pragma once
// A report pipeline over a data source's data set: the report reads the rows with a cursor of its
// own, so the data set (and the grid that shows it) stays on its record while the report lays out.
#include <QPointer>

#include "platform/db/DataSource.h"
#include "platform/report/ReportDataPipeline.h"

class TppDBPipeline : public ReportDataPipeline {
public:
  explicit TppDBPipeline(TDataSource* dataSource = nullptr) : DataSource(dataSource) {}

  // The rows come from DataSource's data set; a closed or missing one has none.
  QPointer<TDataSource> DataSource;

  void First() override;
  void Next() override;
  bool Eof() const override;
  // Null when there is no row; EDatabaseError "Field 'X' not found" for an unknown name.
  QVariant FieldValue(const QString& name) const override;
  QStringList FieldNames() const override;

private:
  TDataSet* dataSet() const;
  int count() const;
  int rec_ = 1;
};
