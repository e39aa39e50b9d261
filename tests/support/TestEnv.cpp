#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace korva::test {

static QString env(const char* name) { return QProcessEnvironment::systemEnvironment().value(name); }

QString dbName() { return env("KORVA_TEST_DB"); }
QString pgHost() { return env("KORVA_PGHOST"); }
QString serverName() { return pgHost() + "/" + dbName(); }
QString superUser() { return QStringLiteral("postgres"); }
QString sourceDir() { return env("KORVA_SOURCE_DIR"); }
QString outDir() { return env("KORVA_OUT_DIR"); }

QString outputDir() {
  QString d = env("KORVA_TEST_OUTPUT");
  if (d.isEmpty()) d = QDir::tempPath() + "/korva-test-output";
  QDir().mkpath(d);
  return d;
}

// psql itself, not the distribution's wrapper script in front of it (a Perl start per call): the
// cluster's binaries (KORVA_PGBIN, as scripts/pg.sh), else the first psql on the path.
static QString psqlProgram() {
  static const QString program = [] {
    QString bin = env("KORVA_PGBIN");
    if (bin.isEmpty()) bin = QStringLiteral("/usr/lib/postgresql/15/bin");
    const QFileInfo f(bin + QStringLiteral("/psql"));
    return f.isExecutable() ? f.filePath() : QStringLiteral("psql");
  }();
  return program;
}

QString psql(const QString& sql) {
  QProcess p;
  p.start(psqlProgram(), {"-X", "-q", "-t", "-A", "-v", "ON_ERROR_STOP=1", "-h", pgHost(), "-U", superUser(),
                   "-d", dbName(), "-c", sql});
  p.waitForFinished(120000);
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(p.exitCode(), 0) << sql.toStdString() << "\n" << p.readAllStandardError().toStdString();
  return out.trimmed();
}

} // namespace korva::test
