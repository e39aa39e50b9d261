// Block 0 of the EFD ICMS/IPI writer (layout 018) over a synthetic company (dados.sql: by default
// 50 000 items, 20 000 participants and 500 000 item lines in one month), against one plain
// forward-only query that returns the same lines: the union of the block's register queries, with
// the item list computed once inside it, read to the end and written by the same line writer. Prints
// lines, seconds, lines per second and peak memory of both, the resident memory along the run (it
// must stay flat) and the ratio of the times, and checks that both wrote the same data lines.
//
//   bench_efd_bloco0 [--itens N] [--participantes N] [--linhas N] [--out FOLDER] [--sql FILE]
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
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>

using namespace korva::efd;
using namespace korva::sped;

namespace {

const QString kSource = QStringLiteral(KORVA_SOURCE_DIR);
const QString kBase = QStringLiteral("korva_bench_bloco0");

using korva::bench::rssKiB;

QString psql(const QString& sql) { return korva::bench::psql(kBase, sql); }

using korva::bench::picoKiB;
using korva::bench::zeraPico;

class Silencioso : public TServices {
public:
  TModalResult ShowMessageRequest(const TMessageRequest&) override { return mrNo; }
  bool ExecuteFileDialog(TFileDialogRequest&) override { return false; }
  QString ClipboardText() override { return {}; }
  void SetClipboardText(const QString&) override {}
  QDateTime Now() override { return QDateTime::currentDateTime(); }
  void SetScreenCursor(TCursor) override {}
  void ProcessMessages() override {}
  void RunModal(TForm*) override {}
};

struct Tamanho {
  long itens, participantes, linhas;
  QString texto() const { return QStringLiteral("%1/%2/%3").arg(itens).arg(participantes).arg(linhas); }
};

// The synthetic company, built again when the database holds another size.
void prepara(const Tamanho& t) {
  if (psql(QStringLiteral("SELECT to_regclass('public.bench_bloco0') IS NOT NULL")) == "t" &&
      psql(QStringLiteral("SELECT tamanho FROM public.bench_bloco0")) == t.texto())
    return;
  std::printf("building %ld items, %ld participants, %ld item lines in %s ...\n", t.itens, t.participantes, t.linhas,
              qPrintable(kBase));
  std::fflush(stdout);
  korva::bench::pg({"drop", kBase});
  korva::bench::pg({"clone", kBase});
  bool ok = false;
  korva::bench::pg({"psql", "-d", kBase, "-q", "-v", QStringLiteral("itens=%1").arg(t.itens), "-v",
                    QStringLiteral("participantes=%1").arg(t.participantes), "-v",
                    QStringLiteral("linhas=%1").arg(t.linhas), "-f", kSource + "/bench/efd_bloco0/dados.sql"},
                   &ok);
  if (!ok) throw Exception(QStringLiteral("loading bench/efd_bloco0/dados.sql failed"));
  psql(QStringLiteral("CREATE TABLE public.bench_bloco0 AS SELECT '%1'::text AS tamanho").arg(t.texto()));
  psql(QStringLiteral("VACUUM ANALYZE"));
}

// Block 0 and block 9 of layout 018.
EfdLayout soBloco0() {
  EfdLayout l = Layout018();
  std::vector<SpedBlock> blocos;
  for (SpedBlock& b : l.Table.Blocks)
    if (b.Name == u"0" || b.Name == u"9") blocos.push_back(b);
  l.Table.Blocks = blocos;
  return l;
}

// The period's parameters as literals, for the plain query.
QString literais(QString sql) {
  static const QList<std::pair<QString, QString>> valores{
      {"codigo_empresa", "1"},           {"id_apuracao_icms", "1"},       {"data_inicial", "'2024-12-01'"},
      {"data_final", "'2024-12-31'"},    {"gera_bloco_1400", "0"},        {"enviar_inventario", "'N'"},
      {"ultimo_processamento", "'N'"},   {"situacao", "'B'"},             {"data_base", "'2024-12-31'"}};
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

constexpr int kLargura = 15;  // text columns of the plain query: the fields, the end marker, nulls

// One register's lines as rows of the plain query: its block position, its sort key, its fields.
QString parte(int bloco, const QString& chave, int sub, const QString& sql, const QStringList& campos) {
  QStringList cols{QString::number(bloco) + QStringLiteral(" AS b"), chave + QStringLiteral(" AS k"),
                   QString::number(sub) + QStringLiteral(" AS s"), QStringLiteral("row_number() OVER () AS n")};
  for (int i = 0; i < kLargura; ++i) {
    if (i < campos.size()) cols << QStringLiteral("CAST(%1 AS varchar)").arg(campos[i]);
    else if (i == campos.size()) cols << QStringLiteral("'#FIM#'");
    else cols << QStringLiteral("CAST(NULL AS varchar)");
  }
  return QStringLiteral("SELECT %1 FROM (%2) x").arg(cols.join(QStringLiteral(", ")), sql);
}

QString registro(int bloco, const QString& codigo, const QString& chave = QStringLiteral("''"), int sub = 0,
                 const QString& tabela = QString()) {
  QString sql = recurso(QStringLiteral("Q_Registro") + codigo);
  const QStringList c = colunas(sql);
  if (!tabela.isEmpty()) sql.replace(QStringLiteral("korva_nfe.temp_itens_bloco0"), tabela);
  QStringList campos;
  for (int i = 0; i < CamposRegistro018(codigo); ++i) campos << QStringLiteral("x.\"%1\"").arg(c[i]);
  return parte(bloco, chave, sub, sql, campos);
}

// The same lines as block 0 from 0015 to 0600, in file order, from one statement.
QString consultaPlana() {
  // The item list of 0200 and its children, once.
  QString itens = recurso(QStringLiteral("Q_Incluir_Itens_Bloco0"));
  itens = itens.mid(itens.indexOf(QRegularExpression(QStringLiteral("^WITH "), QRegularExpression::MultilineOption)));
  const QString tabela = QStringLiteral("itens_bloco0");
  QStringList partes;
  partes << parte(1, QStringLiteral("''"), 0,
                  QStringLiteral("SELECT * FROM (SELECT DISTINCT '0015' AS reg, y.uf, y.inscricao_estadual FROM (%1) y) z "
                                 "ORDER BY 2, 3").arg(recurso(QStringLiteral("Q_inscricao_estadual_0015"))),
                  {"x.reg", "x.uf", "x.inscricao_estadual"});
  // 0150 as the work table gives it with the registration check off: cut to 60, by code.
  partes << parte(2, QStringLiteral("lpad(CAST(length(x.cod_part) AS varchar), 3, '0') || x.cod_part"), 0,
                  recurso(QStringLiteral("Q_Inscricao_0150")),
                  {"x.reg", "x.cod_part", "substr(x.nome, 1, 60)", "x.cod_pais", "x.cnpj", "x.cpf", "x.ie", "x.cod_mun",
                   "x.suframa", "substr(x.\"END\", 1, 60)", "substr(x.num, 1, 60)", "x.compl", "substr(x.bairro, 1, 60)"});
  partes << registro(3, QStringLiteral("0190"), QStringLiteral("''"), 0, tabela);
  partes << registro(4, QStringLiteral("0200"), QStringLiteral("x.cod_item"), 0, tabela);
  partes << registro(4, QStringLiteral("0205"), QStringLiteral("x.cod_item"), 1, tabela);
  partes << registro(4, QStringLiteral("0220"), QStringLiteral("x.cod_item"), 2, tabela);
  partes << registro(5, QStringLiteral("0300"), QStringLiteral("lpad(CAST(x.id_bem AS varchar), 12, '0')"), 0);
  partes << registro(5, QStringLiteral("0305"), QStringLiteral("lpad(CAST(x.id_bem AS varchar), 12, '0')"), 1);
  int b = 6;
  for (const char* c : {"0400", "0450", "0460", "0500", "0600"}) partes << registro(b++, QLatin1String(c));
  QStringList campos;
  for (int i = 0; i < kLargura; ++i) campos << QStringLiteral("u.f%1").arg(i);
  QStringList nomes;
  for (int i = 0; i < kLargura; ++i) nomes << QStringLiteral("f%1").arg(i);
  return QStringLiteral("WITH %1(sessao, fonte, cod_item, codigo_material, codigo_produto, descricao, ncm, unidade, "
                        "aliquota_icms, gtin, id_item_nota, lista_unidades) AS MATERIALIZED (%2) "
                        "SELECT %3 FROM (%4) u(b, k, s, n, %5) ORDER BY u.b, u.k COLLATE \"C\", u.s, u.n")
      .arg(tabela, itens, campos.join(QStringLiteral(", ")), partes.join(QStringLiteral(" UNION ALL ")),
           nomes.join(QStringLiteral(", ")));
}

struct Medida {
  double segundos = 0;
  long linhas = 0;
  long picoKiB = -1;
  long rssMin = -1, rssMax = -1;
};

Medida motor(const QString& destino, long amostraCada) {
  const EfdLayout l = soBloco0();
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

// The lines of registers 0015 to 0600 of the engine's file against the plain query's file.
bool mesmasLinhas(const QString& motor, const QString& plano) {
  QFile a(motor), b(plano);
  if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) return false;
  static const QByteArrayList kFora{"0000", "0001", "0002", "0005", "0100", "0990"};
  while (!a.atEnd()) {
    const QByteArray l = a.readLine();
    if (!l.startsWith("|0") || kFora.contains(l.mid(1, 4))) continue;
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
  Tamanho t{50000, 20000, 500000};
  QString pasta = QDir::tempPath();
  QString arquivoSql;  // --sql FILE: the plain query is written there
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--itens") t.itens = args[++i].toLong();
    else if (args[i] == "--participantes") t.participantes = args[++i].toLong();
    else if (args[i] == "--linhas") t.linhas = args[++i].toLong();
    else if (args[i] == "--out") pasta = args[++i];
    else if (args[i] == "--sql") arquivoSql = args[++i];
  }
  Silencioso servicos;
  SetServices(&servicos);
  try {
    const QString socket = korva::bench::openCluster(kBase);
    if (socket.isEmpty()) return 2;
    prepara(t);
    TDatabase db;
    db.DatabaseName = QStringLiteral("Data_Base");
    db.LoginPrompt = false;
    db.Params = QStringList{QStringLiteral("SERVER NAME=") + socket + "/" + kBase, QStringLiteral("USER NAME=postgres")};
    db.Open();

    const QString arqPlano = pasta + "/korva-bench-bloco0-plano.txt";
    const QString arqMotor = pasta + "/korva-bench-bloco0-motor.txt";
    const QString sql = consultaPlana();
    if (!arquivoSql.isEmpty()) {
      QFile f(arquivoSql);
      if (f.open(QIODevice::WriteOnly)) f.write(sql.toUtf8());
    }
    plana(sql, arqPlano);  // warms the server's cache
    motor(arqMotor, 1L << 40);

    const Medida p = plana(sql, arqPlano);
    std::printf("\nblock 0: %ld items, %ld participants, %ld item lines (rss at start %ld KiB)\n", t.itens,
                t.participantes, t.linhas, rssKiB());
    const Medida m = motor(arqMotor, std::max(1L, p.linhas / 10));
    std::printf("  memory across the run: %ld .. %ld KiB\n", m.rssMin, m.rssMax);
    const bool iguais = mesmasLinhas(arqMotor, arqPlano);

    std::printf("\n%-40s %9s %8s %11s %10s\n", "", "lines", "seconds", "lines/s", "peak KiB");
    imprime("one plain query + GravaLinhaQuery", p);
    imprime("the writer: block 0 (and block 9)", m);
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
