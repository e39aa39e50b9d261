#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoCDemais.h"

namespace korva::efd::layout018 {

using namespace korva::sped;

std::vector<SpedStep> RegistrosBlocoCDemais() { return {}; }

std::vector<SpedStep> PrePassesBlocoCDemais() { return {}; }

} // namespace korva::efd::layout018
