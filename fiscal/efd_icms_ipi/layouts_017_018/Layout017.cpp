#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"

#include "fiscal/efd_icms_ipi/layouts_017_018/Bloco1.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoC100.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoCDemais.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoD.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

namespace korva::efd {

using namespace korva::sped;

namespace {

using T = DiferencaLeiaute::Tipo;

DiferencaLeiaute semCondicao(const char* registro, const char* motivo) {
  return {.Registro = QLatin1String(registro), .Operacao = T::SemCondicao, .Motivo = QString::fromUtf8(motivo)};
}

DiferencaLeiaute vinculo(const char* registro, const QString& param, int valor, const char* motivo) {
  return {.Registro = QLatin1String(registro), .Operacao = T::Vinculo, .Vinculo = BindConstant(param, valor),
          .Motivo = QString::fromUtf8(motivo)};
}

EfdLayout monta() {
  EfdLayout efd = Layout018();
  efd.Table = Derive(Layout018().Table, QStringLiteral("017"), PastaSql017);
  efd.CodVer = [](const QDate&) { return QStringLiteral("017"); };
  AplicaDiferencas(efd.Table, DiferencasLeiaute017());
  return efd;
}

} // namespace

const std::vector<DiferencaLeiaute>& DiferencasLeiaute017() {
  static const std::vector<DiferencaLeiaute> diferencas = {
      vinculo("0150:participantes", layout018::ParamParticipantesPorCnpj, 0,
              "participants of the companies with the same CNPJ and state registration"),
      vinculo("0450", layout018::ParamSoComObservacao, 0,
              "also input notes without observation that refer to supply documents"),
      vinculo("0500:contas", layout018::ParamContasC170TodoModelo, 1, "the accounts of C170, written for every note"),
      semCondicao("C110", "opened for every C100 note"),
      semCondicao("C140", "for every note, not only model 01"),
      semCondicao("C160", "for every note, not only models 01 and 04"),
      semCondicao("C170", "for every note, whatever its model and item flag"),
      semCondicao("C172", "for every C170 row, not only model 01"),
      semCondicao("C190", "for every note, whatever its model"),
      vinculo("C191", layout018::ParamSoComFcp, 0, "for every C190 group, whether its items carry FCP or not"),
      vinculo("C195", layout018::ParamSeparaCat66, 0, "no observation taken apart as a CAT 66 one"),
      vinculo("C197", layout018::ParamSeparaCat66, 0, "no CAT 66 source and no exclusion"),
      vinculo("C197", layout018::ParamDesoneradoPorEmpresa, 0, "relieved ICMS of output items for every company"),
      // The C197 lines follow only the first C195 line of each note: no CAT 66 line opens them again.
      {.Registro = QStringLiteral("C197"),
       .Operacao = T::Condicao,
       .Condicao = Gate::Hook(QStringLiteral("primeira C195 da nota"),
                              [](const SpedContext& c) {
                                return VarToFloat(c.Row(QStringLiteral("id_nota_fiscal"))) !=
                                       c.Number(layout018::kUltimaNotaC197);
                              }),
       .Motivo = QStringLiteral("opened once per note, for its first C195 row")},
      vinculo("C500", layout018::ParamLigacaoPositiva, 0,
              "TP_LIGACAO and COD_GRUPO_TENSAO as stored, whatever the connection type"),
      vinculo("D197", layout018::ParamFonteCat66, 0, "no CAT 66 source"),
      vinculo("1400", layout018::ParamDipamTransporte, 0, "transport notes whatever their category's DIPAM parameter"),
      vinculo("1400:unidades", layout018::ParamDipamTransporte, 0, "as 1400"),
      vinculo("1601", layout018::ParamPorOrigem1601, 0,
              "only movements of origin R, valued by their receipts, whatever the agency's total"),
      vinculo("1601:participantes", layout018::ParamPorOrigem1601, 0, "as 1601"),
      vinculo("1710", layout018::ParamEntradasPorCnpj1710, 0,
              "input notes of the company group (same CNPJ and state registration)"),
  };
  return diferencas;
}

void AplicaDiferencas(SpedLayout& l, const std::vector<DiferencaLeiaute>& diferencas) {
  for (const DiferencaLeiaute& d : diferencas) {
    switch (d.Operacao) {
      case T::SemCondicao: l.SetGate(d.Registro, Gate()); break;
      case T::Condicao: l.SetGate(d.Registro, d.Condicao); break;
      case T::Vinculo: l.SetBinding(d.Registro, d.Vinculo); break;
    }
  }
}

const EfdLayout& Layout017() {
  static const EfdLayout layout = monta();
  return layout;
}

} // namespace korva::efd
