#include "fiscal/LeiautesSped.h"

#include "fiscal/efd_icms_ipi/layouts_014_016/Layout014.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"
#include "fiscal/state_returns/pgvat/LeiautePgvat.h"

namespace korva::fiscal {

const korva::sped::SpedRegistry& LeiautesSped() {
  static const korva::sped::SpedRegistry r = [] {
    korva::sped::SpedRegistry registro;
    korva::efd::RegistraLeiautesEfd(registro);
    korva::efd::RegistraLeiaute014(registro);
    korva::retornos::pgvat::RegistraLeiaute(registro);
    return registro;
  }();
  return r;
}

} // namespace korva::fiscal
