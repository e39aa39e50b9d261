#pragma once
// The test program's database as the module's connection "Data_Base", and small helpers.
#include <QStringList>
#include <memory>
#include <ostream>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/TestEnv.h"

inline QStringList testParams(const QString& user = korva::test::superUser()) {
  return {QStringLiteral("SERVER NAME=") + korva::test::serverName(), QStringLiteral("USER NAME=") + user};
}

inline std::unique_ptr<TDatabase> openTestDatabase(const QString& name = QStringLiteral("Data_Base")) {
  auto db = std::make_unique<TDatabase>();
  db->DatabaseName = name;
  db->Params = testParams();
  db->Open();
  return db;
}

// A query on "Data_Base" with the given SQL.
inline std::unique_ptr<TQuery> makeQuery(const QString& sql, const QString& database = QStringLiteral("Data_Base")) {
  auto q = std::make_unique<TQuery>();
  q->DatabaseName = database;
  q->SQL.SetText(sql);
  return q;
}

// One value read through psql (another session).
inline QString psqlValue(const QString& sql) { return korva::test::psql(sql); }

// Readable texts in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(", ").toStdString() << ']'; }
