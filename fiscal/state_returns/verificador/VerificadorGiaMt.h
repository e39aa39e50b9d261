#pragma once
// The structural check of the XML GIA of Mato Grosso, apart from the writer: the declaration line
// (version 1.0, ISO-8859-1) and the document type line of GIA, CR LF after every line, bytes that
// ISO-8859-1 holds as text (no C1 controls, no UTF-8 sequence passed off as Latin-1), a well-formed
// document, each line indented by one blank per depth with one tag or simple element, and the
// required blocks (GERAL with its three groups, ESTOQUE with INICIAL and FINAL, RECOLHIMENTO).
// The element order against the document type is xmllint's business (tests/.../gia_mt/DTDGia.DTD).
#include "fiscal/state_returns/verificador/Verificador.h"

namespace korva::retornos::verificador {

Resultado VerificaGiaMt(const QByteArray& arquivo);

}  // namespace korva::retornos::verificador
