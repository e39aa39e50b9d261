// The fixed-width form of the state returns against GravaLinhaQuery: the same million rows of 15 typed
// fields through the same engine run, once as width-table records, once as delimited lines (README.md).
//
//   bench_retornos_fixo [--rows N] [--out FOLDER]
#include "bench/common/BenchRun.h"
#include "fiscal/state_returns/common/ExecucaoRetorno.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace korva::sped;
using namespace korva::retornos;
using korva::bench::Medida;

namespace {

const QString kBase = korva::bench::baseBench("korva_bench_retornos");

const char* kCampos =
    "=;R1;168\n"
    "R1;TIPO;1;2;X\nR1;ID;3;9;Z\nR1;NOME;12;30;X\nR1;VALOR1;42;15;I2\nR1;VALOR2;57;15;I2\nR1;VALOR3;72;15;I2\n"
    "R1;ALIQ;87;5;I2\nR1;DATA;92;8;D\nR1;DATA2;100;8;B\nR1;DOC;108;14;N\nR1;UF;122;2;X\nR1;CFOP;124;4;Z\n"
    "R1;CONTA;128;6;Z\nR1;OBS;134;20;X\nR1;VALOR4;154;15;T2\n";

void prepara(long linhas) {
  const QString base = kBase;
  if (korva::bench::psql(base, QStringLiteral("SELECT to_regclass('public.bench_fixo') IS NOT NULL")) == "t" &&
      korva::bench::psql(base, QStringLiteral("SELECT count(*) FROM public.bench_fixo")) == QString::number(linhas))
    return;
  std::printf("building %ld rows in %s.public.bench_fixo ...\n", linhas, qPrintable(base));
  std::fflush(stdout);
  korva::bench::psql(base, QStringLiteral(
      "DROP TABLE IF EXISTS public.bench_fixo; "
      "CREATE TABLE public.bench_fixo AS SELECT g AS id, 'Produto número ' || (g % 5000) AS nome, "
      "round((g * 1.37)::numeric, 2) AS valor1, round((g % 1000 * 0.5)::numeric, 2) AS valor2, "
      "round(((g % 777) - 300.25)::numeric, 2) AS valor3, 18.00::numeric AS aliq, "
      "DATE '2024-12-01' + (g % 31) AS data, DATE '2024-11-01' + (g % 30) AS data2, "
      "'47.318.295/0001-' || lpad((g % 100)::text, 2, '0') AS doc, 'SP'::varchar AS uf, "
      "5100 + (g % 50) AS cfop, g % 100000 AS conta, substr(md5(g::text), 1, 20) AS obs, "
      "round((g * 0.013)::numeric, 4) AS valor4 FROM generate_series(1, %1) g; "
      "ALTER TABLE public.bench_fixo ADD PRIMARY KEY (id)").arg(linhas));
  korva::bench::psql(base, QStringLiteral("VACUUM ANALYZE public.bench_fixo"));
}

SpedLayout layout(const QString& pasta, bool fixo) {
  SpedLayout l;
  l.Code = QStringLiteral("bench");
  l.SqlFolders = {pasta};
  SpedBlock b;
  b.Name = QStringLiteral("R");
  b.CloserKind = SpedBlock::Closer::None;
  Register r{.Code = QStringLiteral("R1"), .Fields = 15, .Mode = Rows::Stream};
  b.Steps.push_back(Reg(fixo ? Fixo(r) : r));
  l.Blocks = {b};
  return l;
}

Medida roda(const QString& pasta, const QString& destino, bool fixo, long amostra) {
  const SpedLayout l = layout(pasta, fixo);
  ExecucaoRetorno run(l, LeiauteFixo::DeTexto(QStringLiteral("BENCH"), QString::fromLatin1(kCampos), QStringLiteral("bench")),
                      destino, GanchosFixos());
  run.TextoConcluido.clear();
  Medida m;
  korva::bench::amostraMemoria(run, m, amostra);
  korva::bench::executa(run, m);
  m.bytes = QFileInfo(destino).size();
  return m;
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  long linhas = 1000000;
  QString pasta = QDir::tempPath();
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--rows") linhas = args[++i].toLong();
    else if (args[i] == "--out") pasta = args[++i];
  }
  korva::bench::Silencioso servicos;
  return korva::bench::comServicos(servicos, [&]() -> int {
    const QString socket = korva::bench::openCluster(kBase);
    if (socket.isEmpty()) return 2;
    prepara(linhas);
    TDatabase db;
    korva::bench::conecta(db, socket, kBase);
    QTemporaryDir sql;
    QFile q(sql.filePath(QStringLiteral("Q_RegistroR1.sql")));
    if (!q.open(QIODevice::WriteOnly)) throw Exception(QStringLiteral("no SQL folder"));
    q.write("SELECT 'R1' AS tipo, id, nome, valor1, valor2, valor3, aliq, data, data2, doc, uf, cfop, conta, obs, valor4 "
            "FROM public.bench_fixo ORDER BY id");
    q.close();
    const QString arqFixo = pasta + "/korva-bench-fixo.txt";
    const QString arqDelim = pasta + "/korva-bench-delimitado.txt";
    const long amostra = std::max(1L, std::min(100000L, linhas / 10));
    std::printf("delimited lines (GravaLinhaQuery):\n");
    const Medida d = roda(sql.path(), arqDelim, false, amostra);
    std::printf("fixed-width records (width table):\n");
    const Medida f = roda(sql.path(), arqFixo, true, amostra);
    std::printf("  memory across the fixed-width run: %ld .. %ld KiB\n", f.rssMin, f.rssMax);
    std::printf("\n%-40s %9s %8s %11s %8s %10s\n", "", "lines", "seconds", "lines/s", "MB", "peak KiB");
    std::printf("%-40s %9ld %8.2f %11.0f %8.1f %10ld\n", "engine + GravaLinhaQuery", d.linhas, d.segundos,
                d.linhas / d.segundos, d.bytes / 1e6, d.picoKiB);
    std::printf("%-40s %9ld %8.2f %11.0f %8.1f %10ld\n", "engine + fixed-width records", f.linhas, f.segundos,
                f.linhas / f.segundos, f.bytes / 1e6, f.picoKiB);
    std::printf("\nratio (fixed-width / delimited): %.2f  (goal within 1.5)\n", f.segundos / d.segundos);
    QFile::remove(arqFixo);
    QFile::remove(arqDelim);
    return 0;
  });
}
