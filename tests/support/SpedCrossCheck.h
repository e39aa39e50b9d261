#pragma once
// Cross-reference checks of a produced SPED file, as a government validator makes them beyond the
// file's structure: codes used after block 0 declared there, sums and balances that tie. Run by
// SpedFileCheck::Check after the structural checks, one family of checks per file kind, each in its
// own unit (SpedCrossCheckEfd.cpp, SpedCrossCheckEcd.cpp, SpedCrossCheckEcf.cpp).
#include <QList>
#include <QString>
#include <QStringList>

namespace korva::test {

// One record of the file: the physical line where it starts (from 1) and its fields, REG first.
struct SpedRecord {
  int Number;
  QStringList Fields;
};

// "line N (REG)", the way every finding names its place.
QString SpedAt(const SpedRecord& r);

// Each returns one finding per fault, with line and register; empty when the file ties.
QStringList CrossCheckEfdIcmsIpi(const QList<SpedRecord>& records);
QStringList CrossCheckEcd(const QList<SpedRecord>& records);
QStringList CrossCheckEcf(const QList<SpedRecord>& records);

} // namespace korva::test
