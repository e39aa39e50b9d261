#pragma once
// Every layout of the fiscal module on the SPED engine, with what the lints need (SpedRegistry.h):
// the EFD ICMS/IPI layouts 018 and 017, the PGVAT file and the fixed-width state returns (the Nova
// GIA of layout 0210 and the earlier one, the GIA of Mato Grosso do Sul, the DIME, the DMA, the DIEF
// and Sintegra; the XML GIA of Mato Grosso is not a layout of the engine). A layout that moves onto
// the engine is added by its family's registration here.
#include "frame/sped/SpedRegistry.h"

namespace korva::fiscal {

const korva::sped::SpedRegistry& LeiautesSped();

} // namespace korva::fiscal
