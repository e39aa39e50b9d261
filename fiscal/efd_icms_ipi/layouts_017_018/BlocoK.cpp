#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoK.h"

namespace korva::efd::layout018 {

using namespace korva::sped;

std::vector<SpedStep> RegistrosBlocoK() { return {}; }

std::vector<SpedStep> PrePassesBlocoK() { return {}; }

} // namespace korva::efd::layout018
