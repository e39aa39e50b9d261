#pragma once
// The statements that write a data set's cached changes: ":FIELD" is the field's new value,
// ":OLD_FIELD" its value as read.
#include <QObject>
#include <memory>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Strings.h"

class TQuery;

// Raised when a modify or delete finds no row left as it was read: another user changed or removed it.
inline const QString kRegistroAlteradoPorOutroUsuario =
    QStringLiteral("Não foi possível gravar: o registro foi alterado por outro usuário.");

class TUpdateSQL : public QObject {
  Q_OBJECT
public:
  explicit TUpdateSQL(QObject* owner = nullptr);
  ~TUpdateSQL() override;

  TStrings ModifySQL, InsertSQL, DeleteSQL;
  TStrings& SQL(TUpdateKind kind);

  // The statement of a kind, as a query on the data set's database.
  TQuery* Query(TUpdateKind kind, TDataSet* dataSet);
  // Binds the values of a record and runs the statement of the kind; raises with the server's text,
  // kRegistroAlteradoPorOutroUsuario when a modify or delete changed no row, or "Update failed" when
  // an insert changed none or any statement more than one.
  void Apply(TUpdateKind kind, TDataSet* dataSet, const std::vector<Variant>& values,
             const std::vector<Variant>& oldValues);

private:
  std::unique_ptr<TQuery> queries_[3];
};
