#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

#include "fiscal/efd_icms_ipi/engine/ServicosEfd.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/GanchosEfd.h"
#include "frame/sped/SpedTable.h"
#include "platform/core/Exceptions.h"

namespace korva::efd {

using namespace korva::sped;
using namespace layout018;

namespace {

const QString k0000 = QStringLiteral("0000");
const QString kNota = QStringLiteral("id_nota_fiscal");

// A child read in step with its parent by one key column of both, with what else its row says.
SpedStep filho(const char* code, const char* parent, int fields, const QString& key,
               const std::function<void(Register&)>& mais = {}) {
  Register r{.Code = QLatin1String(code), .Parent = QLatin1String(parent), .Fields = fields, .Key = key, .ParentKey = key};
  if (mais) mais(r);
  return Reg(std::move(r));
}

SpedStep filho(const char* code, const char* parent, int fields, const char* key,
               const std::function<void(Register&)>& mais = {}) {
  return filho(code, parent, fields, QLatin1String(key), mais);
}

Gate modelo(std::initializer_list<const char*> codigos) {
  QList<Variant> valores;
  for (const char* c : codigos) valores << Variant(QString::fromLatin1(c));
  return Gate::FieldIn(QStringLiteral("cod_mod"), valores);
}

Gate material() { return Gate::FieldIn(QStringLiteral("tipo_material"), {QStringLiteral("M")}); }

// ---- block K: its production registers, written under K100 and read again by the pre-pass ----------

Binding agrupamento() {
  return BindRegister(QStringLiteral("tipo_agrupamento"), k0000, QStringLiteral("tipo_doc_bloco_k"));
}

// The layout indicator is not "0": of K010 while the block is written, of 0000 in the pre-pass.
Gate leiauteNaoSimplificado(const QString& code) {
  return Not(Gate::RegisterFieldIn(code, QStringLiteral("ind_tp_leiaute"), {QStringLiteral("0")}));
}

// The item feeds of a consumption or return row: a material ("M") to key 6 by its code, anything else
// to key 10, the item to key 15 (when `itens`) and its unit to key 11 (when `unidade`).
std::vector<Feed> feedsItem(bool itens, bool unidade) {
  std::vector<Feed> f{FeedWhen(FeedBoth(6, QStringLiteral("cod_item"), QStringLiteral("codigo_material")), material()),
                      FeedWhen(FeedCaracter(10, QStringLiteral("cod_item")), Not(material()))};
  if (itens) f.push_back(FeedCaracter(15, QStringLiteral("cod_item")));
  if (unidade) f.push_back(FeedCaracter(11, QStringLiteral("codigo_unidade_medida"), Feed::When::NotBlank));
  return f;
}

// A consumption register of one source ("K235:DESOSSA", with the pre-pass's suffix) reading its
// query (Q_RegistroK235_DESOSSA) again for each row of its parent, bound to the parent's dates and item.
Register consumo(const QString& reg, const QString& fonte, const QString& sufixo, const QString& parent, int fields,
                 Gate when, std::vector<Binding> extra) {
  std::vector<Binding> b{BindParent(QStringLiteral("data_inicial"), QStringLiteral("dt_inicio")),
                         BindParent(QStringLiteral("data_final"), QStringLiteral("dt_final")),
                         BindParent(QStringLiteral("codigo_produto"), QStringLiteral("cod_item"))};
  for (Binding& x : extra) b.push_back(std::move(x));
  return {.Code = reg + u':' + fonte + sufixo, .Parent = parent, .Fields = fields,
          .Query = QStringLiteral("Q_Registro") + reg + u'_' + fonte, .PerParent = true, .Counter = reg,
          .When = std::move(when), .Bindings = std::move(b)};
}

Binding pesoProduzido() {
  return BindParent(QStringLiteral("peso_produzido"), QStringLiteral("qtde_enc"), As::Number);
}
Binding tabela() { return BindParent(QStringLiteral("id_tabela_pcp"), QStringLiteral("id_tabela_pcp"), As::Integer); }

// The K292 queries of a K290 row: its document and dates (the period's own dates stay the run's).
Register consumoConjunto(const QString& fonte, const QString& sufixo, const QString& parent, Gate when) {
  Register r = consumo(QStringLiteral("K292"), fonte, sufixo, parent, 3, std::move(when), {});
  r.Bindings = {BindParent(QStringLiteral("dt_inicio"), QStringLiteral("dt_inicio")),
                BindParent(QStringLiteral("dt_final"), QStringLiteral("dt_final")),
                BindParent(QStringLiteral("cod_doc_op"), QStringLiteral("cod_doc_op")), agrupamento()};
  return r;
}

const QStringList kFontesK235{"DESOSSA", "TENDAL", "MIUDOS", "Insumos"};
const QStringList kFontesK265{"DESOSSA", "TENDAL", "Insumos"};
const QStringList kFontesK292{"DESOSSA", "TENDAL", "Insumos", "MIUDOS"};

// The production registers and their children in file order: for the block (`sufixo` empty, at the
// top under K100, without feeds) or for the pre-pass (`sufixo` ":itens", at the top of their tree,
// with the feeds), under the layout indicator of `leiaute` (K010 or 0000) and the gate `topo`.
std::vector<SpedRow> producao(const QString& sufixo, const QString& leiaute, const Gate& topo) {
  const bool pre = !sufixo.isEmpty();
  const QString k100 = pre ? QString() : QStringLiteral("K100");
  auto c = [&](const char* code) { return QLatin1String(code) + sufixo; };
  auto feeds = [&](std::vector<Feed> f) { return pre ? std::move(f) : std::vector<Feed>{}; };
  auto linha = [&](Register r) {
    if (!pre) return Reg(std::move(r));
    r.Fields = -1;  // the pre-pass writes no line
    return PrePass(std::move(r));
  };
  // The registers at the top of the family go under K100 in the block, once per K100 row.
  auto topoDaFamilia = [&](Register r) {
    r.Parent = k100;
    r.PerParent = !pre;
    return linha(std::move(r));
  };
  const Gate completo = leiauteNaoSimplificado(leiaute);
  const HookSlots criterios{.BeforeOpen = {gancho::CriteriosBlocoK}};
  std::vector<SpedRow> r;

  // Own production and its consumption.
  r.push_back(topoDaFamilia({.Code = c("K230"), .Fields = 6, .When = topo, .Bindings = {agrupamento()},
                             .Feeds = feeds({FeedCaracter(14, QStringLiteral("cod_doc_op")),
                                             FeedCaracter(10, QStringLiteral("cod_item")),
                                             FeedCaracter(15, QStringLiteral("cod_item"))}),
                             .Hooks = criterios}));
  for (const QString& fonte : kFontesK235) {
    std::vector<Binding> extra;
    if (fonte == u"DESOSSA" || fonte == u"MIUDOS") extra.push_back(pesoProduzido());
    Register k = consumo(QStringLiteral("K235"), fonte, sufixo, c("K230"), 5, completo, std::move(extra));
    k.Feeds = feeds(feedsItem(true, fonte == u"Insumos"));
    r.push_back(linha(std::move(k)));
  }

  // Production by other firms and the inputs it returned.
  r.push_back(topoDaFamilia({.Code = c("K250"), .Fields = 4, .When = topo,
                             .Feeds = feeds({FeedCaracter(10, QStringLiteral("cod_item"))})}));
  r.push_back(linha({.Code = c("K255"), .Parent = c("K250"), .Fields = 5, .Key = QStringLiteral("chave_producao"),
                     .ParentKey = QStringLiteral("chave_producao"), .When = completo,
                     .Feeds = feeds(feedsItem(false, true))}));

  // Reprocessing and its consumption.
  r.push_back(topoDaFamilia({.Code = c("K260"), .Fields = 7, .When = And({topo, completo}), .Bindings = {agrupamento()},
                             .Feeds = feeds({FeedCaracter(14, QStringLiteral("cod_op_os")),
                                             FeedCaracter(10, QStringLiteral("cod_item")),
                                             FeedCaracter(15, QStringLiteral("cod_item"))}),
                             .Hooks = criterios}));
  for (const QString& fonte : kFontesK265) {
    std::vector<Binding> extra{tabela()};
    if (fonte == u"DESOSSA") extra.push_back(pesoProduzido());
    Register k = consumo(QStringLiteral("K265"), fonte, sufixo, c("K260"), 4, Gate(), std::move(extra));
    k.Feeds = feeds(feedsItem(true, fonte == u"Insumos"));
    r.push_back(linha(std::move(k)));
  }

  // Joint production: the documents, their items (key 92 for K292) and the consumption of each document.
  r.push_back(topoDaFamilia({.Code = c("K290"), .Fields = 4, .When = topo, .Bindings = {agrupamento()},
                             .Feeds = feeds({FeedCaracter(14, QStringLiteral("cod_doc_op"))}), .Hooks = criterios}));
  r.push_back(linha({.Code = c("K291"), .Parent = c("K290"), .Fields = 3, .Key = QStringLiteral("chave_op"),
                     .ParentKey = QStringLiteral("chave_op"), .Bindings = {agrupamento()},
                     .Feeds = feeds({FeedCaracter(10, QStringLiteral("cod_item")), FeedCaracter(15, QStringLiteral("cod_item")),
                                     FeedCaracter(92, QStringLiteral("cod_item"))}),
                     .Hooks = criterios}));
  for (const QString& fonte : kFontesK292) {
    Register k = consumoConjunto(fonte, sufixo, c("K290"), completo);
    k.Feeds = feeds(feedsItem(true, fonte == u"Insumos"));
    r.push_back(linha(std::move(k)));
  }

  // Joint production by other firms: one line per day, its products and the inputs returned.
  r.push_back(topoDaFamilia({.Code = c("K300"), .Fields = 2, .When = topo}));
  r.push_back(linha({.Code = c("K301"), .Parent = c("K300"), .Fields = 3, .Key = QStringLiteral("data_encerramento"),
                     .ParentKey = QStringLiteral("data_encerramento"), .Feeds = feeds({FeedCaracter(10, QStringLiteral("cod_item"))})}));
  r.push_back(linha({.Code = c("K302"), .Parent = c("K300"), .Fields = 3, .Key = QStringLiteral("data_encerramento"),
                     .ParentKey = QStringLiteral("data_encerramento"), .When = completo, .Feeds = feeds(feedsItem(false, true))}));
  return r;
}

// ---- the table -------------------------------------------------------------------------------------

void poe(std::vector<SpedRow>& rows, std::vector<SpedRow> mais) {
  for (SpedRow& r : mais) rows.push_back(std::move(r));
}

// The inventory options of the item lists; without "Gerar Bloco H" the inventory lists nothing.
std::vector<Binding> opcoesInventario() {
  return {BindRunOr(QStringLiteral("enviar_inventario"), QStringLiteral("enviar_inventario"), QStringLiteral("N")),
          BindRunOr(QStringLiteral("ultimo_processamento"), QStringLiteral("ultimo_processamento"), QStringLiteral("N")),
          BindRunOr(QStringLiteral("situacao"), QStringLiteral("situacao"), QStringLiteral("B")),
          BindRunOrValue(QStringLiteral("data_base"), QStringLiteral("data_base"), QStringLiteral("data_final"))};
}

Binding bloco1400() {
  return BindRegister(QStringLiteral("gera_bloco_1400"), k0000, QStringLiteral("gera_bloco_1400"), As::Integer);
}

// 1400 reads the period's switch through register 0000 and always groups by unit too.
std::vector<Binding> bindings1400() {
  return {bloco1400(), BindConstant(QStringLiteral("lista_unidade_medida"), QStringLiteral("S")),
          BindConstant(ParamDipamTransporte, 1)};
}

// "S" when the register of the block has a line to write.
Binding indicador(const char* param, const char* code) {
  return BindHasRows(QLatin1String(param), QLatin1String(code), QStringLiteral("S"), QStringLiteral("N"));
}

std::vector<SpedRow> tabela018() {
  const Gate gera = Gate::RegisterFieldIn(k0000, QStringLiteral("gera_bloco_k"), {1});
  const Gate completo0000 = And({gera, Gate::RegisterFieldIn(k0000, QStringLiteral("bloco_k_completo"), {0})});
  const Gate ativo = Gate::ValueIn(valor::MovimentoBlocoK, {1});
  const Gate completoK = And({ativo, Gate::RegisterFieldIn(k0000, QStringLiteral("bloco_k_completo"), {0})});
  const Gate ciap = Gate::ValueIn(valor::Ciap, {1});
  const Gate positivo = Gate::FieldAbove(QStringLiteral("valor_total"), 0);
  const Gate inventario = Gate::NumberAbove(valor::TotalInventario, 0);
  const QString inventarioQ = QStringLiteral("Q_RegistroH005_H010");

  std::vector<SpedRow> t = {
      // ---- the run's start: the validation pre-passes (keys 12 and 16) and the inventory's, then the
      // checks that refuse the run, then the notes of C100 listed on a session of their own; first the
      // companies every query reads.
      Action(gancho::EmpresasDoGrupo),
      PrePass({.Code = QStringLiteral("C400:validacao"), .Query = QStringLiteral("Q_ValidaRegistroC400"),
               .Feeds = {FeedNumero(12, QStringLiteral("sequencial_nota_saida"))}}),
      PrePass({.Code = QStringLiteral("C197:validacao"), .Query = QStringLiteral("Q_ValidaRegistroC197"),
               .Feeds = {FeedNumero(16, QStringLiteral("sequencial_nota_entrada"))}}),
      PrePass({.Code = QStringLiteral("D197:validacao"), .Query = QStringLiteral("Q_ValidaRegistroD197"),
               .Feeds = {FeedNumero(16, QStringLiteral("sequencial_nota_entrada"))}}),
      Action(gancho::OpcoesInventario),
      // Items, units and participants of an inventory of positive value, and its total for block H.
      PrePass({.Code = QStringLiteral("H010:inventario"), .Query = inventarioQ,
               .When = Gate::ValueIn(valor::EnviarInventario, {QStringLiteral("S")}),
               .Feeds = {FeedWhen(FeedNumero(13, QStringLiteral("id_participante"), Feed::When::Positive), positivo),
                         FeedWhen(FeedBoth(6, QStringLiteral("codigo_material"), QStringLiteral("codigo_material"),
                                           Feed::When::Positive),
                                  And({positivo, material()})),
                         FeedWhen(FeedCaracter(10, QStringLiteral("cod_item"), Feed::When::NotBlank), And({positivo, Not(material())})),
                         FeedWhen(FeedCaracter(11, QStringLiteral("unid"), Feed::When::NotBlank), positivo)},
               .Hooks = {.AfterRow = {gancho::TotalInventario}}}),
      Action(gancho::ConfiguracaoExercicio),
      Action(gancho::CadastroEmpresa),
      Action(gancho::NotasC100Adiante),

      // ---- block 0: 0000 (kept open for the whole run) before the block's opener 0001.
      SpedBlock::Of(QStringLiteral("0")),
      Reg({.Code = k0000, .Fields = 15, .Each = Lines::FirstRow, .Hooks = {.WhenEmpty = {gancho::Sem0000}},
           .Mode = Rows::Hold, .KeepOpen = true}),
      OpenerHere(),
      Reg({.Code = QStringLiteral("0002"), .Fields = 2, .Each = Lines::FirstRow,
           .Bindings = {BindConstant(ParamAtividadeVaziaIndustrial, 1)}, .StoreWhenEmpty = false}),
      Reg({.Code = QStringLiteral("0005"), .Fields = 10, .Each = Lines::FirstRow}),
      // The 0015 work table filled with the state-registration decision.
      ExecStep(QStringLiteral("Q_DeleteTable0015")),
      PrePass({.Code = QStringLiteral("0015:inscricoes"), .Query = QStringLiteral("Q_inscricao_estadual_0015"),
               .Bindings = {BindConstant(ParamEntradasProprias0015, 1)},
               .Hooks = {.AfterRow = {gancho::Inscricao0015}}}),
      Reg({.Code = QStringLiteral("0015"), .Fields = 3}),
      Reg({.Code = QStringLiteral("0100"), .Fields = 14, .Each = Lines::FirstRow,
           .Bindings = {BindConstant(ParamExigeCep0100, 0)}}),
      ExecStep(QStringLiteral("Q_DeleteTable0150")),
      // What blocks K and 1 list for block 0.
      PrePass({.Code = QStringLiteral("K200:itens"), .When = gera,
               .Feeds = {FeedNumero(13, QStringLiteral("id_entidade"), Feed::When::Positive),
                         FeedWhen(FeedBoth(6, QStringLiteral("cod_item"), QStringLiteral("codigo_material")), material()),
                         FeedWhen(FeedCaracter(10, QStringLiteral("cod_item")), Not(material())),
                         FeedCaracter(11, QStringLiteral("codigo_unidade_medida"), Feed::When::NotBlank)}}),
      // Both items of a reclassification: materials to key 6 with their units to key 11, products to key 10.
      PrePass({.Code = QStringLiteral("K220:itens"), .When = completo0000,
               .Bindings = {BindConstant(ParamFontesK220, 5)},
               .Feeds = {FeedWhen(FeedBoth(6, QStringLiteral("cod_item_ori"), QStringLiteral("codigo_material_ori")), material()),
                         FeedWhen(FeedCaracter(10, QStringLiteral("cod_item_ori")), Not(material())),
                         FeedCaracter(11, QStringLiteral("codigo_unidade_medida_ori"), Feed::When::NotBlank),
                         FeedWhen(FeedBoth(6, QStringLiteral("cod_item_dest"), QStringLiteral("codigo_material_dest")), material()),
                         FeedWhen(FeedCaracter(10, QStringLiteral("cod_item_dest")), Not(material())),
                         FeedCaracter(11, QStringLiteral("codigo_unidade_medida_dest"), Feed::When::NotBlank)}}),
  };
  poe(t, producao(QStringLiteral(":itens"), k0000, completo0000));
  poe(t, {
      PrePass({.Code = QStringLiteral("1400:unidades"), .Bindings = bindings1400(),
               .Feeds = {FeedCaracter(11, QStringLiteral("unidade_medida"), Feed::When::NotBlank)}}),
      PrePass({.Code = QStringLiteral("1601:participantes"), .Bindings = {BindConstant(ParamPorOrigem1601, 1)},
               .Feeds = {FeedNumero(13, QStringLiteral("cod_part"), Feed::When::Positive),
                         FeedNumero(13, QStringLiteral("cod_part2"), Feed::When::Positive)}}),
      // The 1110 lines of every export (the query walks the invoices and their items itself).
      PrePass({.Code = QStringLiteral("1110:participantes"),
               .Feeds = {FeedNumero(13, QStringLiteral("codigo_fornecedor"), Feed::When::Positive),
                         FeedCaracter(11, QStringLiteral("unid"), Feed::When::NotBlank)}}),
      // The participants the later blocks name besides their notes' (key 13): the carriers of C160,
      // what E113 lists, the documents of D100 and D500.
      PrePass({.Code = QStringLiteral("C160:participantes"), .Query = QStringLiteral("Q_RegistroC160"),
               .Feeds = {FeedNumero(13, QStringLiteral("codigo_participante"), Feed::When::Positive)},
               .Hooks = {.BeforeOpen = {gancho::ListaNotasC100}}}),
      PrePass({.Code = QStringLiteral("E113:participantes"), .Bindings = {BindConstant(ParamTodoLancamento, 0)},
               .Feeds = {FeedNumero(13, QStringLiteral("id_entidade"), Feed::When::Positive),
                         FeedBoth(6, QStringLiteral("codigo_material"), QStringLiteral("codigo_material"), Feed::When::Positive)}}),
      Action(gancho::ItensBloco0Adiante),
      PrePass({.Code = QStringLiteral("D100:participantes"),
               .Feeds = {FeedNumero(13, QStringLiteral("id_entidade"), Feed::When::Positive)}}),
      PrePass({.Code = QStringLiteral("D500:participantes"),
               .Feeds = {FeedNumero(13, QStringLiteral("id_entidade"), Feed::When::Positive)}}),
      // The 0150 work table filled with the state-registration decision, in batches of participants.
      PrePass({.Code = QStringLiteral("0150:participantes"), .Query = QStringLiteral("Q_Inscricao_0150"),
               .Bindings = {BindConstant(ParamParticipantesPorCnpj, 1), BindConstant(ParamComAgencias, 1)},
               .Hooks = {.BeforeOpen = {gancho::LoteParticipantesLimpo}, .AfterRow = {gancho::ParticipanteNoLote}}}),
      Action(gancho::ParticipantesEnviados),
      // Participants, units, items with their former descriptions and conversions, assets and their use
      // (only in a period with CIAP installments), operation natures, observations, the accounts that
      // any register of the file names and the assets' cost centres.
      Reg({.Code = QStringLiteral("0150"), .Fields = 13}),
      Action(gancho::ItensBloco0),
      Reg({.Code = QStringLiteral("0190"), .Fields = 3, .Bindings = [] {
             std::vector<Binding> b = opcoesInventario();
             b.push_back(BindConstant(ParamUnidadeDoMaterial, 1));
             return b;
           }()}),
      Reg({.Code = QStringLiteral("0200"), .Fields = 13}),
      filho("0205", "0200", 5, "cod_item", [](Register& r) { r.Each = Lines::FirstRow; }),
      filho("0220", "0200", 4, "cod_item"),
      Action(gancho::CiapPeriodo),
      Reg({.Code = QStringLiteral("0300"), .Fields = 7, .When = ciap}),
      filho("0305", "0300", 4, "id_bem", [](Register& r) { r.Each = Lines::FirstRow; }),
      Reg({.Code = QStringLiteral("0400"), .Fields = 3}),
      Reg({.Code = QStringLiteral("0450"), .Fields = 3, .Bindings = {BindConstant(ParamSoComObservacao, 1)}}),
      Reg({.Code = QStringLiteral("0460"), .Fields = 3}),
      // Every account a register of the file names, listed first (started with the file).
      PrePass({.Code = QStringLiteral("0500:contas"), .Query = QStringLiteral("Q_Contas0500"),
               .Bindings = {BindConstant(ParamContasC170TodoModelo, 0),
                            BindHook(QStringLiteral("com_inventario"), gancho::InventarioNoBlocoH, As::Integer)},
               .Feeds = {FeedBoth(kChaveContas, QStringLiteral("cod_cta"), QStringLiteral("fonte"))}}),
      Reg({.Code = QStringLiteral("0500"), .Fields = 7}),
      Action(gancho::CentrosCusto0305),
      Reg({.Code = QStringLiteral("0600"), .Fields = 4, .When = And({ciap, Gate::ValueIn(valor::CentrosCusto, {1})})}),
      ClearKeys({3}),

      // ---- block B: this system never has its data.
      SpedBlock::Of(QStringLiteral("B"), Movement::Never()),

      // ---- block C: its five parent queries opened together for the movement of C001. Every child
      // of C100 is read in step with it by the note id (C172 by the item's key, C191 by the C190
      // group, C197 by the C195 line); the notes are listed once per run in the session's work table.
      SpedBlock::Of(QStringLiteral("C"), Movement::AnyOf({QStringLiteral("C100"), QStringLiteral("C400"), QStringLiteral("C500"),
                                                          QStringLiteral("C800"), QStringLiteral("C860")})),
      Action(gancho::Uf0000),
      Reg({.Code = QStringLiteral("C100"), .Fields = 29,
           .Bindings = {BindConstant(ParamFreteSaidasComoGravado, 1), BindConstant(ParamFreteEntradasComoGravado, 1),
                        BindConstant(ParamValoresSituacao08, 1)},
           .Hooks = {.BeforeOpen = {gancho::ListaNotasC100}}}),
      filho("C101", "C100", 4, kNota, [](Register& r) { r.When = Gate::Named(gancho::UfNotaDiferente); }),
      // The observation and the documents it goes with.
      filho("C110", "C100", 3, kNota, [](Register& r) {
        r.When = Not(Gate::FieldIn(QStringLiteral("observacoes"), {Variant(), QString()}));
      }),
      filho("C113", "C110", 10, kNota, [](Register& r) { r.Line = UpToEndMarker(); }),
      filho("C114", "C110", 6, kNota),
      filho("C115", "C110", 10, kNota),
      filho("C116", "C110", 6, kNota),
      filho("C120", "C100", 6, kNota, [](Register& r) { r.When = modelo({"01"}); }),
      filho("C130", "C100", 8, kNota, [](Register& r) { r.Each = Lines::FirstRow; }),
      filho("C140", "C100", 7, kNota, [](Register& r) {
        r.Each = Lines::FirstRow;
        r.When = modelo({"01"});
      }),
      filho("C141", "C140", 4, kNota),
      filho("C160", "C100", 7, kNota, [](Register& r) {
        r.Each = Lines::FirstRow;
        r.When = modelo({"01", "04"});
      }),
      filho("C170", "C100", 38, kNota, [](Register& r) {
        r.When = And({modelo({"01", "1B", "04", "55"}), Gate::FieldIn(QStringLiteral("geraregistroitem"), {1})});
      }),
      // On the item's row: its note's model.
      filho("C172", "C170", 4, "chave_item", [](Register& r) {
        r.Each = Lines::FirstRow;
        r.When = modelo({"01"});
      }),
      // The consumer note (65) has its analytic lines too, though no C170: the validator requires them of
      // every note in a regular situation.
      filho("C190", "C100", 12, kNota, [](Register& r) { r.When = modelo({"01", "1B", "04", "55", "65"}); }),
      // Once per group whose items carry FCP, under that group.
      filho("C191", "C190", 4, "grupo", [](Register& r) { r.Bindings = {BindConstant(ParamSoComFcp, 1), BindConstant(ParamSemUfOutroEstado, 1)}; }),
      // The C197 lines follow the first C195 line of a note and each CAT 66 observation's line.
      filho("C195", "C100", 3, kNota, [](Register& r) {
        r.Line = UpToEndMarker();
        r.Bindings = {BindConstant(ParamSeparaCat66, 1)};
        r.Hooks.AfterRow = {gancho::UltimaNotaC197};
      }),
      filho("C197", "C195", 8, "chave_c195", [](Register& r) {
        r.When = Gate::Named(gancho::C197DaUltimaNota);
        r.Bindings = {BindRegister(QStringLiteral("gera_credito_presumido_c197"), k0000, QStringLiteral("gera_registro_c197"),
                                   As::Integer),
                      BindConstant(ParamSeparaCat66, 1), BindConstant(ParamDesoneradoPorEmpresa, 1)};
      }),
      // The family written, the list goes.
      Action(gancho::NotasC100Fim),
      // Fiscal printers, their Z reductions and the coupons each reduction takes. The reductions and
      // their children are keyed by printer, day and COO (chave_reducao), the items by coupon.
      Reg({.Code = QStringLiteral("C400"), .Fields = 5}),
      filho("C405", "C400", 7, "id_pdv"),
      filho("C410", "C405", 3, "chave_reducao"),
      filho("C420", "C405", 5, "chave_reducao"),
      filho("C460", "C405", 10, "chave_reducao"),
      filho("C470", "C460", 11, "chave_cupom"),
      filho("C490", "C405", 8, "chave_reducao"),
      // Electricity, water and gas notes.
      Reg({.Code = QStringLiteral("C500"), .Fields = 40, .Bindings = {BindConstant(ParamLigacaoPositiva, 1)}}),
      filho("C510", "C500", 21, kNota),
      filho("C590", "C500", 11, kNota),
      // CF-e SAT of profile A, one by one.
      Reg({.Code = QStringLiteral("C800"), .Fields = 17}),
      filho("C850", "C800", 8, kNota),
      filho("C855", "C800", 3, kNota, [](Register& r) { r.Line = UpToEndMarker(); }),
      // CF-e SAT of profiles B and C, summed by company, model, day and equipment (chave_grupo).
      Reg({.Code = QStringLiteral("C860"), .Fields = 6}),
      filho("C890", "C860", 8, "chave_grupo"),
      filho("C895", "C860", 3, "chave_grupo", [](Register& r) { r.Line = UpToEndMarker(); }),

      // ---- block D: the transport documents by the document's chave_d100 (D100 listed by document
      // number), D162 by its freight record, D197 by its D195 line; the communication documents by the
      // note id.
      SpedBlock::Of(QStringLiteral("D"), Movement::AnyOf({QStringLiteral("D100"), QStringLiteral("D500")})),
      Reg({.Code = QStringLiteral("D100"), .Fields = 25}),
      filho("D101", "D100", 4, "chave_d100"),
      filho("D110", "D100", 5, "chave_d100", [](Register& r) { r.When = modelo({"07", "57"}); }),
      // The routes after the document's last item line.
      filho("D120", "D110", 5, "chave_d110"),
      filho("D130", "D100", 14, "chave_d100", [](Register& r) { r.When = modelo({"08", "8B"}); }),
      filho("D160", "D100", 8, "chave_d100", [](Register& r) { r.When = modelo({"08", "8B", "09", "10", "11", "26", "27"}); }),
      // On the freight record's row: the sale note it carries.
      filho("D162", "D160", 10, "chave_frete"),
      filho("D190", "D100", 9, "chave_d100",
            [](Register& r) { r.When = modelo({"07", "08", "8B", "09", "10", "11", "26", "27", "57", "67"}); }),
      filho("D195", "D100", 3, "chave_d100"),
      filho("D197", "D195", 8, "chave_d195", [](Register& r) { r.Bindings = {BindConstant(ParamFonteCat66, 1)}; }),
      Reg({.Code = QStringLiteral("D500"), .Fields = 24}),
      filho("D510", "D500", 20, kNota),
      filho("D590", "D500", 11, kNota),

      // ---- block E: the apuração as the ledger computed and closed it, always declared. E110 and its
      // children by the period id, E112 and E113 by the adjustment entry, the E200 family by the
      // ICMS-ST row, the E300 family by the state (a state without a ledger row gets a line without
      // movement), IPI only for an industrial company.
      SpedBlock::Of(QStringLiteral("E"), Movement::Always()),
      Reg({.Code = QStringLiteral("E100"), .Fields = 3, .Each = Lines::FirstRow}),
      filho("E110", "E100", 15, "id_apuracao_icms", [](Register& r) { r.Each = Lines::FirstRow; }),
      filho("E111", "E110", 4, "id_apuracao_icms", [](Register& r) { r.Bindings = {BindConstant(ParamTodoLancamento, 0)}; }),
      filho("E112", "E111", 6, "id_apuracao_icms_item",
            [](Register& r) { r.Bindings = {BindConstant(ParamTodoLancamento, 0)}; }),
      filho("E113", "E111", 10, "id_apuracao_icms_item",
            [](Register& r) { r.Bindings = {BindConstant(ParamTodoLancamento, 0)}; }),
      filho("E115", "E110", 4, "id_apuracao_icms"),
      filho("E116", "E110", 10, "id_apuracao_icms", [](Register& r) { r.Bindings = {BindConstant(ParamObrigacoesE116, 4)}; }),
      Reg({.Code = QStringLiteral("E200"), .Fields = 4}),
      filho("E210", "E200", 15, "id_apuracao_icms_st", [](Register& r) { r.Each = Lines::FirstRow; }),
      filho("E220", "E210", 4, "id_apuracao_icms_st"),
      filho("E250", "E210", 10, "id_apuracao_icms_st"),
      Reg({.Code = QStringLiteral("E300"), .Fields = 4}),
      filho("E310", "E300", 22, "chave_uf", [](Register& r) { r.Each = Lines::FirstRow; }),
      filho("E311", "E310", 4, "chave_uf"),
      filho("E316", "E310", 10, "chave_uf"),
      Reg({.Code = QStringLiteral("E500"), .Fields = 4, .Each = Lines::FirstRow,
           .When = Gate::RegisterFieldIn(k0000, QStringLiteral("ind_ativ"), {0})}),
      filho("E510", "E500", 6, "id_apuracao_icms"),
      filho("E520", "E500", 8, "id_apuracao_icms", [](Register& r) { r.Each = Lines::FirstRow; }),
      filho("E530", "E520", 7, "id_apuracao_icms"),

      // ---- block G: movement when the CIAP query has a row. G110 is one row at most; its movements
      // read by a constant key, each with its entry document and that document's item, both keyed by
      // the movement's number.
      SpedBlock::Of(QStringLiteral("G"), Movement::AnyOf({QStringLiteral("G110")})),
      Reg({.Code = QStringLiteral("G110"), .Fields = 10, .Each = Lines::FirstRow}),
      filho("G125", "G110", 10, "chave_g110"),
      filho("G130", "G125", 9, "ordem"),
      filho("G140", "G130", 9, "ordem"),

      // ---- block H: movement when the inventory has a value; H005 composed, its items from the
      // inventory's query.
      SpedBlock::Of(QStringLiteral("H"), Movement::Holds(inventario)),
      Reg({.Code = QStringLiteral("H005"), .Fields = 4, .Line = ComposedLine(), .Each = Lines::FirstRow, .When = inventario,
           .Hooks = {.Compose = {gancho::LinhaH005}}}),
      filho("H010", "H005", 11, "chave_h005", [&](Register& r) { r.Query = inventarioQ; }),

      // ---- block K: only when the period asks for it and there is stock; closed from its own query.
      // The registers below K100 (one row) run once under it; K220 and the production only in the
      // complete layout.
      SpedBlock::Of(QStringLiteral("K"), Movement::HoldsAndAnyOf(gera, {QStringLiteral("K200")})).ClosedByQuery(QStringLiteral("qtd_lin_k")),
      Action(gancho::MovimentoBlocoK),
      Reg({.Code = QStringLiteral("K010"), .Fields = 2, .Each = Lines::FirstRow, .When = ativo, .KeepOpen = true}),
      Reg({.Code = QStringLiteral("K100"), .Fields = 3, .Each = Lines::FirstRow, .When = ativo}),
      Reg({.Code = QStringLiteral("K200"), .Parent = QStringLiteral("K100"), .Fields = 6, .PerParent = true, .When = ativo}),
      Reg({.Code = QStringLiteral("K220"), .Parent = QStringLiteral("K100"), .Fields = 6, .PerParent = true, .When = completoK,
           .Bindings = {BindConstant(ParamFontesK220, 5)}}),
  });
  poe(t, producao(QString(), QStringLiteral("K010"), completoK));
  poe(t, {
      // ---- block 1: register 1010 always has its line, so the block always declares movement. The
      // questionnaire's four computed indicators open the registers they look at; the exports with
      // their notes' items and, for an indirect export, the purchases behind each item; the
      // contingency ranges, each followed by the voided or cancelled numbers inside it.
      SpedBlock::Of(QStringLiteral("1"), Movement::Always()),
      Reg({.Code = QStringLiteral("1010"), .Fields = 14, .Each = Lines::FirstRow,
           .Bindings = {indicador("ind_exp", "1100"), indicador("ind_va", "1400"), indicador("ind_cart", "1601"),
                        indicador("ind_form", "1700")}}),
      Reg({.Code = QStringLiteral("1100"), .Fields = 12}),
      filho("1105", "1100", 7, "id_invoice"),
      filho("1110", "1105", 10, "chave_1105", [](Register& r) { r.When = Gate::FieldIn(QStringLiteral("nat_exp"), {1}); }),
      Reg({.Code = QStringLiteral("1400"), .Fields = 4, .Bindings = bindings1400()}),
      Reg({.Code = QStringLiteral("1601"), .Fields = 6, .Bindings = {BindConstant(ParamPorOrigem1601, 1)}}),
      Reg({.Code = QStringLiteral("1700"), .Fields = 8}),
      filho("1710", "1700", 3, "chave_1700", [](Register& r) { r.Bindings = {BindConstant(ParamEntradasPorCnpj1710, 1)}; }),

      SpedBlock::Block9(),
  });
  return t;
}

// Queries that read none of the session's scratch rows or work tables run on sessions of their own,
// started ahead so that the server works on them while the blocks before theirs are written: with
// the run, block C's large ones, block 0's lists of CFOPs, observations and accounts and the pre-passes
// of block 0 that read only the notes; when block C starts (block 0's sessions free again), block D's,
// C500's and C800 (D100 and D500 once their pre-passes have read them); when block D starts, E500's,
// G110 and the contingency ranges. The scratch rows of every pre-pass go in batches.
SpeedPolicy politica() {
  const QStringList comOArquivo = {QStringLiteral("C100"), QStringLiteral("C170"), QStringLiteral("C190"),
                                   QStringLiteral("C120"), QStringLiteral("0400"), QStringLiteral("0450"),
                                   QStringLiteral("0460"), QStringLiteral("0500:contas"),
                                   QStringLiteral("0015:inscricoes"), QStringLiteral("D100:participantes"),
                                   QStringLiteral("D500:participantes")};
  const QStringList comOBlocoC = {QStringLiteral("D100"), QStringLiteral("D101"), QStringLiteral("D110"),
                                  QStringLiteral("D130"), QStringLiteral("D160"), QStringLiteral("D190"),
                                  QStringLiteral("D195"), QStringLiteral("D500"), QStringLiteral("C500"),
                                  QStringLiteral("C510"), QStringLiteral("C590"), QStringLiteral("C800")};
  const QStringList comOBlocoD = {QStringLiteral("E500"), QStringLiteral("E510"), QStringLiteral("E520"),
                                  QStringLiteral("G110"), QStringLiteral("1700"), QStringLiteral("1710")};
  return {.OwnSessions = comOArquivo + comOBlocoC + comOBlocoD,
          .AheadAtStart = comOArquivo,
          .AheadWithBlock = {{QStringLiteral("C"), comOBlocoC}, {QStringLiteral("D"), comOBlocoD}},
          .BatchPrePassFeeds = true};
}

EfdLayout monta() {
  EfdLayout efd;
  efd.CodVer = CodVer018;
  efd.InconsistencyQuery = QStringLiteral("Q_Inscricao");
  efd.Hooks = &GanchosEfd();
  SpedLayout& l = efd.Table;
  l.Code = QStringLiteral("018");
  l.SqlFolders = {PastaSql018, PastaSqlEfd};
  // Every key the run fills, 92 included, so that no run reads the rows of an earlier one.
  l.StartKeys = {2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, kChaveContas, 77, 92};
  SetRows(l, tabela018());
  l.Policy = politica();
  ApplyPolicy(l);
  return efd;
}

} // namespace

QString CodVer018(const QDate& inicio) {
  return inicio >= QDate(2024, 1, 1) ? QStringLiteral("018") : QStringLiteral("017");
}

int CamposRegistro018(const QString& code) {
  const SpedLayout& l = Layout018().Table;
  for (const SpedBlock& b : l.Blocks) {
    if (code == b.Opener) return b.OpenerFields;
    if (code == b.CloserCode) return b.CloserFields;
  }
  const SpedStep* s = l.Find(code);
  if (!s || s->Type != SpedStep::Kind::Register) {
    if (code == u"9900") return 3;
    throw Exception(QStringLiteral("Registro %1 desconhecido no leiaute 018.").arg(code));
  }
  return l.WrittenFields(s->Reg);
}

const EfdLayout& Layout018() {
  static const EfdLayout layout = monta();
  return layout;
}

} // namespace korva::efd
