// Layout 015 over a small period of joint production: block K compared byte for byte with its
// expected text (a K290 with two K291 products, the four K292 sources, K300 with K301 and K302), the
// whole file checked with 015's register table and the cross-reference checks; and the same
// definitions as layout 018's for these registers.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/layouts_014_016/Layout015.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "support/FixturesBlocoK.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace korva::efd;
using namespace efdteste;

namespace {

const int kEmpresa = 51;
QDateTime as(int dia) { return QDateTime(QDate(2021, 12, dia), QTime(17, 0)); }

// A product of the case ("J<e><sufixo>"), weighed in KG, with a material of its own.
QString produto(const char* sufixo) {
  static int proximo = 850000;
  const QString codigo = QStringLiteral("J%1%2").arg(kEmpresa).arg(QLatin1String(sufixo));
  const int m = fixture::material({.Codigo = ++proximo, .Tipo = QStringLiteral("P"), .Unidade = QStringLiteral("KG"),
                                   .TipoItem = QStringLiteral("04")});
  fixture::produto({.Codigo = codigo, .Material = m, .Unidade = QStringLiteral("KG")});
  return codigo;
}
int material(int n) {
  return fixture::material({.Codigo = 950000 + n, .Unidade = QStringLiteral("KG"), .TipoItem = QStringLiteral("01")});
}

// December 2021 of a company with stock, a joint production of two products by its own line (its
// deboning weighing, a hanging quarter, a requisition and a slaughter whose yield reaches the first
// product's group) and a joint production by another firm closed on one day with two products and a
// returned input.
void producaoConjunta() {
  fixture::unidade(QStringLiteral("KG"), QStringLiteral("Quilograma"));
  fixture::empresa({.Codigo = kEmpresa, .Razao = QStringLiteral("Frigorífico Conjunto Ltda"),
                    .Cgc = QStringLiteral("%1000100").arg(40000000 + kEmpresa),
                    .Inscricao = QStringLiteral("%1").arg(130000000000LL + kEmpresa)});
  fixture::exercicio(kEmpresa, QDate(2021, 1, 1), QDate(2021, 12, 31));
  fixture::periodo({.Id = kEmpresa * 10, .Empresa = kEmpresa, .Inicio = QDate(2021, 12, 1), .GeraBlocoK = 1,
                    .BlocoKCompleto = 0, .TipoDocBlocoK = 0});
  fixture::estoque(material(99), fixture::almoxarifado(kEmpresa), QDate(2021, 12, 31), 10);

  const QString j1 = produto("1"), j2 = produto("2"), d = produto("D"), c = produto("C"), v = produto("V");
  fixture::grupoProducao(kEmpresa * 10 + 1, 1, QStringLiteral("P"), {d, c, v}, {j1});
  const int especie = fixture::especieGado(c, v);
  fixture::OrdemProducao j{.Empresa = kEmpresa, .Inicio = QDate(2021, 12, 15), .Fim = as(18), .Conjunta = 1,
                           .Lotes = {{.Produto = j1, .Quantidade = 1, .Peso = 8, .Data = QDate(2021, 12, 18), .Especie = especie},
                                     {.Produto = j2, .Quantidade = 1, .Peso = 4, .Data = QDate(2021, 12, 18)}}};
  j.Desossas = {{.Produto = d, .Peso = 10, .Data = QDate(2021, 12, 16)}};
  j.Insumos = {{.Material = material(3), .Quantidade = 3, .Data = QDate(2021, 12, 16)}};
  fixture::ordemProducao(j);
  fixture::abate(kEmpresa, especie, as(16), {{100, 100}});

  fixture::OrdemProducao x{.Empresa = kEmpresa, .Inicio = QDate(2021, 12, 2), .Fim = as(10), .Conjunta = 1,
                           .Processo = QStringLiteral("B"), .Origem = QStringLiteral("B"),
                           .Lotes = {{.Produto = produto("X"), .Quantidade = 1, .Peso = 60, .Data = QDate(2021, 12, 10)},
                                     {.Produto = produto("Y"), .Quantidade = 1, .Peso = 15, .Data = QDate(2021, 12, 10)}}};
  x.Retornos = {{.Material = material(7), .Quantidade = 11}};
  fixture::ordemProducao(x);
}

QByteArray blocoK(const QStringList& ls) {
  QByteArray out;
  for (const QString& l : ls)
    if (l.startsWith(u"|K")) out += l.toLatin1() + "\r\n";
  return out;
}

class Layout015Test : public SuiteEfd {};

} // namespace

TEST_F(Layout015Test, JointProductionBlockK) {
  producaoConjunta();
  fixture::apuraPeriodo(kEmpresa * 10);
  const QStringList ls = linhas(rodaPeriodo(Layout015(), kEmpresa, QDate(2021, 12, 1)));
  EXPECT_EQ(ls.value(0).left(10), QStringLiteral("|0000|015|"));
  QFile f(korva::test::sourceDir() + QStringLiteral("/tests/fiscal/efd_icms_ipi/golden/bloco_k_015.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(blocoK(ls), f.readAll()) << blocoK(ls).toStdString();
  // Key 92 holds the K291 products of this run alone.
  EXPECT_EQ(naSessao(QStringLiteral("SELECT string_agg(caracter, ',' ORDER BY caracter) FROM korva.clausula_in WHERE chave = 92")),
            QStringLiteral("J511,J512"));
}

// The joint-production registers are layout 018's own rows, read by 018's queries: only the layout
// indicator's gates of K292 and K302, which 015 lacks, and the three decimals of K291's QTD differ.
TEST(Layout015, JointProductionIsLayout018sDefinition) {
  const korva::sped::SpedLayout& l15 = Layout015().Table;
  const korva::sped::SpedLayout& l18 = Layout018().Table;
  for (const char* q : {"Q_RegistroK290", "Q_RegistroK291", "Q_RegistroK292_DESOSSA", "Q_RegistroK292_TENDAL",
                        "Q_RegistroK292_Insumos", "Q_RegistroK292_MIUDOS", "Q_RegistroK300", "Q_RegistroK301",
                        "Q_RegistroK302"})
    EXPECT_EQ(l15.SqlFolderOf(QLatin1String(q)), PastaSql018) << q;
  for (const QString& sufixo : {QString(), QStringLiteral(":itens")})
    for (const char* c : {"K290", "K291", "K292:DESOSSA", "K292:TENDAL", "K292:Insumos", "K292:MIUDOS", "K300", "K301", "K302"}) {
      const QString code = QLatin1String(c) + sufixo;
      SCOPED_TRACE(code.toStdString());
      const korva::sped::Register& a = l15.At(code);
      const korva::sped::Register& b = l18.At(code);
      EXPECT_EQ(a.Parent, b.Parent);
      EXPECT_EQ(a.Query, b.Query);
      EXPECT_EQ(a.Key, b.Key);
      EXPECT_EQ(a.PerParent, b.PerParent);
      EXPECT_EQ(a.Bindings.size(), b.Bindings.size());
      EXPECT_EQ(a.Feeds.size(), b.Feeds.size());
      EXPECT_EQ(a.Hooks.BeforeOpen, b.Hooks.BeforeOpen);
      if (code.startsWith(u"K292") || code.startsWith(u"K302")) EXPECT_TRUE(a.When.IsAlways());
    }
  EXPECT_EQ(l15.At(QStringLiteral("K291")).Line.Columns,
            (QStringList{QStringLiteral("reg"), QStringLiteral("cod_item"), QStringLiteral("qtd_decimal")}));
  EXPECT_EQ(l15.StartKeys.back(), 92);
}
