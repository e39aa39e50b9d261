// Block K (production and stock) over small periods: one case a row, each with its own company's
// data, its period switches and the block K lines it expects, K001 to K990; the scratch keys the
// block's pre-pass fills; a small period whose block K is compared byte for byte with its expected
// text. Every file also passes the structural check.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/FixturesBlocoK.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace korva::efd;
using namespace efdteste;

namespace {

struct Chaves {
  int Gera = 1;
  int Completo = 0;
  int Tipo = 0;
};

// The company of a case with its own CNPJ, an exercise and December 2024 as period `empresa` * 10.
void empresaDoCaso(int e, const Chaves& k) {
  fixture::empresa({.Codigo = e, .Razao = QStringLiteral("Indústria do caso %1 Ltda").arg(e),
                    .Cgc = QStringLiteral("%1000100").arg(40000000 + e),
                    .Inscricao = QStringLiteral("%1").arg(130000000000LL + e)});
  fixture::exercicio(e, QDate(2024, 1, 1), QDate(2024, 12, 31));
  fixture::periodo({.Id = e * 10, .Empresa = e, .Inicio = QDate(2024, 12, 1), .GeraBlocoK = k.Gera,
                    .BlocoKCompleto = k.Completo, .TipoDocBlocoK = k.Tipo});
}

// A product of case `e` ("K<e><sufixo>"), weighed in KG, with a material of its own.
QString produto(int e, const char* sufixo, const QString& unidade = QStringLiteral("KG")) {
  static int proximo = 800000;  // materials of their own, apart from the raw materials' codes
  const QString codigo = QStringLiteral("K%1%2").arg(e).arg(QLatin1String(sufixo));
  const int m = fixture::material({.Codigo = ++proximo, .Tipo = QStringLiteral("P"), .Unidade = unidade,
                                   .TipoItem = QStringLiteral("04")});
  fixture::produto({.Codigo = codigo, .Material = m, .Unidade = unidade});
  return codigo;
}

// The code of raw material n of case `e`.
int mc(int e, int n) { return 900000 + e * 100 + n; }
// A raw material of case `e`.
int material(int e, int n) {
  return fixture::material({.Codigo = mc(e, n), .Unidade = QStringLiteral("KG"), .TipoItem = QStringLiteral("01")});
}

// The material of a product.
int materialDe(const QString& produto) {
  return fixture::Executa(QStringLiteral("SELECT codigo_material FROM korva_ven.produto WHERE codigo_produto = %1")
                              .arg(fixture::Texto(produto)))
      .toInt();
}

// Ten of material 99 in stock at the period end: the block then has data.
void estoque(int e) {
  fixture::estoque(material(e, 99), fixture::almoxarifado(e), QDate(2024, 12, 31), 10);
}
QString k200(int e) { return QStringLiteral("|K200|31122024|M%1|10,000|0||").arg(mc(e, 99)); }

QDateTime as(int dia, int mes = 12, int ano = 2024) { return QDateTime(QDate(ano, mes, dia), QTime(17, 0)); }

// Runs December of company `e`; returns the file's lines.
QStringList roda(int e) { return linhas(rodaPeriodo(Layout018(), e, e * 10, QDate(2024, 12, 1), {.Fragmento = true})); }

QStringList blocoK(const QStringList& ls) {
  QStringList out;
  for (const QString& l : ls)
    if (l.startsWith(u"|K")) out << l;
  return out;
}

// The rows of a scratch key after the run, as "CARACTER" texts, sorted.
QStringList chave(int k) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(QStringLiteral("SELECT coalesce(caracter, '') FROM korva.clausula_in WHERE chave = %1 ORDER BY 1").arg(k));
  q.Open();
  QStringList out;
  for (; !q.Eof(); q.Next()) out << q.Fields(0)->AsString();
  return out;
}

struct Caso {
  const char* Nome;
  Chaves Periodo;
  std::function<void(int e)> Dados;
  std::function<QStringList(int e)> Linhas;  // block K, K001 to K990
};

// An order of `produto` from `inicio` to `fim` that produced `peso` kg.
fixture::OrdemProducao ordem(int e, const QString& produto, QDate inicio, QDateTime fim, double peso) {
  return {.Empresa = e, .Inicio = inicio, .Fim = fim,
          .Lotes = {{.Produto = produto, .Quantidade = 1, .Peso = peso, .Data = fim.isNull() ? QDate(2024, 12, 20) : fim.date()}}};
}

// Every family of the complete layout for company `e`: a deboned order with a leftover batch, a
// hanging quarter, offal by slaughter yield and a requisition; a reclassification; production by
// another firm with a returned input; a reprocessing with its requisition; a joint production with a
// deboning weighing and a requisition.
void todasAsFamilias(int e) {
  estoque(e);
  const QString a = produto(e, "A"), q = produto(e, "Q"), c = produto(e, "C"), v = produto(e, "V");
  fixture::grupoProducao(e * 10 + 1, 1, QStringLiteral("P"), {q, c, v}, {a});
  const int especie = fixture::especieGado(c, v);
  const int sobra = fixture::parametroLote(QStringLiteral("P"), 1, 1);
  fixture::OrdemProducao o = ordem(e, a, QDate(2024, 12, 2), as(5), 100);
  o.Lotes[0].Especie = especie;
  o.Lotes << fixture::Lote{.Produto = a, .Quantidade = 1, .Peso = 10, .Data = QDate(2024, 12, 5), .Parametro = sobra};
  o.Desossas = {{.Produto = q, .Peso = 60, .Data = QDate(2024, 12, 3)},
                {.Produto = c, .Peso = 40, .Data = QDate(2024, 12, 3)},
                {.Produto = q, .Peso = 7, .Data = QDate(2024, 12, 4), .Lote = 1}};
  o.Insumos = {{.Material = material(e, 1), .Quantidade = 12}};
  fixture::ordemProducao(o);
  fixture::abate(e, especie, as(3), {{150, 150}, {140, 160}});
  fixture::transformacao(e, a, q, 5, as(10));

  fixture::OrdemProducao b = ordem(e, produto(e, "P"), QDate(2024, 12, 6), as(8), 30);
  b.Processo = QStringLiteral("B");
  b.Origem = QStringLiteral("B");
  b.Retornos = {{.Material = material(e, 5), .Quantidade = 33}};
  fixture::ordemProducao(b);

  fixture::OrdemProducao r = ordem(e, produto(e, "R"), QDate(2024, 12, 11), as(12), 5);
  r.Id = e * 100 + 11;
  r.Operacao = QStringLiteral("R");
  r.Lotes[0].Movimento = QStringLiteral("REP");
  r.Insumos = {{.Material = material(e, 2), .Quantidade = 2}};
  fixture::ordemProducao(r);

  fixture::OrdemProducao j = ordem(e, produto(e, "J1"), QDate(2024, 12, 15), as(18), 8);
  j.Conjunta = 1;
  j.Lotes << fixture::Lote{.Produto = produto(e, "J2"), .Quantidade = 1, .Peso = 4, .Data = QDate(2024, 12, 18)};
  j.Desossas = {{.Produto = q, .Peso = 10, .Data = QDate(2024, 12, 16)}};
  j.Insumos = {{.Material = material(e, 3), .Quantidade = 3, .Data = QDate(2024, 12, 16)}};
  fixture::ordemProducao(j);
}

// The reclassifications that do not come from production tables, each with what it leaves out.
// A component of an incoming note item (not one entered before the period).
void componenteEntrada(int e) {
  const QString kit = produto(e, "KIT"), nb = produto(e, "NB");
  fixture::itemComposto(e, materialDe(kit), materialDe(nb), 7, QDate(2024, 12, 3));
  fixture::itemComposto(e, materialDe(kit), materialDe(nb), 70, QDate(2024, 11, 30));
}
// A stock settlement of a slaughter-batch price (not one whose entering material is not stocked).
void acertoPreco(int e) {
  const int entrada = fixture::material({.Codigo = mc(e, 11), .Unidade = QStringLiteral("CX"), .TipoItem = QStringLiteral("01")});
  fixture::acertoAbate(e, e * 10 + 1, material(e, 10), entrada, 300, as(4));
  const int servico = fixture::material({.Codigo = mc(e, 12), .Unidade = QStringLiteral("KG"), .TipoItem = QStringLiteral("07")});
  fixture::acertoAbate(e, e * 10 + 2, mc(e, 10), servico, 50, as(4));
}
// A batch dispatched for another product (not one of the order's own product).
void loteExpedido(int e) {
  const QString a = produto(e, "A"), b = produto(e, "B");
  fixture::expedicao(e, a, b, 12.5, as(6));
  fixture::expedicao(e, a, a, 99, as(6));
}
void reclassificacoes(int e) {
  estoque(e);
  componenteEntrada(e);
  acertoPreco(e);
  loteExpedido(e);
}
// Block K of a complete period with the stock and the K220 lines given.
QStringList comK220(int e, const QStringList& k220) {
  QStringList l{QStringLiteral("|K001|0|"), QStringLiteral("|K010|1|"), QStringLiteral("|K100|01122024|31122024|"), k200(e)};
  l << k220 << QStringLiteral("|K990|%1|").arg(k220.size() + 5);
  return l;
}

const QList<Caso>& casos() {
  static const QList<Caso> c{
      {"gera_bloco_k off: no movement whatever the stock",
       {.Gera = 0},
       [](int e) {
         estoque(e);
         fixture::ordemProducao(ordem(e, produto(e, "A"), QDate(2024, 12, 2), as(5), 100));
       },
       [](int) { return QStringList{QStringLiteral("|K001|1|"), QStringLiteral("|K990|2|")}; }},
      {"on without stock: no movement even with production",
       {},
       [](int e) { fixture::ordemProducao(ordem(e, produto(e, "A"), QDate(2024, 12, 2), as(5), 100)); },
       [](int) { return QStringList{QStringLiteral("|K001|1|"), QStringLiteral("|K990|2|")}; }},
      {"balances only (bloco_k_completo 1): K010 \"2\" and the stock",
       {.Completo = 1},
       [](int e) {
         estoque(e);
         fixture::ordemProducao(ordem(e, produto(e, "A"), QDate(2024, 12, 2), as(5), 100));
       },
       [](int e) {
         return QStringList{QStringLiteral("|K001|0|"), QStringLiteral("|K010|2|"),
                            QStringLiteral("|K100|01122024|31122024|"), k200(e), QStringLiteral("|K990|5|")};
       }},
      // Kept from the step order: "Simplificado" declares the balances only.
      {"simplified (bloco_k_completo 2): K010 \"0\" and the stock only",
       {.Completo = 2},
       [](int e) {
         estoque(e);
         fixture::ordemProducao(ordem(e, produto(e, "A"), QDate(2024, 12, 2), as(5), 100));
       },
       [](int e) {
         return QStringList{QStringLiteral("|K001|0|"), QStringLiteral("|K010|0|"),
                            QStringLiteral("|K100|01122024|31122024|"), k200(e), QStringLiteral("|K990|5|")};
       }},
      {"complete layout: every family with its children",
       {},
       todasAsFamilias,
       [](int e) {
         const QString k = QStringLiteral("K%1").arg(e);
         return QStringList{QStringLiteral("|K001|0|"), QStringLiteral("|K010|1|"),
                            QStringLiteral("|K100|01122024|31122024|"), k200(e),
                            QStringLiteral("|K220|10122024|%1A|%1Q|5,000|5,000|").arg(k),
                            QStringLiteral("|K230|02122024|05122024|1-202412|%1A|100,000|").arg(k),
                            QStringLiteral("|K235|03122024|%1C|40,000||").arg(k),
                            QStringLiteral("|K235|03122024|%1Q|60,000||").arg(k),
                            QStringLiteral("|K235|05122024|%1C|100,000||").arg(k),
                            QStringLiteral("|K235|03122024|%1V|0,333||").arg(k),
                            QStringLiteral("|K235|02122024|M%1|12,000||").arg(mc(e, 1)),
                            QStringLiteral("|K250|08122024|%1P|30,000|").arg(k),
                            QStringLiteral("|K255|08122024|M%1|33,000||").arg(mc(e, 5)),
                            QStringLiteral("|K260|%2|%1R|11122024|5,000|12122024|5,000|").arg(k).arg(e * 100 + 11),
                            QStringLiteral("|K265|M%1|2,000|0|").arg(mc(e, 2)),
                            QStringLiteral("|K290|15122024|18122024|1-202412|"),
                            QStringLiteral("|K291|%1J1|8|").arg(k),
                            QStringLiteral("|K291|%1J2|4|").arg(k),
                            QStringLiteral("|K292|%1Q|10,000|").arg(k),
                            QStringLiteral("|K292|M%1|3,000|").arg(mc(e, 3)),
                            QStringLiteral("|K990|21|")};
       }},
      {"tipo_doc_bloco_k 0: two tables of one product and month make one document",
       {.Tipo = 0},
       [](int e) {
         estoque(e);
         const QString a = produto(e, "A");
         fixture::ordemProducao(ordem(e, a, QDate(2024, 12, 2), as(5), 100));
         fixture::ordemProducao(ordem(e, a, QDate(2024, 12, 9), as(12), 50.5));
       },
       [](int e) {
         return QStringList{QStringLiteral("|K001|0|"), QStringLiteral("|K010|1|"),
                            QStringLiteral("|K100|01122024|31122024|"), k200(e),
                            QStringLiteral("|K230|02122024|12122024|1-202412|K%1A|150,500|").arg(e),
                            QStringLiteral("|K990|6|")};
       }},
      {"tipo_doc_bloco_k 1: one line per start and end",
       {.Tipo = 1},
       [](int e) {
         estoque(e);
         const QString a = produto(e, "A");
         fixture::ordemProducao(ordem(e, a, QDate(2024, 12, 2), as(5), 100));
         fixture::ordemProducao(ordem(e, a, QDate(2024, 12, 2), as(6), 20));
         fixture::ordemProducao(ordem(e, a, QDate(2024, 12, 9), as(12), 50.5));
       },
       [](int e) {
         return QStringList{QStringLiteral("|K001|0|"), QStringLiteral("|K010|1|"),
                            QStringLiteral("|K100|01122024|31122024|"), k200(e),
                            QStringLiteral("|K230|02122024|05122024|1-20241202|K%1A|100,000|").arg(e),
                            QStringLiteral("|K230|02122024|06122024|1-20241202|K%1A|20,000|").arg(e),
                            QStringLiteral("|K230|09122024|12122024|1-20241209|K%1A|50,500|").arg(e),
                            QStringLiteral("|K990|8|")};
       }},
      {"tipo_doc_bloco_k 2: each table its own document, cost order and table id",
       {.Tipo = 2},
       [](int e) {
         estoque(e);
         const QString a = produto(e, "A");
         fixture::OrdemProducao o1 = ordem(e, a, QDate(2024, 12, 2), as(5), 100);
         o1.Id = e * 100 + 1;
         o1.OrdemCusto = 3;
         fixture::ordemProducao(o1);
         fixture::OrdemProducao o2 = ordem(e, a, QDate(2024, 12, 9), as(12), 50.5);
         o2.Id = e * 100 + 2;
         fixture::ordemProducao(o2);
       },
       [](int e) {
         return QStringList{QStringLiteral("|K001|0|"), QStringLiteral("|K010|1|"),
                            QStringLiteral("|K100|01122024|31122024|"), k200(e),
                            QStringLiteral("|K230|09122024|12122024|1-%2|K%1A|50,500|").arg(e).arg(e * 100 + 2),
                            QStringLiteral("|K230|02122024|05122024|3-%2|K%1A|100,000|").arg(e).arg(e * 100 + 1),
                            QStringLiteral("|K990|7|")};
       }},
      {"an open order: empty end, its consumption to the period end declared",
       {},
       [](int e) {
         estoque(e);
         fixture::OrdemProducao o = ordem(e, produto(e, "A"), QDate(2024, 12, 16), QDateTime(), 40);
         o.Insumos = {{.Material = material(e, 1), .Quantidade = 12.5, .Data = QDate(2024, 12, 28)}};
         fixture::ordemProducao(o);
         // Closed after the period: open at its end too.
         fixture::OrdemProducao b = ordem(e, produto(e, "B"), QDate(2024, 12, 20), as(3, 1, 2025), 7);
         b.Lotes[0].Data = QDate(2024, 12, 23);
         fixture::ordemProducao(b);
       },
       [](int e) {
         return QStringList{QStringLiteral("|K001|0|"), QStringLiteral("|K010|1|"),
                            QStringLiteral("|K100|01122024|31122024|"), k200(e),
                            QStringLiteral("|K230|16122024||1-202412|K%1A|40,000|").arg(e),
                            QStringLiteral("|K235|28122024|M%1|12,500||").arg(mc(e, 1)),
                            QStringLiteral("|K230|20122024||1-202412|K%1B|7,000|").arg(e),
                            QStringLiteral("|K990|8|")};
       }},
      {"a table programmed before the period: K230 clamps its start, K260 and K290 keep it",
       {.Tipo = 1},
       [](int e) {
         estoque(e);
         fixture::OrdemProducao p = ordem(e, produto(e, "A"), QDate(2024, 11, 25), as(3), 30);
         fixture::ordemProducao(p);
         fixture::OrdemProducao r = ordem(e, produto(e, "R"), QDate(2024, 11, 26), as(4), 5);
         r.Id = e * 100 + 2;
         r.Operacao = QStringLiteral("R");
         r.Lotes[0].Movimento = QStringLiteral("REP");
         fixture::ordemProducao(r);
         fixture::OrdemProducao j = ordem(e, produto(e, "J"), QDate(2024, 11, 27), as(5), 8);
         j.Conjunta = 1;
         fixture::ordemProducao(j);
       },
       [](int e) {
         return QStringList{QStringLiteral("|K001|0|"), QStringLiteral("|K010|1|"),
                            QStringLiteral("|K100|01122024|31122024|"), k200(e),
                            QStringLiteral("|K230|01122024|03122024|1-20241201|K%1A|30,000|").arg(e),
                            QStringLiteral("|K260|%2|K%1R|26112024|5,000|04122024|5,000|").arg(e).arg(e * 100 + 2),
                            QStringLiteral("|K290|27112024|05122024|1-20241127|"),
                            QStringLiteral("|K291|K%1J|8|").arg(e),
                            QStringLiteral("|K990|9|")};
       }},
      {"joint production: a consumption is declared once, under its own document",
       {.Tipo = 1},
       [](int e) {
         estoque(e);
         fixture::OrdemProducao j1 = ordem(e, produto(e, "J1"), QDate(2024, 12, 15), as(18), 8);
         j1.Conjunta = 1;
         j1.Insumos = {{.Material = material(e, 3), .Quantidade = 3, .Data = QDate(2024, 12, 17)}};
         fixture::ordemProducao(j1);
         fixture::OrdemProducao j2 = ordem(e, produto(e, "J2"), QDate(2024, 12, 17), as(19), 6);
         j2.Conjunta = 1;
         fixture::ordemProducao(j2);
       },
       [](int e) {
         return QStringList{QStringLiteral("|K001|0|"), QStringLiteral("|K010|1|"),
                            QStringLiteral("|K100|01122024|31122024|"), k200(e),
                            QStringLiteral("|K290|15122024|18122024|1-20241215|"),
                            QStringLiteral("|K291|K%1J1|8|").arg(e),
                            QStringLiteral("|K292|M%1|3,000|").arg(mc(e, 3)),
                            QStringLiteral("|K290|17122024|19122024|1-20241217|"),
                            QStringLiteral("|K291|K%1J2|6|").arg(e),
                            QStringLiteral("|K990|10|")};
       }},
      {"joint production by other firms: one K300 for a day and the K301 of both products",
       {},
       [](int e) {
         estoque(e);
         fixture::OrdemProducao o = ordem(e, produto(e, "X"), QDate(2024, 12, 2), as(10), 60);
         o.Conjunta = 1;
         o.Processo = QStringLiteral("B");
         o.Origem = QStringLiteral("B");
         o.Lotes << fixture::Lote{.Produto = produto(e, "Y"), .Quantidade = 1, .Peso = 40, .Data = QDate(2024, 12, 10)};
         o.Retornos = {{.Material = material(e, 5), .Quantidade = 110}};
         fixture::ordemProducao(o);
       },
       [](int e) {
         return QStringList{QStringLiteral("|K001|0|"), QStringLiteral("|K010|1|"),
                            QStringLiteral("|K100|01122024|31122024|"), k200(e),
                            QStringLiteral("|K300|10122024|"),
                            QStringLiteral("|K301|K%1X|60,000|").arg(e),
                            QStringLiteral("|K301|K%1Y|40,000|").arg(e),
                            QStringLiteral("|K302|M%1|110,000|").arg(mc(e, 5)),
                            QStringLiteral("|K990|9|")};
       }},
      {"K220 from a component of an incoming note item: its stock movement on the entry day",
       {},
       [](int e) {
         estoque(e);
         componenteEntrada(e);
       },
       [](int e) { return comK220(e, {QStringLiteral("|K220|03122024|K%1KIT|K%1NB|7,000|7,000|").arg(e)}); }},
      {"K220 from a slaughter price settlement: the material leaving into the material entering",
       {},
       [](int e) {
         estoque(e);
         acertoPreco(e);
       },
       [](int e) {
         return comK220(e, {QStringLiteral("|K220|04122024|M%1|M%2|300,000|300,000|").arg(mc(e, 10)).arg(mc(e, 11))});
       }},
      {"K220 from a batch dispatched for another product: the batch's product into the order's",
       {},
       [](int e) {
         estoque(e);
         loteExpedido(e);
       },
       [](int e) { return comK220(e, {QStringLiteral("|K220|06122024|K%1B|K%1A|12,500|12,500|").arg(e)}); }},
      // The carcasses' 400 kg, a yield weighing of 150 kg and a manual entry of 50 kg on a slaughter
      // table make the 600 kg that share the 90 kg produced: 2 x 90 / 600.
      {"offal: product weighings and manual stock entries count in the produced weight",
       {},
       [](int e) {
         estoque(e);
         const QString a = produto(e, "A"), w = produto(e, "W"), x = produto(e, "X"), v = produto(e, "V");
         fixture::grupoProducao(e * 10 + 1, 1, QStringLiteral("P"), {v}, {a, w, x});
         fixture::abate(e, fixture::especieGado(produto(e, "C"), v), as(3), {{100, 100}, {100, 100}});
         fixture::ordemProducao(ordem(e, a, QDate(2024, 12, 2), as(5), 90));
         const int rendimento = fixture::parametroLote(QStringLiteral("M"), 1, 0);
         fixture::pesagemProduto(e, w, rendimento, 150, as(4));
         fixture::pesagemProduto(e, w, fixture::parametroLote(QStringLiteral("P"), 1, 0), 1000, as(4));
         const int abate = fixture::ordemProducao({.Empresa = e, .Inicio = QDate(2024, 12, 1), .Fim = as(5),
                                                   .Origem = QStringLiteral("M")});
         fixture::movimentoManual(e, abate, x, 50, as(5));
         fixture::movimentoManual(e, abate, x, 1000, as(5), QStringLiteral("S"));
         fixture::movimentoManual(e, fixture::ordemProducao({.Empresa = e, .Inicio = QDate(2024, 12, 1), .Fim = as(5)}), x,
                                  1000, as(5));
         fixture::movimentoManual(e, abate, x, 1000, as(6));
       },
       [](int e) {
         return QStringList{QStringLiteral("|K001|0|"), QStringLiteral("|K010|1|"),
                            QStringLiteral("|K100|01122024|31122024|"), k200(e),
                            QStringLiteral("|K230|02122024|05122024|1-202412|K%1A|90,000|").arg(e),
                            QStringLiteral("|K235|05122024|K%1V|0,300||").arg(e),
                            QStringLiteral("|K990|7|")};
       }},
      // The returned notes' items: a product's material by its product code, a material standing in
      // for a component of the product's technical sheet; items of direct application, of a cancelled
      // note or of a note of another return kind are left out.
      {"inputs returned on incoming notes: K255 under K250, K302 under K300",
       {},
       [](int e) {
         estoque(e);
         fixture::material({.Codigo = mc(e, 6), .Unidade = QStringLiteral("KG"), .TipoItem = QStringLiteral("01"),
                            .AplicacaoDireta = 1});
         fixture::OrdemProducao b = ordem(e, produto(e, "P"), QDate(2024, 12, 6), as(8), 30);
         b.Processo = QStringLiteral("B");
         b.Origem = QStringLiteral("B");
         b.Retornos = {{.Material = material(e, 5), .Quantidade = 20, .Substituido = produto(e, "S")},
                       {.Material = materialDe(produto(e, "N")), .Quantidade = 4},
                       {.Material = mc(e, 6), .Quantidade = 5},
                       {.Material = mc(e, 5), .Quantidade = 1000, .CodSit = QStringLiteral("02")},
                       {.Material = mc(e, 5), .Quantidade = 500, .Tipo = QStringLiteral("R")}};
         fixture::ordemProducao(b);
         fixture::OrdemProducao x = ordem(e, produto(e, "X"), QDate(2024, 12, 2), as(10), 60);
         x.Conjunta = 1;
         x.Processo = QStringLiteral("B");
         x.Origem = QStringLiteral("B");
         x.Retornos = {{.Material = material(e, 7), .Quantidade = 11},
                       {.Material = mc(e, 7), .Quantidade = 900, .CodSit = QStringLiteral("02")}};
         fixture::ordemProducao(x);
       },
       [](int e) {
         return QStringList{QStringLiteral("|K001|0|"), QStringLiteral("|K010|1|"),
                            QStringLiteral("|K100|01122024|31122024|"), k200(e),
                            QStringLiteral("|K250|08122024|K%1P|30,000|").arg(e),
                            QStringLiteral("|K255|08122024|K%1N|4,000||").arg(e),
                            QStringLiteral("|K255|08122024|M%1|20,000|K%2S|").arg(mc(e, 5)).arg(e),
                            QStringLiteral("|K300|10122024|"),
                            QStringLiteral("|K301|K%1X|60,000|").arg(e),
                            QStringLiteral("|K302|M%1|11,000|").arg(mc(e, 7)),
                            QStringLiteral("|K990|11|")};
       }},
  };
  return c;
}

class BlocoKTest : public SuiteEfd {
protected:
  static void SetUpTestSuite() {
    SuiteEfd::SetUpTestSuite();
    fixture::unidade(QStringLiteral("KG"), QStringLiteral("Quilograma"));
  }
};

} // namespace

// The demo December (loaded first: its rows keep their own ids): two orders of kits, one still open
// at the period's end, so one document of the month without an end and the consumption of both; the
// whole file passes the structural check.
TEST(DemoBlocoK, DecemberDeclaresTheOpenOrder) {
  ASSERT_NO_FATAL_FAILURE(carregaDemo());
  fechaDezembroDemo();
  const auto db = conecta();
  const QStringList ls = blocoK(linhas(rodaPeriodo(Layout018(), 1, 12, QDate(2024, 12, 1))));
  EXPECT_TRUE(ls.contains(QStringLiteral("|K230|16122024||1-202412|KIT-NB|14,000|"))) << ls.join(u'\n').toStdString();
  EXPECT_TRUE(ls.contains(QStringLiteral("|K235|23122024|M5001|14,000||")));
  EXPECT_TRUE(ls.contains(QStringLiteral("|K235|23122024|M5010|14,000||")));
  EXPECT_EQ(ls.value(0), QStringLiteral("|K001|0|"));
}

TEST_F(BlocoKTest, CasesOfTheBlock) {
  int e = 40;
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.Nome);
    ++e;
    empresaDoCaso(e, c.Periodo);
    c.Dados(e);
    const QStringList ls = blocoK(roda(e));
    EXPECT_EQ(ls, c.Linhas(e)) << ls.join(u'\n').toStdString();
  }
}

// A deboned input of a joint production reaches block 0 through K292 alone, whose query reads the
// K291 items (key 92) fed before it in the same pre-pass.
TEST_F(BlocoKTest, AJointProductionsInputFedInTheSamePrePassReachesBlock0) {
  const int e = 76;
  empresaDoCaso(e, Chaves{});
  estoque(e);
  fixture::OrdemProducao j = ordem(e, produto(e, "J1"), QDate(2024, 12, 15), as(18), 8);
  j.Conjunta = 1;
  j.Lotes << fixture::Lote{.Produto = produto(e, "J2"), .Quantidade = 1, .Peso = 4, .Data = QDate(2024, 12, 18)};
  const QString d = produto(e, "D");
  j.Desossas = {{.Produto = d, .Peso = 10, .Data = QDate(2024, 12, 16)}};
  fixture::ordemProducao(j);
  const QStringList ls = roda(e);
  EXPECT_TRUE(ls.contains(QStringLiteral("|K292|%1|10,000|").arg(d))) << ls.join(u'\n').toStdString();
  EXPECT_TRUE(std::any_of(ls.begin(), ls.end(), [&](const QString& l) { return l.startsWith(QStringLiteral("|0200|") + d + u'|'); }))
      << ls.join(u'\n').toStdString();
}

// The block's pre-pass lists the items, units, documents and K291 items of the complete layout for
// block 0 and K292; with gera_bloco_k off nothing of block K reaches the keys.
TEST_F(BlocoKTest, PrePassFeedsTheKeys) {
  const int e = 71;
  empresaDoCaso(e, Chaves{});
  todasAsFamilias(e);
  const QStringList ls = roda(e);
  const QString k = QStringLiteral("K%1").arg(e);
  EXPECT_EQ(chave(92), (QStringList{k + QStringLiteral("J1"), k + QStringLiteral("J2")}));
  EXPECT_EQ(chave(14), (QStringList{QStringLiteral("1-202412"), QStringLiteral("1-202412"), QString::number(e * 100 + 11)}));
  const QStringList itens = chave(10);
  for (const QString& p : {k + QStringLiteral("A"), k + QStringLiteral("Q"), k + QStringLiteral("C"), k + QStringLiteral("V"), k + QStringLiteral("P"), k + QStringLiteral("R"), k + QStringLiteral("J1"), k + QStringLiteral("J2")})
    EXPECT_TRUE(itens.contains(p)) << p.toStdString();
  const QStringList materiais = chave(6);
  for (int m : {99, 1, 2, 3, 5}) EXPECT_TRUE(materiais.contains(QStringLiteral("M%1").arg(mc(e, m)))) << m;
  // Block 0 lists them.
  for (const QString& p : {k + QStringLiteral("A"), k + QStringLiteral("J2"), QStringLiteral("M%1").arg(mc(e, 3))})
    EXPECT_TRUE(std::any_of(ls.begin(), ls.end(), [&](const QString& l) { return l.startsWith(QStringLiteral("|0200|") + p + QStringLiteral("|")); }))
        << p.toStdString();

  const int f = 72;
  empresaDoCaso(f, {.Gera = 0});
  todasAsFamilias(f);
  const QStringList semK = roda(f);
  for (int key : {6, 10, 14, 15, 92}) EXPECT_TRUE(chave(key).isEmpty()) << key;
  // Block 0 lists only the returned input, an item of an incoming note of block C.
  QStringList itens0200;
  for (const QString& l : semK)
    if (l.startsWith(u"|0200|")) itens0200 << l.section(u'|', 2, 2);
  EXPECT_EQ(itens0200, QStringList{QStringLiteral("M%1").arg(mc(f, 5))});
}

// The materials of a stock settlement reach block 0 by their "M" codes with their units, the products
// of the other reclassifications by their codes.
TEST_F(BlocoKTest, ReclassifiedItemsInBlock0) {
  const int e = 74;
  empresaDoCaso(e, Chaves{});
  reclassificacoes(e);
  const QStringList ls = roda(e);
  for (const QString& item : {QStringLiteral("M%1").arg(mc(e, 10)), QStringLiteral("M%1").arg(mc(e, 11)),
                              QStringLiteral("K%1KIT").arg(e), QStringLiteral("K%1NB").arg(e), QStringLiteral("K%1B").arg(e),
                              QStringLiteral("K%1A").arg(e)})
    EXPECT_TRUE(std::any_of(ls.begin(), ls.end(), [&](const QString& l) { return l.startsWith(QStringLiteral("|0200|") + item + u'|'); }))
        << item.toStdString();
  EXPECT_TRUE(std::any_of(ls.begin(), ls.end(), [](const QString& l) { return l.startsWith(u"|0190|CX|"); }));
}

// A small period: an order with its consumption, a deboning and a production by another firm.
TEST_F(BlocoKTest, GoldenBlock) {
  const int e = 73;
  empresaDoCaso(e, Chaves{});
  estoque(e);
  const QString a = produto(e, "A"), q = produto(e, "Q");
  fixture::grupoProducao(e * 10 + 1, 2, QStringLiteral("P"), {q}, {a});
  fixture::OrdemProducao o = ordem(e, a, QDate(2024, 12, 2), as(6), 250);
  o.Desossas = {{.Produto = q, .Peso = 300, .Data = QDate(2024, 12, 4)}};
  o.Insumos = {{.Material = material(e, 1), .Quantidade = 4.25}};
  fixture::ordemProducao(o);
  fixture::OrdemProducao b = ordem(e, produto(e, "P"), QDate(2024, 12, 9), as(13), 18);
  b.Processo = QStringLiteral("B");
  b.Origem = QStringLiteral("B");
  b.Retornos = {{.Material = material(e, 5), .Quantidade = 19.5}};
  fixture::ordemProducao(b);

  const QStringList bloco = blocoK(roda(e));
  QFile f(korva::test::sourceDir() + QStringLiteral("/tests/fiscal/efd_icms_ipi/golden/bloco_k.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray esperado = f.readAll();
  QByteArray produzido;
  for (const QString& l : bloco) produzido += l.toLatin1() + "\r\n";
  EXPECT_EQ(produzido, esperado) << produzido.toStdString();
}
