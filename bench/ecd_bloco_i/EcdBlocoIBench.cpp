// Block I of the ECD writer (layout 9.00, form "G") over synthetic books (dados.sql: by default 200 000
// entries of five items, 1 000 000 I250 lines) through the whole run to the final file, line-total
// pass included, against one plain forward-only query that returns the same I250 rows, read to the
// end and written by the same line writer. Prints lines, seconds, lines per second and peak memory of
// both, the resident memory every 100 000 lines of the run (it must stay flat), the ratio of the
// times, the times of the chart (I050 with its pre-pass and children) and of the monthly balances
// (I150 > I155), and checks that both wrote the same I250 lines.
//
//   bench_ecd_bloco_i [--lancamentos N] [--out FOLDER]
#include "accounting/ecd/BlocoI.h"
#include "accounting/ecd/EcdLayout.h"
#include "accounting/ecd/EcdRun.h"
#include "bench/common/BenchRun.h"
#include "frame/Biblioteca.h"
#include "frame/GravaLinhaQuery.h"
#include "frame/sped/SpedRun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <map>

using namespace korva::ecd;
using namespace korva::sped;

namespace {

const QString kBase = korva::bench::baseBench("korva_bench_ecd_bloco_i");

using korva::bench::rssKiB;

// The synthetic books, built again when the database holds another size.
void prepara(long lancamentos) {
  korva::bench::prepara({.Base = kBase,
                         .Marca = QStringLiteral("bench_ecd_bloco_i"),
                         .Coluna = QStringLiteral("lancamentos"),
                         .Tipo = QStringLiteral("bigint"),
                         .Tamanho = QString::number(lancamentos),
                         .Script = QStringLiteral("bench/ecd_bloco_i/dados.sql"),
                         .Variaveis = {QStringLiteral("lancamentos=%1").arg(lancamentos)},
                         .Aviso = QStringLiteral("building %1 entries of five items").arg(lancamentos)});
}

// The I250 rows of the period's entries in the journal's order, in the register's columns.
const char* kPlana =
    "SELECT 'I250' AS reg, c.classificacao AS cod_cta, coalesce(o.codigo_objeto_custo, o.codigo) AS cod_ccus,"
    "       coalesce(i.valor, 0) AS vl_dc, i.tipo AS ind_dc, '' AS num_arq,"
    "       replace(coalesce(h.codigo_historico, CAST(h.id_historico AS varchar)), '|', '#39#39') AS cod_hist_pad,"
    "       ' ' || CASE WHEN h.envia_num_lanc_ecd = 1 THEN coalesce(l.documento, '') ELSE '' END AS hist,"
    "       '' AS cod_part"
    "  FROM korva_fis.lancamento_contabil l"
    "  JOIN korva_fis.item_lancamento_contabil i ON i.id_lancamento_contabil = l.id_lancamento_contabil"
    "  JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = i.codigo_conta_contabil"
    "  LEFT JOIN korva_ger.objeto_custo o ON o.id_objeto_custo = i.id_objeto_custo"
    "  LEFT JOIN korva_fis.historico h ON h.id_historico = l.id_historico"
    " WHERE l.codigo_empresa = 1 AND l.data_lancamento BETWEEN DATE '2024-01-01' AND DATE '2024-12-31'"
    " ORDER BY l.data_lancamento, l.documento COLLATE \"C\", l.id_lancamento_contabil, i.id_item_lancamento";

struct Medida : korva::bench::Medida {
  std::map<QString, double> marcas;  // seconds from the start, by mark
};

// Layout 9.00 with marks of the time before the chart, after it, before and after the balances.
SpedLayout comMarcas(Medida& m, QElapsedTimer& t) {
  SpedLayout l = Layout(QStringLiteral("9.00"));
  SpedBlock* b = l.BlockOf(QStringLiteral("I"));
  if (!b) throw Exception(QStringLiteral("layout 9.00 without block I"));
  for (const char* antes : {"pais_I050", "I075", "I150", "I200"}) {
    auto it = std::find_if(b->Steps.begin(), b->Steps.end(), [&](const SpedStep& s) { return s.Id() == QLatin1String(antes); });
    if (it == b->Steps.end()) throw Exception(QStringLiteral("block I without ") + QLatin1String(antes));
    const QString nome = QLatin1String(antes);
    b->Steps.insert(it, Action(QStringLiteral("marca_") + nome, [&m, &t, nome](SpedRun&) { m.marcas[nome] = t.nsecsElapsed() / 1e9; }));
  }
  return l;
}

Medida motor(const QString& destino, long amostraCada) {
  Medida m;
  QElapsedTimer t;
  const SpedLayout l = comMarcas(m, t);
  EcdParams p;
  p.CodigoEmpresa = 1;
  p.IdApuracao = 1;
  p.DataInicial = QDate(2024, 1, 1);
  p.DataFinal = QDate(2024, 12, 31);
  p.Caminho = destino;
  EcdRun run(l, p);
  PreparaBlocoI(run, EcdEntrada{});
  korva::bench::amostraMemoria(run, m, amostraCada);
  korva::bench::executa(run, m, t);
  return m;
}

korva::bench::Medida plana(const QString& destino) {
  return korva::bench::plana(QLatin1String(kPlana), destino,
                             [](TQuery& q, TTextFile& f) { GravaLinhaCampos(&q, {}, 9, QStringLiteral("|"), f); });
}

// The I250 lines of the run's file against the plain query's file.
bool mesmasLinhas(const QString& motor, const QString& plano) {
  return korva::bench::mesmasLinhas(motor, plano, [](const QByteArray& l) { return l.startsWith("|I250|"); });
}

void imprime(const char* nome, const korva::bench::Medida& m) { korva::bench::imprime(nome, m, 44); }

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  long lancamentos = 200000;
  QString pasta = QDir::tempPath();
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--lancamentos") lancamentos = args[++i].toLong();
    else if (args[i] == "--out") pasta = args[++i];
  }
  korva::bench::Silencioso servicos;
  return korva::bench::comServicos(servicos, [&] {
    const QString socket = korva::bench::openCluster(kBase);
    if (socket.isEmpty()) return 2;
    prepara(lancamentos);
    TDatabase db;
    korva::bench::conecta(db, socket, kBase);
    ApagaClausulaIn(3);
    InsereValorClausulaIn(3, 0.0);

    const QString arqPlano = pasta + "/korva-bench-ecd-bloco-i-plano.txt";
    const QString arqMotor = pasta + "/korva-bench-ecd-bloco-i-motor.txt";
    plana(arqPlano);  // warms the server's cache
    const korva::bench::Medida p = plana(arqPlano);
    std::printf("\nblock I: %ld entries of five items (rss at start %ld KiB)\n", lancamentos, rssKiB());
    const Medida m = motor(arqMotor, 100000);
    std::printf("  memory across the run: %ld .. %ld KiB\n", m.rssMin, m.rssMax);
    const bool iguais = mesmasLinhas(arqMotor, arqPlano);

    std::printf("\n%-44s %9s %8s %11s %10s\n", "", "lines", "seconds", "lines/s", "peak KiB");
    imprime("one plain query of the I250 rows, ECD line", p);
    imprime("the run: blocks 0, I, 9 and the pass", m);
    auto entre = [&m](const char* de, const char* ate) {
      return m.marcas.at(QLatin1String(ate)) - m.marcas.at(QLatin1String(de));
    };
    const double diario = m.segundos - m.marcas.at(QStringLiteral("I200"));
    std::printf("\nratio %.2f (goal within 3)  I250 lines identical: %s\n", m.segundos / p.segundos, iguais ? "yes" : "NO");
    std::printf("chart I050 (pre-pass, I051, I052) %.2f s   balances I150 > I155 %.2f s   journal to the end of the file %.2f s\n",
                entre("pais_I050", "I075"), entre("I150", "I200"), diario);
    QFile::remove(arqPlano);
    QFile::remove(arqMotor);
    return 0;
  });
}
