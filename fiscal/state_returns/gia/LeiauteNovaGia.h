#pragma once
// The Nova GIA file of layout 0210 as a table of the SPED engine: records 01 and 05, each 10 with its
// 14 lines (merged by the CFOP) and each exit 14 with its 18 lines, each 20 with its 25 to 28 lines
// (merged by the occurrence's key), the 30 and the 31 lines; every line a fixed-width record of
// registros_0210.campos.
//
// The layouts before 0210 (LeiauteNovaGiaAnterior) are that table plus its differences, run with
// leiaute_0210 = 0: the queries of anterior/sql first, the 20 lines one per adjustment entry, each
// line of a ressarcimento code followed by its entry's rows (Q_Ressarcimento opened per line with
// id_apuracao_icms_item); widths from anterior/registros.campos over those of 0210. Both run with the
// family's named hooks (GanchosNovaGia).
#include "fiscal/state_returns/common/ExecucaoRetorno.h"
#include "fiscal/state_returns/common/FormatoFixo.h"
#include "frame/sped/SpedLayout.h"
#include "frame/sped/SpedRegistry.h"

namespace korva::retornos::gia {

inline const QString PastaSqlGiaAnterior = QStringLiteral(":/state_returns/gia/anterior/sql");

const korva::sped::SpedLayout& LeiauteNovaGia0210();
const LeiauteFixo& CamposNovaGia0210();
const korva::sped::SpedLayout& LeiauteNovaGiaAnterior();
const LeiauteFixo& CamposNovaGiaAnterior();
// The width table `base` with every record of `diferencas` in place of its own (records new to the
// base at the end).
LeiauteFixo SobrepoeCampos(const QString& retorno, const QString& base, const QString& diferencas);
const GanchosRetorno& GanchosNovaGia();

// Layouts 0210 and the earlier one (over 0210), for the registry of every layout.
void RegistraLeiautesGia(korva::sped::SpedRegistry& registry);

namespace msg {
// "Código GIA não cadastrado para a cidade (" + city + ")."
QString CidadeSemCodigo(const QString& cidade);
} // namespace msg

} // namespace korva::retornos::gia
