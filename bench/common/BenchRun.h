#pragma once
// What the benchmark programs over a writer run share: the quiet services, the synthetic data of a
// bench database, the connection, the measures of a run and of one plain query, the comparison of
// their files and the frame of main.
#include "bench/common/BenchSupport.h"
#include "frame/GravaLinhaQuery.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/rtl/TextFile.h"
#include "platform/vcl/Services.h"

#include <ctime>
#include <QByteArrayList>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace korva::bench {

// Services with no screen: every question is answered No, the message shown on the standard error
// when `mostra`.
class Silencioso : public TServices {
public:
  explicit Silencioso(bool mostra = true) : mostra_(mostra) {}
  TModalResult ShowMessageRequest(const TMessageRequest& r) override {
    if (mostra_) std::fprintf(stderr, "message: %s\n", qPrintable(r.Text));
    return mrNo;
  }
  bool ExecuteFileDialog(TFileDialogRequest&) override { return false; }
  QString ClipboardText() override { return {}; }
  void SetClipboardText(const QString&) override {}
  QDateTime Now() override { return QDateTime::currentDateTime(); }
  void SetScreenCursor(TCursor) override {}
  void ProcessMessages() override {}
  void RunModal(TForm*) override {}

private:
  bool mostra_;
};

// A bench database loaded by a script of the source tree; a one-row table records the size it holds.
struct Dados {
  QString Base;            // the database
  QString Marca;           // the size's table under public
  QString Coluna;          // its column
  QString Tipo;            // its SQL type
  QString Tamanho;         // the size wanted, as the column reads
  QString Script;          // the loading script, from the source tree's root
  QStringList Variaveis;   // the script's psql variables, NAME=VALUE
  QString Aviso;           // printed before loading
};

// The synthetic data, built again when the database holds another size.
inline void prepara(const Dados& d) {
  if (psql(d.Base, QStringLiteral("SELECT to_regclass('public.%1') IS NOT NULL").arg(d.Marca)) == "t" &&
      psql(d.Base, QStringLiteral("SELECT %1 FROM public.%2").arg(d.Coluna, d.Marca)) == d.Tamanho)
    return;
  std::printf("%s in %s ...\n", qPrintable(d.Aviso), qPrintable(d.Base));
  std::fflush(stdout);
  pg({"drop", d.Base});
  pg({"clone", d.Base});
  QStringList args{"psql", "-d", d.Base, "-q"};
  for (const QString& v : d.Variaveis) args << "-v" << v;
  args << "-f" << QStringLiteral(KORVA_SOURCE_DIR) + "/" + d.Script;
  bool ok = false;
  pg(args, &ok);
  if (!ok) throw Exception(QStringLiteral("loading %1 failed").arg(d.Script));
  psql(d.Base, QStringLiteral("CREATE TABLE public.%1 AS SELECT '%2'::%3 AS %4").arg(d.Marca, d.Tamanho, d.Tipo, d.Coluna));
  psql(d.Base, QStringLiteral("VACUUM ANALYZE"));
}

// Opens `db` as "Data_Base" on database `base` of the cluster at `socket`.
inline void conecta(TDatabase& db, const QString& socket, const QString& base) {
  db.DatabaseName = QStringLiteral("Data_Base");
  db.LoginPrompt = false;
  db.Params = QStringList{QStringLiteral("SERVER NAME=") + socket + "/" + base, QStringLiteral("USER NAME=postgres")};
  db.Open();
}

// The parameters `valores` (name, SQL literal) written into `sql` in place of :name.
inline QString literais(QString sql, const QList<std::pair<QString, QString>>& valores) {
  for (const auto& [nome, valor] : valores)
    sql.replace(QRegularExpression(QStringLiteral("(?<![:\\w]):%1\\b").arg(nome)), valor);
  return sql;
}

// The column names of `sql`'s rows.
inline QStringList colunas(const QString& sql) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(QStringLiteral("SELECT * FROM (%1) x LIMIT 0").arg(sql));
  q.Open();
  QStringList out;
  for (int i = 0; i < q.FieldCount(); ++i) out << q.Fields(i)->FieldName();
  q.Close();
  return out;
}

struct Medida {
  double segundos = 0;
  double cpu = 0;  // the client's processor seconds
  long linhas = 0;
  qint64 bytes = 0;
  long picoKiB = -1;
  long rssMin = -1, rssMax = -1;
};

// The run's resident memory every `cada` lines of its file, printed and kept in m's range.
template <class Run>
void amostraMemoria(Run& run, Medida& m, long cada) {
  run.Pulse = [&run, &m, cada, proxima = cada]() mutable {
    if (run.FileLines() < proxima) return;
    proxima += cada;
    const long r = rssKiB();
    m.rssMin = m.rssMin < 0 ? r : std::min(m.rssMin, r);
    m.rssMax = std::max(m.rssMax, r);
    std::printf("  %9lld lines  rss %6ld KiB\n", static_cast<long long>(run.FileLines()), r);
  };
}

// The run executed from `t`'s start: its seconds, peak memory and lines.
inline double segundosCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

template <class Run>
void executa(Run& run, Medida& m, QElapsedTimer& t) {
  zeraPico();
  const double cpu = segundosCpu();
  t.start();
  run.Execute();
  m.segundos = t.nsecsElapsed() / 1e9;
  m.cpu = segundosCpu() - cpu;
  m.picoKiB = picoKiB();
  m.linhas = run.FileLines();
}

template <class Run>
void executa(Run& run, Medida& m) {
  QElapsedTimer t;
  executa(run, m, t);
}

// `sql` read forward-only to the end, each row written to `destino` by `grava`.
inline Medida plana(const QString& sql, const QString& destino, const std::function<void(TQuery&, TTextFile&)>& grava) {
  zeraPico();
  QElapsedTimer t;
  t.start();
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.UniDirectional = true;
  q.SQL.SetText(sql);
  q.Open();
  TTextFile f(destino);
  f.Rewrite();
  Medida m;
  while (!q.Eof()) {
    grava(q, f);
    ++m.linhas;
    q.Next();
  }
  f.Close();
  q.Close();
  m.segundos = t.nsecsElapsed() / 1e9;
  m.picoKiB = picoKiB();
  m.bytes = QFileInfo(destino).size();
  return m;
}

// The same, each row written by GravaLinhaQuery.
inline Medida plana(const QString& sql, const QString& destino) {
  const QString separador = QStringLiteral("|");
  return plana(sql, destino, [&](TQuery& q, TTextFile& f) { GravaLinhaQuery(&q, 0, separador, f, 1); });
}

// The lines of the run's file that `conta` keeps against the plain query's file, line by line.
inline bool mesmasLinhas(const QString& motor, const QString& plano, const std::function<bool(const QByteArray&)>& conta) {
  QFile a(motor), b(plano);
  if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return false;
  while (!a.atEnd()) {
    const QByteArray l = a.readLine();
    if (!conta(l)) continue;
    if (b.atEnd() || b.readLine() != l) return false;
  }
  return b.atEnd();
}

inline void imprime(const char* nome, const Medida& m, int largura) {
  std::printf("%-*s %9ld %8.2f %11.0f %10ld\n", largura, nome, m.linhas, m.segundos, m.linhas / m.segundos,
              m.picoKiB);
}

// main's frame: `servicos` in force while `corpo` runs; a failure printed, exit code 1.
inline int comServicos(TServices& servicos, const std::function<int()>& corpo) {
  SetServices(&servicos);
  try {
    const int rc = corpo();
    SetServices(nullptr);
    return rc;
  } catch (const Exception& e) {
    std::fprintf(stderr, "bench failed: %s\n", qPrintable(e.Message()));
    SetServices(nullptr);
    return 1;
  }
}

}  // namespace korva::bench
