// Block C of the EFD ICMS/IPI writer (layout 018) over a synthetic large company (dados.sql: by default
// 100 000 output notes of five items, each item in a group of its own: 100 000 C100, 500 000 C170 and
// 500 000 C190 lines), against one plain forward-only query that returns the same lines (the union of
// the three register queries, ordered as the file) read to the end and written by the same line
// writer. Prints lines, seconds, lines per second and peak memory of both, the resident memory every
// tenth of the run (it must stay flat from the first note to the last), the ratio of the times, and
// checks that both wrote the same lines.
//
//   bench_efd_bloco_c [--notas N] [--out FOLDER] [--sql FILE]
#include "bench/common/BenchSupport.h"
#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "frame/GravaLinhaQuery.h"
#include "frame/sped/SpedSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/rtl/TextFile.h"
#include "platform/vcl/Services.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

using namespace korva::efd;
using namespace korva::sped;

namespace {

const QString kSource = QStringLiteral(KORVA_SOURCE_DIR);
const QString kBase = QStringLiteral("korva_bench_bloco_c");

using korva::bench::picoKiB;
using korva::bench::rssKiB;
using korva::bench::zeraPico;

QString psql(const QString& sql) { return korva::bench::psql(kBase, sql); }

class Silencioso : public TServices {
public:
  // The run's messages go to the standard error; every question is answered No.
  TModalResult ShowMessageRequest(const TMessageRequest& r) override {
    std::fprintf(stderr, "message: %s\n", qPrintable(r.Text));
    return mrNo;
  }
  bool ExecuteFileDialog(TFileDialogRequest&) override { return false; }
  QString ClipboardText() override { return {}; }
  void SetClipboardText(const QString&) override {}
  QDateTime Now() override { return QDateTime::currentDateTime(); }
  void SetScreenCursor(TCursor) override {}
  void ProcessMessages() override {}
  void RunModal(TForm*) override {}
};

// The synthetic company, built again when the database holds another size.
void prepara(long notas) {
  if (psql(QStringLiteral("SELECT to_regclass('public.bench_bloco_c') IS NOT NULL")) == "t" &&
      psql(QStringLiteral("SELECT notas FROM public.bench_bloco_c")) == QString::number(notas))
    return;
  std::printf("building %ld output notes of five items in %s ...\n", notas, qPrintable(kBase));
  std::fflush(stdout);
  korva::bench::pg({"drop", kBase});
  korva::bench::pg({"clone", kBase});
  bool ok = false;
  korva::bench::pg({"psql", "-d", kBase, "-q", "-v", QStringLiteral("notas=%1").arg(notas), "-f",
                    kSource + "/bench/efd_bloco_c/dados.sql"},
                   &ok);
  if (!ok) throw Exception(QStringLiteral("loading bench/efd_bloco_c/dados.sql failed"));
  psql(QStringLiteral("CREATE TABLE public.bench_bloco_c AS SELECT %1::bigint AS notas").arg(notas));
  psql(QStringLiteral("VACUUM ANALYZE"));
}

// Blocks C and 9 of layout 018 with the run's pre-passes, and of block 0 only register 0000 (which
// block C reads) with the block's opener and closer; the check of the exercise reads register 0100,
// which this layout has not.
EfdLayout soBlocoC() {
  EfdLayout l = Layout018();
  l.Table.Remove(QStringLiteral("Configuração do Exercício"));
  std::vector<SpedBlock> blocos;
  for (SpedBlock& b : l.Table.Blocks) {
    if (b.Name == u"0") {
      std::vector<SpedStep> passos;
      for (SpedStep& s : b.Steps)
        if (s.Id() == u"0000" || s.Type == SpedStep::Kind::Opener) passos.push_back(s);
      b.Steps = passos;
      blocos.push_back(b);
    }
    if (b.Name == u"C" || b.Name == u"9") blocos.push_back(b);
  }
  l.Table.Blocks = blocos;
  return l;
}

QString literais(QString sql) {
  static const QList<std::pair<QString, QString>> valores{
      {"codigo_empresa", "1"}, {"data_inicial", "'2024-12-01'"}, {"data_final", "'2024-12-31'"}};
  for (const auto& [nome, valor] : valores)
    sql.replace(QRegularExpression(QStringLiteral("(?<![:\\w]):%1\\b").arg(nome)), valor);
  return sql;
}

QString recurso(const QString& nome) {
  const QString sql = FindSql({PastaSql018}, nome);
  if (sql.isNull()) throw Exception(QStringLiteral("no resource ") + nome);
  return literais(sql);
}

QStringList colunas(const QString& sql) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(QStringLiteral("SELECT * FROM (%1) x LIMIT 0").arg(sql));
  q.Open();
  QStringList out;
  for (int i = 0; i < q.FieldCount(); ++i) out << q.Fields(i)->FieldName();
  q.Close();
  return out;
}

constexpr int kLargura = 39;  // text columns of the plain query: the fields, the end marker, nulls

// One register's lines as rows of the plain query: the note, its place in the note, its own order, its
// fields.
QString registro(const QString& codigo, int sub, const QString& ordem) {
  const QString sql = recurso(QStringLiteral("Q_Registro") + codigo);
  const QStringList c = colunas(sql);
  QStringList cols{QStringLiteral("x.id_nota_fiscal AS k"), QString::number(sub) + QStringLiteral(" AS s"),
                   ordem + QStringLiteral(" AS o")};
  const int n = CamposRegistro018(codigo);
  for (int i = 0; i < kLargura; ++i) {
    if (i < n) cols << QStringLiteral("CAST(x.\"%1\" AS varchar)").arg(c[i]);
    else if (i == n) cols << QStringLiteral("'#FIM#'");
    else cols << QStringLiteral("CAST(NULL AS varchar)");
  }
  return QStringLiteral("SELECT %1 FROM (%2) x").arg(cols.join(QStringLiteral(", ")), sql);
}

QString consultaPlana() {
  QStringList partes{registro(QStringLiteral("C100"), 0, QStringLiteral("''")),
                     registro(QStringLiteral("C170"), 1, QStringLiteral("x.chave_item")),
                     registro(QStringLiteral("C190"), 2, QStringLiteral("x.grupo"))};
  QStringList campos, nomes;
  for (int i = 0; i < kLargura; ++i) {
    campos << QStringLiteral("u.f%1").arg(i);
    nomes << QStringLiteral("f%1").arg(i);
  }
  return QStringLiteral("SELECT %1 FROM (%2) u(k, s, o, %3) ORDER BY u.k, u.s, u.o COLLATE \"C\"")
      .arg(campos.join(QStringLiteral(", ")), partes.join(QStringLiteral(" UNION ALL ")), nomes.join(QStringLiteral(", ")));
}

struct Medida {
  double segundos = 0;
  long linhas = 0;
  long picoKiB = -1;
  long rssMin = -1, rssMax = -1;
};

Medida motor(const QString& destino, long amostraCada) {
  const EfdLayout l = soBlocoC();
  EfdParams p;
  p.CodigoEmpresa = 1;
  p.IdApuracao = 1;
  p.DataInicial = QDate(2024, 12, 1);
  p.DataFinal = QDate(2024, 12, 31);
  p.CaminhoArquivo = destino;
  EfdRun run(l, p);
  Medida m;
  long proxima = amostraCada;
  run.Pulse = [&] {
    if (run.FileLines() < proxima) return;
    proxima += amostraCada;
    const long r = rssKiB();
    m.rssMin = m.rssMin < 0 ? r : std::min(m.rssMin, r);
    m.rssMax = std::max(m.rssMax, r);
    std::printf("  %9lld lines  rss %6ld KiB\n", static_cast<long long>(run.FileLines()), r);
  };
  zeraPico();
  QElapsedTimer t;
  t.start();
  run.Execute();
  m.segundos = t.nsecsElapsed() / 1e9;
  m.picoKiB = picoKiB();
  m.linhas = run.FileLines();
  return m;
}

Medida plana(const QString& sql, const QString& destino) {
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
  const QString separador = QStringLiteral("|");
  while (!q.Eof()) {
    GravaLinhaQuery(&q, 0, separador, f, 1);
    ++m.linhas;
    q.Next();
  }
  f.Close();
  q.Close();
  m.segundos = t.nsecsElapsed() / 1e9;
  m.picoKiB = picoKiB();
  return m;
}

// The C100, C170 and C190 lines of the engine's file against the plain query's file.
bool mesmasLinhas(const QString& motor, const QString& plano) {
  QFile a(motor), b(plano);
  if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return false;
  static const QByteArrayList kDentro{"C100", "C170", "C190"};
  while (!a.atEnd()) {
    const QByteArray l = a.readLine();
    if (!kDentro.contains(l.mid(1, 4))) continue;
    if (b.atEnd() || b.readLine() != l) return false;
  }
  return b.atEnd();
}

void imprime(const char* nome, const Medida& m) {
  std::printf("%-40s %9ld %8.2f %11.0f %10ld\n", nome, m.linhas, m.segundos, m.linhas / m.segundos, m.picoKiB);
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  long notas = 100000;
  QString pasta = QDir::tempPath();
  QString arquivoSql;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--notas") notas = args[++i].toLong();
    else if (args[i] == "--out") pasta = args[++i];
    else if (args[i] == "--sql") arquivoSql = args[++i];
  }
  Silencioso servicos;
  SetServices(&servicos);
  try {
    const QString socket = korva::bench::openCluster(kBase);
    if (socket.isEmpty()) return 2;
    prepara(notas);
    TDatabase db;
    db.DatabaseName = QStringLiteral("Data_Base");
    db.LoginPrompt = false;
    db.Params = QStringList{QStringLiteral("SERVER NAME=") + socket + "/" + kBase, QStringLiteral("USER NAME=postgres")};
    db.Open();

    const QString arqPlano = pasta + "/korva-bench-bloco-c-plano.txt";
    const QString arqMotor = pasta + "/korva-bench-bloco-c-motor.txt";
    const QString sql = consultaPlana();
    if (!arquivoSql.isEmpty()) {
      QFile f(arquivoSql);
      if (f.open(QIODevice::WriteOnly)) f.write(sql.toUtf8());
    }
    plana(sql, arqPlano);  // warms the server's cache
    motor(arqMotor, 1L << 40);

    const Medida p = plana(sql, arqPlano);
    std::printf("\nblock C: %ld output notes of five items (rss at start %ld KiB)\n", notas, rssKiB());
    const Medida m = motor(arqMotor, std::max(1L, p.linhas / 10));
    std::printf("  memory across the run: %ld .. %ld KiB\n", m.rssMin, m.rssMax);
    const bool iguais = mesmasLinhas(arqMotor, arqPlano);

    std::printf("\n%-40s %9s %8s %11s %10s\n", "", "lines", "seconds", "lines/s", "peak KiB");
    imprime("one plain query + GravaLinhaQuery", p);
    imprime("the writer: block C (and block 9)", m);
    std::printf("\nratio %.2f (goal within 3)  data lines identical: %s\n", m.segundos / p.segundos,
                iguais ? "yes" : "NO");
    QFile::remove(arqPlano);
    QFile::remove(arqMotor);
  } catch (const Exception& e) {
    std::fprintf(stderr, "bench failed: %s\n", qPrintable(e.Message()));
    SetServices(nullptr);
    return 1;
  }
  SetServices(nullptr);
  return 0;
}
