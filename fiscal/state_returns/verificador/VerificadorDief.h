#pragma once
// The structural check of a DIEF file of Pará, apart from the writer: every line "88" and a subtype
// of the file, CR LF after every line, the length of each subtype, the subtypes in their order (one
// 88-10 first, the 88-11 lines, one each of 88-12 to 88-15, the 88-18 to 88-20 lines, then 88-21 and
// 88-23), the amounts in the file's form, 88-13's total against its categories, the totals of 88-14
// and 88-15 against their categories but the third, and 88-10's Anexo III flag against 88-21.
#include "fiscal/state_returns/verificador/Verificador.h"

namespace korva::retornos::verificador {

Resultado VerificaDief(const QByteArray& arquivo);

}  // namespace korva::retornos::verificador
