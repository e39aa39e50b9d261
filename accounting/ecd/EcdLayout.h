#pragma once
// The ECD layouts as tables over the frame's SPED engine. Layout "9.00" is the base, its queries the
// resources of ":/ecd/90"; each older layout is its newer neighbour plus its differences, its queries
// through the folder chain (":/ecd/80", then the 9.00 folder, and so on down to ":/ecd/10"):
//   8.00  0007 without grouping: the company, then the listed branch companies themselves
//   7.00  0000 in 20 fields
//   6.00  0000's end date: the special situation's date unless the situation is 0 (also when null), a
//         bound constant of the 9.00 query
//   5.00  0000 with the period's end, no special situation, not consolidated
//   4.00  0000 from the window's company and values (20 fields); 0007 falls back to the chosen
//         institution's code when the query has no row
//   3.00  0000 in 19 fields
//   1.00  0000 in 11 fields
//
// Every register with a query writes the ECD line (EcdLinha.h) through its Compose hook; block 0
// closes with "|0990|n|" and block 9 is the engine's (9001 from its query with IND_DAD, 9900 per
// register in file order, 9990, 9999).
#include "frame/sped/SpedLayout.h"
#include "frame/sped/SpedRegistry.h"

namespace korva::ecd {

// "1.00", "3.00" ... "9.00".
QStringList Layouts();
// The layout of that code, built once; raises for an unknown code.
const korva::sped::SpedLayout& Layout(const QString& code);
const korva::sped::SpedLayout& Layout90();

// Adds every ECD layout to `registry` (family "ECD").
void RegistraLeiautes(korva::sped::SpedRegistry& registry);

// Gives every register of `layout` with a query and no Compose hook of its own the ECD line writer.
void UsaLinhaEcd(korva::sped::SpedLayout& layout);

} // namespace korva::ecd
