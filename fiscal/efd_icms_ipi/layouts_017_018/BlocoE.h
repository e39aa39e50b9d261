#pragma once
// Block E of layout 018, the period's apuração as the ICMS/IPI ledger computed and closed it: the own
// ICMS (E100, E110 with its adjustments E111, their information E112 and documents E113, the
// additional information E115 and the obligations E116), ICMS-ST per state (E200, E210, E220, E250),
// DIFAL and the poverty fund per state (E300, E310, E311, E316) and, for an industrial company (IND_ATIV
// 0 of register 0000), IPI (E500, E510, E520, E530).
//
// Every child is read in step with its parent: E110 and its children by the period id, E112 and E113
// by the adjustment entry, the E200 family by the ICMS-ST row, the E300 family by the state.
#include <vector>

#include "frame/sped/SpedLayout.h"

namespace korva::efd::layout018 {

// Block E's registers between E001 and E990, in file order.
std::vector<korva::sped::SpedStep> RegistrosBlocoE();

// After the 0150 work table is emptied: the participants (scratch key 13) and the materials (key 6)
// of the documents that E113 lists, so that block 0 lists them.
korva::sped::SpedStep PrePassParticipantesItensE113();

} // namespace korva::efd::layout018
