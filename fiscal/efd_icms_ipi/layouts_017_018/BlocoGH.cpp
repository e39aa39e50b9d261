#include "fiscal/efd_icms_ipi/layouts_017_018/BlocoGH.h"

namespace korva::efd::layout018 {

using namespace korva::sped;

std::vector<SpedStep> RegistrosBlocoG() { return {}; }

std::vector<SpedStep> RegistrosBlocoH() { return {}; }

std::vector<SpedStep> PrePassesInventario() { return {}; }

} // namespace korva::efd::layout018
