#pragma once
// The register tables of the EFD ICMS/IPI writers of layouts "013" to "010", each its neighbour's table
// with the rows of its differences (each with its reason) and its own SQL folder before its
// neighbour's chain: 013 over 014, 012 over 013, 011 over 012, 010 over 011.
#include <QString>

#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "frame/sped/SpedDifference.h"
#include "frame/sped/SpedRegistry.h"

namespace korva::efd {

inline const QString PastaSql013 = QStringLiteral(":/efd_icms_ipi/layouts_010_013/sql/013");
inline const QString PastaSql010 = QStringLiteral(":/efd_icms_ipi/layouts_010_013/sql/010");

const EfdLayout& Layout013();
const EfdLayout& Layout012();
const EfdLayout& Layout011();
const EfdLayout& Layout010();

// What each layout does in place of its neighbour (013: of 014; 012: of 013; 011: of 012; 010: of 011).
const korva::sped::SpedDifferences& DiferencasLeiaute013();
const korva::sped::SpedDifferences& DiferencasLeiaute012();
const korva::sped::SpedDifferences& DiferencasLeiaute011();
const korva::sped::SpedDifferences& DiferencasLeiaute010();

// Adds layouts 013 (base "014"), 012 (base "013"), 011 (base "012") and 010 (base "011") to the registry.
void RegistraLeiautes010a013(korva::sped::SpedRegistry& registry);

namespace leiautes010a013 {
// `base` with the table Derive(base, code, differences) and the literal COD_VER `code`.
EfdLayout Deriva(const EfdLayout& base, const QString& code, const korva::sped::SpedDifferences& differences);
} // namespace leiautes010a013

} // namespace korva::efd
