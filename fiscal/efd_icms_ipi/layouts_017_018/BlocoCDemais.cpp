#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoCDemais.h"

namespace korva::efd::layout018 {

using namespace korva::sped;

namespace {

// A child read in step with its parent by one key column of both.
Register filho(const char* code, const char* parent, const char* key) {
  return {.Code = QLatin1String(code), .Parent = QLatin1String(parent), .Key = QLatin1String(key),
          .ParentKey = QLatin1String(key)};
}

} // namespace

std::vector<SpedStep> RegistrosBlocoCDemais() {
  return {
      // Fiscal printers, their Z reductions and the coupons each reduction takes. The reductions and
      // their children are keyed by printer, day and COO (chave_reducao), the items by coupon.
      Reg({.Code = QStringLiteral("C400")}),
      Reg(filho("C405", "C400", "id_pdv")),
      Reg(filho("C410", "C405", "chave_reducao")),
      Reg(filho("C420", "C405", "chave_reducao")),
      Reg(filho("C460", "C405", "chave_reducao")),
      Reg(filho("C470", "C460", "chave_cupom")),
      Reg(filho("C490", "C405", "chave_reducao")),
      // Electricity, water and gas notes.
      Reg({.Code = QStringLiteral("C500"), .Bindings = {BindConstant(ParamLigacaoPositiva, 1)}}),
      Reg(filho("C510", "C500", "id_nota_fiscal")),
      Reg(filho("C590", "C500", "id_nota_fiscal")),
      // CF-e SAT of profile A, one by one.
      Reg({.Code = QStringLiteral("C800")}),
      Reg(filho("C850", "C800", "id_nota_fiscal")),
      Reg(filho("C855", "C800", "id_nota_fiscal")),
      // CF-e SAT of profiles B and C, summed by company, model, day and equipment (chave_grupo).
      Reg({.Code = QStringLiteral("C860")}),
      Reg(filho("C890", "C860", "chave_grupo")),
      Reg(filho("C895", "C860", "chave_grupo")),
  };
}

std::vector<SpedStep> PrePassesBlocoCDemais() {
  return {PrePass({.Code = QStringLiteral("C400:validacao"), .Query = QStringLiteral("Q_ValidaRegistroC400"),
                   .Feeds = {FeedNumero(12, QStringLiteral("sequencial_nota_saida"))}})};
}

} // namespace korva::efd::layout018
