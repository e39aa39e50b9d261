#pragma once
// Where a report takes its rows from: a cursor the layout pulls row by row. Any data set can feed a
// report through an adapter of this interface; ReportMemoryPipeline holds its rows in memory.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <vector>

class ReportDataPipeline {
public:
  virtual ~ReportDataPipeline() = default;
  // Goes to the first row (Eof at once when there is none).
  virtual void First() = 0;
  // Goes to the next row; past the last one Eof turns true.
  virtual void Next() = 0;
  virtual bool Eof() const = 0;
  // Value of a field of the current row; field names are case-insensitive.
  virtual QVariant FieldValue(const QString& name) const = 0;
  // Names of every field, when the source knows them; a group footer shows the values of the last
  // row of its group from a copy of these fields taken before the cursor moves on.
  virtual QStringList FieldNames() const { return {}; }
};

// Rows kept in memory, for tests and small lists built in code.
//
//   ReportMemoryPipeline p({"CODIGO", "NOME"});
//   p.AppendRow({1, "Ana"});
class ReportMemoryPipeline : public ReportDataPipeline {
public:
  ReportMemoryPipeline() = default;
  explicit ReportMemoryPipeline(QStringList fieldNames);

  void SetFieldNames(QStringList fieldNames);
  // Adds a row; its values follow the field names (EListError when the count differs).
  void AppendRow(const QVariantList& values);
  void Clear();
  int RowCount() const { return int(rows_.size()); }
  // Current row, from 0; RowCount() at Eof.
  int RecNo() const { return pos_; }

  void First() override;
  void Next() override;
  bool Eof() const override;
  // EDatabaseError "Campo 'X' não encontrado." for an unknown name. At Eof the last row stays
  // readable, as on a data set; Null when there is no row.
  QVariant FieldValue(const QString& name) const override;
  QStringList FieldNames() const override { return names_; }

private:
  int indexOf(const QString& name) const;

  QStringList names_;
  std::vector<QVariantList> rows_;
  int pos_ = 0;
};
