#pragma once
// Block K of layout 018 (production and stock) and its pre-pass, which lists the block's items, units,
// participants and production orders for block 0 and K292 (keys 6, 10, 11, 13, 14, 15, 92).
#include <vector>

#include "frame/sped/SpedLayout.h"

namespace korva::efd::layout018 {

// Block K's registers between K001 and K990, in file order.
std::vector<korva::sped::SpedStep> RegistrosBlocoK();
// The block K pre-pass, after register 0100 and the clearing of the 0150 work table.
std::vector<korva::sped::SpedStep> PrePassesBlocoK();

} // namespace korva::efd::layout018
