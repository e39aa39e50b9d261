#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoK.h"

#include "frame/Biblioteca.h"
#include "frame/sped/SpedRun.h"
#include "platform/db/Query.h"

namespace korva::efd::layout018 {

using namespace korva::sped;

namespace {

const QString k0000 = QStringLiteral("0000");
const QString kMovimento = QStringLiteral("bloco_k_movimento");

// The grouping fragments of K230, K260, K290 and K291: all off, then the set of the period's choice on.
void criterios(SpedRun& run, TQuery& q) {
  AjustaMarcadoresSQL(&q,
                      {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B"), QStringLiteral("CRITERIO-C"),
                       QStringLiteral("CRITERIO-D"), QStringLiteral("CRITERIO-E"), QStringLiteral("CRITERIO-F"),
                       QStringLiteral("CRITERIO-G"), QStringLiteral("CRITERIO-H"), QStringLiteral("CRITERIO-I"),
                       QStringLiteral("CRITERIO-J")},
                      false);
  if (VarToFloat(run.Field(k0000, QStringLiteral("tipo_doc_bloco_k"))) != 0)
    AjustaMarcadoresSQL(&q,
                        {QStringLiteral("CRITERIO-C"), QStringLiteral("CRITERIO-D"), QStringLiteral("CRITERIO-G"),
                         QStringLiteral("CRITERIO-H"), QStringLiteral("CRITERIO-I"), QStringLiteral("CRITERIO-J")},
                        true);
  else
    AjustaMarcadoresSQL(&q,
                        {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B"), QStringLiteral("CRITERIO-E"),
                         QStringLiteral("CRITERIO-F")},
                        true);
}

Binding agrupamento() {
  return BindRegister(QStringLiteral("tipo_agrupamento"), k0000, QStringLiteral("tipo_doc_bloco_k"));
}

// The layout indicator is not "0": of K010 while the block is written, of 0000 in the pre-passes.
Gate leiauteNaoSimplificado(const QString& code) {
  return Not(Gate::RegisterFieldIn(code, QStringLiteral("ind_tp_leiaute"), {QStringLiteral("0")}));
}

// The item feeds of a consumption or return row: the item to key 15 (when `itens`), a material ("M")
// to key 6 by its code, anything else to key 10, and its unit to key 11 (when `unidade`).
std::vector<Feed> feedsItem(bool itens, bool unidade) {
  const QString tipo = QStringLiteral("tipo_material");
  Feed material = FeedBoth(6, QStringLiteral("cod_item"), QStringLiteral("codigo_material"));
  material.Also = Gate::FieldIn(tipo, {QStringLiteral("M")});
  Feed produto = FeedCaracter(10, QStringLiteral("cod_item"));
  produto.Also = Not(Gate::FieldIn(tipo, {QStringLiteral("M")}));
  std::vector<Feed> f{material, produto};
  if (itens) f.push_back(FeedCaracter(15, QStringLiteral("cod_item")));
  if (unidade) f.push_back(FeedCaracter(11, QStringLiteral("codigo_unidade_medida"), Feed::When::NotBlank));
  return f;
}

// A consumption query run again for each row of its parent, bound to the parent's dates and item.
Register consumo(const QString& code, const QString& parent, const QString& query, const QString& counter,
                 Gate when, std::vector<Binding> extra = {}) {
  std::vector<Binding> b{BindParent(QStringLiteral("data_inicial"), QStringLiteral("dt_inicio")),
                         BindParent(QStringLiteral("data_final"), QStringLiteral("dt_final")),
                         BindParent(QStringLiteral("codigo_produto"), QStringLiteral("cod_item"))};
  for (Binding& x : extra) b.push_back(std::move(x));
  return {.Code = code, .Parent = parent, .Query = query, .PerParent = true, .Counter = counter,
          .When = std::move(when), .Bindings = std::move(b)};
}

Binding pesoProduzido() {
  return BindParent(QStringLiteral("peso_produzido"), QStringLiteral("qtde_enc"), As::Number);
}
Binding tabela() { return BindParent(QStringLiteral("id_tabela_pcp"), QStringLiteral("id_tabela_pcp"), As::Integer); }

// The K292 queries of a K290 row: its document and dates (the period's own dates stay the run's).
Register consumoConjunto(const QString& code, const QString& parent, const QString& query, Gate when) {
  return {.Code = code, .Parent = parent, .Query = query, .PerParent = true, .Counter = QStringLiteral("K292"),
          .When = std::move(when),
          .Bindings = {BindParent(QStringLiteral("dt_inicio"), QStringLiteral("dt_inicio")),
                       BindParent(QStringLiteral("dt_final"), QStringLiteral("dt_final")),
                       BindParent(QStringLiteral("cod_doc_op"), QStringLiteral("cod_doc_op")), agrupamento()}};
}

// The production registers and their children, for the block (`sufixo` empty) or for a pre-pass
// (`sufixo` ":itens", with the feeds), under the layout indicator of `leiaute` (K010 or 0000).
std::vector<Register> producao(const QString& sufixo, const QString& leiaute, Gate topo) {
  const bool pre = !sufixo.isEmpty();
  auto c = [&](const char* code) { return QLatin1String(code) + sufixo; };
  auto feeds = [&](std::vector<Feed> f) { return pre ? std::move(f) : std::vector<Feed>{}; };
  // A consumption register of one source ("K235:DESOSSA") and its query ("Q_RegistroK235_DESOSSA").
  auto deFonte = [&](const char* reg, const char* fonte) { return QLatin1String(reg) + u':' + QLatin1String(fonte) + sufixo; };
  auto consulta = [](const char* reg, const char* fonte) {
    return QStringLiteral("Q_Registro") + QLatin1String(reg) + u'_' + QLatin1String(fonte);
  };
  const Gate completo = leiauteNaoSimplificado(leiaute);
  std::vector<Register> r;

  // Own production and its consumption.
  r.push_back({.Code = c("K230"), .When = topo, .Bindings = {agrupamento()},
               .Feeds = feeds({FeedCaracter(14, QStringLiteral("cod_doc_op")), FeedCaracter(10, QStringLiteral("cod_item")),
                               FeedCaracter(15, QStringLiteral("cod_item"))}),
               .BeforeOpen = criterios});
  for (const char* fonte : {"DESOSSA", "TENDAL", "MIUDOS", "Insumos"}) {
    std::vector<Binding> extra;
    if (QLatin1String(fonte) == u"DESOSSA" || QLatin1String(fonte) == u"MIUDOS") extra.push_back(pesoProduzido());
    Register k = consumo(deFonte("K235", fonte), c("K230"), consulta("K235", fonte), QStringLiteral("K235"), completo,
                         std::move(extra));
    k.Feeds = feeds(feedsItem(true, QLatin1String(fonte) == u"Insumos"));
    r.push_back(std::move(k));
  }

  // Production by other firms and the inputs it returned.
  r.push_back({.Code = c("K250"), .When = topo, .Feeds = feeds({FeedCaracter(10, QStringLiteral("cod_item"))})});
  r.push_back({.Code = c("K255"), .Parent = c("K250"), .Key = QStringLiteral("chave_producao"),
               .ParentKey = QStringLiteral("chave_producao"), .When = completo, .Feeds = feeds(feedsItem(false, true))});

  // Reprocessing and its consumption.
  r.push_back({.Code = c("K260"), .When = And({topo, completo}), .Bindings = {agrupamento()},
               .Feeds = feeds({FeedCaracter(14, QStringLiteral("cod_op_os")), FeedCaracter(10, QStringLiteral("cod_item")),
                               FeedCaracter(15, QStringLiteral("cod_item"))}),
               .BeforeOpen = criterios});
  for (const char* fonte : {"DESOSSA", "TENDAL", "Insumos"}) {
    std::vector<Binding> extra{tabela()};
    if (QLatin1String(fonte) == u"DESOSSA") extra.push_back(pesoProduzido());
    Register k = consumo(deFonte("K265", fonte), c("K260"), consulta("K265", fonte), QStringLiteral("K265"), Gate(),
                         std::move(extra));
    k.Feeds = feeds(feedsItem(true, QLatin1String(fonte) == u"Insumos"));
    r.push_back(std::move(k));
  }

  // Joint production: the documents, their items (key 92 for K292) and the consumption of each document.
  r.push_back({.Code = c("K290"), .When = topo, .Bindings = {agrupamento()},
               .Feeds = feeds({FeedCaracter(14, QStringLiteral("cod_doc_op"))}), .BeforeOpen = criterios});
  r.push_back({.Code = c("K291"), .Parent = c("K290"), .Key = QStringLiteral("chave_op"),
               .ParentKey = QStringLiteral("chave_op"), .Bindings = {agrupamento()},
               .Feeds = feeds({FeedCaracter(10, QStringLiteral("cod_item")), FeedCaracter(15, QStringLiteral("cod_item")),
                               FeedCaracter(92, QStringLiteral("cod_item"))}),
               .BeforeOpen = criterios});
  for (const char* fonte : {"DESOSSA", "TENDAL", "Insumos", "MIUDOS"}) {
    Register k = consumoConjunto(deFonte("K292", fonte), c("K290"), consulta("K292", fonte), completo);
    k.Feeds = feeds(feedsItem(true, QLatin1String(fonte) == u"Insumos"));
    r.push_back(std::move(k));
  }

  // Joint production by other firms: one line per day, its products and the inputs returned.
  r.push_back({.Code = c("K300"), .When = topo});
  r.push_back({.Code = c("K301"), .Parent = c("K300"), .Key = QStringLiteral("data_encerramento"),
               .ParentKey = QStringLiteral("data_encerramento"), .Feeds = feeds({FeedCaracter(10, QStringLiteral("cod_item"))})});
  r.push_back({.Code = c("K302"), .Parent = c("K300"), .Key = QStringLiteral("data_encerramento"),
               .ParentKey = QStringLiteral("data_encerramento"), .When = completo, .Feeds = feeds(feedsItem(false, true))});
  return r;
}

} // namespace

std::vector<SpedStep> RegistrosBlocoK() {
  std::vector<SpedStep> passos;
  // K001 says whether the block has data: the period asks for it and there is stock.
  passos.push_back(Action(QStringLiteral("Movimento do bloco K"), [](SpedRun& run) {
    const bool gera = VarToFloat(run.Field(k0000, QStringLiteral("gera_bloco_k"))) == 1;
    run.SetValue(kMovimento, gera && run.HasRows(QStringLiteral("K200")) ? 1 : 0);
  }));
  const Gate ativo = Gate::ValueIn(kMovimento, {1});
  passos.push_back(Reg({.Code = QStringLiteral("K010"), .Each = Lines::FirstRow, .When = ativo, .KeepOpen = true}));
  passos.push_back(Reg({.Code = QStringLiteral("K100"), .Each = Lines::FirstRow, .When = ativo}));
  // The registers below K100 (one row) run once under it.
  auto sobK100 = [](Register r) {
    if (r.Parent.isEmpty()) {
      r.Parent = QStringLiteral("K100");
      r.PerParent = true;
    }
    return Reg(std::move(r));
  };
  passos.push_back(sobK100({.Code = QStringLiteral("K200"), .When = ativo}));
  // The complete layout only.
  const Gate completo = And({ativo, Gate::RegisterFieldIn(k0000, QStringLiteral("bloco_k_completo"), {0})});
  passos.push_back(sobK100({.Code = QStringLiteral("K220"), .When = completo}));
  for (Register& r : producao(QString(), QStringLiteral("K010"), completo)) passos.push_back(sobK100(std::move(r)));
  return passos;
}

std::vector<SpedStep> PrePassesBlocoK() {
  std::vector<SpedStep> passos;
  const Gate gera = Gate::RegisterFieldIn(k0000, QStringLiteral("gera_bloco_k"), {1});
  Feed material = FeedBoth(6, QStringLiteral("cod_item"), QStringLiteral("codigo_material"));
  material.Also = Gate::FieldIn(QStringLiteral("tipo_material"), {QStringLiteral("M")});
  Feed produto = FeedCaracter(10, QStringLiteral("cod_item"));
  produto.Also = Not(Gate::FieldIn(QStringLiteral("tipo_material"), {QStringLiteral("M")}));
  passos.push_back(PrePass({.Code = QStringLiteral("K200:itens"), .When = gera,
                            .Feeds = {FeedNumero(13, QStringLiteral("id_entidade"), Feed::When::Positive), material, produto,
                                      FeedCaracter(11, QStringLiteral("codigo_unidade_medida"), Feed::When::NotBlank)}}));
  const Gate completo = And({gera, Gate::RegisterFieldIn(k0000, QStringLiteral("bloco_k_completo"), {0})});
  // Both items of a reclassification: materials ("M") to key 6 with their units to key 11, products
  // to key 10.
  std::vector<Feed> reclassificados;
  for (const char* lado : {"ori", "dest"}) {
    const QString item = QStringLiteral("cod_item_") + QLatin1String(lado);
    Feed m = FeedBoth(6, item, QStringLiteral("codigo_material_") + QLatin1String(lado));
    m.Also = Gate::FieldIn(QStringLiteral("tipo_material"), {QStringLiteral("M")});
    Feed p = FeedCaracter(10, item);
    p.Also = Not(Gate::FieldIn(QStringLiteral("tipo_material"), {QStringLiteral("M")}));
    reclassificados.push_back(std::move(m));
    reclassificados.push_back(std::move(p));
    reclassificados.push_back(
        FeedCaracter(11, QStringLiteral("codigo_unidade_medida_") + QLatin1String(lado), Feed::When::NotBlank));
  }
  passos.push_back(PrePass({.Code = QStringLiteral("K220:itens"), .When = completo, .Feeds = std::move(reclassificados)}));
  for (Register& r : producao(QStringLiteral(":itens"), k0000, completo)) passos.push_back(PrePass(std::move(r)));
  return passos;
}

} // namespace korva::efd::layout018
