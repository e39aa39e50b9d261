#include "accounting/ecf/EcfLayout.h"

#include "accounting/ecf/GanchosEcf.h"
#include "frame/sped/SpedTable.h"
#include "platform/core/Exceptions.h"

#include <map>
#include <memory>

namespace korva::ecf {

using namespace korva::sped;
using namespace korva::sped::diff;

namespace {

const QString kFamilia = QStringLiteral("ECF");
const QString kPasta0009 = QStringLiteral(":/ecf/0009");
const QString kPasta0006 = QStringLiteral(":/ecf/0006");
const QString kPasta0004 = QStringLiteral(":/ecf/0004");

// A register of the layout: its query "Q_" + the code; its line the fields before "#FIM#" (`Fields`
// of them), or, with `forma` of a count, its first `Fields` fields.
SpedStep linha(Register r, LineForm forma = UpToEndMarker()) {
  if (r.Query.isEmpty() && !r.NoQuery) r.Query = QStringLiteral("Q_") + r.Code;
  r.Line = std::move(forma);
  return Reg(std::move(r));
}

// Block M's registers: their queries have no "#FIM#" column.
SpedStep linhaM(Register r) { return linha(std::move(r), LineForm{}); }

// The block's opener, a register of its block, with IND_DAD bound (0 with data).
SpedStep abertura(const QString& code, Binding indDad) {
  return linha({.Code = code, .Fields = 2, .Each = Lines::FirstRow, .Bindings = {std::move(indDad)}});
}

Binding comDados(const QString& code) { return BindHasRows(QStringLiteral("IND_DAD"), code, 0, 1); }

// A block whose opener is its first register.
SpedBlock bloco(const QString& name) {
  SpedBlock b = SpedBlock::Of(name);
  b.Opener.clear();
  return b;
}

Binding constante(const char* param, const Variant& valor) { return BindConstant(QLatin1String(param), valor); }
Binding doPai(const char* param) { return BindParent(QLatin1String(param), QLatin1String(param), As::Date); }
Binding daApuracao(const char* param, const char* valor) { return BindRun(QLatin1String(param), QLatin1String(valor), As::Date); }

// The period of the parent row, as dates.
std::vector<Binding> periodoDoPai() { return {doPai("DATA_INICIAL"), doPai("DATA_FINAL")}; }

// The K030 row's period and the parent's account, for a register below K155 or K355.
std::vector<Binding> periodoK030ContaDoPai() {
  return {BindRegister(QStringLiteral("DATA_INICIAL"), QStringLiteral("K030"), QStringLiteral("DATA_INICIAL"), As::Date),
          BindRegister(QStringLiteral("DATA_FINAL"), QStringLiteral("K030"), QStringLiteral("DATA_FINAL"), As::Date),
          BindParent(QStringLiteral("CODIGO_CONTA_CONTABIL"), QStringLiteral("CODIGO_CONTA_CONTABIL"))};
}

Binding idDoPai(const char* id) { return BindParent(QLatin1String(id), QLatin1String(id), As::Integer); }

Gate formaTribPerRouE() {
  return Gate::ValueIn(QStringLiteral("ECF_FORMA_TRIB_PER"), {Variant(QStringLiteral("R")), Variant(QStringLiteral("E"))});
}

// K915 and K935: a justification is stored (blanks too).
Gate justificativa() { return Not(Gate::ValueIn(QStringLiteral("JUSTITICATIVA_K915_K935"), {Variant(), Variant(QString())})); }

Gate relacao(QList<Variant> valores) { return Gate::FieldIn(QStringLiteral("IND_RELACAO"), std::move(valores)); }

std::vector<SpedRow> tabela0009() {
  const Binding justificativaK = BindRun(QStringLiteral("JUSTIFICATIVA"), QStringLiteral("JUSTITICATIVA_K915_K935"), As::Text);
  return {
      // ---- block 0: the apuração and the company. 0000's row stays open: its values feed the run.
      bloco(QStringLiteral("0")),
      linha({.Code = "0000", .Fields = 15, .Each = Lines::FirstRow, .KeepOpen = true}),
      Action(gancho::ValoresApuracao),
      abertura(QStringLiteral("0001"), comDados(QStringLiteral("0000"))),
      linha({.Code = "0010", .Fields = 13, .Bindings = {constante("MESES_SEMPRE", 0)}}),
      linha({.Code = "0020", .Fields = 30}),
      linha({.Code = "0021", .Fields = 17}),
      linha({.Code = "0030", .Fields = 12}),
      linha({.Code = "0035", .Fields = 3}),
      linha({.Code = "0930", .Fields = 7, .Bindings = {constante("QUALIF_3", 1)}}),

      // ---- block J: the referential plan and the chart of accounts.
      bloco(QStringLiteral("J")),
      abertura(QStringLiteral("J001"), comDados(QStringLiteral("J050"))),
      linha({.Code = "J050", .Fields = 8}),
      linha({.Code = "J051", .Parent = "J050", .Fields = 3, .PerParent = true,
             .Bindings = {BindParent(QStringLiteral("ID_PLANO_CONTAS_REFERENCIAL"), QStringLiteral("ID_PLANO_CONTAS_REFERENCIAL")),
                          BindParent(QStringLiteral("IND_CTA"), QStringLiteral("IND_CTA"), As::Text)}}),
      linha({.Code = "J100", .Fields = 4}),

      // ---- block K: the balances of each period, K356 only in a period with a year-end closing.
      bloco(QStringLiteral("K")),
      abertura(QStringLiteral("K001"), constante("IND_DAD", 0)),
      linha({.Code = "K030", .Fields = 4, .Bindings = {constante("FORMA_PERIODOS", QStringLiteral("P"))}}),
      linha({.Code = "K030:encerramento", .Parent = "K030", .Fields = 0, .NoQuery = true,
             .Hooks = {.Compose = {gancho::EncerramentoK030}}, .StoreCount = false},
            ComposedLine()),
      linha({.Code = "K155", .Parent = "K030", .Fields = 9, .PerParent = true, .Bindings = periodoDoPai()}),
      linha({.Code = "K156", .Parent = "K155", .Fields = 8, .PerParent = true, .Bindings = periodoK030ContaDoPai()}),
      linha({.Code = "K355", .Parent = "K030", .Fields = 5, .PerParent = true, .Bindings = periodoDoPai()}),
      linha({.Code = "K356", .Parent = "K355", .Fields = 4, .PerParent = true,
             .When = Not(Gate::ValueIn(QStringLiteral("DATA_ENCERRAMENTO"), {Variant()})), .Bindings = periodoK030ContaDoPai()}),
      linha({.Code = "K915", .Fields = 18, .When = justificativa(), .Bindings = {justificativaK}}),
      linha({.Code = "K935", .Fields = 10, .When = justificativa(), .Bindings = {justificativaK}}),

      // ---- block L: the referential balances and results of each period.
      bloco(QStringLiteral("L")),
      abertura(QStringLiteral("L001"), BindHook(QStringLiteral("IND_DAD"), gancho::MovimentoBlocoL, As::Integer)),
      linha({.Code = "L030", .Fields = 4, .Bindings = {constante("FORMA_PERIODOS", QStringLiteral("P"))}}),
      linha({.Code = "L100", .Parent = "L030", .Fields = 13, .PerParent = true, .Bindings = periodoDoPai()}),
      linha({.Code = "L200", .Parent = "L030", .Fields = 2, .Each = Lines::FirstRow, .PerParent = true}),
      linha({.Code = "L210", .Parent = "L030", .Fields = 4, .PerParent = true,
             .When = And({formaTribPerRouE(),
                          Or({Not(Gate::ValueIn(QStringLiteral("ECF_FORMA_APURACAO"), {Variant(QStringLiteral("A"))})),
                              Gate::FieldIn(QStringLiteral("PER_APUR"), {Variant(QStringLiteral("A12"))})})}),
             .Bindings = periodoDoPai()}),
      linha({.Code = "L300", .Parent = "L030", .Fields = 9, .PerParent = true, .Bindings = periodoDoPai()}),

      // ---- block M: the LALUR and the LACS of each period, their lines only in the forms R and E;
      // each line with its Parte B links, its account links and their entries.
      bloco(QStringLiteral("M")),
      linhaM({.Code = "M001", .Fields = 2, .Each = Lines::FirstRow, .Bindings = {constante("SO_PARTE_B", 0)}}),
      linhaM({.Code = "M010", .Fields = 10, .Bindings = {constante("DATA_FINAL_SEMPRE", 0), constante("TRIBUTO_I", 0)}}),
      linhaM({.Code = "M030", .Fields = 4}),
      linhaM({.Code = "M300", .Parent = "M030", .Fields = 7, .PerParent = true, .When = formaTribPerRouE(),
              .Bindings = periodoDoPai()}),
      linhaM({.Code = "M305", .Parent = "M300", .Fields = 4, .PerParent = true, .Bindings = {idDoPai("ID_APURACAO_LALUR")}}),
      linhaM({.Code = "M310", .Parent = "M300", .Fields = 5, .PerParent = true, .When = relacao({Variant(2), Variant(3)}),
              .Bindings = {idDoPai("ID_APURACAO_LALUR")}}),
      linhaM({.Code = "M312", .Parent = "M310", .Fields = 2, .PerParent = true,
              .Bindings = {idDoPai("ID_APURACAO_LALUR_CONTAS")}}),
      linhaM({.Code = "M350", .Parent = "M030", .Fields = 7, .PerParent = true, .When = formaTribPerRouE(),
              .Bindings = periodoDoPai()}),
      linhaM({.Code = "M355", .Parent = "M350", .Fields = 4, .PerParent = true, .When = relacao({Variant(1), Variant(3)}),
              .Bindings = {idDoPai("ID_APURACAO_LACS")}}),
      linhaM({.Code = "M360", .Parent = "M350", .Fields = 5, .PerParent = true, .When = relacao({Variant(2), Variant(3)}),
              .Bindings = {idDoPai("ID_APURACAO_LACS")}}),
      linhaM({.Code = "M362", .Parent = "M360", .Fields = 2, .PerParent = true,
              .Bindings = {idDoPai("ID_APURACAO_LACS_CONTAS")}}),

      // ---- blocks V, W and Y: their openers alone.
      bloco(QStringLiteral("V")),
      linha({.Code = "V001", .Fields = 2, .Each = Lines::FirstRow}),
      bloco(QStringLiteral("W")),
      linha({.Code = "W001", .Fields = 2, .Each = Lines::FirstRow}),
      bloco(QStringLiteral("Y")),
      linha({.Code = "Y001", .Fields = 2, .Each = Lines::FirstRow}),

      SpedBlock::Block9(),
  };
}

SpedLayout monta0009() {
  SpedLayout l;
  l.Code = QStringLiteral("0009");
  l.SqlFolders = {kPasta0009};
  l.Moves = MovementParam{QStringLiteral("IND_DAD"), 0, 1};
  l.FieldCounts = {{"9001", 2}};
  l.Block9ExtraFields = 2;
  SetRows(l, tabela0009());
  return l;
}

SpedDifferences diferencas0008() {
  return {
      Remove(QStringLiteral("0021"), QStringLiteral("sem o registro 0021")),
      Remove(QStringLiteral("L210"), QStringLiteral("sem o registro L210")),
  };
}

SpedDifferences diferencas0007() {
  return {
      SetBinding(QStringLiteral("0010"), constante("MESES_SEMPRE", 1),
                 QStringLiteral("as posições dos meses com ECF_MES_BAL_RED, informado ou não")),
      SetBinding(QStringLiteral("0930"), constante("QUALIF_3", 0),
                 QStringLiteral("qualificação do contador e do procurador como gravada, sem os zeros à esquerda")),
      SetBinding(QStringLiteral("M010"), constante("DATA_FINAL_SEMPRE", 1), QStringLiteral("DT_AP_LAL sempre a data final do período")),
  };
}

// Block M of the LALUR alone, written only in the forms R and E (without its closer otherwise).
SpedStep m990() {
  return Reg({.Code = QStringLiteral("M990"), .Fields = 2, .Line = ComposedLine(), .NoQuery = true, .When = formaTribPerRouE(),
              .Hooks = {.Compose = {gancho::FechoBlocoM}}, .InBlock = false});
}

SpedDifferences diferencas0006() {
  return {
      SetFolders({kPasta0006}, SqlInherit::All, {}, QStringLiteral("o 0010, o 0020, o L100 e o L300 deste leiaute")),
      SetFields(QStringLiteral("0010"), 14, QStringLiteral("OPT_PAES depois de OPT_REFIS")),
      SetBinding(QStringLiteral("0010"), constante("REGRA_0010", QStringLiteral("P")),
                 QStringLiteral("as posições dos trimestres e meses que o período toca")),
      SetBinding(QStringLiteral("0010"), constante("EXT_RTT", QStringLiteral("-")),
                 QStringLiteral("IND_REC_RECEITA por último, sem OPT_EXT_RTT nem DIF_FCONT")),
      SetFields(QStringLiteral("0020"), 33, QStringLiteral("ECF_IND_DOA_ELEIT, ECF_IND_VEND_EXP e ECF_IND_COM_EXP a mais")),
      Remove(QStringLiteral("K030:encerramento"), QStringLiteral("a data de encerramento não é lida por linha do K030")),
      InsertAfter(gancho::ValoresApuracao, Action(gancho::EncerramentoPeriodo),
                  QStringLiteral("Q_ENCERRAMENTO uma vez, logo depois do 0000, com as datas do período inteiro")),
      SetBinding(QStringLiteral("L300"), constante("VALIDADE_INTERNA", 0),
                 QStringLiteral("as contas referenciais válidas por todo o período")),
      SetBinding(QStringLiteral("L300"), daApuracao("PERIODO_INICIAL", "DATA_INICIAL"), QStringLiteral("o início do período inteiro")),
      SetBinding(QStringLiteral("L300"), daApuracao("PERIODO_FINAL", "DATA_FINAL"), QStringLiteral("o fim do período inteiro")),
      Remove(QStringLiteral("M350"), QStringLiteral("sem o LACS: o bloco M só do LALUR")),
      SetBinding(QStringLiteral("M001"), constante("SO_PARTE_B", 1), QStringLiteral("IND_DAD 0 só com conta da Parte B")),
      SetBinding(QStringLiteral("M010"), constante("TRIBUTO_I", 1), QStringLiteral("COD_TRIBUTO sempre \"I\"")),
      SetGate(QStringLiteral("M001"), formaTribPerRouE(), QStringLiteral("bloco M só nas formas R e E")),
      SetGate(QStringLiteral("M010"), formaTribPerRouE(), QStringLiteral("bloco M só nas formas R e E")),
      SetGate(QStringLiteral("M030"), formaTribPerRouE(), QStringLiteral("bloco M só nas formas R e E")),
      SetGate(QStringLiteral("M300"), Gate::FieldIn(QStringLiteral("PER_APUR"), {Variant(QStringLiteral("A00"))}),
              QStringLiteral("linhas do LALUR só sob o período A00")),
      SetFraming(QStringLiteral("M"), false, false, QStringLiteral("sem o fecho do bloco fora das formas R e E")),
      InsertAfter(QStringLiteral("M312"), m990(), QStringLiteral("o M990 só nas formas R e E")),
  };
}

SpedDifferences diferencas0005() {
  return {
      RemoveBlock(QStringLiteral("M"), QStringLiteral("sem o bloco M")),
  };
}

SpedDifferences diferencas0004() {
  return {
      SetFolders({kPasta0004}, SqlInherit::All, {}, QStringLiteral("o K156, o K356 e o L100 deste leiaute")),
      InsertAfter(gancho::ValoresApuracao, Action(gancho::L100PorCodigo),
                  QStringLiteral("o L100 do próprio leiaute, uma linha por código")),
      SetBinding(QStringLiteral("0010"), constante("REGRA_0010", QStringLiteral("F")),
                 QStringLiteral("as posições dos trimestres e meses até o mês final")),
      SetBinding(QStringLiteral("K030"), constante("FORMA_PERIODOS", QStringLiteral("4")),
                 QStringLiteral("trimestres e meses até o mês final, os meses depois do A00")),
      SetFields(QStringLiteral("K156"), 4, QStringLiteral("só o saldo final")),
      SetBinding(QStringLiteral("K356"), constante("VALIDADE_INTERNA", 0),
                 QStringLiteral("as contas referenciais válidas por todo o período")),
      SetBinding(QStringLiteral("K356"), daApuracao("PERIODO_INICIAL", "DATA_INICIAL"), QStringLiteral("o início do período inteiro")),
      SetBinding(QStringLiteral("K356"), daApuracao("PERIODO_FINAL", "DATA_FINAL"), QStringLiteral("o fim do período inteiro")),
      Remove(QStringLiteral("K915"), QStringLiteral("sem o registro K915")),
      Remove(QStringLiteral("K935"), QStringLiteral("sem o registro K935")),
      SetBinding(QStringLiteral("L030"), constante("FORMA_PERIODOS", QStringLiteral("4")),
                 QStringLiteral("trimestres e meses até o mês final")),
      SetFields(QStringLiteral("L100"), 11, QStringLiteral("das contas patrimoniais, sem débitos nem créditos")),
      RemoveBlock(QStringLiteral("Y"), QStringLiteral("sem o bloco Y")),
  };
}

SpedDifferences diferencas0003() {
  return {
      Remove(gancho::L100PorCodigo, QStringLiteral("o L100 agrupado de outro modo")),
      InsertAfter(gancho::ValoresApuracao, Action(gancho::L100PorConta), QStringLiteral("o L100 uma linha por código e conta")),
      SetBinding(QStringLiteral("0010"), constante("REGRA_0010", QStringLiteral("A")),
                 QStringLiteral("todas as posições dos trimestres e meses com o valor")),
      SetLine(QStringLiteral("0020"), LineForm{}, QStringLiteral("os primeiros campos da consulta, sem os do fim")),
      SetFields(QStringLiteral("0020"), 32, QStringLiteral("sem IND_DEREX: dos campos finais \"N\" só IND_PAIS_A_PAIS")),
      SetBinding(QStringLiteral("K030"), constante("FORMA_PERIODOS", QStringLiteral("3")),
                 QStringLiteral("todo trimestre e todo mês, com os limites do calendário")),
      SetBinding(QStringLiteral("K356"), constante("VALIDADE_INTERNA", 1),
                 QStringLiteral("as contas referenciais de validade dentro do período inteiro")),
      SetBinding(QStringLiteral("L030"), constante("FORMA_PERIODOS", QStringLiteral("3")),
                 QStringLiteral("todo trimestre e todo mês, com os limites do calendário")),
      SetBinding(QStringLiteral("L100"), daApuracao("DATA_INICIAL", "DATA_INICIAL"), QStringLiteral("o L100 do período inteiro")),
      SetBinding(QStringLiteral("L100"), daApuracao("DATA_FINAL", "DATA_FINAL"), QStringLiteral("o L100 do período inteiro")),
      SetBinding(QStringLiteral("L300"), daApuracao("DATA_FINAL", "DATA_BASE_ENCERRAMENTO"),
                 QStringLiteral("na data base do encerramento")),
      RemoveBlock(QStringLiteral("V"), QStringLiteral("sem o bloco V")),
  };
}

SpedDifferences diferencas0002() {
  return {
      SetFields(QStringLiteral("0010"), 15, QStringLiteral("OPT_EXT_RTT e DIF_FCONT no lugar de IND_REC_RECEITA")),
      SetBinding(QStringLiteral("0010"), constante("EXT_RTT", QStringLiteral("S")),
                 QStringLiteral("DIF_FCONT vazio com OPT_EXT_RTT \"S\"")),
      SetFields(QStringLiteral("0020"), 31, QStringLiteral("sem os campos finais \"N\"")),
      SetBinding(QStringLiteral("L300"), constante("VALIDADE_INTERNA", 1),
                 QStringLiteral("as contas referenciais de validade dentro do período")),
      RemoveBlock(QStringLiteral("W"), QStringLiteral("sem o bloco W")),
  };
}

SpedDifferences diferencas0001() {
  return {
      SetBinding(QStringLiteral("0010"), constante("EXT_RTT", QStringLiteral("N")),
                 QStringLiteral("DIF_FCONT vazio com OPT_EXT_RTT \"N\"")),
  };
}

// Each older layout: its neighbour and its differences.
struct Derivado {
  const char* Code;
  const char* Base;
  SpedDifferences (*Diferencas)();
};

const Derivado kDerivados[] = {{"0008", "0009", diferencas0008}, {"0007", "0008", diferencas0007}, {"0006", "0007", diferencas0006},
                               {"0005", "0006", diferencas0005}, {"0004", "0005", diferencas0004}, {"0003", "0004", diferencas0003},
                               {"0002", "0003", diferencas0002}, {"0001", "0002", diferencas0001}};

const Derivado* derivado(const QString& code) {
  for (const Derivado& d : kDerivados)
    if (code == QLatin1String(d.Code)) return &d;
  return nullptr;
}

SpedLayout monta(const QString& code) {
  if (code == QLatin1String("0009")) return monta0009();
  if (const Derivado* d = derivado(code)) return Derive(Layout(QLatin1String(d->Base)), code, d->Diferencas());
  throw Exception(QStringLiteral("Leiaute da ECF sem gerador: %1").arg(code));
}

} // namespace

QStringList Layouts() { return {QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003"), QStringLiteral("0004"), QStringLiteral("0005"), QStringLiteral("0006"), QStringLiteral("0007"), QStringLiteral("0008"), QStringLiteral("0009")}; }

const SpedLayout& Layout(const QString& code) {
  static std::map<QString, std::unique_ptr<SpedLayout>> feitos;
  auto it = feitos.find(code);
  if (it == feitos.end()) it = feitos.emplace(code, std::make_unique<SpedLayout>(monta(code))).first;
  return *it->second;
}

void RegistraLeiautes(SpedRegistry& registry) {
  // What the run and the writer window read besides the tables: block 9's count list, the branch list
  // and the company checks before the file.
  const QStringList consultas = {QStringLiteral("Q_9900"), QStringLiteral("Q_Filial"), QStringLiteral("Q_CepEmpresa"),
                                 QStringLiteral("Q_CadastroEmpresa")};
  auto tabela = [](const char* code) {
    return [code]() -> const SpedLayout& { return Layout(QLatin1String(code)); };
  };
  registry.Add({.Family = kFamilia, .Code = QStringLiteral("0009"), .Table = tabela("0009"), .Hooks = GanchosEcf().Catalog(),
                .Queries = consultas});
  for (const Derivado& d : kDerivados)
    registry.Add({.Family = kFamilia, .Code = QLatin1String(d.Code), .Table = tabela(d.Code), .Base = QLatin1String(d.Base),
                  .Hooks = GanchosEcf().Catalog(), .Queries = consultas});
}

} // namespace korva::ecf
