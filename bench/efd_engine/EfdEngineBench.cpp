// Drives the SPED run engine of the frame with a synthetic register table over the stand-in, as
// the EFD files use it (counts under scratch key 2, block 9 from them): a parent register of N rows
// (100 000 by default), each with a child register of 5 rows, into a file; and, in the same run, one
// plain forward-only query returning the same rows, written by the same line writer. Prints lines
// per second and peak memory of both and the ratio of the times, and checks that both wrote the same
// data lines.
//
// The child is read three ways: merged, the default of a child with a key (one query read in step
// with the parent); in the per-parent form prepared once and executed per parent row with its rows
// held; and in the per-parent form opened per parent row as a forward-only cursor.
//
//   bench_efd_engine [--parents N] [--children K] [--child merge|held|stream|all] [--out FOLDER]
#include "bench/common/BenchRun.h"
#include "frame/sped/SpedRun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace korva::sped;

namespace {

const QString kSource = QStringLiteral(KORVA_SOURCE_DIR);
const QString kBase = korva::bench::baseBench("korva_bench_efd");

using korva::bench::Medida;
using korva::bench::rssKiB;

QString psql(const QString& sql) { return korva::bench::psql(kBase, sql); }

// Messages of the run are counted, never shown.
class Silencioso : public korva::bench::Silencioso {
public:
  QStringList Mensagens;
  TModalResult ShowMessageRequest(const TMessageRequest& m) override {
    Mensagens << m.Text;
    return mrOk;
  }
};

void prepara(long pais, int filhos) {
  const QString conta = QStringLiteral("SELECT (SELECT count(*) FROM public.bench_efd_pai) || '/' || "
                                       "(SELECT count(*) FROM public.bench_efd_filho)");
  if (psql(QStringLiteral("SELECT to_regclass('public.bench_efd_filho') IS NOT NULL")) == "t" &&
      psql(conta) == QStringLiteral("%1/%2").arg(pais).arg(pais * filhos))
    return;
  std::printf("building %ld parent rows with %d children each in %s ...\n", pais, filhos, qPrintable(kBase));
  std::fflush(stdout);
  psql(QStringLiteral(
           "DROP TABLE IF EXISTS public.bench_efd_filho; DROP TABLE IF EXISTS public.bench_efd_pai; "
           "CREATE TABLE public.bench_efd_pai AS SELECT g AS id, '55'::varchar AS cod_mod, "
           "lpad((g % 999)::text, 3, '0') AS ser, g::text AS num_doc, to_char(DATE '2024-01-01' + g % 31, "
           "'DDMMYYYY') AS dt_doc, replace(to_char(g * 1.37, 'FM9999999990.00'), '.', ',') AS vl_doc, "
           "substr(md5(g::text), 1, 44) AS chv_nfe, 'Cliente ' || (g % 5000) AS nome "
           "FROM generate_series(1, %1) g; "
           "ALTER TABLE public.bench_efd_pai ADD PRIMARY KEY (id); "
           "CREATE TABLE public.bench_efd_filho AS SELECT p AS id_pai, s AS seq, 'P' || ((p * 7 + s) % 9000) "
           "AS cod_item, replace(to_char(s * 2.5, 'FM99990.000'), '.', ',') AS qtd, 'UN'::varchar AS unid, "
           "replace(to_char(p * 0.11 + s, 'FM9999990.00'), '.', ',') AS vl_item, "
           "lpad(((p + s) % 7000 + 1000)::text, 4, '0') AS cfop "
           "FROM generate_series(1, %1) p, generate_series(1, %2) s; "
           "ALTER TABLE public.bench_efd_filho ADD PRIMARY KEY (id_pai, seq)")
           .arg(pais)
           .arg(filhos));
  psql(QStringLiteral("VACUUM ANALYZE public.bench_efd_pai"));
  psql(QStringLiteral("VACUUM ANALYZE public.bench_efd_filho"));
}

// The synthetic layout: block P (opener, the parent with its child, closer) and block 9.
void escreveSql(const QString& pasta) {
  auto grava = [&](const QString& nome, const QString& sql) {
    QFile f(pasta + u'/' + nome + QStringLiteral(".sql"));
    if (!f.open(QIODevice::WriteOnly)) throw Exception(QStringLiteral("cannot write ") + f.fileName());
    f.write(sql.toUtf8());
  };
  grava(QStringLiteral("Q_RegistroP001"), QStringLiteral("SELECT 'P001' AS reg, '0' AS ind_mov FROM dual"));
  grava(QStringLiteral("Q_RegistroP100"),
        QStringLiteral("SELECT 'P100' AS reg, cod_mod, ser, num_doc, dt_doc, vl_doc, chv_nfe, nome, id "
                       "FROM public.bench_efd_pai ORDER BY id"));
  grava(QStringLiteral("Q_RegistroP110_PorPai"),
        QStringLiteral("SELECT 'P110' AS reg, cod_item, qtd, unid, vl_item, cfop FROM public.bench_efd_filho "
                       "WHERE id_pai = CAST(:id_pai AS integer) ORDER BY seq"));
  grava(QStringLiteral("Q_RegistroP110"),
        QStringLiteral("SELECT 'P110' AS reg, cod_item, qtd, unid, vl_item, cfop, id_pai FROM public.bench_efd_filho "
                       "ORDER BY id_pai, seq"));
  // Block 9 of the EFD files reads the count rows of scratch key 2.
  QFile nove(kSource + QStringLiteral("/fiscal/efd_icms_ipi/layouts_017_018/sql/Q_Registro9900.sql"));
  QFile abre(kSource + QStringLiteral("/fiscal/efd_icms_ipi/layouts_017_018/sql/Q_Registro9001.sql"));
  if (!nove.open(QIODevice::ReadOnly) || !abre.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("block 9 SQL not found under ") + kSource);
  grava(QStringLiteral("Q_Registro9900"), QString::fromUtf8(nove.readAll()));
  grava(QStringLiteral("Q_Registro9001"), QString::fromUtf8(abre.readAll()));
}

enum class Modo { Stream, Held, Merge };

SpedLayout layout(const QString& pasta, Modo modo) {
  SpedLayout l;
  l.Code = QStringLiteral("bench");
  l.SqlFolders = {pasta};
  l.StartKeys = {2};
  l.FieldCounts = {{QStringLiteral("P001"), 2}, {QStringLiteral("P100"), 8}, {QStringLiteral("P110"), 6},
                   {QStringLiteral("9001"), 2}};
  SpedBlock p = SpedBlock::Of(QStringLiteral("P"));
  p.Steps.push_back(Reg({.Code = QStringLiteral("P100")}));
  if (modo == Modo::Merge)
    p.Steps.push_back(Reg({.Code = QStringLiteral("P110"), .Parent = QStringLiteral("P100"),
                           .Key = QStringLiteral("id_pai"), .ParentKey = QStringLiteral("id")}));
  else
    p.Steps.push_back(Reg({.Code = QStringLiteral("P110"), .Parent = QStringLiteral("P100"),
                           .Query = QStringLiteral("Q_RegistroP110_PorPai"), .PerParent = true,
                           .Bindings = {BindParent(QStringLiteral("id_pai"), QStringLiteral("id"))},
                           .Mode = modo == Modo::Stream ? Rows::Stream : Rows::Auto}));
  l.Blocks = {p, SpedBlock::Block9()};
  return l;
}

long contaLinhas(const QString& arquivo) {
  long n = 0;
  QFile f(arquivo);
  if (f.open(QIODevice::ReadOnly))
    while (!f.atEnd()) n += f.read(1 << 20).count('\n');
  return n;
}

Medida motor(const QString& pasta, const QString& destino, Modo modo, long amostraCada) {
  const SpedLayout l = layout(pasta, modo);
  SpedRun run(l, destino);
  run.SetCountStore(std::make_unique<ScratchCounts>(2));
  Medida m;
  korva::bench::amostraMemoria(run, m, amostraCada);
  korva::bench::executa(run, m);
  m.bytes = QFileInfo(destino).size();
  m.linhas = contaLinhas(destino);
  return m;
}

// The same rows from one plain query, written by the same line writer.
Medida consultaUnica(const QString& destino) {
  return korva::bench::plana(QStringLiteral(
      "SELECT reg, a, b, c, d, e, f, g, '#FIM#' AS fim FROM ("
      "  SELECT p.id, 0 AS seq, 'P100' AS reg, p.cod_mod AS a, p.ser AS b, p.num_doc AS c, p.dt_doc AS d, "
      "         p.vl_doc AS e, p.chv_nfe AS f, p.nome AS g FROM public.bench_efd_pai p "
      "  UNION ALL "
      "  SELECT f.id_pai, f.seq, 'P110', f.cod_item, f.qtd, f.unid, f.vl_item, f.cfop, '#FIM#', '#FIM#' "
      "    FROM public.bench_efd_filho f) x "
      "ORDER BY x.id, x.seq"), destino);
}

// The data lines of the engine's file (P100 and P110) against the plain query's file.
bool mesmasLinhas(const QString& motor, const QString& plano) {
  return korva::bench::mesmasLinhas(motor, plano, [](const QByteArray& l) {
    return l.startsWith("|P100|") || l.startsWith("|P110|");
  });
}

void imprime(const char* nome, const Medida& m) {
  std::printf("%-44s %9ld %8.2f %11.0f %8.1f %10ld\n", nome, m.linhas, m.segundos, m.linhas / m.segundos,
              m.bytes / 1e6, m.picoKiB);
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  long pais = 100000;
  int filhos = 5;
  QString modo = QStringLiteral("all");
  QString pasta = QDir::tempPath();
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--parents") pais = args[++i].toLong();
    else if (args[i] == "--children") filhos = args[++i].toInt();
    else if (args[i] == "--child") modo = args[++i];
    else if (args[i] == "--out") pasta = args[++i];
  }
  Silencioso servicos;
  return korva::bench::comServicos(servicos, [&] {
    const QString socket = korva::bench::openCluster(kBase);
    if (socket.isEmpty()) return 2;
    prepara(pais, filhos);

    QTemporaryDir sql;
    escreveSql(sql.path());
    TDatabase db;
    korva::bench::conecta(db, socket, kBase);

    const QString arqPlano = pasta + "/korva-bench-efd-plano.txt";
    const QString arqMotor = pasta + "/korva-bench-efd-motor.txt";
    consultaUnica(arqPlano);  // warms the server's cache
    const long amostra = std::max(1L, pais * (filhos + 1) / 10);

    const Medida plano = consultaUnica(arqPlano);
    std::printf("\nengine: %ld parent rows, %d child rows each (rss at start %ld KiB)\n", pais, filhos, rssKiB());
    struct Resultado {
      const char* nome;
      Medida m;
      bool iguais;
    };
    std::vector<Resultado> resultados;
    const struct {
      Modo modo;
      const char* chave;
      const char* nome;
      const char* descricao;
    } modos[] = {
        {Modo::Merge, "merge", "engine, child merged (the default)", "child read in step with its parent (one query)"},
        {Modo::Held, "held", "engine, child prepared, held per parent", "child query prepared once, executed per parent row"},
        {Modo::Stream, "stream", "engine, child forward-only per parent", "child query opened per parent row, forward-only"},
    };
    for (const auto& md : modos) {
      if (modo != QLatin1String("all") && modo != QLatin1String(md.chave)) continue;
      std::printf("%s:\n", md.descricao);
      try {
        const Medida m = motor(sql.path(), arqMotor, md.modo, amostra);
        std::printf("  memory across the run: %ld .. %ld KiB\n", m.rssMin, m.rssMax);
        resultados.push_back({md.nome, m, mesmasLinhas(arqMotor, arqPlano)});
      } catch (const Exception& e) {
        std::printf("  failed: %s\n", qPrintable(e.Message()));
      }
    }

    std::printf("\n%-44s %9s %8s %11s %8s %10s\n", "", "lines", "seconds", "lines/s", "MB", "peak KiB");
    imprime("one plain query + GravaLinhaQuery", plano);
    for (const Resultado& r : resultados) imprime(r.nome, r.m);
    std::printf("\n");
    for (const Resultado& r : resultados)
      std::printf("ratio %-32s %.2f  (goal within 3)  data lines identical: %s\n", r.nome,
                  r.m.segundos / plano.segundos, r.iguais ? "yes" : "NO");
    QFile::remove(arqPlano);
    QFile::remove(arqMotor);
    return 0;
  });
}
