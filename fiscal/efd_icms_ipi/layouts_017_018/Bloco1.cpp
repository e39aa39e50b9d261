#include "fiscal/efd_icms_ipi/layouts_017_018/Bloco1.h"

namespace korva::efd::layout018 {

using namespace korva::sped;

std::vector<SpedStep> RegistrosBloco1() { return {}; }

std::vector<SpedStep> PrePassesUnidades1400() { return {}; }

std::vector<SpedStep> PrePassesBloco1() { return {}; }

} // namespace korva::efd::layout018
