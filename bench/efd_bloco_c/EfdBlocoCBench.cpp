// Block C of the EFD ICMS/IPI writer (layout 018) over a synthetic large company (dados.sql: by default
// 100 000 output notes of five items, each item in a group of its own: 100 000 C100, 500 000 C170 and
// 500 000 C190 lines), against one plain forward-only query that returns the same lines (the union of
// the three register queries, ordered as the file) read to the end and written by the same line
// writer. Prints lines, seconds, lines per second and peak memory of both, the resident memory every
// tenth of the run (it must stay flat from the first note to the last), the ratio of the times, and
// checks that both wrote the same lines.
//
//   bench_efd_bloco_c [--notas N] [--out FOLDER] [--sql FILE]
#include "bench/common/BenchEfd.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>

using namespace korva::efd;
using namespace korva::sped;

namespace {

const QString kBase = korva::bench::baseBench("korva_bench_bloco_c");

using korva::bench::colunas;

// The synthetic company, built again when the database holds another size.
void prepara(long notas) {
  korva::bench::prepara({.Base = kBase,
                         .Marca = QStringLiteral("bench_bloco_c"),
                         .Coluna = QStringLiteral("notas"),
                         .Tipo = QStringLiteral("bigint"),
                         .Tamanho = QString::number(notas),
                         .Script = QStringLiteral("bench/efd_bloco_c/dados.sql"),
                         .Variaveis = {QStringLiteral("notas=%1").arg(notas)},
                         .Aviso = QStringLiteral("building %1 output notes of five items").arg(notas)});
}

// Blocks C and 9 of layout 018 with the run's pre-passes, and of block 0 only register 0000 (which
// block C reads) with the block's opener and closer; the check of the exercise reads register 0100,
// which this layout has not. What the removed registers were to start ahead drops out with them.
EfdLayout soBlocoC() {
  using namespace korva::sped::diff;
  EfdLayout l = Layout018();
  SpedDifferences d{Remove(QStringLiteral("Configuração do Exercício"), QStringLiteral("sem o registro 0100"))};
  for (const SpedStep& s : l.Table.BlockOf(QStringLiteral("0"))->Steps)
    if (!s.Id().isEmpty() && s.Id() != u"0000" && (!s.IsRegister() || s.Reg.Parent.isEmpty()))
      d.push_back(Remove(s.Id(), QStringLiteral("só o registro 0000 no bloco 0")));
  for (const char* b : {"B", "D", "E", "G", "H", "K", "1"})
    d.push_back(RemoveBlock(QLatin1String(b), QStringLiteral("só os blocos C e 9")));
  l.Table = Derive(l.Table, l.Table.Code, d);
  return l;
}

QString recurso(const QString& nome) {
  static const QList<std::pair<QString, QString>> valores{
      {"codigo_empresa", "1"}, {"data_inicial", "'2024-12-01'"}, {"data_final", "'2024-12-31'"},
      {"frete_saidas_como_gravado", "1"}, {"frete_entradas_como_gravado", "1"}, {"valores_da_situacao_08", "1"},
      {"escopo_empresas", "1"}};
  return korva::bench::recurso018(nome, valores);
}

constexpr int kLargura = 39;  // text columns of the plain query: the fields, the end marker, nulls

// One register's lines as rows of the plain query: the note, its place in the note, its own order, its
// fields.
// C100 selects among the notes the run lists once in its session; here the same list is computed in place.
QString registro(const QString& codigo, int sub, const QString& ordem) {
  const QString sql = recurso(QStringLiteral("Q_Registro") + codigo)
                          .replace(QStringLiteral("korva_fis.temp_notas_c100 t"),
                                   QStringLiteral("korva_fis.efd_notas_c100(1, DATE '2024-12-01', DATE '2024-12-31') t"));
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

// The C100, C170 and C190 lines of the run's file, which the plain query returns.
bool contaLinha(const QByteArray& l) {
  static const QByteArrayList kDentro{"C100", "C170", "C190"};
  return kDentro.contains(l.mid(1, 4));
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
  return korva::bench::comparaEfd({.Base = kBase,
                                   .Arquivos = QStringLiteral("bloco-c"),
                                   .Pasta = pasta,
                                   .ArquivoSql = arquivoSql,
                                   .MostraMensagens = true,
                                   .Prepara = [&] { prepara(notas); },
                                   .Consulta = consultaPlana,
                                   .Layout = soBlocoC,
                                   .Conta = contaLinha,
                                   .Titulo = QStringLiteral("block C: %1 output notes of five items").arg(notas),
                                   .Rotulo = "the writer: block C (and block 9)"});
}
