#include "fiscal/LeiautesSped.h"

#include "fiscal/efd_icms_ipi/layouts_010_013/Layouts010a013.h"
#include "fiscal/efd_icms_ipi/layouts_014_016/Layout014.h"
#include "fiscal/efd_icms_ipi/layouts_014_016/Layout015.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"
#include "fiscal/state_returns/dief/ExecucaoDief.h"
#include "fiscal/state_returns/dime/LeiauteDime.h"
#include "fiscal/state_returns/dma/U_ExportacaoDMA.h"
#include "fiscal/state_returns/gia/LeiauteGiaMs.h"
#include "fiscal/state_returns/gia/LeiauteNovaGia.h"
#include "fiscal/state_returns/pgvat/LeiautePgvat.h"
#include "fiscal/state_returns/sintegra/ExecucaoSintegra.h"

namespace korva::fiscal {

const korva::sped::SpedRegistry& LeiautesSped() {
  static const korva::sped::SpedRegistry r = [] {
    korva::sped::SpedRegistry registro;
    korva::efd::RegistraLeiautesEfd(registro);
    korva::efd::RegistraLeiaute014(registro);
    korva::efd::RegistraLeiaute015(registro);
    korva::efd::RegistraLeiautes010a013(registro);
    korva::retornos::pgvat::RegistraLeiaute(registro);
    korva::retornos::gia::RegistraLeiautesGia(registro);
    korva::retornos::gia::RegistraLeiauteGiaMs(registro);
    korva::retornos::dime::RegistraLeiauteDime(registro);
    korva::retornos::dma::RegistraLeiauteDma(registro);
    korva::retornos::dief::RegistraLeiauteDief(registro);
    korva::retornos::sintegra::RegistraLeiauteSintegra(registro);
    return registro;
  }();
  return r;
}

} // namespace korva::fiscal
