#include "accounting/ecf/EcfLayout.h"

#include "frame/sped/SpedRun.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <map>
#include <memory>

namespace korva::ecf {

using namespace korva::sped;

namespace {

// A register of the layout: its query "Q_" + the code, its line up to "#FIM#".
Register R(Register r) {
  if (r.Query.isEmpty() && !r.NoQuery) r.Query = QStringLiteral("Q_") + r.Code;
  if (r.Fields < 0) r.Fields = 0;
  return r;
}

SpedStep Linha(Register r) { return Reg(R(std::move(r))); }

// The block's opener with IND_DAD from `temDados`.
SpedStep Abertura(const QString& code, std::function<bool(SpedRun&)> temDados) {
  return Linha({.Code = code,
                .Each = Lines::FirstRow,
                .Bindings = {BindFunction(QStringLiteral("IND_DAD"),
                                          [temDados](SpedRun& run) { return Variant(temDados(run) ? 0 : 1); },
                                          As::Integer)}});
}

SpedBlock Bloco(const QString& name) {
  SpedBlock b = SpedBlock::Of(name);
  b.Opener.clear();
  return b;
}

// The apuração values of 0000's row, as run values of the same names.
const char* const kValores[] = {"DATA_INICIAL", "DATA_FINAL", "ECF_FORMA_APURACAO", "ECF_MES_BAL_RED",
                                "ECF_FORMA_TRIB_PER", "ECF_FORMA_TRIBUTACAO", "ECF_TIP_ESC_PRE",
                                "JUSTITICATIVA_K915_K935"};

void leValores(SpedRun& run) {
  for (const char* nome : kValores) {
    const QString n = QLatin1String(nome);
    run.SetValue(n, run.Field(QStringLiteral("0000"), n));
  }
}

// The period of the parent row, as dates.
std::vector<Binding> periodoDoPai() {
  return {BindParent(QStringLiteral("DATA_INICIAL"), QStringLiteral("DATA_INICIAL"), As::Date),
          BindParent(QStringLiteral("DATA_FINAL"), QStringLiteral("DATA_FINAL"), As::Date)};
}

// The K030 row's period, for a register below K155 or K355.
std::vector<Binding> periodoK030() {
  return {BindRegister(QStringLiteral("DATA_INICIAL"), QStringLiteral("K030"), QStringLiteral("DATA_INICIAL"), As::Date),
          BindRegister(QStringLiteral("DATA_FINAL"), QStringLiteral("K030"), QStringLiteral("DATA_FINAL"), As::Date)};
}

Gate formaTribPerRouE() {
  return Gate::ValueIn(QStringLiteral("ECF_FORMA_TRIB_PER"), {Variant(QStringLiteral("R")), Variant(QStringLiteral("E"))});
}

// The year-end closing of the K030 row: the first closing's exercise end, or none.
void encerramento(SpedRun& run) {
  TQuery& q = run.OpenQuery(QStringLiteral("Q_ENCERRAMENTO"),
                            {BindRun(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("codigo_empresa"), As::Integer),
                             BindParent(QStringLiteral("DATA_INICIAL"), QStringLiteral("DATA_INICIAL"), As::Date),
                             BindParent(QStringLiteral("DATA_FINAL"), QStringLiteral("DATA_FINAL"), As::Date)});
  run.SetValue(QStringLiteral("DATA_ENCERRAMENTO"), q.Eof() ? Variant() : q.FieldByName(QStringLiteral("DATA_FINAL"))->Value());
  q.Close();
}

// K915 and K935: a justification is stored (blanks too).
Gate justificativa() {
  return Gate::Hook(QStringLiteral("justificativa"), [](const SpedContext& c) {
    const Variant v = c.Value(QStringLiteral("JUSTITICATIVA_K915_K935"));
    return !VarIsNull(v) && !VarToStr(v).isEmpty();
  });
}

// L001: Q_L100 for the company and the whole period.
bool temL100(SpedRun& run) {
  TQuery& q = run.OpenQuery(QStringLiteral("Q_L100"));
  const bool tem = !q.Eof();
  q.Close();
  return tem;
}

SpedLayout monta0009() {
  SpedLayout l;
  l.Code = QStringLiteral("0009");
  l.SqlFolders = {QStringLiteral(":/ecf/0009")};
  l.Moves = MovementParam{QStringLiteral("IND_DAD"), 0, 1};
  l.FieldCounts = {{"9001", 2}};
  l.Block9ExtraFields = 2;

  SpedBlock zero = Bloco(QStringLiteral("0"));
  zero.Steps = {
      Linha({.Code = "0000", .Each = Lines::FirstRow, .KeepOpen = true}),
      Action(QStringLiteral("valores"), leValores),
      Abertura(QStringLiteral("0001"), [](SpedRun& run) { return run.HasRows(QStringLiteral("0000")); }),
      Linha({.Code = "0010", .Bindings = {BindConstant(QStringLiteral("MESES_SEMPRE"), 0)}}),
      Linha({.Code = "0020"}),
      Linha({.Code = "0021"}),
      Linha({.Code = "0030"}),
      Linha({.Code = "0035"}),
      Linha({.Code = "0930", .Bindings = {BindConstant(QStringLiteral("QUALIF_3"), 1)}}),
  };
  l.Blocks.push_back(std::move(zero));

  SpedBlock j = Bloco(QStringLiteral("J"));
  j.Steps = {
      Abertura(QStringLiteral("J001"), [](SpedRun& run) { return run.HasRows(QStringLiteral("J050")); }),
      Linha({.Code = "J050"}),
      Linha({.Code = "J051", .Parent = "J050", .PerParent = true,
             .Bindings = {BindParent(QStringLiteral("ID_PLANO_CONTAS_REFERENCIAL"), QStringLiteral("ID_PLANO_CONTAS_REFERENCIAL")),
                          BindParent(QStringLiteral("IND_CTA"), QStringLiteral("IND_CTA"), As::Text)}}),
      Linha({.Code = "J100"}),
  };
  l.Blocks.push_back(std::move(j));

  SpedBlock k = Bloco(QStringLiteral("K"));
  k.Steps = {
      Abertura(QStringLiteral("K001"), [](SpedRun&) { return true; }),
      Linha({.Code = "K030", .Bindings = {BindConstant(QStringLiteral("FORMA_PERIODOS"), QStringLiteral("P"))}}),
      Linha({.Code = "K030:encerramento", .Parent = "K030", .NoQuery = true, .StoreCount = false, .Compose = encerramento}),
      Linha({.Code = "K155", .Parent = "K030", .PerParent = true, .Bindings = periodoDoPai()}),
      Linha({.Code = "K156", .Parent = "K155", .PerParent = true, .Bindings = [] {
               auto b = periodoK030();
               b.push_back(BindParent(QStringLiteral("CODIGO_CONTA_CONTABIL"), QStringLiteral("CODIGO_CONTA_CONTABIL")));
               return b;
             }()}),
      Linha({.Code = "K355", .Parent = "K030", .PerParent = true, .Bindings = periodoDoPai()}),
      Linha({.Code = "K356", .Parent = "K355", .PerParent = true,
             .When = Gate::Hook(QStringLiteral("encerramento"),
                                [](const SpedContext& c) { return !VarIsNull(c.Value(QStringLiteral("DATA_ENCERRAMENTO"))); }),
             .Bindings = [] {
               auto b = periodoK030();
               b.push_back(BindParent(QStringLiteral("CODIGO_CONTA_CONTABIL"), QStringLiteral("CODIGO_CONTA_CONTABIL")));
               return b;
             }()}),
      Linha({.Code = "K915", .When = justificativa(),
             .Bindings = {BindRun(QStringLiteral("JUSTIFICATIVA"), QStringLiteral("JUSTITICATIVA_K915_K935"), As::Text)}}),
      Linha({.Code = "K935", .When = justificativa(), .Bindings = {BindRun(QStringLiteral("JUSTIFICATIVA"), QStringLiteral("JUSTITICATIVA_K915_K935"), As::Text)}}),
  };
  l.Blocks.push_back(std::move(k));

  SpedBlock bl = Bloco(QStringLiteral("L"));
  bl.Steps = {
      Abertura(QStringLiteral("L001"), temL100),
      Linha({.Code = "L030", .Bindings = {BindConstant(QStringLiteral("FORMA_PERIODOS"), QStringLiteral("P"))}}),
      Linha({.Code = "L100", .Parent = "L030", .PerParent = true, .Bindings = periodoDoPai()}),
      Linha({.Code = "L200", .Parent = "L030", .Each = Lines::FirstRow, .PerParent = true}),
      Linha({.Code = "L210", .Parent = "L030", .PerParent = true,
             .When = And({formaTribPerRouE(),
                          Or({Not(Gate::ValueIn(QStringLiteral("ECF_FORMA_APURACAO"), {Variant(QStringLiteral("A"))})),
                              Gate::FieldIn(QStringLiteral("PER_APUR"), {Variant(QStringLiteral("A12"))})})}),
             .Bindings = periodoDoPai()}),
      Linha({.Code = "L300", .Parent = "L030", .PerParent = true, .Bindings = periodoDoPai()}),
  };
  l.Blocks.push_back(std::move(bl));

  l.Blocks.push_back(BlocoM(OpcoesBlocoM{}));

  for (const char* b : {"V", "W", "Y"}) {
    SpedBlock x = Bloco(QLatin1String(b));
    x.Steps = {Linha({.Code = QLatin1String(b) + QStringLiteral("001"), .Each = Lines::FirstRow})};
    l.Blocks.push_back(std::move(x));
  }
  l.Blocks.push_back(SpedBlock::Block9());
  return l;
}

// The year-end closing of the whole period, once after the 0000 lines (layout "0006").
void encerramentoDoPeriodo(SpedRun& run) {
  TQuery& q = run.OpenQuery(QStringLiteral("Q_ENCERRAMENTO"),
                            {BindRun(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("codigo_empresa"), As::Integer),
                             BindRun(QStringLiteral("DATA_INICIAL"), QStringLiteral("DATA_INICIAL"), As::Date),
                             BindRun(QStringLiteral("DATA_FINAL"), QStringLiteral("DATA_FINAL"), As::Date)});
  run.SetValue(QStringLiteral("DATA_ENCERRAMENTO"), q.Eof() ? Variant() : q.FieldByName(QStringLiteral("DATA_FINAL"))->Value());
  // The closing's base date: L300's closing date in "0001" to "0003".
  run.SetValue(QStringLiteral("DATA_BASE_ENCERRAMENTO"), q.Eof() ? Variant() : q.FieldByName(QStringLiteral("DATA_BASE"))->Value());
  q.Close();
}

// L100's grouping as a run value: L001 opens Q_L100 with the run's values alone.
SpedStep l100PorConta(bool porConta) {
  return Action(QStringLiteral("l100PorConta"),
                [porConta](SpedRun& run) { run.SetValue(QStringLiteral("POR_CONTA"), Variant(porConta ? 1 : 0)); });
}

SpedLayout monta(const QString& code) {
  if (code == QLatin1String("0009")) return monta0009();
  if (code == QLatin1String("0008")) {
    // No 0021 and no L210; the summary leaves their codes out.
    SpedLayout l = Derive(Layout(QStringLiteral("0009")), code, QStringLiteral(":/ecf/0008"));
    l.Remove(QStringLiteral("0021"));
    l.Remove(QStringLiteral("L210"));
    return l;
  }
  if (code == QLatin1String("0007")) {
    // 0010's month positions whether or not the value is set, 0930's qualification as stored, M010's
    // DT_AP_LAL the period's end.
    SpedLayout l = Derive(Layout(QStringLiteral("0008")), code, QStringLiteral(":/ecf/0007"));
    l.SetBinding(QStringLiteral("0010"), BindConstant(QStringLiteral("MESES_SEMPRE"), 1));
    l.SetBinding(QStringLiteral("0930"), BindConstant(QStringLiteral("QUALIF_3"), 0));
    l.SetBinding(QStringLiteral("M010"), BindConstant(QStringLiteral("DATA_FINAL_SEMPRE"), 1));
    return l;
  }
  if (code == QLatin1String("0006")) {
    // 0010 with OPT_PAES and 0020 with three more indicators (its folder); the closing date once for the
    // whole period; L100 and L300 in their own forms (its folder); block M by GeraLalur.
    SpedLayout l = Derive(Layout(QStringLiteral("0007")), code, QStringLiteral(":/ecf/0006"));
    l.SetBinding(QStringLiteral("0010"), BindConstant(QStringLiteral("REGRA_0010"), QStringLiteral("P")));
    l.SetBinding(QStringLiteral("0010"), BindConstant(QStringLiteral("EXT_RTT"), QStringLiteral("-")));
    l.SetBinding(QStringLiteral("L300"), BindConstant(QStringLiteral("VALIDADE_INTERNA"), 0));
    l.Remove(QStringLiteral("K030:encerramento"));
    l.InsertAfter(QStringLiteral("valores"), Action(QStringLiteral("encerramento"), encerramentoDoPeriodo));
    l.SetBinding(QStringLiteral("L300"), BindRun(QStringLiteral("PERIODO_INICIAL"), QStringLiteral("DATA_INICIAL"), As::Date));
    l.SetBinding(QStringLiteral("L300"), BindRun(QStringLiteral("PERIODO_FINAL"), QStringLiteral("DATA_FINAL"), As::Date));
    SpedBlock* m = l.BlockOf(QStringLiteral("M"));
    *m = BlocoM(OpcoesBlocoM{.Lacs = false, .SoA00 = true, .SoParteB = true, .DataFinalSempre = true, .TributoI = true,
                             .SoRouE = true});
    return l;
  }
  if (code == QLatin1String("0005")) {
    // "0006" without block M.
    SpedLayout l = Derive(Layout(QStringLiteral("0006")), code, QStringLiteral(":/ecf/0005"));
    std::erase_if(l.Blocks, [](const SpedBlock& b) { return b.Name == QLatin1String("M"); });
    return l;
  }
  if (code == QLatin1String("0004")) {
    // "0005" without block Y, K915 and K935; 0010's positions by the end month; the quarters and months of
    // K030 and L030 up to the end month, K030's months after "A00"; K156, K356 and L100 in their own forms
    // (its folder).
    SpedLayout l = Derive(Layout(QStringLiteral("0005")), code, QStringLiteral(":/ecf/0004"));
    std::erase_if(l.Blocks, [](const SpedBlock& b) { return b.Name == QLatin1String("Y"); });
    l.Remove(QStringLiteral("K915"));
    l.Remove(QStringLiteral("K935"));
    l.SetBinding(QStringLiteral("0010"), BindConstant(QStringLiteral("REGRA_0010"), QStringLiteral("F")));
    l.SetBinding(QStringLiteral("K030"), BindConstant(QStringLiteral("FORMA_PERIODOS"), QStringLiteral("4")));
    l.SetBinding(QStringLiteral("L030"), BindConstant(QStringLiteral("FORMA_PERIODOS"), QStringLiteral("4")));
    l.SetBinding(QStringLiteral("K356"), BindConstant(QStringLiteral("VALIDADE_INTERNA"), 0));
    l.SetBinding(QStringLiteral("K356"), BindRun(QStringLiteral("PERIODO_INICIAL"), QStringLiteral("DATA_INICIAL"), As::Date));
    l.SetBinding(QStringLiteral("K356"), BindRun(QStringLiteral("PERIODO_FINAL"), QStringLiteral("DATA_FINAL"), As::Date));
    l.InsertAfter(QStringLiteral("valores"), l100PorConta(false));
    return l;
  }
  if (code == QLatin1String("0003")) {
    // "0004" without block V; 0010's positions all the value; 0020 with only IND_PAIS_A_PAIS of the closing
    // "N" fields; every quarter and month in K030 and L030; K356 of the referential accounts whose validity
    // lies within the whole period; L100 of the whole period, per code and account; L300 on the closing's base date.
    SpedLayout l = Derive(Layout(QStringLiteral("0004")), code, QStringLiteral(":/ecf/0003"));
    std::erase_if(l.Blocks, [](const SpedBlock& b) { return b.Name == QLatin1String("V"); });
    l.SetBinding(QStringLiteral("0010"), BindConstant(QStringLiteral("REGRA_0010"), QStringLiteral("A")));
    l.SetFields(QStringLiteral("0020"), 32);
    l.SetBinding(QStringLiteral("K030"), BindConstant(QStringLiteral("FORMA_PERIODOS"), QStringLiteral("3")));
    l.SetBinding(QStringLiteral("L030"), BindConstant(QStringLiteral("FORMA_PERIODOS"), QStringLiteral("3")));
    l.SetBinding(QStringLiteral("K356"), BindConstant(QStringLiteral("VALIDADE_INTERNA"), 1));
    l.Remove(QStringLiteral("l100PorConta"));
    l.InsertAfter(QStringLiteral("valores"), l100PorConta(true));
    l.SetBinding(QStringLiteral("L100"), BindRun(QStringLiteral("DATA_INICIAL"), QStringLiteral("DATA_INICIAL"), As::Date));
    l.SetBinding(QStringLiteral("L100"), BindRun(QStringLiteral("DATA_FINAL"), QStringLiteral("DATA_FINAL"), As::Date));
    l.SetBinding(QStringLiteral("L300"), BindRun(QStringLiteral("DATA_FINAL"), QStringLiteral("DATA_BASE_ENCERRAMENTO"), As::Date));
    return l;
  }
  if (code == QLatin1String("0002")) {
    // "0003" without block W; 0020 without the closing "N" fields; 0010 with OPT_EXT_RTT and DIF_FCONT
    // (empty for "S"); L300 of the referential accounts valid within the period.
    SpedLayout l = Derive(Layout(QStringLiteral("0003")), code, QStringLiteral(":/ecf/0002"));
    std::erase_if(l.Blocks, [](const SpedBlock& b) { return b.Name == QLatin1String("W"); });
    l.SetFields(QStringLiteral("0020"), 31);
    l.SetBinding(QStringLiteral("0010"), BindConstant(QStringLiteral("EXT_RTT"), QStringLiteral("S")));
    l.SetBinding(QStringLiteral("L300"), BindConstant(QStringLiteral("VALIDADE_INTERNA"), 1));
    return l;
  }
  if (code == QLatin1String("0001")) {
    // "0002" with DIF_FCONT empty for OPT_EXT_RTT "N" (the end step of its window differs too).
    SpedLayout l = Derive(Layout(QStringLiteral("0002")), code, QStringLiteral(":/ecf/0001"));
    l.SetBinding(QStringLiteral("0010"), BindConstant(QStringLiteral("EXT_RTT"), QStringLiteral("N")));
    return l;
  }
  throw Exception(QStringLiteral("Leiaute da ECF sem gerador: %1").arg(code));
}

} // namespace

SpedBlock BlocoM(const OpcoesBlocoM& o) {
  SpedBlock m = Bloco(QStringLiteral("M"));
  m.Steps = {
      Linha({.Code = "M001", .Fields = 2, .Each = Lines::FirstRow,
             .Bindings = {BindConstant(QStringLiteral("SO_PARTE_B"), o.SoParteB ? 1 : 0)}}),
      Linha({.Code = "M010", .Fields = 10,
             .Bindings = {BindConstant(QStringLiteral("DATA_FINAL_SEMPRE"), o.DataFinalSempre ? 1 : 0),
                          BindConstant(QStringLiteral("TRIBUTO_I"), o.TributoI ? 1 : 0)}}),
      Linha({.Code = "M030", .Fields = 4}),
  };
  // The LALUR and the LACS groups: the line, its Parte B links, its account links and their entries.
  struct Grupo {
    const char* Linha;
    const char* ParteB;
    const char* Conta;
    const char* Lancamento;
    const char* Id;
    const char* IdConta;
    QList<Variant> ComParteB;  // IND_RELACAO values that write the Parte B links
  };
  std::vector<Grupo> grupos = {{"M300", "M305", "M310", "M312", "ID_APURACAO_LALUR", "ID_APURACAO_LALUR_CONTAS", {}}};
  if (o.Lacs)
    grupos.push_back({"M350", "M355", "M360", "M362", "ID_APURACAO_LACS", "ID_APURACAO_LACS_CONTAS", {Variant(1), Variant(3)}});
  const Gate soA00 = Gate::FieldIn(QStringLiteral("PER_APUR"), {Variant(QStringLiteral("A00"))});
  if (o.SoRouE) {
    // No block M at all outside the actual and the arbitrated profit: its lines and its closer gated.
    m.CloserKind = SpedBlock::Closer::None;
    for (SpedStep& st : m.Steps) st.Reg.When = formaTribPerRouE();
  }
  for (const Grupo& g : grupos) {
    const QString id = QLatin1String(g.Id);
    m.Steps.push_back(Linha({.Code = QLatin1String(g.Linha), .Parent = "M030", .Fields = 7, .PerParent = true,
                             .When = o.SoA00 ? soA00 : formaTribPerRouE(), .Bindings = periodoDoPai()}));
    m.Steps.push_back(Linha({.Code = QLatin1String(g.ParteB), .Parent = QLatin1String(g.Linha), .Fields = 4, .PerParent = true,
                             .When = g.ComParteB.isEmpty() ? Gate() : Gate::FieldIn(QStringLiteral("IND_RELACAO"), g.ComParteB),
                             .Bindings = {BindParent(id, id, As::Integer)}}));
    m.Steps.push_back(Linha({.Code = QLatin1String(g.Conta), .Parent = QLatin1String(g.Linha), .Fields = 5, .PerParent = true,
                             .When = Gate::FieldIn(QStringLiteral("IND_RELACAO"), {Variant(2), Variant(3)}),
                             .Bindings = {BindParent(id, id, As::Integer)}}));
    const QString idConta = QLatin1String(g.IdConta);
    m.Steps.push_back(Linha({.Code = QLatin1String(g.Lancamento), .Parent = QLatin1String(g.Conta), .Fields = 2,
                             .PerParent = true, .Bindings = {BindParent(idConta, idConta, As::Integer)}}));
  }
  if (o.SoRouE)
    m.Steps.push_back(Linha({.Code = "M990", .NoQuery = true, .When = formaTribPerRouE(), .InBlock = false,
                             .Compose = [](SpedRun& run) {
                               run.WriteLine(QStringLiteral("|M990|%1|").arg(run.BlockLines() + 1), QStringLiteral("M990"), false);
                             }}));
  return m;
}

QStringList Layouts() { return {QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003"), QStringLiteral("0004"), QStringLiteral("0005"), QStringLiteral("0006"), QStringLiteral("0007"), QStringLiteral("0008"), QStringLiteral("0009")}; }

const SpedLayout& Layout(const QString& code) {
  static std::map<QString, std::unique_ptr<SpedLayout>> feitos;
  auto it = feitos.find(code);
  if (it == feitos.end()) it = feitos.emplace(code, std::make_unique<SpedLayout>(monta(code))).first;
  return *it->second;
}

} // namespace korva::ecf

namespace korva::ecf {

void RegistraLeiautes(korva::sped::SpedRegistry&) {}

} // namespace korva::ecf
