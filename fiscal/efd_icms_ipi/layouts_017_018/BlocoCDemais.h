#pragma once
// Block C of layout 018 after the C100 family: the fiscal-printer (C400), utility-bill (C500) and
// CF-e (C800 for profile A, C860 for profiles B and C) families, and the validation pre-pass of the
// C400 notes whose series has no fiscal-printer equipment (scratch key 12).
#include <vector>

#include "frame/sped/SpedLayout.h"

namespace korva::efd::layout018 {

// C500's TP_LIGACAO and COD_GRUPO_TENSAO only for a connection type above 0: 1 here, 0 in an older
// layout (whatever the type).
inline const QString ParamLigacaoPositiva = QStringLiteral("ligacao_positiva");

// The families in file order, after C100's and before C990.
std::vector<korva::sped::SpedStep> RegistrosBlocoCDemais();

// Q_ValidaRegistroC400 into key 12; the first pre-pass of the run.
std::vector<korva::sped::SpedStep> PrePassesBlocoCDemais();

} // namespace korva::efd::layout018
