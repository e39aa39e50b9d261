#pragma once
// The register table of the EFD ICMS/IPI writer of layout "015" (COD_VER "015"): the table of layout
// 014 with the rows of its differences (DiferencasLeiaute015, each with its reason), chiefly the joint
// production of block K (K290 to K302, the same definitions as layout 018's). Its SQL chain: its own
// folder, then 014's chain, and the joint-production queries of 018's folder besides.
#include <QString>

#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "frame/sped/SpedDifference.h"
#include "frame/sped/SpedRegistry.h"

namespace korva::efd {


const EfdLayout& Layout015();

// What layout 015 does in place of layout 014.
const korva::sped::SpedDifferences& DiferencasLeiaute015();

// The queries of 018's folder that layout 015 reads besides those of 014's chain.
const QStringList& ConsultasConjuntas015();

// Adds layout 015 (base "014") to the registry of every layout.
void RegistraLeiaute015(korva::sped::SpedRegistry& registry);

} // namespace korva::efd
