#include "accounting/LeiautesContabeis.h"

#include "accounting/ecd/EcdLayout.h"
#include "accounting/ecf/EcfLayout.h"

namespace korva::contabil {

const korva::sped::SpedRegistry& LeiautesContabeis() {
  static const korva::sped::SpedRegistry r = [] {
    korva::sped::SpedRegistry registro;
    korva::ecd::RegistraLeiautes(registro);
    korva::ecf::RegistraLeiautes(registro);
    return registro;
  }();
  return r;
}

} // namespace korva::contabil
