#pragma once
// The structural check of a Sintegra file, apart from the writer: every line 126 characters of a
// known record type (record 88 of a known subtype), CR LF after every line but the last (which has
// none), record types in the layout's order, and record 90: two lines at the end, each count equal
// to the lines of its type and "99" equal to all lines of the file. Then the content the state's
// validator refuses: a UF field that is not a state or "EX" (records 10, 50, 51, 53, 70, 71, 76, 86,
// and 74 for goods not in the informant's possession), a date field that is not a real date (and
// the month of 60R and 61R), a record 71 whose transport document has no record 70 (taker's CNPJ,
// date, model, series, subseries and number), and a product code of records 54, 60D, 60I, 60R, 74
// and 77 that no record 75 describes.
#include "fiscal/state_returns/verificador/Verificador.h"

namespace korva::retornos::verificador {

Resultado VerificaSintegra(const QByteArray& arquivo);

}  // namespace korva::retornos::verificador
