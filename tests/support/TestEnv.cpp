#include "support/TestEnv.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <libpq-fe.h>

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

namespace {

// A connection option's value, quoted.
QByteArray option(const QString& v) {
  QByteArray b = v.toUtf8();
  b.replace("\\", "\\\\").replace("'", "\\'");
  return "'" + b + "'";
}

void collectNotice(void* into, const char* message) { static_cast<QByteArray*>(into)->append(message); }

} // namespace

// What `psql -X -q -t -A -v ON_ERROR_STOP=1 -c sql` did, without starting a program per call: a session
// of its own for the call, the statements sent as one string (one transaction unless they say
// otherwise), each result's rows printed as psql prints them (fields joined by "|", a null empty, a line
// per row), stopping at the first error.
QString psql(const QString& sql) {
  const QByteArray info = "host=" + option(pgHost()) + " user=" + option(superUser()) + " dbname=" + option(dbName()) +
                          " client_encoding=UTF8 application_name=psql";
  PGconn* c = PQconnectdb(info.constData());
  QByteArray notices;
  PQsetNoticeProcessor(c, collectNotice, &notices);
  QByteArray out, errors;
  if (PQstatus(c) != CONNECTION_OK) {
    errors = PQerrorMessage(c);
  } else if (!PQsendQuery(c, sql.toUtf8().constData())) {
    errors = PQerrorMessage(c);
  } else {
    while (PGresult* r = PQgetResult(c)) {
      const ExecStatusType st = PQresultStatus(r);
      if (st == PGRES_TUPLES_OK) {
        for (int row = 0; row < PQntuples(r); ++row) {
          for (int col = 0; col < PQnfields(r); ++col) {
            if (col > 0) out += '|';
            if (!PQgetisnull(r, row, col)) out += PQgetvalue(r, row, col);
          }
          out += '\n';
        }
      } else if (st != PGRES_COMMAND_OK && st != PGRES_EMPTY_QUERY) {
        errors += PQresultErrorMessage(r);
      }
      PQclear(r);
    }
  }
  PQfinish(c);
  EXPECT_TRUE(errors.isEmpty()) << sql.toStdString() << "\n" << notices.toStdString() << errors.toStdString();
  return QString::fromUtf8(out).trimmed();
}

bool pgScript(const QStringList& args, bool quiet) {
  QProcess p;
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  const QString bin = e.value(QStringLiteral("KORVA_PGBIN"), QStringLiteral("/usr/lib/postgresql/15/bin"));
  e.insert(QStringLiteral("PATH"), bin + u':' + e.value(QStringLiteral("PATH")));
  p.setProcessEnvironment(e);
  if (!quiet) p.setProcessChannelMode(QProcess::ForwardedChannels);
  p.start(QStringLiteral("bash"), QStringList{sourceDir() + QStringLiteral("/scripts/pg.sh")} + args);
  return p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace korva::test
