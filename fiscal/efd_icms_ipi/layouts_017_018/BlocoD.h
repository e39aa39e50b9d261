#pragma once
// Block D of layout 018: the transport documents (D100 with its DIFAL shares D101, items D110, routes
// D120, freight D130, freight records D160 with their sale notes D162, analytic lines D190,
// observations D195 and their adjustment lines D197) and the communication documents (D500 with its
// items D510 and analytic lines D590) of the company group.
//
// Every child is read in step with its parent: the D100 family by the document's chave_d100 (D100 is
// listed by document number), D162 by its freight record, D197 by its D195 line, the D500 family by
// the note id.
#include <vector>

#include "frame/sped/SpedLayout.h"

namespace korva::efd::layout018 {

// D197's CAT 66 adjustments of the D195 line's observation as a source: 1 here, 0 in an older layout.
inline const QString ParamFonteCat66 = QStringLiteral("fonte_cat66");

// Block D's registers between D001 and D990, in file order.
std::vector<korva::sped::SpedStep> RegistrosBlocoD();

// After the 0150 work table is emptied: the participants of the D100 and D500 documents (scratch key
// 13), so that block 0 lists them.
std::vector<korva::sped::SpedStep> PrePassesParticipantesBlocoD();

} // namespace korva::efd::layout018
