#pragma once
// The Nova GIA file of layout 0210 as a table of the SPED engine: records 01 and 05, each 10 with its
// 14 lines (merged by the CFOP) and each exit 14 with its 18 lines, each 20 with its 25 to 28 lines
// (merged by the occurrence's key), the 30 and the 31 lines; every line a fixed-width record of
// registros_0210.campos.
#include "fiscal/state_returns/common/FormatoFixo.h"
#include "frame/sped/SpedLayout.h"

namespace korva::retornos::gia {

const korva::sped::SpedLayout& LeiauteNovaGia0210();
const LeiauteFixo& CamposNovaGia0210();

namespace msg {
// "Código GIA não cadastrado para a cidade (" + city + ")."
QString CidadeSemCodigo(const QString& cidade);
} // namespace msg

} // namespace korva::retornos::gia
