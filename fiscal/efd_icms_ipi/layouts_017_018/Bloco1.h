#pragma once
// Block 1 of layout 018 (other information: 1010, exports, DIPAM, card sales, contingency) and the
// pre-passes that list what it names for block 0: the units of 1400 (key 11), the participants of
// 1601 and of the exports (key 13), the export items' units (key 11).
#include <vector>

#include "frame/sped/SpedLayout.h"

namespace korva::efd::layout018 {

// Block 1's registers between 1001 and 1990, in file order.
std::vector<korva::sped::SpedStep> RegistrosBloco1();
// The units of register 1400, right after register 0000 is written.
std::vector<korva::sped::SpedStep> PrePassesUnidades1400();
// The 1601 and 1100/1105/1110 pre-passes, after the block K pre-pass.
std::vector<korva::sped::SpedStep> PrePassesBloco1();

} // namespace korva::efd::layout018
