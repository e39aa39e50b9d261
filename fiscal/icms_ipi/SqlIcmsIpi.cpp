#include "fiscal/icms_ipi/SqlIcmsIpi.h"

const TPastaSql& PastaSqlIcmsIpi() {
  static const TPastaSql pasta(QStringLiteral(":/icms_ipi/sql"));
  return pasta;
}
