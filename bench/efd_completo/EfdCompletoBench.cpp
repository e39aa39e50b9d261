// The whole EFD ICMS/IPI file of layout 018 (every block, with its pre-passes and the inventory of
// block H) over a synthetic large company (dados.sql: by default 10 000 items, 20 000 participants,
// 400 000 item lines on notes of five lines, 5 000 electricity bills, 10 000 transport documents, the
// bank receivables, the saved inventory and the stock of block K: about one million lines), against one
// plain forward-only query that returns as many rows (the output items, repeated) read to the end and
// written by the same line writer. Prints lines, seconds, lines per second and peak memory of both,
// the resident memory every tenth of the run (flat from the first note to the last), the ratio of the
// times, the seconds and lines of each block of the run, and the steps that took a tenth of a second
// or more (what the blocks' steps leave out is the blocks' movement checks, closers and block 9).
//
//   bench_efd_completo [--itens N] [--participantes N] [--linhas N] [--energia N] [--transportes N]
//                      [--out FOLDER] [--sql FILE] [--keep]
#include "bench/common/BenchEfd.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <cstdio>

using namespace korva::efd;
using namespace korva::sped;

namespace {

const QString kBase = korva::bench::baseBench("korva_bench_efd_completo");

struct Tamanho {
  long itens = 10000, participantes = 20000, linhas = 400000, energia = 5000, transportes = 10000;
  QString texto() const {
    return QStringLiteral("%1/%2/%3/%4/%5").arg(itens).arg(participantes).arg(linhas).arg(energia).arg(transportes);
  }
};

void prepara(const Tamanho& t) {
  korva::bench::prepara({.Base = kBase,
                         .Marca = QStringLiteral("bench_efd_completo"),
                         .Coluna = QStringLiteral("tamanho"),
                         .Tipo = QStringLiteral("text"),
                         .Tamanho = t.texto(),
                         .Script = QStringLiteral("bench/efd_completo/dados.sql"),
                         .Variaveis = {QStringLiteral("itens=%1").arg(t.itens),
                                       QStringLiteral("participantes=%1").arg(t.participantes),
                                       QStringLiteral("linhas=%1").arg(t.linhas),
                                       QStringLiteral("energia=%1").arg(t.energia),
                                       QStringLiteral("transportes=%1").arg(t.transportes)},
                         .Aviso = QStringLiteral("building %1 items, %2 participants, %3 item lines, %4 bills and "
                                                 "%5 transport documents")
                                      .arg(t.itens)
                                      .arg(t.participantes)
                                      .arg(t.linhas)
                                      .arg(t.energia)
                                      .arg(t.transportes)});
}

// Seconds of the run's parts: each step of the run's start and of each block, from its beginning to
// the next step's (a block's last step to the block's end; its closer aside).
// The client's processor seconds beside them tell its own work from its waits for the server.
struct Tempos {
  QElapsedTimer relogio;
  QString parte;
  qint64 inicio = 0;
  double cpuInicio = 0;
  QList<std::pair<QString, double>> partes;
  QHash<QString, double> cpu;

  void comeca(const QString& p) {
    termina();
    parte = p;
    inicio = relogio.nsecsElapsed();
    cpuInicio = korva::bench::segundosCpu();
  }
  void termina() {
    if (!parte.isEmpty()) {
      partes.append({parte, (relogio.nsecsElapsed() - inicio) / 1e9});
      cpu[parte] = korva::bench::segundosCpu() - cpuInicio;
    }
    parte.clear();
  }
};

Tempos tempos;

// Layout 018 with a clock before each step of the run's start and of each block.
EfdLayout cronometrado() {
  EfdLayout l = Layout018();
  auto relogio = [](const QString& p) { return Action(QStringLiteral("relógio: ") + p, [p](SpedRun&) { tempos.comeca(p); }); };
  const SpedStep termina = Action(QStringLiteral("relógio"), [](SpedRun&) { tempos.termina(); });
  const auto cronometra = [&](std::vector<SpedStep>& passos, const QString& onde) {
    std::vector<SpedStep> out;
    for (SpedStep& s : passos) {
      out.push_back(relogio(onde + u' ' + s.Id()));
      out.push_back(std::move(s));
    }
    out.push_back(termina);
    passos = std::move(out);
  };
  cronometra(l.Table.Start, QStringLiteral("start"));
  for (SpedBlock& b : l.Table.Blocks) cronometra(b.Steps, QStringLiteral("block ") + b.Name);
  return l;
}

// The whole file of company 1, December 2024, with the saved inventory of 31/12 in block H.
korva::bench::Medida motor(const EfdLayout& layout, const QString& destino, long amostraCada) {
  EfdParams p;
  p.CodigoEmpresa = 1;
  p.IdApuracao = 1;
  p.DataInicial = QDate(2024, 12, 1);
  p.DataFinal = QDate(2024, 12, 31);
  p.CaminhoArquivo = destino;
  EfdRun run(layout, p);
  run.SetValue(QStringLiteral("enviar_inventario"), QStringLiteral("S"));
  run.SetValue(QStringLiteral("ultimo_processamento"), QStringLiteral("S"));
  run.SetValue(QStringLiteral("custo"), 1);
  run.SetValue(QStringLiteral("codigo_conta_contabil"), Variant());
  run.SetValue(QStringLiteral("data_base"), QDate(2024, 12, 31));
  korva::bench::Medida m;
  korva::bench::amostraMemoria(run, m, amostraCada);
  tempos.partes.clear();
  tempos.relogio.start();
  korva::bench::executa(run, m);
  return m;
}

// `linhas` rows of twenty text columns and the end marker: the output items, repeated.
QString consultaPlana(long linhas) {
  const long itens = korva::bench::psql(kBase, QStringLiteral("SELECT count(*) FROM korva_fis.v_nota_saida_icms")).toLong();
  const long vezes = itens > 0 ? (linhas + itens - 1) / itens : 1;
  return QStringLiteral(
             "SELECT CAST(i.id_item_nota AS varchar), CAST(i.id_nota_fiscal AS varchar), i.serie, i.documento, "
             "to_char(i.data_emissao, 'DDMMYYYY'), CAST(i.id_entidade AS varchar), i.cnpj_cpf, i.ie, i.razao_social, "
             "i.codigo_produto, i.descricao, i.ncm, CAST(i.quantidade AS varchar), i.unidade, "
             "CAST(i.valor_unitario AS varchar), CAST(i.valor_contabil AS varchar), CAST(i.cfop AS varchar), "
             "CAST(i.cst_icms AS varchar), CAST(i.aliquota_icms AS varchar), CAST(g AS varchar), '#FIM#' "
             "FROM korva_fis.v_nota_saida_icms i CROSS JOIN generate_series(1, %1) g LIMIT %2")
      .arg(vezes)
      .arg(linhas);
}

// The lines of each block in the file.
QMap<QChar, long> linhasPorBloco(const QString& arquivo) {
  QMap<QChar, long> out;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return out;
  while (!f.atEnd()) {
    const QByteArray l = f.readLine();
    if (l.size() > 1) ++out[QChar::fromLatin1(l[1])];
  }
  return out;
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Tamanho t;
  QString pasta = QDir::tempPath();
  QString arquivoSql;
  const QStringList args = app.arguments();
  const bool guarda = args.contains(QStringLiteral("--keep"));  // the two files stay, to compare runs
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--itens") t.itens = args[++i].toLong();
    else if (args[i] == "--participantes") t.participantes = args[++i].toLong();
    else if (args[i] == "--linhas") t.linhas = args[++i].toLong();
    else if (args[i] == "--energia") t.energia = args[++i].toLong();
    else if (args[i] == "--transportes") t.transportes = args[++i].toLong();
    else if (args[i] == "--out") pasta = args[++i];
    else if (args[i] == "--sql") arquivoSql = args[++i];
  }
  korva::bench::Silencioso servicos(true);
  return korva::bench::comServicos(servicos, [&] {
    using namespace korva::bench;
    const QString socket = openCluster(kBase);
    if (socket.isEmpty()) return 2;
    prepara(t);
    TDatabase db;
    conecta(db, socket, kBase);

    const QString arqPlano = pasta + "/korva-bench-efd-completo-plano.txt";
    const QString arqMotor = pasta + "/korva-bench-efd-completo-motor.txt";
    const EfdLayout layout = cronometrado();
    // Warm-up: the run gives the number of rows the plain query returns.
    const Medida aquecimento = motor(layout, arqMotor, 1L << 40);
    const QString sql = consultaPlana(aquecimento.linhas);
    if (!arquivoSql.isEmpty()) {
      QFile f(arquivoSql);
      if (f.open(QIODevice::WriteOnly)) f.write(sql.toUtf8());
    }
    plana(sql, arqPlano);

    const Medida p = plana(sql, arqPlano);
    std::printf("\nthe whole file: %s (rss at start %ld KiB)\n", qPrintable(t.texto()), rssKiB());
    const Medida m = motor(layout, arqMotor, std::max(1L, p.linhas / 10));
    std::printf("  memory across the run: %ld .. %ld KiB\n", m.rssMin, m.rssMax);
    const QMap<QChar, long> porBloco = linhasPorBloco(arqMotor);

    std::printf("\n%-40s %9s %8s %11s %10s\n", "", "lines", "seconds", "lines/s", "peak KiB");
    imprime("one plain query + GravaLinhaQuery", p, 40);
    imprime("the writer: the whole file of layout 018", m, 40);
    std::printf("\nratio %.2f (goal within 3)  rows of the plain query = lines of the file: %s\n",
                m.segundos / p.segundos, p.linhas == m.linhas ? "yes" : "NO");
    // The seconds of each block, and the steps that took a tenth of a second or more.
    QMap<QString, double> porBlocoSegundos, porBlocoCpu;
    double medido = 0, medidoCpu = 0;
    for (const auto& [parte, segundos] : tempos.partes) {
      porBlocoSegundos[parte.section(u' ', 0, 1)] += segundos;
      porBlocoCpu[parte.section(u' ', 0, 1)] += tempos.cpu.value(parte);
      medido += segundos;
      medidoCpu += tempos.cpu.value(parte);
    }
    std::printf("\n%-12s %9s %8s %11s\n", "part", "lines", "seconds", "client cpu");
    for (auto it = porBlocoSegundos.cbegin(); it != porBlocoSegundos.cend(); ++it) {
      const QChar bloco = it.key().startsWith(u"block ") ? it.key().back() : QChar();
      std::printf("%-12s %9ld %8.2f %11.2f\n", qPrintable(it.key()), bloco.isNull() ? 0L : porBloco.value(bloco),
                  it.value(), porBlocoCpu.value(it.key()));
    }
    std::printf("%-12s %9ld %8.2f %11.2f\n", "closers, 9", porBloco.value(u'9'), m.segundos - medido, m.cpu - medidoCpu);
    std::printf("\nsteps of 0.1 s or more:\n");
    for (const auto& [parte, segundos] : tempos.partes)
      if (segundos >= 0.1) std::printf("  %-50s %8.2f %11.2f\n", qPrintable(parte), segundos, tempos.cpu.value(parte));
    if (!guarda) {
      QFile::remove(arqPlano);
      QFile::remove(arqMotor);
    }
    return 0;
  });
}
