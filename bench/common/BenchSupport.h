#pragma once
// What the benchmark programs share: the private cluster (scripts/pg.sh of the source tree, given
// to each program as KORVA_SOURCE_DIR) and the memory figures of a process.
#include "platform/core/Exceptions.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace korva::bench {

// The bench's database: `padrao`, or KORVA_BENCH_DB when set (the suite's tiny runs, each in a
// database of its own).
inline QString baseBench(const char* padrao) {
  const QByteArray e = qgetenv("KORVA_BENCH_DB");
  return QString::fromUtf8(e.isEmpty() ? QByteArray(padrao) : e);
}

// scripts/pg.sh with `args`; its output, trimmed.
inline QString pg(const QStringList& args, bool* ok = nullptr) {
  QProcess p;
  p.start(QStringLiteral("bash"), QStringList{QStringLiteral(KORVA_SOURCE_DIR) + "/scripts/pg.sh"} + args);
  p.waitForFinished(-1);
  if (ok) *ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// One statement on database `base`; its rows unaligned. Throws when psql fails.
inline QString psql(const QString& base, const QString& sql) {
  bool ok = false;
  const QString out = pg({"psql", "-d", base, "-tAc", sql}, &ok);
  if (!ok) throw Exception(QStringLiteral("psql failed: ") + sql);
  return out;
}

// The cluster's socket folder, after making database `base` from the suite template when missing;
// empty (with a message) when the cluster is not running.
inline QString openCluster(const QString& base) {
  if (!pg({"status"}).startsWith("running")) {
    std::fprintf(stderr, "the private cluster is not running: bash scripts/pg.sh start\n");
    return {};
  }
  const QString socket = pg({"socket"});
  const QString existe = QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(base);
  if (pg({"psql", "-d", "postgres", "-tAc", existe}) != "1") pg({"clone", base});
  return socket;
}

// A memory line of /proc/<pid>/status ("VmRSS", "VmHWM"), in KiB; -1 when unreadable.
inline long statusKiB(const QString& pid, const char* chave) {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray prefixo = QByteArray(chave) + ':';
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith(prefixo)) return l.mid(prefixo.size()).trimmed().split(' ').value(0).toLong();
  return -1;
}

inline long rssKiB() { return statusKiB(QStringLiteral("self"), "VmRSS"); }

// The high-water mark is per process: reset it before each measure (Linux: write 5 to clear_refs).
inline void zeraPico() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}
inline long picoKiB() { return statusKiB(QStringLiteral("self"), "VmHWM"); }

}  // namespace korva::bench
