// Block 0 of the EFD ICMS/IPI writer (layout 018) over a synthetic company (dados.sql: by default
// 50 000 items, 20 000 participants and 500 000 item lines in one month), against one plain
// forward-only query that returns the same lines: the union of the block's register queries, with
// the item list computed once inside it, read to the end and written by the same line writer. Prints
// lines, seconds, lines per second and peak memory of both, the resident memory along the run (it
// must stay flat) and the ratio of the times, and checks that both wrote the same data lines.
//
//   bench_efd_bloco0 [--itens N] [--participantes N] [--linhas N] [--out FOLDER] [--sql FILE]
#include "bench/common/BenchEfd.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

using namespace korva::efd;
using namespace korva::sped;

namespace {

const QString kBase = korva::bench::baseBench("korva_bench_bloco0");

using korva::bench::colunas;

struct Tamanho {
  long itens, participantes, linhas;
  QString texto() const { return QStringLiteral("%1/%2/%3").arg(itens).arg(participantes).arg(linhas); }
};

// The synthetic company, built again when the database holds another size.
void prepara(const Tamanho& t) {
  korva::bench::prepara({.Base = kBase,
                         .Marca = QStringLiteral("bench_bloco0"),
                         .Coluna = QStringLiteral("tamanho"),
                         .Tipo = QStringLiteral("text"),
                         .Tamanho = t.texto(),
                         .Script = QStringLiteral("bench/efd_bloco0/dados.sql"),
                         .Variaveis = {QStringLiteral("itens=%1").arg(t.itens),
                                       QStringLiteral("participantes=%1").arg(t.participantes),
                                       QStringLiteral("linhas=%1").arg(t.linhas)},
                         .Aviso = QStringLiteral("building %1 items, %2 participants, %3 item lines")
                                      .arg(t.itens)
                                      .arg(t.participantes)
                                      .arg(t.linhas)});
}

// Block 0 and block 9 of layout 018; the queries of the blocks removed are started ahead no more.
EfdLayout soBloco0() {
  using namespace korva::sped::diff;
  EfdLayout l = Layout018();
  SpedDifferences d;
  for (const char* b : {"B", "C", "D", "E", "G", "H", "K", "1"})
    d.push_back(RemoveBlock(QLatin1String(b), QStringLiteral("só os blocos 0 e 9")));
  l.Table = Derive(l.Table, l.Table.Code, d);
  return l;
}

// Query `nome` with the period's parameters as literals, for the plain query.
QString recurso(const QString& nome) {
  static const QList<std::pair<QString, QString>> valores{
      {"codigo_empresa", "1"},           {"id_apuracao_icms", "1"},       {"data_inicial", "'2024-12-01'"},
      {"data_final", "'2024-12-31'"},    {"gera_bloco_1400", "0"},        {"enviar_inventario", "'N'"},
      {"ultimo_processamento", "'N'"},   {"situacao", "'B'"},             {"data_base", "'2024-12-31'"},
      {"so_com_observacao", "1"},        {"participantes_por_cnpj", "1"}, {"unidade_do_material", "1"},
      {"entradas_proprias", "1"},        {"com_agencias", "1"},           {"escopo_empresas", "1"}};
  return korva::bench::recurso018(nome, valores);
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

// The lines of registers 0015 to 0600 of the run's file, which the plain query returns.
bool contaLinha(const QByteArray& l) {
  static const QByteArrayList kFora{"0000", "0001", "0002", "0005", "0100", "0990"};
  return l.startsWith("|0") && !kFora.contains(l.mid(1, 4));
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
  return korva::bench::comparaEfd({.Base = kBase,
                                   .Arquivos = QStringLiteral("bloco0"),
                                   .Pasta = pasta,
                                   .ArquivoSql = arquivoSql,
                                   .MostraMensagens = false,
                                   .Prepara = [&] { prepara(t); },
                                   .Consulta = consultaPlana,
                                   .Layout = soBloco0,
                                   .Conta = contaLinha,
                                   .Titulo = QStringLiteral("block 0: %1 items, %2 participants, %3 item lines").arg(t.itens).arg(t.participantes).arg(t.linhas),
                                   .Rotulo = "the writer: block 0 (and block 9)"});
}
