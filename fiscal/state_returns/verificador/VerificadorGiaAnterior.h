#pragma once
// The structural check of the Nova GIA of the layouts before 0210 (the 01 record's VERSAOPREF, positions
// 23 to 26, other than "0210"): the checks of layout 0210 (VerificaNovaGia) with the older layout's
// differences: record 18 has 50 positions, its note in six digits; the Q25 count of a 20 line of the
// eight Q25 codes counts every ressarcimento line under it (25 to 28); an interstate 10 line is not
// held to the sums of its 14 lines (its notes of SP, of codes 09 and 11 or of an unknown state make no
// 14 line).
#include "fiscal/state_returns/verificador/Verificador.h"

namespace korva::retornos::verificador {

// Whether the file is a Nova GIA of a layout before 0210, by its 01 record.
bool EhNovaGiaAnterior(const QByteArray& arquivo);
Resultado VerificaNovaGiaAnterior(const QByteArray& arquivo);

}  // namespace korva::retornos::verificador
