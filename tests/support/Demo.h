#pragma once
// The demo data (suite/demo) on the test program's database, as scripts/pg.sh demo loads it: every file
// in its order, or those `carrega` takes.
#include <QDir>
#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

#include "support/TestEnv.h"

inline void carregaDemo(const std::function<bool(const QString& arquivo)>& carrega = {}) {
  const QDir demo(korva::test::sourceDir() + QStringLiteral("/suite/demo"));
  for (const QString& arquivo : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
    if (carrega && !carrega(arquivo)) continue;
    QFile f(demo.filePath(arquivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    korva::test::psql(QString::fromUtf8(f.readAll()));
  }
}

// The fiscal demo and the state returns' companies: every file but the accounting books' (700 to 799).
inline bool demoFiscal(const QString& arquivo) {
  const int n = arquivo.left(3).toInt();
  return n < 700 || n >= 800;
}
