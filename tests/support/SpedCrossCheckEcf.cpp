#include "support/SpedCrossCheck.h"

namespace korva::test {

QStringList CrossCheckEcf(const QList<SpedRecord>& records) {
  Q_UNUSED(records);
  return {};
}

} // namespace korva::test
