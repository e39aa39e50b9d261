#pragma once
// What the layout tests of every family check over a registry of layouts on the SPED engine: the lints
// of each layout, its dump as a golden file, and that a derived layout is its base plus its rows.
#include "frame/sped/SpedLayout.h"
#include "frame/sped/SpedRegistry.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace korva::test {

// The published field-count tables (tests/data/sped-layouts) a family's layout is checked against:
// EFD ICMS/IPI against 019 and 014 for every layout, the ECD's 9.00 and the ECF's 0009 against theirs.
std::vector<QHash<QString, int>> PublishedTables(const QString& family, const QString& code);

// The lints' faults of `entry`, its table replaced by `table` when one is given.
QStringList LintFaults(const korva::sped::SpedRegistry& registry, const korva::sped::SpedRegisteredLayout& entry,
                       const korva::sped::SpedLayout* table = nullptr);

// Every layout of `registry` passes the lints; the registry lists `expected` ("ECD 9.00"), in order.
void ExpectLintsPass(const korva::sped::SpedRegistry& registry, const QStringList& expected);

// Each layout's dump equals its golden file under `folder` (the source tree's path);
// KORVA_REWRITE_EXPECTED=1 rewrites the files after a reviewed change.
void ExpectGoldenDumps(const korva::sped::SpedRegistry& registry, const QString& folder);

// `derived` is `base` with its rows applied and nothing else: deriving again gives the same dump, the
// dumps differ only in the layout's code, folders and differences and in what the rows touch, and each
// row changes what it touches.
void ExpectBasePlusRows(const korva::sped::SpedLayout& base, const korva::sped::SpedLayout& derived);

} // namespace korva::test
