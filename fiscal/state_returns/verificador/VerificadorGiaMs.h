#pragma once
// The structural check of the GIA of Mato Grosso do Sul, apart from the writer: CR LF after every
// line, Windows-1252 text, the length of each line type (00 is 38), one header first, every later
// line starting with the header's 18-character key and its type, the types in their order (01, 02,
// 03, 04, 51), 02 and 03 together or not at all, at most one 04, and digits in the number fields.
#include "fiscal/state_returns/verificador/Verificador.h"

namespace korva::retornos::verificador {

Resultado VerificaGiaMs(const QByteArray& arquivo);

}  // namespace korva::retornos::verificador
