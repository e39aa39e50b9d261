// The Sintegra file with "Tipo 54, 75" over a synthetic month (dados.sql: by default 200 000 item
// lines, half exits and half entries, on notes of five lines, 10 000 products, 5 000 participants),
// run as the window runs it (every record of 10 to 77 and 90, both movements), once with "Tipo 54,
// 75" and once without (the difference is what records 54 and 75 cost), against one plain forward-only
// query of the same item rows (the period's items of both views, not cancelled, the columns record 54
// reads, in the file's order) written by GravaLinhaQuery. Prints lines, seconds, lines per second,
// this process's CPU seconds (the rest of the wall time is the server's) and peak memory of each, the
// resident memory every tenth of the run, the seconds of each record of the run (from the line
// counts seen every 500 lines), the seconds of the queries of 54 and 75 read alone, and the ratios.
//
//   bench_sintegra_54_75 [--linhas N] [--produtos N] [--participantes N] [--out FOLDER] [--sql FILE]
//                        [--guarda FILE]   (a copy of the measured run's file, to compare two builds)
#include "bench/common/BenchRun.h"
#include "fiscal/state_returns/sintegra/ExecucaoSintegra.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <cstdio>
#include <sys/resource.h>

using namespace korva::retornos::sintegra;
using korva::bench::Medida;

namespace {

const QString kBase = korva::bench::baseBench("korva_bench_sintegra");

// The records in the order the run writes them.
const QStringList kOrdem = {"10", "11", "50", "51", "53", "54", "61", "70", "71", "74", "75", "76", "77", "85", "86", "88", "90"};

struct Tamanho {
  long linhas = 200000, produtos = 10000, participantes = 5000;
  QString texto() const { return QStringLiteral("%1/%2/%3").arg(linhas).arg(produtos).arg(participantes); }
};

void prepara(const Tamanho& t) {
  korva::bench::prepara({.Base = kBase,
                         .Marca = QStringLiteral("bench_sintegra"),
                         .Coluna = QStringLiteral("tamanho"),
                         .Tipo = QStringLiteral("text"),
                         .Tamanho = t.texto(),
                         .Script = QStringLiteral("bench/sintegra_54_75/dados.sql"),
                         .Variaveis = {QStringLiteral("linhas=%1").arg(t.linhas),
                                       QStringLiteral("produtos=%1").arg(t.produtos),
                                       QStringLiteral("participantes=%1").arg(t.participantes)},
                         .Aviso = QStringLiteral("building %1 item lines, %2 products and %3 participants")
                                      .arg(t.linhas)
                                      .arg(t.produtos)
                                      .arg(t.participantes)});
}

Parametros dezembro(bool tipo5475) {
  Parametros p;
  p.CodigoEmpresa = 1;
  p.DataInicial = QDate(2024, 12, 1);
  p.DataFinal = QDate(2024, 12, 31);
  p.Tipo54e75 = tipo5475;
  return p;
}

// This process's CPU seconds so far (user and system): the client's share of a measure; the rest of
// its wall time is the server's.
double cpu() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The run's parameters as SQL literals, for the queries read alone.
const QList<std::pair<QString, QString>> kLiterais = {
    {"codigo_empresa", "1"},        {"saida", "'S'"},      {"entrada", "'S'"},          {"uf", "''"},
    {"data_inicial", "'2024-12-01'"}, {"data_final", "'2024-12-31'"}, {"registro_88_grf", "0"},
    {"registro_74", "'N'"},         {"data_base", "'2024-12-31'"}, {"tipo_54_75", "1"}};

// The seconds of each record: every pulse, the time since the one before goes to the last record
// of the order that has lines (a record's query runs before its first line, so it is counted with
// it); what follows the last pulse goes to "rest".
struct PorRegistro {
  QElapsedTimer relogio;
  qint64 ultimo = 0;
  QMap<QString, double> segundos;

  void pulso(korva::sped::SpedRun& run) {
    QString atual = QStringLiteral("10");
    for (const QString& c : kOrdem)
      if (run.Counter(c) > 0) atual = c;
    const qint64 agora = relogio.nsecsElapsed();
    segundos[atual] += (agora - ultimo) / 1e9;
    ultimo = agora;
  }
};

struct MedidaCpu : Medida {
  double cpu = 0;
};

MedidaCpu motor(const QString& destino, bool tipo5475, long amostraCada, PorRegistro* partes) {
  ExecucaoSintegra run(destino);
  run.Define(dezembro(tipo5475));
  run.TextoConcluido.clear();
  MedidaCpu m;
  long proxima = amostraCada;
  run.Pulse = [&] {
    if (partes) partes->pulso(run);
    if (run.FileLines() < proxima) return;
    proxima += amostraCada;
    const long r = korva::bench::rssKiB();
    m.rssMin = m.rssMin < 0 ? r : std::min(m.rssMin, r);
    m.rssMax = std::max(m.rssMax, r);
    std::printf("  %9lld lines  rss %6ld KiB\n", static_cast<long long>(run.FileLines()), r);
  };
  QElapsedTimer t;
  if (partes) {
    partes->segundos.clear();
    partes->ultimo = 0;
    partes->relogio.start();
  }
  const double antes = cpu();
  korva::bench::executa(run, m, t);
  m.cpu = cpu() - antes;
  if (partes) partes->segundos[QStringLiteral("rest")] += (partes->relogio.nsecsElapsed() - partes->ultimo) / 1e9;
  m.bytes = QFileInfo(destino).size();
  return m;
}

// The item rows of the period, as record 54 reads them, in the file's order.
QString consultaPlana() {
  const QString colunas = QStringLiteral(
      "serie, documento, numero_item, cnpj_cpf, uf, tipo_pessoa, especie, cfop, cst_icms, codigo_produto, quantidade, "
      "valor_total_produtos, valor_desconto, base_calculo_icms, base_calculo_icms_st, vlr_ipi_item, aliquota_icms");
  return QStringLiteral(
             "SELECT %1, '#FIM#' FROM ("
             "SELECT %1 FROM korva_fis.v_nota_saida_icms WHERE codigo_empresa = 1 "
             "AND data_emissao BETWEEN DATE '2024-12-01' AND DATE '2024-12-31' "
             "AND coalesce(situacao_nfe, 'A') NOT IN ('C', 'G') "
             "UNION ALL "
             "SELECT %1 FROM korva_fis.v_nota_entrada_icms WHERE codigo_empresa = 1 "
             "AND data_saida_entrada BETWEEN DATE '2024-12-01' AND DATE '2024-12-31' "
             "AND coalesce(situacao_nfe, 'A') NOT IN ('C', 'G')) x "
             "ORDER BY serie, documento, numero_item")
      .arg(colunas);
}

// A query of the run read alone to the end (server and transfer, no line formed).
Medida soConsulta(const QString& nome) {
  QFile f(QStringLiteral(":/state_returns/sintegra/sql/%1.sql").arg(nome));
  if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("no resource ") + nome);
  const QString sql = korva::bench::literais(QString::fromUtf8(f.readAll()), kLiterais);
  korva::bench::zeraPico();
  QElapsedTimer t;
  t.start();
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.UniDirectional = true;
  q.SQL.SetText(sql);
  q.Open();
  Medida m;
  for (; !q.Eof(); q.Next()) ++m.linhas;
  q.Close();
  m.segundos = t.nsecsElapsed() / 1e9;
  m.picoKiB = korva::bench::picoKiB();
  return m;
}

// The lines of each record type in the file, and the record 54 lines of an item (not 991, 997 or
// 999: one per item row of the plain query, the complements' 997 included).
QMap<QString, long> linhasPorTipo(const QString& arquivo, long* itens54) {
  QMap<QString, long> out;
  *itens54 = 0;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return out;
  while (!f.atEnd()) {
    const QByteArray l = f.readLine();
    ++out[QString::fromLatin1(l.left(2))];
    if (l.startsWith("54")) {
      const QByteArray item = l.mid(34, 3);
      if (item != "991" && item != "999") ++*itens54;
    }
  }
  return out;
}

void linha(const char* nome, const Medida& m, double cpuSegundos) {
  std::printf("%-40s %9ld %8.2f %11.0f %8.2f %10s\n", nome, m.linhas, m.segundos, m.linhas / m.segundos, cpuSegundos,
              m.picoKiB < 0 ? "-" : qPrintable(QString::number(m.picoKiB)));
}

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Tamanho t;
  QString pasta = QDir::tempPath();
  QString arquivoSql, guarda;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--linhas") t.linhas = args[++i].toLong();
    else if (args[i] == "--produtos") t.produtos = args[++i].toLong();
    else if (args[i] == "--participantes") t.participantes = args[++i].toLong();
    else if (args[i] == "--out") pasta = args[++i];
    else if (args[i] == "--sql") arquivoSql = args[++i];
    else if (args[i] == "--guarda") guarda = args[++i];
  }
  korva::bench::Silencioso servicos(true);
  return korva::bench::comServicos(servicos, [&] {
    using namespace korva::bench;
    const QString socket = openCluster(kBase);
    if (socket.isEmpty()) return 2;
    prepara(t);
    TDatabase db;
    conecta(db, socket, kBase);

    // The side files go beside the run's file: a folder of their own.
    const QString pastaMotor = QDir(pasta).filePath(QStringLiteral("korva-bench-sintegra"));
    QDir(pastaMotor).removeRecursively();
    QDir().mkpath(pastaMotor);
    const QString arqMotor = QDir(pastaMotor).filePath(QStringLiteral("SINTEGRA.txt"));
    const QString arqPlano = QDir(pasta).filePath(QStringLiteral("korva-bench-sintegra-plano.txt"));
    const QString sql = consultaPlana();
    if (!arquivoSql.isEmpty()) {
      QFile f(arquivoSql);
      if (f.open(QIODevice::WriteOnly)) f.write(sql.toUtf8());
    }
    // Warm-up of both: the server's cache.
    plana(sql, arqPlano);
    motor(arqMotor, true, 1L << 40, nullptr);

    double antes = cpu();
    const Medida p = plana(sql, arqPlano);
    const double cpuPlana = cpu() - antes;
    const MedidaCpu sem = motor(arqMotor, false, 1L << 40, nullptr);
    std::printf("\nthe month: %s (rss at start %ld KiB)\n", qPrintable(t.texto()), rssKiB());
    PorRegistro partes;
    const MedidaCpu m = motor(arqMotor, true, std::max(1L, p.linhas / 10), &partes);
    std::printf("  memory across the run: %ld .. %ld KiB\n", m.rssMin, m.rssMax);
    long itens54 = 0;
    const QMap<QString, long> porTipo = linhasPorTipo(arqMotor, &itens54);
    antes = cpu();
    const Medida q54 = soConsulta(QStringLiteral("Q_Registro54"));
    const double cpu54 = cpu() - antes;
    antes = cpu();
    const Medida q75 = soConsulta(QStringLiteral("Q_Registro75"));
    const double cpu75 = cpu() - antes;

    std::printf("\n%-40s %9s %8s %11s %8s %10s\n", "", "lines", "seconds", "lines/s", "CPU s", "peak KiB");
    linha("one plain query + GravaLinhaQuery", p, cpuPlana);
    linha("the run with \"Tipo 54, 75\"", m, m.cpu);
    linha("the run without it", sem, sem.cpu);
    Medida d;
    d.linhas = m.linhas - sem.linhas;
    d.segundos = m.segundos - sem.segundos;
    linha("  the difference: records 54 and 75", d, m.cpu - sem.cpu);
    linha("query Q_Registro54 read alone", q54, cpu54);
    linha("query Q_Registro75 read alone", q75, cpu75);

    std::printf("\n%-8s %9s %8s\n", "record", "lines", "seconds");
    for (const QString& c : kOrdem + QStringList{QStringLiteral("rest")})
      if (porTipo.contains(c) || partes.segundos.contains(c))
        std::printf("%-8s %9ld %8.2f\n", qPrintable(c), porTipo.value(c), partes.segundos.value(c));
    std::printf("(of the run with \"Tipo 54, 75\"; a record's seconds include its query's and the queries' of the\n"
                "records before it that wrote nothing; \"rest\": after the last 500 lines counted)\n");

    std::printf("\nratio records 54 and 75 / plain query %.2f (goal within 3); the whole run / plain query %.2f\n",
                d.segundos / p.segundos, m.segundos / p.segundos);
    std::printf("record 54 lines of an item = rows of the plain query: %s (%ld, %ld)\n",
                itens54 == p.linhas ? "yes" : "NO", itens54, p.linhas);
    if (!guarda.isEmpty()) {
      QFile::remove(guarda);
      QFile::copy(arqMotor, guarda);
    }
    QFile::remove(arqPlano);
    QDir(pastaMotor).removeRecursively();
    return 0;
  });
}
