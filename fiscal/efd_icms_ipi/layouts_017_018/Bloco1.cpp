#include "fiscal/efd_icms_ipi/layouts_017_018/Bloco1.h"

#include "frame/sped/SpedRun.h"

namespace korva::efd::layout018 {

using namespace korva::sped;

namespace {

Register filho(const char* code, const char* parent, const char* key) {
  return {.Code = QLatin1String(code), .Parent = QLatin1String(parent), .Key = QLatin1String(key),
          .ParentKey = QLatin1String(key)};
}

// 1400 reads the period's switch through register 0000 and always groups by unit too.
std::vector<Binding> bindings1400() {
  return {BindRegister(QStringLiteral("gera_bloco_1400"), QStringLiteral("0000"), QStringLiteral("gera_bloco_1400"),
                       As::Integer),
          BindConstant(QStringLiteral("lista_unidade_medida"), QStringLiteral("S")),
          BindConstant(ParamDipamTransporte, 1)};
}

// "S" when the register of the block has a line to write.
Binding indicador(const char* param, const char* code) {
  const QString registro = QLatin1String(code);
  return BindFunction(QLatin1String(param), [registro](SpedRun& run) {
    return Variant(run.HasRows(registro) ? QStringLiteral("S") : QStringLiteral("N"));
  });
}

} // namespace

std::vector<SpedStep> RegistrosBloco1() {
  std::vector<SpedStep> passos;
  // The questionnaire: its four computed indicators open the registers they look at.
  passos.push_back(Reg({.Code = QStringLiteral("1010"), .Each = Lines::FirstRow,
                        .Bindings = {indicador("ind_exp", "1100"), indicador("ind_va", "1400"),
                                     indicador("ind_cart", "1601"), indicador("ind_form", "1700")}}));
  // Exports: the invoice, its notes' items and, for an indirect export, the purchases behind each item.
  passos.push_back(Reg({.Code = QStringLiteral("1100")}));
  passos.push_back(Reg(filho("1105", "1100", "id_invoice")));
  Register r1110 = filho("1110", "1105", "chave_1105");
  r1110.When = Gate::FieldIn(QStringLiteral("nat_exp"), {1});
  passos.push_back(Reg(r1110));
  passos.push_back(Reg({.Code = QStringLiteral("1400"), .Bindings = bindings1400()}));
  passos.push_back(Reg({.Code = QStringLiteral("1601"), .Bindings = {BindConstant(ParamPorOrigem1601, 1)}}));
  // Contingency ranges, each followed by the voided or cancelled numbers inside it.
  passos.push_back(Reg({.Code = QStringLiteral("1700")}));
  Register r1710 = filho("1710", "1700", "chave_1700");
  r1710.Bindings = {BindConstant(ParamEntradasPorCnpj1710, 1)};
  passos.push_back(Reg(r1710));
  return passos;
}

// Block 0 keeps 0001 right after 0000: the units of 1400 are listed with the other pre-passes of
// block 1, before any register that reads key 11.
std::vector<SpedStep> PrePassesUnidades1400() { return {}; }

std::vector<SpedStep> PrePassesBloco1() {
  std::vector<SpedStep> passos;
  passos.push_back(PrePass({.Code = QStringLiteral("1400:unidades"), .Bindings = bindings1400(),
                            .Feeds = {FeedCaracter(11, QStringLiteral("unidade_medida"), Feed::When::NotBlank)}}));
  passos.push_back(PrePass({.Code = QStringLiteral("1601:participantes"), .Bindings = {BindConstant(ParamPorOrigem1601, 1)},
                            .Feeds = {FeedNumero(13, QStringLiteral("cod_part"), Feed::When::Positive),
                                      FeedNumero(13, QStringLiteral("cod_part2"), Feed::When::Positive)}}));
  // The 1110 lines of every export (the query walks the invoices and their items itself).
  passos.push_back(PrePass({.Code = QStringLiteral("1110:participantes"),
                            .Feeds = {FeedNumero(13, QStringLiteral("codigo_fornecedor"), Feed::When::Positive),
                                      FeedCaracter(11, QStringLiteral("unid"), Feed::When::NotBlank)}}));
  return passos;
}

} // namespace korva::efd::layout018
