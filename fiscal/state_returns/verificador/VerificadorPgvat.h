#pragma once
// The structural check of a PGVAT file, apart from the writer: its own field counts per register,
// CR LF after every line, no "|" before the first field or after the last, blocks 0, 5 and 9 in order
// each opened by X001 and closed by X990 with the block's line count (itself included), the 9900
// lines against the lines of the file (9900, 9990 and 9999 included), 9990 with the lines of block 9
// and 9999 closing the file with every line.
#include "fiscal/state_returns/verificador/Verificador.h"

namespace korva::retornos::verificador {

Resultado VerificaPgvat(const QByteArray& arquivo);

}  // namespace korva::retornos::verificador
