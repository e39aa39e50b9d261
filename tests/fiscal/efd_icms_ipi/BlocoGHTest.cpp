// Blocks G (CIAP) and H (inventory) of layout 018 over small periods: one case a row, each with its
// own company's December 2024, the inventory options the window would hand to the run, and the lines
// of blocks G and H it expects, in file order. Every file also passes the structural check.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/FixturesBlocoGH.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace korva::efd;
using namespace efdteste;

namespace {

using Opcoes = std::map<QString, Variant>;

// Runs a company's December period with the inventory options and returns the file's lines, every
// one checked (the cross-references too unless the period is a case's `fragmento`); `inconsistencias`:
// the run reports an account of H010 that the company's chart lacks (and is told not to show it).
QStringList roda(int e, int periodo, const Opcoes& opcoes, bool fragmento = true, bool inconsistencias = false) {
  const auto opcoesDaExecucao = [&](EfdRun& run) {
    for (const auto& [nome, valor] : opcoes) run.SetValue(nome, valor);
  };
  return linhas(rodaPeriodo(Layout018(), e, periodo, QDate(2024, 12, 1),
                            {.Mensagens = concluido(inconsistencias), .Prepara = opcoesDaExecucao, .Fragmento = fragmento}));
}


const Opcoes kSemInventario{};

Opcoes inventario(const QString& ultimo = QStringLiteral("N"), int custo = 1, const Variant& conta = Variant()) {
  return {{QStringLiteral("enviar_inventario"), QStringLiteral("S")},
          {QStringLiteral("ultimo_processamento"), ultimo},
          {QStringLiteral("custo"), custo},
          {QStringLiteral("codigo_conta_contabil"), conta},
          {QStringLiteral("data_base"), QDate(2024, 12, 31)}};
}

struct Caso {
  const char* Nome;
  std::function<void(int e)> Dados;
  Opcoes Inventario;
  std::function<QStringList(int e)> BlocoG;
  std::function<QStringList(int e)> BlocoH;
};

class BlocoGHTest : public SuiteEfd {};

} // namespace

// The demo December with block H ticked as the demo road ticks it (stock valued at the product cost):
// the forklift's CIAP installment with its entry document, and the stock of 31/12, the notebooks held
// in demonstration by Lojas Litoral on their own line; every line passes the structural check.
TEST(DemoBlocoGH, DecemberCarriesTheCiapAndTheInventory) {
  ASSERT_NO_FATAL_FAILURE(carregaDemo());
  fechaDezembroDemo();
  const auto db = conecta();
  // The stock's account of the demo road (its number, 1130101), which register 0500 declares.
  const QStringList ls = roda(1, 12, inventario(QStringLiteral("N"), 0, QStringLiteral("1130101")), false);
  const QStringList g = doBloco(ls, u'G');
  ASSERT_GE(g.size(), 4) << g.join(u'\n').toStdString();
  EXPECT_EQ(g[0], QStringLiteral("|G001|0|"));
  EXPECT_TRUE(g[1].startsWith(QStringLiteral("|G110|01122024|31122024|4800,00|100,00|"))) << g[1].toStdString();
  EXPECT_EQ(g[2], QStringLiteral("|G125|EMP-001|01122024|SI|4800,00|0,00|0,00|0,00|010|100,00|"));
  EXPECT_EQ(g.filter(QStringLiteral("|G130|")).size(), 1);
  EXPECT_EQ(g.filter(QStringLiteral("|G140|")).size(), 1);
  const QStringList h = doBloco(ls, u'H');
  QStringList itens;
  for (const QString& l : h.filter(QStringLiteral("|H010|"))) itens << l.split(u'|').mid(2, 7).join(u'|');
  EXPECT_EQ(h.value(1), QStringLiteral("|H005|31122024|8310,00|01|"));
  EXPECT_EQ(itens, (QStringList{QStringLiteral("CABO-USB|UN|90,000|6,000000|540,00|0|"),
                                QStringLiteral("CARR-65|UN|120,000|7,500000|900,00|0|"),
                                QStringLiteral("CEL-5G|UN|15,000|80,000000|1200,00|0|"),
                                QStringLiteral("KIT-NB|UN|10,000|140,000000|1400,00|0|"),
                                QStringLiteral("NB-14|UN|38,000|95,000000|3610,00|0|"),
                                QStringLiteral("NB-14|UN|2,000|95,000000|190,00|1|206"),
                                QStringLiteral("PILHA-AA|UN|94,000|5,000000|470,00|0|")}));
  // The cases below write participants whose registrations are not checked.
  fixture::Executa(QStringLiteral("UPDATE korva.config_korva SET validar_inscricao_estadual = 0"));
}

// The edge cases of blocks G and H. Company e's CIAP asset is BEM-<e>, bought in March with the
// entry note fixture::ativoComEntrada returns; its stock (fixture::estoqueInventario) holds the
// material e * 100 + 1 and the product P<e>, the latter also in a warehouse of entity e * 100 + 50.
TEST_F(BlocoGHTest, EdgeCasesOfCiapAndInventory) {
  using namespace fixture;
  std::map<int, EntradaBem> entradas;
  auto g130 = [&entradas](int e) {
    const EntradaBem& b = entradas.at(e);
    return QStringLiteral("|G130|1|%1|55|1|%2||10032024||").arg(b.Entidade).arg(b.Documento);
  };
  auto g140 = [&entradas](int e) {
    return QStringLiteral("|G140|1|M%1|1,00000|UN|4800,00|0,00|0,00|0,00|").arg(entradas.at(e).Material);
  };
  auto g125 = [](int e, const char* tipo, const char* parcela, const char* op, const char* valor) {
    return QStringLiteral("|G125|BEM-%1|01122024|%2|%3|0,00|0,00|0,00|%4|%5|")
        .arg(e)
        .arg(QLatin1String(tipo), QLatin1String(op), QLatin1String(parcela), QLatin1String(valor));
  };
  auto g110 = [](const char* campos) { return QStringLiteral("|G110|01122024|31122024|%1|").arg(QLatin1String(campos)); };
  auto inativaDezembro = [&entradas](int e) {
    Executa(QStringLiteral("UPDATE korva_fis.conta_corrente_ciap SET ativo = 0 WHERE id_bem = %1 "
                           "AND data_referencia = '2024-12-01'")
                .arg(entradas.at(e).Bem));
  };
  const auto gVazio = [](int) { return QStringList{QStringLiteral("|G001|1|"), QStringLiteral("|G990|2|")}; };
  const auto hVazio = [](int) { return QStringList{QStringLiteral("|H001|1|"), QStringLiteral("|H990|2|")}; };

  const std::vector<Caso> casos = {
      {"no CIAP installments and block H off", [](int) {}, kSemInventario, gVazio, hVazio},
      {"G110 without G125 lines: empty balance and sum",
       [&](int e) {
         entradas[e] = ativoComEntrada({.Empresa = e});
         inativaDezembro(e);
       },
       kSemInventario,
       [&](int) { return QStringList{QStringLiteral("|G001|0|"), g110("||0,00|0,00|0,0000|0,00|0,00"), QStringLiteral("|G990|3|")}; },
       hVazio},
      {"outputs totalling zero: IND_PER_SAI and ICMS_APROP 0", [&](int e) { entradas[e] = ativoComEntrada({.Empresa = e}); },
       kSemInventario,
       [&](int e) {
         return QStringList{QStringLiteral("|G001|0|"), g110("4800,00|100,00|0,00|0,00|0,0000|0,00|0,00"),
                            g125(e, "SI", "010", "4800,00", "100,00"), g130(e), g140(e), QStringLiteral("|G990|6|")};
       },
       hVazio},
      {"taxed, export and untaxed outputs give the ratio",
       [&](int e) {
         entradas[e] = ativoComEntrada({.Empresa = e});
         saidasCiap(e);
       },
       kSemInventario,
       [&](int e) {
         return QStringList{QStringLiteral("|G001|0|"), g110("4800,00|100,00|1500,00|2000,00|0,7500|75,00|0,00"),
                            g125(e, "SI", "010", "4800,00", "100,00"), g130(e), g140(e), QStringLiteral("|G990|6|")};
       },
       hVazio},
      {"an export note's total counts once, from its first line; a later export line counts nothing",
       [&](int e) {
         entradas[e] = ativoComEntrada({.Empresa = e});
         const QString p = produto({.Codigo = QStringLiteral("PX%1").arg(e)});
         const ItemNota exportado{.Produto = p, .Valor = 300, .Cfop = 7102, .Cst = 41, .Aliquota = 0,
                                  .SubOperacao = QStringLiteral("exp")};
         ItemNota segundo = exportado;
         segundo.Valor = 200;
         nota({.Empresa = e, .Itens = {exportado, segundo}});
         ItemNota tardio = segundo;
         tardio.Valor = 100;
         nota({.Empresa = e, .Itens = {ItemNota{.Produto = p, .Valor = 400, .Cfop = 5102, .Aliquota = 18}, tardio}});
       },
       kSemInventario,
       [&](int e) {
         return QStringList{QStringLiteral("|G001|0|"), g110("4800,00|100,00|900,00|1000,00|0,9000|90,00|0,00"),
                            g125(e, "SI", "010", "4800,00", "100,00"), g130(e), g140(e), QStringLiteral("|G990|6|")};
       },
       hVazio},
      {"asset written off in the period: a BA line without G130",
       [&](int e) {
         entradas[e] = ativoComEntrada({.Empresa = e, .Baixa = QDate(2024, 12, 15)});
         inativaDezembro(e);
       },
       kSemInventario,
       [&](int e) {
         return QStringList{QStringLiteral("|G001|0|"), g110("4800,00|100,00|0,00|0,00|0,0000|0,00|0,00"),
                            g125(e, "BA", "000", "0,00", "0,00"), g125(e, "SI", "010", "4800,00", "100,00"), g130(e),
                            g140(e), QStringLiteral("|G990|7|")};
       },
       hVazio},
      {"block H from stock: item-code order, two own warehouses, others' stock, non-positive left out",
       [](int e) { estoqueInventario(e); }, inventario(), gVazio,
       [](int e) {
         return QStringList{QStringLiteral("|H001|0|"), QStringLiteral("|H005|31122024|67,50|01|"),
                            QStringLiteral("|H010|M%1|UN|4,000|1,250000|5,00|0|||246|5,00|").arg(e * 100 + 1),
                            QStringLiteral("|H010|P%1|UN|20,000|2,500000|50,00|0|||246|50,00|").arg(e),
                            QStringLiteral("|H010|P%1|UN|5,000|2,500000|12,50|1|%2||246|12,50|").arg(e).arg(e * 100 + 50),
                            QStringLiteral("|H990|6|")};
       }},
      {"block H from the saved rows of the data base, with the account", [](int e) { inventarioSalvo(e); },
       inventario(QStringLiteral("S"), 1, QStringLiteral("11401")), gVazio,
       [](int e) {
         return QStringList{QStringLiteral("|H001|0|"), QStringLiteral("|H005|31122024|16,67|01|"),
                            QStringLiteral("|H010|A-%1|KG|2,000|3,333333|6,67|0|||11401|6,67|").arg(e),
                            QStringLiteral("|H010|B-%1|UN|1,000|10,000000|10,00|0|||11401|10,00|").arg(e),
                            QStringLiteral("|H990|5|")};
       }},
      {"block H ticked without stock", [](int) {}, inventario(), gVazio, hVazio},
  };

  int e = 101;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    empresaCiap(e);
    c.Dados(e);
    // The cases' companies have no chart: an inventory's account (246 or the one bound) is reported.
    const bool inventario = !c.BlocoH(e).filter(QStringLiteral("|H010|")).isEmpty();
    const QStringList linhas = roda(e, e * 10, c.Inventario, true, inventario);
    EXPECT_EQ(doBloco(linhas, u'G'), c.BlocoG(e));
    EXPECT_EQ(doBloco(linhas, u'H'), c.BlocoH(e));
    ++e;
  }
}
