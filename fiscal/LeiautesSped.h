#pragma once
// Every layout of the fiscal module on the SPED engine, with what the lints need (SpedRegistry.h):
// the EFD ICMS/IPI layouts 018 and 017 and the PGVAT file. A layout that moves onto the engine is
// added by its family's registration here.
#include "frame/sped/SpedRegistry.h"

namespace korva::fiscal {

const korva::sped::SpedRegistry& LeiautesSped();

} // namespace korva::fiscal
