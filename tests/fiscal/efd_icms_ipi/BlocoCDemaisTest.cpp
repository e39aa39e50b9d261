// Block C's fiscal-printer (C400 to C490), utility-bill (C500 to C590) and CF-e (C800 to C895)
// families over small periods: one case a row, each with its own company's data and the lines it
// expects of those registers, in file order; a small period whose block C is compared byte for byte
// with its expected text. Every file also passes the structural check.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "frame/sped/SpedTree.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/FixturesBlocoC.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace korva::efd;
using namespace korva::sped;
using namespace efdteste;

namespace {

const QStringList kFamilias{
    QStringLiteral("C400"), QStringLiteral("C405"), QStringLiteral("C410"), QStringLiteral("C420"),
    QStringLiteral("C460"), QStringLiteral("C470"), QStringLiteral("C490"), QStringLiteral("C500"),
    QStringLiteral("C510"), QStringLiteral("C590"), QStringLiteral("C800"), QStringLiteral("C850"),
    QStringLiteral("C855"), QStringLiteral("C860"), QStringLiteral("C890"), QStringLiteral("C895")};

// The company of a case: its own CNPJ (so that no case sees another's documents), its profile, an
// exercise and December 2024 as period `empresa` * 10.
void empresaDoCaso(int empresa, const QString& perfil = QStringLiteral("A")) {
  fixture::empresa({.Codigo = empresa, .Razao = QStringLiteral("Empresa do caso %1 Ltda").arg(empresa),
                    .Cgc = QStringLiteral("%1000100").arg(30000000 + empresa),
                    .Inscricao = QStringLiteral("%1").arg(120000000000LL + empresa), .Perfil = perfil});
  fixture::exercicio(empresa, QDate(2024, 1, 1), QDate(2024, 12, 31));
  fixture::periodo({.Id = empresa * 10, .Empresa = empresa, .Inicio = QDate(2024, 12, 1)});
}

QStringList dasFamilias(const QStringList& linhas) {
  QStringList out;
  for (const QString& l : linhas)
    if (kFamilias.contains(l.mid(1, 4))) out << l;
  return out;
}

// The lines of block C, its opener and closer included.
QStringList blocoC(const QStringList& linhas) {
  QStringList out;
  for (const QString& l : linhas)
    if (l.startsWith(u"|C")) out << l;
  return out;
}

// Three products of the coupons and CF-e, sold under substitution or taxed at 18%.
void produtos() {
  for (const char* p : {"PILHA-AA", "CABO-USB", "FONE-BT"})
    if (fixture::Executa(QStringLiteral("SELECT count(*) FROM korva_ven.produto WHERE codigo_produto = '%1'")
                             .arg(QLatin1String(p))) == u"0")
      fixture::produto({.Codigo = QLatin1String(p), .Descricao = QLatin1String(p)});
}

fixture::ItemNota pilha(double quantidade = 2) {
  return {.Produto = QStringLiteral("PILHA-AA"), .Quantidade = quantidade, .Valor = 8.5 * quantidade, .Cfop = 5405,
          .Cst = 60, .Aliquota = 0, .Base = 0};
}
fixture::ItemNota fone(double valor = 100) {
  return {.Produto = QStringLiteral("FONE-BT"), .Valor = valor, .Cfop = 5102, .Cst = 0, .Aliquota = 18};
}

struct Caso {
  const char* Nome;
  std::function<void(int e)> Dados;  // the case's data for company `e`
  QStringList Linhas;                // its lines of these families, in file order
  QList<int> Chave12{};              // notes (e * 100 + n) expected under scratch key 12, with the report
  QString Perfil = QStringLiteral("A");  // the company's EFD profile
  QStringList Registros{};               // the registers compared; empty: all of these families
};

class BlocoCDemaisTest : public SuiteEfd {
protected:
  static void SetUpTestSuite() {
    SuiteEfd::SetUpTestSuite();
    fixture::unidade(QStringLiteral("UN"), QStringLiteral("Unidade"));
    fixture::unidade(QStringLiteral("KWH"), QStringLiteral("Quilowatt-hora"));
    produtos();
  }

  // Runs December of company `e` and returns the file's lines; `inconsistencias`: the run asks to
  // show the inconsistency report (and is told no).
  QStringList roda(int e, bool inconsistencias = false) {
    return linhas(rodaPeriodo(Layout018(), e, e * 10, QDate(2024, 12, 1),
                              {.Mensagens = concluido(inconsistencias), .Fragmento = true}));
  }

};

} // namespace

// Every child of these families is read in step with its parent: its query orders its rows by the
// key first (a query that does not fails only on a period with several parent rows).
TEST_F(BlocoCDemaisTest, TheChildrenAreOrderedByTheirParentsKeys) {
  QStringList faltas;
  for (const QString& f : UnorderedMerges(Layout018().Table))
    if (kFamilias.contains(f.left(4))) faltas << f;
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
}

TEST_F(BlocoCDemaisTest, EdgeCasesOfThePrinterUtilityAndCfeFamilies) {
  const QList<Caso> casos{
      {"a printer without Z reductions in the period but with coupons linked to it: C400 and no C405",
       [](int e) {
         const int ecf = fixture::pdv({.Id = e * 100 + 1, .Empresa = e, .Serie = QStringLiteral("X%1").arg(e),
                                       .NumeroSerie = QStringLiteral("FAB%1").arg(e), .Caixa = QStringLiteral("007")});
         fixture::cupom({.Id = e * 100 + 1, .Empresa = e, .Pdv = ecf, .Serie = QStringLiteral("X%1").arg(e), .Coo = 55,
                         .Itens = {pilha()}});
         // A reduction of November is not the period's.
         fixture::reducaoZ({.Pdv = ecf, .Empresa = e, .Data = {2024, 11, 30}, .Coo = 40});
       },
       {QStringLiteral("|C400|2D|KV-2100 FI|FAB%e|007|")}},

      {"a day with two Z reductions splits its coupons by COO; a coupon of the printer's series goes by it too",
       [](int e) {
         const int ecf = fixture::pdv({.Id = e * 100 + 1, .Empresa = e, .Serie = QStringLiteral("S%1").arg(e),
                                       .NumeroSerie = QStringLiteral("FAB%1").arg(e)});
         // The day's second reduction is made first in the table: the COO orders them.
         fixture::reducaoZ({.Id = e * 100 + 2, .Pdv = ecf, .Empresa = e, .Crz = 12, .Coo = 110, .GrandeTotal = 1234.56,
                            .VendaBruta = 125.99});
         fixture::reducaoZ({.Id = e * 100 + 1, .Pdv = ecf, .Empresa = e, .Crz = 11, .Coo = 105, .GrandeTotal = 1108.56,
                            .VendaBruta = 34});
         fixture::cupom({.Id = e * 100 + 1, .Empresa = e, .Pdv = ecf, .Serie = QStringLiteral("S%1").arg(e), .Coo = 101,
                         .Itens = {pilha()}});
         fixture::cupom({.Id = e * 100 + 2, .Empresa = e, .Serie = QStringLiteral("S%1").arg(e), .Coo = 103,
                         .Itens = {pilha()}});
         fixture::cupom({.Id = e * 100 + 3, .Empresa = e, .Pdv = ecf, .Serie = QStringLiteral("S%1").arg(e), .Coo = 107,
                         .Itens = {pilha(1), fone()}});
         fixture::cupom({.Id = e * 100 + 4, .Empresa = e, .Serie = QStringLiteral("S%1").arg(e), .Coo = 108,
                         .CodSit = QStringLiteral("02"), .Itens = {pilha(3)}});
       },
       {QStringLiteral("|C400|2D|KV-2100 FI|FAB%e|001|"),
        QStringLiteral("|C405|16122024|1|11|105|1108,56|34,00|"),
        QStringLiteral("|C410|0,22|1,02|"),
        QStringLiteral("|C460|2D|00|000101|16122024|17,00|0,11|0,51|||"),
        QStringLiteral("|C470|PILHA-AA|2,000|000|UN|17,00|060|5405|0,00|0,11|0,51|"),
        QStringLiteral("|C460|2D|00|000103|16122024|17,00|0,11|0,51|||"),
        QStringLiteral("|C470|PILHA-AA|2,000|000|UN|17,00|060|5405|0,00|0,11|0,51|"),
        QStringLiteral("|C490|060|5405|0,00|34,00|0,00|0,00||"),
        QStringLiteral("|C405|16122024|1|12|110|1234,56|125,99|"),
        QStringLiteral("|C410|0,71|3,26|"),
        QStringLiteral("|C460|2D|00|000107|16122024|108,50|0,71|3,26|||"),
        QStringLiteral("|C470|PILHA-AA|1,000|000|UN|8,50|060|5405|0,00|0,06|0,26|"),
        QStringLiteral("|C470|FONE-BT|1,000|000|UN|100,00|000|5102|18,00|0,65|3,00|"),
        QStringLiteral("|C460|2D|02|000108|16122024|25,50|||||"),
        QStringLiteral("|C490|000|5102|18,00|100,00|100,00|18,00||"),
        QStringLiteral("|C490|060|5405|0,00|8,50|0,00|0,00||")}},

      {"three Z reductions of a day: each takes the coupons between the COO of the one before it and its own",
       [](int e) {
         const int ecf = fixture::pdv({.Id = e * 100 + 1, .Empresa = e, .Serie = QStringLiteral("R%1").arg(e)});
         for (int coo : {30, 10, 20}) fixture::reducaoZ({.Pdv = ecf, .Empresa = e, .Crz = coo, .Coo = coo});
         for (int coo : {35, 25, 15, 5})
           fixture::cupom({.Id = e * 100 + coo, .Empresa = e, .Serie = QStringLiteral("R%1").arg(e), .Coo = coo,
                           .Itens = {pilha(1)}});
       },
       {QStringLiteral("|C405|16122024|1|10|10|0,00|0,00|"),
        QStringLiteral("|C460|2D|00|000005|16122024|8,50|0,06|0,26|||"),
        QStringLiteral("|C405|16122024|1|20|20|0,00|0,00|"),
        QStringLiteral("|C460|2D|00|000015|16122024|8,50|0,06|0,26|||"),
        QStringLiteral("|C405|16122024|1|30|30|0,00|0,00|"),
        QStringLiteral("|C460|2D|00|000025|16122024|8,50|0,06|0,26|||"),
        QStringLiteral("|C460|2D|00|000035|16122024|8,50|0,06|0,26|||")},
       {},
       QStringLiteral("A"),
       {QStringLiteral("C405"), QStringLiteral("C460")}},

      {"a totaliser without tax burden has blank NR_TOT and DESCR_NR_TOT; its values are summed by code",
       [](int e) {
         const int ecf = fixture::pdv({.Id = e * 100 + 1, .Empresa = e, .Serie = QStringLiteral("T%1").arg(e),
                                       .NumeroSerie = QStringLiteral("FAB%1").arg(e)});
         fixture::reducaoZ({.Pdv = ecf, .Empresa = e, .Crz = 20, .Coo = 300, .GrandeTotal = 500, .VendaBruta = 117,
                            .Totalizadores = {{.Codigo = QStringLiteral("F1"), .Valor = 10},
                                              {.Codigo = QStringLiteral("01T1800"), .Descricao = QStringLiteral("Tributado 18%"),
                                               .Carga = 1, .Valor = 100},
                                              {.Codigo = QStringLiteral("F1"), .Valor = 7}}});
         fixture::cupom({.Empresa = e, .Pdv = ecf, .Serie = QStringLiteral("T%1").arg(e), .Coo = 299,
                         .Itens = {pilha(2), fone()}, .AliquotaPis = 0, .AliquotaCofins = 0});
       },
       {QStringLiteral("|C400|2D|KV-2100 FI|FAB%e|001|"),
        QStringLiteral("|C405|16122024|1|20|300|500,00|117,00|"),
        QStringLiteral("|C410|0,00|0,00|"),
        QStringLiteral("|C420|01T1800|100,00|1|1 - Tributado 18%|"),
        QStringLiteral("|C420|F1|17,00|||"),
        QStringLiteral("|C460|2D|00|000299|16122024|117,00|0,00|0,00|||"),
        QStringLiteral("|C470|PILHA-AA|2,000|000|UN|17,00|060|5405|0,00|0,00|0,00|"),
        QStringLiteral("|C470|FONE-BT|1,000|000|UN|100,00|000|5102|18,00|0,00|0,00|"),
        QStringLiteral("|C490|000|5102|18,00|100,00|100,00|18,00||"),
        QStringLiteral("|C490|060|5405|0,00|17,00|0,00|0,00||")}},

      {"a C400 coupon whose series has no printer is reported (key 12) and listed under none",
       [](int e) {
         fixture::cupom({.Id = e * 100 + 1, .Empresa = e, .Serie = QStringLiteral("N%1").arg(e), .Coo = 9,
                         .Itens = {pilha()}});
       },
       {},
       {1}},

      {"profile A writes C800 with its groups and observations, and no C860",
       [](int e) {
         const int sat = fixture::pdv({.Id = e * 100 + 1, .Empresa = e, .ModeloEfd = QStringLiteral("59"),
                                       .ModeloEcf = QString(), .Caixa = QStringLiteral("002"),
                                       .Sat = QStringLiteral("9%1").arg(e, 8, 10, QLatin1Char('0'))});
         fixture::cfe({.Id = e * 100 + 1, .Empresa = e, .Pdv = sat, .Documento = QStringLiteral("000123"),
                       .ChaveNfe = QStringLiteral("35241247318295000102599000123450001231234560"),
                       .Itens = {pilha(), fone(50), fone(50)},
                       .Observacoes = {QStringLiteral("Venda com cartão."), QStringLiteral("Troca em 30 dias.")}});
         // A cancelled one: identification only, no groups.
         fixture::cfe({.Id = e * 100 + 2, .Empresa = e, .Pdv = sat, .Documento = QStringLiteral("000124"),
                       .ChaveNfe = QStringLiteral("35241247318295000102599000123450001241234561"),
                       .CodSit = QStringLiteral("02"), .Situacao = QStringLiteral("C"), .Itens = {pilha()}});
       },
       {QStringLiteral("|C800|59|00|000123|14122024|117,00|0,77|3,51||90000000%e|"
                       "35241247318295000102599000123450001231234560|0,00|117,00|0,00|18,00|0|0|"),
        QStringLiteral("|C850|000|5102|18,00|100,00|100,00|18,00||"),
        QStringLiteral("|C850|060|5405|0,00|17,00|0,00|0,00||"),
        QStringLiteral("|C855|000001|Venda com cartão.|"),
        QStringLiteral("|C855|000002|Troca em 30 dias.|"),
        QStringLiteral("|C800|59|02|000124||||||90000000%e|35241247318295000102599000123450001241234561|||||||")}},

      {"profile B writes C860 per equipment and day with its groups and distinct observations, and no C800",
       [](int e) {
         const int sat1 = fixture::pdv({.Id = e * 100 + 1, .Empresa = e, .ModeloEfd = QStringLiteral("59"),
                                        .Sat = QStringLiteral("900000%1").arg(e * 10 + 1)});
         const int sat2 = fixture::pdv({.Id = e * 100 + 2, .Empresa = e, .ModeloEfd = QStringLiteral("59"),
                                        .Sat = QStringLiteral("900000%1").arg(e * 10 + 2)});
         fixture::cfe({.Id = e * 100 + 1, .Empresa = e, .Pdv = sat1, .Documento = QStringLiteral("000010"),
                       .Itens = {pilha()}, .Observacoes = {QStringLiteral("Venda com cartão.")}});
         fixture::cfe({.Id = e * 100 + 2, .Empresa = e, .Pdv = sat1, .Documento = QStringLiteral("000009"),
                       .Itens = {pilha(1), fone()}, .Observacoes = {QStringLiteral("Venda com cartão.")}});
         fixture::cfe({.Id = e * 100 + 3, .Empresa = e, .Pdv = sat2, .Documento = QStringLiteral("000500"),
                       .Itens = {fone(40)}});
         fixture::cfe({.Id = e * 100 + 4, .Empresa = e, .Pdv = sat1, .Documento = QStringLiteral("000011"),
                       .Emissao = {2024, 12, 15}, .Itens = {pilha()}});
       },
       // C895 goes by company, model and day: each equipment's group of the day repeats the day's texts.
       {QStringLiteral("|C860|59|900000%e1|14122024|000009|000010|"),
        QStringLiteral("|C890|000|5102|18,00|100,00|100,00|18,00||"),
        QStringLiteral("|C890|060|5405|0,00|25,50|0,00|0,00||"),
        QStringLiteral("|C895|000003|Venda com cartão.|"),
        QStringLiteral("|C860|59|900000%e2|14122024|000500|000500|"),
        QStringLiteral("|C890|000|5102|18,00|40,00|40,00|7,20||"),
        QStringLiteral("|C895|000003|Venda com cartão.|"),
        QStringLiteral("|C860|59|900000%e1|15122024|000011|000011|"),
        QStringLiteral("|C890|060|5405|0,00|17,00|0,00|0,00||")},
       {},
       QStringLiteral("B")},

      {"a utility bill with its items and groups; a cancelled one with its identification only",
       [](int e) {
         const int fornecedor = fixture::entidade({.Id = e * 100 + 1, .Nome = QStringLiteral("Companhia de Energia"),
                                                   .Cgc = QStringLiteral("61695227000193")});
         fixture::contaConsumo({.Id = e * 100 + 1, .Empresa = e, .Documento = QStringLiteral("2024120455"),
                                .EntradaSaida = {2024, 12, 6}, .Entidade = fornecedor,
                                .Observacoes = QStringLiteral("Consumo de novembro."),
                                .Itens = {{.Material = fixture::material({.Codigo = e * 100 + 1,
                                                                          .Nome = QStringLiteral("Energia elétrica"),
                                                                          .Unidade = QStringLiteral("KWH"),
                                                                          .TipoItem = QStringLiteral("07"),
                                                                          .ClassificacaoItem = QStringLiteral("0101")}),
                                           .Quantidade = 2450.1239, .Valor = 1960.555, .Cfop = 1253, .Cst = 0,
                                           .Aliquota = 18, .Base = 1960.55, .Icms = 352.899}},
                                .AliquotaPis = 1.65, .AliquotaCofins = 7.6});
         fixture::contaConsumo({.Id = e * 100 + 2, .Empresa = e, .CodSit = QStringLiteral("02"),
                                .Documento = QStringLiteral("2024120456"), .Entidade = fornecedor});
       },
       // The values are truncated, the item's total rounded; the quantity is truncated to three decimals.
       {QStringLiteral("|C500|0|1|%e01|06|00|1|||202412045|05122024|06122024|1960,56|0,00|1960,56|0|0|0,00|1960,55|"
                       "352,90|0|0|000%e01|32,35|149,00|3|14||||||||||||||"),
        QStringLiteral("|C510|1|M%e01|0101|2450,123|KWH|1960,56|0,00|000|1253|1960,55|18,00|352,90|0,00|0,00|0,00|0|%e01|"
                       "32,35|149,00||"),
        QStringLiteral("|C590|000|1253|18,00|1960,56|1960,55|352,90|0,00|0,00|0,00||"),
        QStringLiteral("|C500|0|1||06|02|1|||202412045|05122024|||||||||||||||3|14||||||||||||||")}},

      {"a bill of two lines: the lines summed, the identification of its first line",
       [](int e) {
         const int fornecedor = fixture::entidade({.Id = e * 100 + 1, .Cgc = QStringLiteral("61695227000193")});
         const int outro = fixture::entidade({.Id = e * 100 + 2, .Cgc = QStringLiteral("11444777000161")});
         const int n = fixture::contaConsumo({.Id = e * 100 + 3, .Empresa = e, .Entidade = fornecedor,
                                              .Itens = {{.Valor = 1000, .Cfop = 1253, .Cst = 90, .Aliquota = 0},
                                                        {.Valor = 500, .Cfop = 1253, .Cst = 90, .Aliquota = 0}}});
         fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_entrada_icms SET id_entidade = %1, serie = '9', "
                                         "documento = 'X2', tipo_ligacao = 1 WHERE id_nota_fiscal = %2 AND numero_item = 2")
                              .arg(outro)
                              .arg(n));
       },
       {QStringLiteral("|C500|0|1|%e01|06|00|1|||%e03|05122024|05122024|1500,00|0,00|1500,00|0|0|0,00|1500,00|0,00|0|0||"
                       "0,00|0,00|3|14||||||||||||||")},
       {},
       QStringLiteral("A"),
       {QStringLiteral("C500")}},
  };

  int e = 0;
  for (const Caso& c : casos) {
    ++e;
    SCOPED_TRACE(c.Nome);
    empresaDoCaso(e, c.Perfil);
    c.Dados(e);
    const QStringList ls = roda(e, !c.Chave12.isEmpty());
    QStringList esperadas;
    for (QString l : c.Linhas) esperadas << l.replace(QStringLiteral("%e"), QString::number(e));
    QStringList escritas;
    for (const QString& l : dasFamilias(ls))
      if (c.Registros.isEmpty() || c.Registros.contains(l.mid(1, 4))) escritas << l;
    EXPECT_EQ(escritas, esperadas) << escritas.join(u'\n').toStdString();
    QStringList chave12;
    for (int n : c.Chave12) chave12 << QString::number(e * 100 + n);
    EXPECT_EQ(naSessao(QStringLiteral("SELECT string_agg(CAST(CAST(numero AS integer) AS varchar), ' ' ORDER BY numero) "
                                      "FROM korva.clausula_in WHERE chave = 12")),
              chave12.join(u' '));
  }
}

// A small period with every family of these registers; block C compared byte for byte.
TEST_F(BlocoCDemaisTest, BlockCOfASmallPeriodIsTheExpectedText) {
  const int e = 50;
  empresaDoCaso(e);
  const int ecf = fixture::pdv({.Id = 5001, .Empresa = e, .Serie = QStringLiteral("E50"),
                                .NumeroSerie = QStringLiteral("KV0119ECF000005001")});
  fixture::reducaoZ({.Id = 5001, .Pdv = ecf, .Empresa = e, .Data = {2024, 12, 2}, .Crz = 301, .Coo = 1200,
                     .GrandeTotal = 10000, .VendaBruta = 117,
                     .Totalizadores = {{.Codigo = QStringLiteral("01T1800"), .Descricao = QStringLiteral("ICMS 18%"),
                                        .Carga = 1, .Valor = 100},
                                       {.Codigo = QStringLiteral("F1"), .Valor = 17}}});
  fixture::reducaoZ({.Id = 5002, .Pdv = ecf, .Empresa = e, .Data = {2024, 12, 3}, .Crz = 302, .Coo = 1210,
                     .GrandeTotal = 10000, .VendaBruta = 0});
  fixture::cupom({.Id = 5001, .Empresa = e, .Serie = QStringLiteral("E50"), .Coo = 1199, .Emissao = {2024, 12, 2},
                  .Itens = {pilha(), fone()}});
  fixture::contaConsumo({.Id = 5002, .Empresa = e, .Modelo = QStringLiteral("29"), .Documento = QStringLiteral("88001"),
                         .Entidade = fixture::entidade({.Id = 5001, .Nome = QStringLiteral("Águas do Vale"),
                                                        .Cgc = QStringLiteral("43776517000180")}),
                         .TipoLigacao = 0,
                         .Itens = {{.Material = fixture::material({.Codigo = 5001, .Nome = QStringLiteral("Água tratada"),
                                                                   .Unidade = QStringLiteral("M3"),
                                                                   .TipoItem = QStringLiteral("07"),
                                                                   .ClassificacaoItem = QStringLiteral("0201")}),
                                    .Quantidade = 18.5, .Valor = 230.4, .Cfop = 1253, .Cst = 90, .Aliquota = 0, .Base = 0}}});
  const int sat = fixture::pdv({.Id = 5002, .Empresa = e, .ModeloEfd = QStringLiteral("59"), .ModeloEcf = QString(),
                                .Caixa = QStringLiteral("002"), .Sat = QStringLiteral("900050001")});
  fixture::cfe({.Id = 5003, .Empresa = e, .Pdv = sat, .Documento = QStringLiteral("000777"),
                .ChaveNfe = QStringLiteral("35241230000050000100599000500010007771234561"), .Itens = {fone(80)}});
  fixture::Executa(QStringLiteral("INSERT INTO korva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, observacao) "
                                  "VALUES (5001, 5003, 'Entrega agendada.')"));

  const QStringList bloco = blocoC(roda(e));
  QFile f(korva::test::sourceDir() + QStringLiteral("/tests/fiscal/efd_icms_ipi/golden/bloco_c_demais.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray esperado = f.readAll();
  QByteArray produzido;
  for (const QString& l : bloco) produzido += l.toLatin1() + "\r\n";
  EXPECT_EQ(produzido, esperado) << produzido.toStdString();
}
