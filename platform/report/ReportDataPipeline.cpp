#include "platform/report/ReportDataPipeline.h"

#include "platform/core/Exceptions.h"

ReportMemoryPipeline::ReportMemoryPipeline(QStringList fieldNames) : names_(std::move(fieldNames)) {}

void ReportMemoryPipeline::SetFieldNames(QStringList fieldNames) {
  names_ = std::move(fieldNames);
  rows_.clear();
  pos_ = 0;
}

void ReportMemoryPipeline::AppendRow(const QVariantList& values) {
  if (values.size() != names_.size())
    throw EListError(QStringLiteral("A linha tem %1 valores para %2 campos.")
                         .arg(values.size())
                         .arg(names_.size()));
  rows_.push_back(values);
}

void ReportMemoryPipeline::Clear() {
  rows_.clear();
  pos_ = 0;
}

void ReportMemoryPipeline::First() { pos_ = 0; }

void ReportMemoryPipeline::Next() {
  if (pos_ < int(rows_.size())) ++pos_;
}

bool ReportMemoryPipeline::Eof() const { return pos_ >= int(rows_.size()); }

int ReportMemoryPipeline::indexOf(const QString& name) const {
  for (int i = 0; i < names_.size(); ++i)
    if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant ReportMemoryPipeline::FieldValue(const QString& name) const {
  const int col = indexOf(name);
  if (col < 0) throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(name));
  if (rows_.empty()) return QVariant();
  const int row = pos_ < int(rows_.size()) ? pos_ : int(rows_.size()) - 1;
  return rows_[size_t(row)][col];
}
