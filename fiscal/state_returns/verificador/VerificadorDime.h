#pragma once
// The structural check of a DIME file, apart from the writer: the length of each record type, CR LF
// after every line, records 98 and 99 against the lines, each "TT" line of records 49 and 50 equal to
// the sums of its state lines, the total lines of quadros 46 and 47, and record 30's items against
// one another (040 = 010, 080 = 050 + 075, 120 or 140 = their difference, never both).
#include "fiscal/state_returns/verificador/Verificador.h"

namespace korva::retornos::verificador {

Resultado VerificaDime(const QByteArray& arquivo);

}  // namespace korva::retornos::verificador
