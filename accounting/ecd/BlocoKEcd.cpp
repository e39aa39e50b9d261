#include "accounting/ecd/BlocoKEcd.h"

#include "frame/sped/SpedRun.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace korva::ecd {

using namespace korva::sped;

namespace {

Binding empresa() { return BindRun(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("codigo_empresa"), As::Number); }
Binding apuracao() {
  return BindRun(QStringLiteral("ID_APURACAO_CONTABIL"), QStringLiteral("id_apuracao_contabil"), As::Number);
}
Binding inicio() { return BindRun(QStringLiteral("DATA_INICIAL"), QStringLiteral("data_inicial"), As::Date); }
Binding fim() { return BindRun(QStringLiteral("DATA_FINAL"), QStringLiteral("data_final"), As::Date); }
Binding soAtivas() { return BindConstant(QStringLiteral("SO_ATIVAS"), 0); }

std::vector<Binding> k200() { return {empresa(), apuracao(), inicio(), fim(), soAtivas()}; }

const QString kComK030 = QStringLiteral("k030");

const QString kConsolidada = QStringLiteral("ind_esc_cons");

Gate consolidada() { return Gate::ValueIn(kConsolidada, {Variant(QStringLiteral("S"))}); }
Gate comPeriodo() { return And({consolidada(), Gate::ValueIn(kComK030, {Variant(1)})}); }

} // namespace

SpedBlock BlocoK() {
  SpedBlock b;
  b.Name = QStringLiteral("K");
  b.Opener.clear();  // K001 from its own query, behind the gate
  b.CloserKind = SpedBlock::Closer::None;
  b.CloserCode = QStringLiteral("K990");

  SpedStep marca = Action(QStringLiteral("K030:marca"), [](SpedRun& run) {
    run.SetValue(kComK030, 0);
    if (!run.HasValue(kConsolidada)) run.SetValue(kConsolidada, QStringLiteral("N"));
  });
  SpedStep fecha = Action(QStringLiteral("K990"), [](SpedRun& run) {
    run.WriteLine(QStringLiteral("|K990|%1|").arg(run.BlockLines() + 1), QStringLiteral("K990"));
    run.StoreCount(QStringLiteral("K990"));
  });
  fecha.When = consolidada();

  b.Steps = {
      marca,
      Reg({.Code = "K001", .When = consolidada(), .Bindings = {apuracao()}}),
      Reg({.Code = "K030",
           .When = consolidada(),
           .Bindings = {apuracao()},
           .AfterRow = [](SpedRun& run) { run.SetValue(kComK030, 1); }}),
      Reg({.Code = "K100", .When = comPeriodo(), .Bindings = {apuracao()}}),
      Reg({.Code = "K200", .When = comPeriodo(), .Bindings = k200()}),
      Reg({.Code = "K210",
           .Parent = "K200",
           .PerParent = true,
           .Bindings = {empresa(), apuracao(),
                        BindParent(QStringLiteral("CODIGO_CONTA_CONTABIL"), QStringLiteral("codigo_conta_contabil"), As::Number)}}),
      Reg({.Code = "K300", .When = consolidada(), .Bindings = {empresa(), apuracao(), fim(), soAtivas()}}),
      Reg({.Code = "K310",
           .Parent = "K300",
           .PerParent = true,
           .Bindings = {apuracao(),
                        BindParent(QStringLiteral("CODIGO_CONTA_CONTABIL"), QStringLiteral("codigo_conta_contabil"), As::Number)}}),
      Reg({.Code = "K315",
           .Parent = "K310",
           .PerParent = true,
           .Bindings = {apuracao(),
                        BindParent(QStringLiteral("CODIGO_CONTA_CONTABIL"), QStringLiteral("codigo_conta_contabil"), As::Number),
                        BindParent(QStringLiteral("EMPRESA_PARTICIPANTE"), QStringLiteral("empresa_participante"), As::Number)}}),
      fecha,
  };
  return b;
}

std::vector<SpedStep> PrePassChave5() {
  const Feed pai = FeedCaracter(5, QStringLiteral("COD_CTA_SUP"));
  return {
      Action(QStringLiteral("K200:limpa"), [](SpedRun& run) { run.ApagaClausulaIn(5); }),
      PrePass({.Code = "K200:pais", .Bindings = k200(), .Feeds = {pai}}),
      PrePass({.Code = "K200:avos", .Bindings = k200(), .Feeds = {pai}}),
  };
}

void GuardaConsolidacao(SpedRun& run) {
  const TField* f = run.Open(QStringLiteral("0000")).FindField(QStringLiteral("IND_ESC_CONS"));
  run.SetValue(kConsolidada, f ? f->AsString() : QStringLiteral("N"));
}

QStringList RegistrosKAtivos() {
  return {QStringLiteral("K200:pais"), QStringLiteral("K200:avos"), QStringLiteral("K200"), QStringLiteral("K300")};
}

} // namespace korva::ecd
