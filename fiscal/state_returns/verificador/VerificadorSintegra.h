#pragma once
// The structural check of a Sintegra file, apart from the writer: every line 126 characters of a
// known record type (record 88 of a known subtype), CR LF after every line but the last (which has
// none), record types in the layout's order, and record 90: two lines at the end, each count equal
// to the lines of its type and "99" equal to all lines of the file.
#include "fiscal/state_returns/verificador/Verificador.h"

namespace korva::retornos::verificador {

Resultado VerificaSintegra(const QByteArray& arquivo);

}  // namespace korva::retornos::verificador
