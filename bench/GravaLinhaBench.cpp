// Streams a million rows of ten text columns from the suite stand-in through a forward-only query
// and GravaLinhaQuery into a file, and the same rows through psql's COPY ... TO STDOUT, and prints
// lines per second, peak memory and the ratio of the two.
//
//   bench_grava_linha [--rows N] [--out FOLDER]
#include "bench/common/BenchSupport.h"
#include "frame/GravaLinhaQuery.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/rtl/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <sys/resource.h>

namespace {

const QString kBase = korva::bench::baseBench("korva_bench");
const QString kColunas = QStringLiteral("c1, c2, c3, c4, c5, c6, c7, c8, c9, c10");

using korva::bench::rssKiB;
using korva::bench::statusKiB;

QString psql(const QString& sql) { return korva::bench::psql(kBase, sql); }

long peakKiB(int who) {
  rusage u{};
  getrusage(who, &u);
  return u.ru_maxrss;
}

void prepara(long linhas) {
  if (psql(QStringLiteral("SELECT to_regclass('public.bench_linhas') IS NOT NULL")) == "t" &&
      psql(QStringLiteral("SELECT count(*) FROM public.bench_linhas")) == QString::number(linhas))
    return;
  std::printf("building %ld rows in %s.public.bench_linhas ...\n", linhas, qPrintable(kBase));
  std::fflush(stdout);
  psql(QStringLiteral(
           "DROP TABLE IF EXISTS public.bench_linhas; "
           "CREATE TABLE public.bench_linhas AS SELECT g AS id, 'C170'::varchar AS c1, g::text AS c2, "
           "lpad((g % 999)::text, 3, '0') AS c3, 'Produto ' || (g % 5000) AS c4, "
           "replace(to_char(g * 1.37, 'FM9999999990.00'), '.', ',') AS c5, 'UN'::varchar AS c6, "
           "'1,000'::varchar AS c7, substr(md5(g::text), 1, 20) AS c8, ''::varchar AS c9, "
           "'SP'::varchar AS c10 FROM generate_series(1, %1) g; "
           "ALTER TABLE public.bench_linhas ADD PRIMARY KEY (id)")
           .arg(linhas));
  psql(QStringLiteral("VACUUM ANALYZE public.bench_linhas"));
}

struct Medida {
  double segundos = 0;
  long linhas = 0;
  qint64 bytes = 0;
  long picoKiB = -1;
};

Medida copia(const QString& destino, const QString& socket) {
  QProcess p;
  p.setStandardOutputFile(destino);
  QElapsedTimer t;
  t.start();
  p.start(QStringLiteral("psql"),
          {"-X", "-q", "-h", socket, "-U", "postgres", "-d", kBase, "-c",
           QStringLiteral("COPY (SELECT %1 FROM public.bench_linhas ORDER BY id) TO STDOUT WITH (DELIMITER '|')")
               .arg(kColunas)});
  // psql's own peak: getrusage of the children would count this process's memory at the fork.
  Medida m;
  const QString pid = QString::number(p.processId());
  while (!p.waitForFinished(10)) m.picoKiB = std::max(m.picoKiB, statusKiB(pid, "VmHWM"));
  m.segundos = t.nsecsElapsed() / 1e9;
  if (p.exitCode() != 0) throw Exception(QString::fromUtf8(p.readAllStandardError()));
  m.bytes = QFileInfo(destino).size();
  QFile f(destino);
  if (f.open(QIODevice::ReadOnly))
    while (!f.atEnd()) m.linhas += f.read(1 << 20).count('\n');
  return m;
}

Medida gravaLinhas(const QString& destino, const QString& socket, long amostraCada) {
  TDatabase db;
  db.DatabaseName = QStringLiteral("Data_Base");
  db.LoginPrompt = false;
  db.Params = QStringList{QStringLiteral("SERVER NAME=") + socket + "/" + kBase, QStringLiteral("USER NAME=postgres")};
  db.Open();

  QElapsedTimer t;
  t.start();
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.UniDirectional = true;
  q.SQL.Add(QStringLiteral("SELECT %1, '#FIM#' AS delimitador_fim FROM public.bench_linhas ORDER BY id").arg(kColunas));
  q.Open();
  TTextFile f(destino);
  f.Rewrite();
  Medida m;
  const QString separador = QStringLiteral("|");
  while (!q.Eof()) {
    GravaLinhaQuery(&q, 0, separador, f, 1);
    ++m.linhas;
    if (m.linhas % amostraCada == 0)
      std::printf("  %9ld lines  rss %6ld KiB\n", m.linhas, rssKiB());
    q.Next();
  }
  f.Close();
  q.Close();
  m.segundos = t.nsecsElapsed() / 1e9;
  m.bytes = QFileInfo(destino).size();
  // getrusage's figure is updated lazily; the kernel's high-water mark may be a little above it.
  m.picoKiB = std::max(peakKiB(RUSAGE_SELF), statusKiB(QStringLiteral("self"), "VmHWM"));
  return m;
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  long linhas = 1000000;
  QString pasta = QDir::tempPath();
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--rows") linhas = args[++i].toLong();
    else if (args[i] == "--out") pasta = args[++i];
  }
  try {
    const QString socket = korva::bench::openCluster(kBase);
    if (socket.isEmpty()) return 2;
    // The table is built once and kept for later runs.
    prepara(linhas);

    const QString arqCopy = pasta + "/korva-bench-copy.txt";
    const QString arqGrava = pasta + "/korva-bench-grava.txt";
    copia(arqCopy, socket); // warm the server's cache

    const long rssInicio = rssKiB();
    std::printf("GravaLinhaQuery through a forward-only TQuery (rss at start %ld KiB):\n", rssInicio);
    const Medida g = gravaLinhas(arqGrava, socket, std::max(1L, linhas / 10));
    const Medida c = copia(arqCopy, socket);

    std::printf("\n%-34s %10s %9s %12s %12s %11s\n", "", "lines", "seconds", "lines/s", "MB", "peak KiB");
    std::printf("%-34s %10ld %9.2f %12.0f %12.1f %11ld\n", "TQuery + GravaLinhaQuery + TTextFile", g.linhas,
                g.segundos, g.linhas / g.segundos, g.bytes / 1e6, g.picoKiB);
    std::printf("%-34s %10ld %9.2f %12.0f %12.1f %11ld\n", "psql COPY ... TO STDOUT", c.linhas, c.segundos,
                c.linhas / c.segundos, c.bytes / 1e6, c.picoKiB);
    std::printf("\nratio (time GravaLinhaQuery / time COPY): %.2f\n", g.segundos / c.segundos);
    QFile::remove(arqCopy);
    QFile::remove(arqGrava);
  } catch (const Exception& e) {
    std::fprintf(stderr, "bench failed: %s\n", qPrintable(e.Message()));
    return 1;
  }
  return 0;
}
