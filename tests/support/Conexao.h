#pragma once
// The test program's database opened as the module's connection "Data_Base" (or another name),
// as the cluster's superuser unless told otherwise, and a one-value query on it.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/TestEnv.h"

inline std::unique_ptr<TDatabase> abreConexao(const QString& usuario = korva::test::superUser(),
                                              const QString& nome = QStringLiteral("Data_Base")) {
  auto db = std::make_unique<TDatabase>();
  db->DatabaseName = nome;
  db->LoginPrompt = false;
  db->Params = QStringList{QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                           QStringLiteral("USER NAME=") + usuario};
  db->Open();
  return db;
}

// The first column of the first row of a query run on the module's connection (the routines' own
// session); "<none>" when it returns no row.
inline QString umValor(const QString& sql) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.Add(sql);
  q.Open();
  return q.IsEmpty() ? QStringLiteral("<none>") : q.Fields(0)->AsString();
}
