#pragma once
// The register table of the EFD ICMS/IPI writer of layout "014" (COD_VER "014"): the table of layout
// 018 with the rows of its differences (DiferencasLeiaute014, each with its reason) and an explicit
// SQL chain: its own folder, holding every query it reads otherwise than 018, then only the listed
// queries of 018's folders.
#include <QString>

#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "frame/sped/SpedDifference.h"
#include "frame/sped/SpedRegistry.h"

namespace korva::efd {

inline const QString PastaSql014 = QStringLiteral(":/efd_icms_ipi/layouts_014_016/sql/014");

// Switches of the E110 query (1 or 0): the rate difference of the input notes in the adjustment
// totals; the FUNDERSUL entries in DEB_ESP.
inline const QString ParamAjustesDifalE110 = QStringLiteral("ajustes_difal");
inline const QString ParamFundersulDebEsp = QStringLiteral("fundersul_deb_esp");
// Switches of the C197 query: where the rate difference goes ("E": as the company's
// CONS_DIF_ALIQUOTA_C197 says; "I": VL_ICMS; "O": VL_OUTROS); the FUNDERSUL lines of output items (1 or 0).
inline const QString ParamDifalC197 = QStringLiteral("difal_c197");
inline const QString ParamFundersulC197 = QStringLiteral("fundersul_c197");
// The adjustment code of D197's FUNDERSUL line of an output document.
inline const QString ParamCodigoFundersulD197 = QStringLiteral("codigo_fundersul_d197");
// VL_PARC_PASS of G125 rounded (1) or cut (0) to two decimals; K235's hanging quarters without the
// joint-production tables (1) or from every table (0).
inline const QString ParamParcelaArredondada = QStringLiteral("parcela_arredondada");
inline const QString ParamSemConjunta = QStringLiteral("sem_conjunta");

const EfdLayout& Layout014();

// What layout 014 does in place of layout 018.
const korva::sped::SpedDifferences& DiferencasLeiaute014();

// The queries of 018's folders that layout 014 reads as they are.
const QStringList& ConsultasHerdadas014();

// Adds layout 014 (base "018") to the registry of every layout.
void RegistraLeiaute014(korva::sped::SpedRegistry& registry);

} // namespace korva::efd
