#pragma once
// Every layout of the accounting module on the SPED engine (ECD and ECF), with what the lints need
// (SpedRegistry.h).
#include "frame/sped/SpedRegistry.h"

namespace korva::contabil {

const korva::sped::SpedRegistry& LeiautesContabeis();

} // namespace korva::contabil
