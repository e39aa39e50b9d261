#pragma once
// The register table of the EFD ICMS/IPI writer of layout "017": the table of layout 018 with the
// rows of its differences (DiferencasLeiaute017, each with its reason), COD_VER "017" for every
// period, and its own SQL folder searched before the 018 folder, holding only the queries that differ.
#include <QString>
#include <QStringList>

#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "frame/sped/SpedDifference.h"
#include "frame/sped/SpedRegistry.h"

namespace korva::efd {

inline const QString PastaSql017 = QStringLiteral(":/efd_icms_ipi/layouts_017_018/sql017");

const EfdLayout& Layout017();

// What layout 017 does in place of layout 018.
const korva::sped::SpedDifferences& DiferencasLeiaute017();

// The family's layouts on the engine (018 and 017), for the registry of every layout.
inline const QString FamiliaEfd = QStringLiteral("EFD ICMS/IPI");
void RegistraLeiautesEfd(korva::sped::SpedRegistry& registry);
// What the family's run and writer window read besides a layout's table.
QStringList ConsultasDaFamiliaEfd();

} // namespace korva::efd
