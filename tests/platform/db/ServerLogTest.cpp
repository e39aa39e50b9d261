// With every statement logged by the server, no bound value reaches its log: values travel as
// protocol parameters on a first run, a prepared run, a streamed query and a failing statement,
// inside a transaction or not.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <gtest/gtest.h>

#include "DbTest.h"

using korva::test::psql;

namespace {

QString logPath() {
  QProcess p;
  p.start("bash", {korva::test::sourceDir() + "/scripts/pg.sh", "log"});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QByteArray logSince(const QString& path, qint64 offset) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || !f.seek(offset)) return {};
  return f.readAll();
}

QString unique(const char* what) {
  return QString::fromLatin1(what) + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

TEST(ServerLog, BoundValuesNeverReachTheLog) {
  const QString db = korva::test::dbName();
  psql("ALTER DATABASE " + db + " SET log_statement = 'all'");
  psql("DROP TABLE IF EXISTS sl_cofre; CREATE TABLE sl_cofre (id int PRIMARY KEY, senha text)");
  const QString path = logPath();
  ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
  const qint64 offset = QFileInfo(path).size();

  const QString marca = unique("marca");  // statement text: shows that statements are logged
  QStringList segredos;
  for (int i = 0; i < 5; ++i) segredos << unique("segredo");
  {
    auto conn = openTestDatabase();
    makeQuery("SELECT '" + marca + "' AS m")->Open();
    auto ins = makeQuery("INSERT INTO sl_cofre (id, senha) VALUES (:id, :senha)");
    auto grava = [&ins](int id, const QString& senha) {
      ins->ParamByName("id").SetAsInteger(id);
      ins->ParamByName("senha").SetAsString(senha);
      ins->ExecSQL();
    };
    grava(1, segredos[0]);  // first run
    grava(2, segredos[1]);  // run again: prepared on the server
    EXPECT_THROW(grava(1, segredos[2]), EDatabaseError);  // key taken
    conn->StartTransaction();
    EXPECT_THROW(grava(2, segredos[3]), EDatabaseError);
    conn->Rollback();
    // Streamed, with a parameter whose place gives it no type.
    auto sel = makeQuery("SELECT id FROM sl_cofre WHERE senha = :senha OR :senha IS NULL ORDER BY id");
    sel->UniDirectional = true;
    sel->ParamByName("senha").SetAsString(segredos[4]);
    sel->Open();
    EXPECT_TRUE(sel->Eof());
    sel->Close();
  }
  const QByteArray log = logSince(path, offset);
  psql("ALTER DATABASE " + db + " RESET log_statement");

  EXPECT_EQ(psql("SELECT string_agg(id || ':' || senha, ' ' ORDER BY id) FROM sl_cofre"),
            "1:" + segredos[0] + " 2:" + segredos[1])
      << "the values reached the table";
  EXPECT_TRUE(log.contains(marca.toUtf8())) << "statements are logged";
  EXPECT_TRUE(log.contains("INSERT INTO sl_cofre (id, senha) VALUES ($1, $2)")) << log.toStdString();
  for (const QString& s : segredos) EXPECT_FALSE(log.contains(s.toUtf8())) << s.toStdString();
}

} // namespace
