#include "accounting/ecd/EcdLayout.h"

#include "accounting/ecd/GanchosEcd.h"
#include "frame/sped/SpedTable.h"
#include "platform/core/Exceptions.h"

#include <map>
#include <memory>

namespace korva::ecd {

using namespace korva::sped;
using namespace korva::sped::diff;

namespace {

// ---- the bindings the registers share ----------------------------------------------------------------

Binding empresa(const QString& param = QStringLiteral("CODIGO_EMPRESA")) {
  return BindRun(param, QStringLiteral("codigo_empresa"), As::Number);
}
Binding apuracao() {
  return BindRun(QStringLiteral("ID_APURACAO_CONTABIL"), QStringLiteral("id_apuracao_contabil"), As::Number);
}
Binding inicio() { return BindRun(QStringLiteral("DATA_INICIAL"), QStringLiteral("data_inicial"), As::Date); }
Binding fim() { return BindRun(QStringLiteral("DATA_FINAL"), QStringLiteral("data_final"), As::Date); }
Binding constante(const char* param, int valor) { return BindConstant(QLatin1String(param), valor); }
Binding pai(const char* param, const char* campo, As as) { return BindParent(QLatin1String(param), QLatin1String(campo), as); }
Binding forma() { return BindRun(QStringLiteral("IND_ESC"), valor::Forma, As::Text); }
Binding numOrd() {
  Binding b = BindRunOr(QStringLiteral("NUM_ORD"), QStringLiteral("num_ord"), Variant());
  b.Conversion = As::Number;
  return b;
}
// The chart, balances, journal and ledger of every account (8.00 and older: active ones only).
Binding todas() { return constante("SO_ATIVAS", 0); }

// `b` and then the period's dates.
std::vector<Binding> noPeriodo(std::vector<Binding> b) {
  b.push_back(inicio());
  b.push_back(fim());
  return b;
}

std::vector<Binding> comExtemporaneos(std::vector<Binding> b) {
  for (Binding& x : BindExtemporaneos()) b.push_back(std::move(x));
  return b;
}

std::vector<Binding> k200() { return {empresa(), apuracao(), inicio(), fim(), todas()}; }

Gate formas(std::initializer_list<const char*> fs) {
  QList<Variant> v;
  for (const char* f : fs) v << Variant(QString::fromLatin1(f));
  return Gate::ValueIn(valor::Forma, v);
}

Gate consolidada() { return Gate::ValueIn(valor::Consolidada, {Variant(QStringLiteral("S"))}); }
Gate comPeriodo() { return And({consolidada(), Gate::ValueIn(valor::ComK030, {Variant(1)})}); }

// A register of the ECD line: its first fields, each untrimmed (a CR, LF or "|" inside a value a
// blank).
SpedStep linha(Register r) {
  r.Line = UntrimmedCount();
  return Reg(std::move(r));
}

// A register whose line a hook of the family writes.
SpedStep composta(Register r, const QString& hook) {
  r.NoQuery = true;
  r.Line = ComposedLine();
  r.Hooks.Compose = {hook};
  return Reg(std::move(r));
}

SpedStep passo(const char* nome, const QString& hook) {
  SpedStep s = Action(QLatin1String(nome));
  s.Hooks = {hook};
  return s;
}

SpedBlock semAberturaNemFecho(const char* nome) {
  SpedBlock b = SpedBlock::Of(QLatin1String(nome));
  b.Opener.clear();
  b.CloserKind = SpedBlock::Closer::None;
  return b;
}

// ---- layout 9.00 ---------------------------------------------------------------------------------------

SpedLayout monta90() {
  using namespace gancho;
  SpedLayout l;
  l.Code = QStringLiteral("9.00");
  l.SqlFolders = {QStringLiteral(":/ecd/90")};
  // The openers' indicator: 0 the block has data.
  l.Moves = MovementParam{QStringLiteral("IND_DAD"), 0, 1};

  // Block 0: 0001 follows 0000, from its own query; "|0990|n|" closes it.
  SpedBlock zero = SpedBlock::Of(QStringLiteral("0"));
  zero.Opener.clear();
  // Block I: I990 carries the line-count placeholder.
  SpedBlock i = SpedBlock::Of(QStringLiteral("I"));
  i.CloserKind = SpedBlock::Closer::None;
  // Block K (a consolidated bookkeeping): K001 from its own query and K990, both behind the gate.
  SpedBlock k = semAberturaNemFecho("K");
  k.CloserCode = QStringLiteral("K990");

  const Binding empresaI = empresa(QStringLiteral("codigo_empresa"));
  std::vector<Binding> i012 = {empresaI, BindHook(QStringLiteral("COD_HASH_AUX"), DigestoContador)};
  for (int n = 1; n <= 12; ++n) {
    const QString nome = QStringLiteral("NATUREZA_LIVRO%1").arg(n);
    i012.push_back(BindRunOr(nome, nome, QStringLiteral("N")));
  }
  const std::vector<Binding> plano = noPeriodo({empresa(), apuracao(), todas(), constante("EXTEMPORANEOS", 1)});
  const std::vector<Binding> diario =
      noPeriodo({empresa(), apuracao(), todas(), constante("EXTEMPORANEOS", 1), constante("ACEITA_ZERO", 0)});
  std::vector<Binding> itens = diario;
  for (const auto& [nome, v] : {std::pair{"HIST_BRANCO", 0}, {"ENVIA_DOCUMENTO", 1}, {"EXIGE_HISTORICO", 0}})
    itens.push_back(constante(nome, v));
  const Binding conta = pai("CODIGO_CONTA_CONTABIL", "codigo_conta_contabil", As::Number);
  const Feed paiK = FeedCaracter(5, QStringLiteral("COD_CTA_SUP"));

  SetRows(l, {
      zero,
      linha({.Code = "0000", .Fields = 23, .Query = "Q_0000", .Bindings = {constante("SITUACAO_NULA_ZERO", 1)},
             .Hooks = {.AfterRow = {Consolidacao0000}}}),
      linha({.Code = "0001", .Fields = 2, .Query = "Q_0001", .Bindings = {constante("IND_DAD", 0)}}),
      linha({.Code = "0007", .Fields = 3, .Query = "Q_0007", .Bindings = {BindRun("CODIGO_EMPRESA", "codigo_empresa", As::Integer)}}),

      i,
      passo("forma_I010", FormaApagada),
      linha({.Code = "I010", .Fields = 3, .Bindings = {empresaI, BindHook(QStringLiteral("COD_VER_LC"), VersaoLeiaute)},
             .Hooks = {.AfterRow = {FormaI010}}}),
      linha({.Code = "I012", .Fields = 5, .When = Not(formas({"G"})), .Bindings = i012}),
      linha({.Code = "I015", .Parent = "I012", .Fields = 2, .PerParent = true,
             .Bindings = {empresa(), forma(), BindHook(QStringLiteral("NATUREZA_LIVRO3"), NaturezaI012(3)),
                          BindHook(QStringLiteral("NATUREZA_LIVRO4"), NaturezaI012(4)),
                          BindHook(QStringLiteral("NATUREZA_LIVRO5"), NaturezaI012(5))}}),
      linha({.Code = "I030", .Fields = 12, .Bindings = noPeriodo({empresa(), forma(), numOrd()}),
             .Hooks = {.AfterRow = {PosicaoI030}}}),
      // Block K's key 5: two openings of the K200 query, each adding COD_CTA_SUP of every row (the
      // second the parents of the parents the first found).
      passo("K200:limpa", Chave5Limpa),
      PrePass({.Code = "K200:pais", .Bindings = k200(), .Feeds = {paiK}}),
      PrePass({.Code = "K200:avos", .Bindings = k200(), .Feeds = {paiK}}),
      // The statements' balances (keys 20 and 21) and the closings' J150 codes in key 5.
      passo("J150:dre", SaldosDemonstracoes),
      // The chart's parents (key 6): COD_CTA_SUP of every account of a first opening of the chart.
      passo("pais_I050", Chave6Limpa),
      PrePass({.Code = "I050:pais", .Bindings = plano, .Feeds = {FeedCaracter(6, QStringLiteral("COD_CTA_SUP"), Feed::When::NotBlank)}}),
      linha({.Code = "I050", .Fields = 8, .Bindings = plano}),
      linha({.Code = "I051", .Parent = "I050", .Fields = 3, .PerParent = true,
             .Bindings = noPeriodo({BindHook(QStringLiteral("ID_PLANO_CONTAS_REFERENCIAL"), ReferencialI050)})}),
      linha({.Code = "I052", .Parent = "I050", .Fields = 3, .Each = Lines::FirstRow, .PerParent = true,
             .Bindings = noPeriodo({empresa(), todas(), pai("CLASSIFICACAO", "COD_CTA", As::Text)})}),
      linha({.Code = "I075", .Fields = 3, .When = Not(formas({"B"})), .Bindings = plano}),
      linha({.Code = "I100", .Fields = 4,
             .Bindings = noPeriodo({empresa(), apuracao(), constante("EXTEMPORANEOS", 1), constante("DATA_DO_OBJETO", 0)})}),
      // The balances count the bookkeeping's extemporaneous entries on the period's end, as the
      // journal lists them.
      linha({.Code = "I150", .Fields = 3, .Bindings = noPeriodo({})}),
      linha({.Code = "I155", .Parent = "I150", .Fields = 9, .PerParent = true,
             .Bindings = comExtemporaneos({empresa(), todas(), pai("DATA_INICIAL", "data_inicial", As::Date),
                                           pai("DATA_FINAL", "data_final", As::Date)})}),
      linha({.Code = "I200", .Fields = 6, .When = formas({"G", "R", "A"}), .Bindings = diario}),
      // The items of all entries in one query, in the entries' order: read in step with I200.
      linha({.Code = "I250", .Parent = "I200", .Fields = 9, .Key = "chave", .ParentKey = "chave", .Bindings = itens}),
      linha({.Code = "I300", .Fields = 2, .When = formas({"B"}), .Bindings = noPeriodo({empresa(), todas()})}),
      linha({.Code = "I310", .Parent = "I300", .Fields = 5, .PerParent = true,
             .Bindings = noPeriodo({empresa(), todas(), pai("DT_BCTE", "data", As::Date)})}),
      linha({.Code = "I350", .Fields = 2, .Bindings = noPeriodo({empresa()})}),
      linha({.Code = "I355", .Parent = "I350", .Fields = 5, .PerParent = true,
             .Bindings = comExtemporaneos({empresa(), todas(), pai("DATA_ENCERRAMENTO", "data_base", As::Date)})}),
      // Form "Z": the auxiliary ledger, then per account its I550 lines and its I555.
      linha({.Code = "I500", .Fields = 2, .When = formas({"Z"})}),
      linha({.Code = "I510", .Fields = 7, .When = formas({"Z"})}),
      // The ledger's accounts: no line of their own.
      Reg({.Code = "I550:contas", .Fields = 11, .Line = ComposedLine(), .Query = "Q_Contas", .When = formas({"Z"}),
           .Bindings = noPeriodo({empresa(), todas()}), .Hooks = {.Compose = {SemLinha}}, .StoreCount = false,
           .StoreWhenEmpty = false}),
      linha({.Code = "I550", .Parent = "I550:contas", .Fields = 11, .PerParent = true,
             .Bindings = noPeriodo({empresa(), todas(), conta})}),
      linha({.Code = "I555", .Parent = "I550:contas", .Fields = 11, .PerParent = true,
             .Bindings = noPeriodo({empresa(), todas(), conta, pai("CONTA", "conta", As::Number)}),
             .Hooks = {.BeforeOpen = {LivrosDaConta}}}),
      composta({.Code = "I990", .Fields = 2}, FechoBlocoI),

      SpedBlock::Of(QStringLiteral("J")),
      // Per closing of the period its J005 with the J100 balance sheet and the J150 income statement,
      // written by the hook from their registers' queries and bindings (and the closing's dates).
      composta({.Code = "J005", .Fields = 5}, Demonstracoes),
      linha({.Code = "J100", .Parent = "J005", .Fields = 12, .PerParent = true,
             .Bindings = comExtemporaneos({empresa(), todas(), constante("TODOS_GRUPOS", 0)})}),
      linha({.Code = "J150", .Parent = "J005", .Fields = 13, .PerParent = true, .Bindings = {empresa()}}),
      // The term of verification of a substitute bookkeeping: its document over as many physical lines
      // as it has.
      composta({.Code = "J801", .Fields = 7}, TermoVerificacao),
      linha({.Code = "J900", .Fields = 8, .Bindings = {empresa(), inicio(), fim(), numOrd(), forma()},
             .Hooks = {.AfterRow = {PosicaoJ900}}}),
      linha({.Code = "J930", .Fields = 12,
             .Bindings = {empresa(), apuracao(), inicio(), fim(), constante("CONTADOR_POR_CODIGO", 0),
                          constante("OUTROS_POR_CODIGO", 0)}}),
      linha({.Code = "J932", .Fields = 11, .Bindings = {apuracao()}}),

      k,
      passo("K030:marca", SemK030),
      linha({.Code = "K001", .Fields = 2, .When = consolidada(), .Bindings = {apuracao()}}),
      linha({.Code = "K030", .Fields = 3, .When = consolidada(), .Bindings = {apuracao()}, .Hooks = {.AfterRow = {ComK030}}}),
      linha({.Code = "K100", .Fields = 10, .When = comPeriodo(), .Bindings = {apuracao()}}),
      linha({.Code = "K200", .Fields = 7, .When = comPeriodo(), .Bindings = k200()}),
      linha({.Code = "K210", .Parent = "K200", .Fields = 3, .PerParent = true, .Bindings = {empresa(), apuracao(), conta}}),
      linha({.Code = "K300", .Fields = 8, .When = consolidada(), .Bindings = {empresa(), apuracao(), fim(), todas()}}),
      linha({.Code = "K310", .Parent = "K300", .Fields = 4, .PerParent = true, .Bindings = {apuracao(), conta}}),
      linha({.Code = "K315", .Parent = "K310", .Fields = 5, .PerParent = true,
             .Bindings = {apuracao(), conta, pai("EMPRESA_PARTICIPANTE", "empresa_participante", As::Number)}}),
      composta({.Code = "K990", .Fields = 2, .When = consolidada()}, FechoBlocoK),

      SpedBlock::Block9(),
  });
  return l;
}

// ---- the older layouts, each its newer neighbour plus these rows --------------------------------------

SpedDifference binding(const char* code, const char* param, int valor, const char* motivo) {
  return SetBinding(QLatin1String(code), constante(param, valor), QString::fromUtf8(motivo));
}

SpedDifference campos(const char* code, int n, const char* motivo) {
  return SetFields(QLatin1String(code), n, QString::fromUtf8(motivo));
}

SpedDifference pasta(const char* p, const char* motivo) {
  return SetFolders({QLatin1String(p)}, SqlInherit::All, {}, QString::fromUtf8(motivo));
}

SpedDifferences diferencas80() {
  SpedDifferences d = {pasta(":/ecd/80", "o 0007 sem agrupamento: a empresa e as filiais listadas")};
  for (const char* c : {"I050:pais", "I050", "I052", "I075", "I155", "I200", "I250", "I300", "I310", "I355",
                        "I550:contas", "I550", "I555", "K200:pais", "K200:avos", "K200", "K300", "J100"})
    d.push_back(binding(c, "SO_ATIVAS", 1, "só as contas ativas"));
  d.push_back(binding("I250", "ENVIA_DOCUMENTO", 0, "o histórico sem o documento do lançamento"));
  return d;
}

SpedDifferences diferencas70() {
  return {
      pasta(":/ecd/70", "o I051 com COD_ENT_REF; o J005 e o J150 da chave 20"),
      campos("0000", 20, "0000 em 20 campos"),
      campos("I051", 4, "I051 com COD_ENT_REF antes de COD_CCUS"),
      binding("I051", "ENT_REF_INTEIRA", 0, "COD_ENT_REF: o primeiro caractere da instituição"),
      binding("J100", "TODOS_GRUPOS", 1, "J100 de todos os grupos"),
      campos("J150", 10, "J150 em 10 campos, da chave 20 só"),
      ReplaceHook(QStringLiteral("J150:dre"), HookSlot::Step, gancho::SaldosDemonstracoesSemAnterior,
                  QStringLiteral("sem o encerramento do ano anterior nem a chave 21")),
      ReplaceHook(QStringLiteral("J005"), HookSlot::Compose, gancho::DemonstracoesSemAnterior,
                  QStringLiteral("o J150 com os seus próprios saldos iniciais")),
  };
}

SpedDifferences diferencas60() {
  SpedDifferences d = {
      pasta(":/ecd/60", "o I052, o I150 por meses inteiros, o J100 do balanço e o J150 anterior"),
      binding("0000", "SITUACAO_NULA_ZERO", 0, "data final pela situação do IND_SIT_ESP, a menos que ela seja 0"),
      campos("I200", 5, "I200 em 5 campos"),
  };
  for (const char* c : {"I050:pais", "I050", "I075", "I100", "I155", "I355", "I200", "I250", "J100"})
    d.push_back(binding(c, "EXTEMPORANEOS", 0, "sem os lançamentos extemporâneos"));
  for (const char* c : {"I200", "I250"}) d.push_back(binding(c, "ACEITA_ZERO", 1, "também os lançamentos sem débito"));
  d.push_back(binding("I250", "EXIGE_HISTORICO", 1, "só as partidas de histórico padrão"));
  d.push_back(binding("I250", "HIST_BRANCO", 1, "HIST em branco"));
  d.push_back(Remove(QStringLiteral("J150:dre"), QStringLiteral("sem a pré-leitura das demonstrações")));
  d.push_back(campos("J100", 10, "J100 das contas do balanço em 10 campos"));
  d.push_back(campos("J150", 9, "J150 anterior em 9 campos"));
  d.push_back(campos("J801", 6, "J801 sem o código do motivo"));
  d.push_back(binding("J930", "OUTROS_POR_CODIGO", 1, "procurador e responsável pela qualificação de código"));
  d.push_back(Remove(QStringLiteral("J932"), QStringLiteral("sem o J932")));
  return d;
}

SpedDifferences diferencas50() {
  return {
      pasta(":/ecd/50", "o 0000 do fim do período; o I050 das contas com saldo ou movimento"),
      binding("I050", "REFERENCIAL_PROPRIO", 0, "o referencial do plano"),
      Remove(QStringLiteral("pais_I050"), QStringLiteral("sem a chave 6")),
      Remove(QStringLiteral("I050:pais"), QStringLiteral("sem a pré-leitura dos pais")),
      RemoveBlock(QStringLiteral("K"), QStringLiteral("sem o bloco K")),
      ReplaceHook(QStringLiteral("0000"), HookSlot::AfterRow, gancho::NaoConsolidada,
                  QStringLiteral("sem o bloco K, escrituração não consolidada")),
      Remove(QStringLiteral("K200:limpa"), QStringLiteral("sem a chave 5 do bloco K")),
      Remove(QStringLiteral("K200:pais"), QStringLiteral("sem a pré-leitura do bloco K")),
      Remove(QStringLiteral("K200:avos"), QStringLiteral("sem a pré-leitura do bloco K")),
      campos("J100", 9, "J100 sem NOTA_EXP_REF"),
      campos("J150", 8, "J150 sem NOTA_EXP_REF"),
      binding("J930", "CONTADOR_POR_CODIGO", 1, "também o contador pela qualificação de código"),
  };
}

SpedDifferences diferencas40() {
  return {
      pasta(":/ecd/40", "o 0000 da empresa e dos valores da janela; o J930 dos exercícios"),
      WrapAfter(QStringLiteral("0007"), HookSlot::WhenEmpty, gancho::Instituicao0007,
                QStringLiteral("sem linha da consulta: o código da instituição escolhida")),
      binding("I051", "ENT_REF_INTEIRA", 1, "COD_ENT_REF: o código inteiro da instituição"),
      Remove(QStringLiteral("J801"), QStringLiteral("sem o termo de verificação")),
      campos("J930", 11, "J930 em 11 campos"),
  };
}

SpedDifferences diferencas30() {
  return {
      campos("0000", 19, "0000 em 19 campos"),
      campos("J150", 6, "J150 em 6 campos"),
  };
}

SpedDifferences diferencas10() {
  return {
      pasta(":/ecd/10", "o 0000 em 11 campos"),
      campos("0000", 11, "0000 em 11 campos"),
      campos("I030", 11, "termo de abertura sem DT_EX_SOCIAL"),
      binding("I050", "REFERENCIAL_PROPRIO", 1, "o referencial da própria conta"),
      binding("I100", "DATA_DO_OBJETO", 1, "centros de custo datados pela criação"),
      campos("J100", 7, "J100 em 7 campos"),
      campos("J930", 6, "J930 em 6 campos"),
  };
}

struct Derivado {
  const char* Codigo;
  const char* Base;
  SpedDifferences (*Diferencas)();
};

const Derivado kDerivados[] = {
    {"8.00", "9.00", diferencas80}, {"7.00", "8.00", diferencas70}, {"6.00", "7.00", diferencas60},
    {"5.00", "6.00", diferencas50}, {"4.00", "5.00", diferencas40}, {"3.00", "4.00", diferencas30},
    {"1.00", "3.00", diferencas10},
};

SpedLayout monta(const QString& code) {
  if (code == QLatin1String("9.00")) return monta90();
  for (const Derivado& d : kDerivados)
    if (code == QLatin1String(d.Codigo)) return Derive(Layout(QLatin1String(d.Base)), code, d.Diferencas());
  throw Exception(QStringLiteral("Leiaute da ECD desconhecido: %1").arg(code));
}

} // namespace

QStringList Layouts() {
  return {QStringLiteral("1.00"), QStringLiteral("3.00"), QStringLiteral("4.00"), QStringLiteral("5.00"),
          QStringLiteral("6.00"), QStringLiteral("7.00"), QStringLiteral("8.00"), QStringLiteral("9.00")};
}

const SpedLayout& Layout(const QString& code) {
  static std::map<QString, std::unique_ptr<SpedLayout>> feitos;
  auto it = feitos.find(code);
  if (it == feitos.end()) it = feitos.emplace(code, std::make_unique<SpedLayout>(monta(code))).first;
  return *it->second;
}

const SpedLayout& Layout90() { return Layout(QStringLiteral("9.00")); }

void RegistraLeiautes(SpedRegistry& registry) {
  // The run reads no query besides its tables'.
  const QStringList consultas;
  registry.Add({.Family = QStringLiteral("ECD"), .Code = QStringLiteral("9.00"),
                .Table = []() -> const SpedLayout& { return Layout90(); }, .Hooks = GanchosEcd().Catalog(),
                .Queries = consultas});
  for (const Derivado& d : kDerivados)
    registry.Add({.Family = QStringLiteral("ECD"), .Code = QLatin1String(d.Codigo),
                  .Table = [c = QString::fromLatin1(d.Codigo)]() -> const SpedLayout& { return Layout(c); },
                  .Base = QLatin1String(d.Base), .Hooks = GanchosEcd().Catalog(), .Queries = consultas});
}

} // namespace korva::ecd
