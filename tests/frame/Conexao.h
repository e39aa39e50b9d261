#pragma once
// The test program's database opened as the module's connection "Data_Base" (or another name),
// as the cluster's superuser unless told otherwise.
#include <QString>
#include <memory>

#include "platform/db/Database.h"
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
