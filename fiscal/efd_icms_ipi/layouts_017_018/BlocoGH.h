#pragma once
// Blocks G (the CIAP control of the period's assets) and H (the inventory) of layout 018, and the
// inventory pre-pass that lists the inventory's items, units and participants for block 0.
#include <vector>

#include "frame/sped/SpedLayout.h"

namespace korva::efd::layout018 {

// Block G's registers between G001 and G990, in file order.
std::vector<korva::sped::SpedStep> RegistrosBlocoG();
// Block H's registers between H001 and H990, in file order.
std::vector<korva::sped::SpedStep> RegistrosBlocoH();
// The inventory pre-pass (keys 6, 10, 11, 13 and the inventory total), before block 0.
std::vector<korva::sped::SpedStep> PrePassesInventario();

} // namespace korva::efd::layout018
