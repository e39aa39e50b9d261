#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoE.h"

namespace korva::efd::layout018 {

using namespace korva::sped;

namespace {

const QString kPeriodo = QStringLiteral("id_apuracao_icms");

Register filho(const char* code, const char* parent, const QString& key, Lines each = Lines::EachRow) {
  return {.Code = QLatin1String(code), .Parent = QLatin1String(parent), .Each = each, .Key = key, .ParentKey = key};
}

} // namespace

std::vector<SpedStep> RegistrosBlocoE() {
  const QString lancamento = QStringLiteral("id_apuracao_icms_item");
  const QString st = QStringLiteral("id_apuracao_icms_st");
  const QString uf = QStringLiteral("chave_uf");
  std::vector<SpedStep> passos;

  // The own ICMS: E110 always, its adjustments each followed by its information and documents.
  passos.push_back(Reg({.Code = QStringLiteral("E100"), .Each = Lines::FirstRow}));
  passos.push_back(Reg(filho("E110", "E100", kPeriodo, Lines::FirstRow)));
  passos.push_back(Reg(filho("E111", "E110", kPeriodo)));
  passos.push_back(Reg(filho("E112", "E111", lancamento)));
  passos.push_back(Reg(filho("E113", "E111", lancamento)));
  passos.push_back(Reg(filho("E115", "E110", kPeriodo)));
  passos.push_back(Reg(filho("E116", "E110", kPeriodo)));

  // ICMS-ST per state.
  passos.push_back(Reg({.Code = QStringLiteral("E200")}));
  passos.push_back(Reg(filho("E210", "E200", st, Lines::FirstRow)));
  passos.push_back(Reg(filho("E220", "E210", st)));
  passos.push_back(Reg(filho("E250", "E210", st)));

  // DIFAL and the fund per state; a state without a ledger row gets a line without movement.
  passos.push_back(Reg({.Code = QStringLiteral("E300")}));
  passos.push_back(Reg(filho("E310", "E300", uf, Lines::FirstRow)));
  passos.push_back(Reg(filho("E311", "E310", uf)));
  passos.push_back(Reg(filho("E316", "E310", uf)));

  // IPI only for an industrial company.
  passos.push_back(Reg({.Code = QStringLiteral("E500"), .Each = Lines::FirstRow,
                        .When = Gate::RegisterFieldIn(QStringLiteral("0000"), QStringLiteral("ind_ativ"), {0})}));
  passos.push_back(Reg(filho("E510", "E500", kPeriodo)));
  passos.push_back(Reg(filho("E520", "E500", kPeriodo, Lines::FirstRow)));
  passos.push_back(Reg(filho("E530", "E520", kPeriodo)));
  return passos;
}

SpedStep PrePassParticipantesItensE113() {
  return PrePass({.Code = QStringLiteral("E113:participantes"),
                  .Feeds = {FeedNumero(13, QStringLiteral("id_entidade"), Feed::When::Positive),
                            FeedBoth(6, QStringLiteral("codigo_material"), QStringLiteral("codigo_material"),
                                     Feed::When::Positive)}});
}

} // namespace korva::efd::layout018
