#pragma once
// Block 1 of layout 018 (other information: 1010, exports, DIPAM, card sales, contingency) and the
// pre-passes that list what it names for block 0: the units of 1400 (key 11), the participants of
// 1601 and of the exports (key 13), the export items' units (key 11).
#include <vector>

#include "frame/sped/SpedLayout.h"

namespace korva::efd::layout018 {

// Switches of the block's queries that an older layout sets otherwise: transport notes of 1400 only
// of categories with a DIPAM parameter; the bank movements of 1601 by the company's origin switches;
// the input notes of 1710 of the companies with the same CNPJ (else of the company group). 1 here.
inline const QString ParamDipamTransporte = QStringLiteral("dipam_transporte");
inline const QString ParamPorOrigem1601 = QStringLiteral("por_origem");
inline const QString ParamEntradasPorCnpj1710 = QStringLiteral("entradas_por_cnpj");

// Block 1's registers between 1001 and 1990, in file order.
std::vector<korva::sped::SpedStep> RegistrosBloco1();
// Nothing: block 0's opener 0001 follows register 0000 at once; the units of 1400 come with
// PrePassesBloco1.
std::vector<korva::sped::SpedStep> PrePassesUnidades1400();
// The 1400 units (key 11), and the 1601 and 1100/1105/1110 pre-passes (keys 13 and 11), after the
// block K pre-pass.
std::vector<korva::sped::SpedStep> PrePassesBloco1();

} // namespace korva::efd::layout018
