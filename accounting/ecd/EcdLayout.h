#pragma once
// The ECD layouts as tables over the frame's SPED engine. Layout "9.00" is one table in file order
// (blocks 0, I, J, K and 9), its queries the resources of ":/ecd/90"; each older layout is its newer
// neighbour plus one list of differences, its queries through the folder chain (":/ecd/80", then the
// 9.00 folder, and so on down to ":/ecd/10"); the family's named hooks are GanchosEcd.h.
//
// Every register with a query writes the ECD line: "|", then each of its first fields untrimmed
// followed by "|" (a CR, LF or "|" inside a value a blank). Block 0 closes with "|0990|n|"; block I:
// I010 with the layout's version, its form kept as the run value "ind_esc"; I012 > I015 (not for form
// "G"), I012 with the digest of the accountant's name; I030 with the file's line-count placeholder and
// its position kept for the line-total pass; the pre-passes of block K's key 5, of the statements
// (keys 20 and 21, the closings' J150 codes in key 5) and of the chart's key 6; the chart (I050 >
// (I051, I052), I075 but for form "B", I100); the balances and journal (I150 > I155 per month; I200 >
// I250, the items read in step with their entries, for forms "G", "R" and "A"; I300 > I310 per day
// for form "B"; I350 > I355 per closing; the balances count the extemporaneous entries on the period's
// end, where the journal lists them); for form "Z" the auxiliary ledger (I500, I510, then per account
// its I550 lines and its I555 over the listed books); I990 with block I's line-count placeholder.
// Block J: per closing J005 with its J100 balance sheet and J150 income statement (J150's initial
// value from the previous closing, 8.00 and 9.00), J801, J900 with its placeholder and position, J930,
// J932. Block K (a consolidated bookkeeping: 0000's IND_ESC_CONS "S"): K001, K030, K100, K200 > K210,
// K300 > K310 > K315, K990. Block 9 is the engine's (9001 from its query with IND_DAD, 9900 per
// register in file order, 9990, 9999).
//
// What each older layout differs in is its list of rows (EcdLayout.cpp), each with its reason:
//   8.00  0007 without grouping; the chart, balances, journal, ledger, J100 and block K of active
//         accounts; HIST without the document
//   7.00  0000 in 20 fields; I051 with COD_ENT_REF; J100 of every group; J150 in 10 fields from key
//         20, no previous-year closing
//   6.00  0000's end date by its IND_SIT_ESP situation; no extemporaneous entries; the earlier I052, I150,
//         J100 and J150; I200 in 5 fields; no statement pre-pass; J801 without reason code; no J932
//   5.00  0000 of the period's end; no parent pre-pass; no block K; J100 in 9, J150 in 8 fields
//   4.00  0000 from the window's values; 0007 falls back to the chosen institution; no J801; J930 in 11
//   3.00  0000 in 19 fields; J150 in 6
//   1.00  0000 in 11 fields; I030 in 11; I051 from the account's own referential entry; I100 dated by
//         the cost object's creation; J100 in 7, J930 in 6 fields
#include "frame/sped/SpedLayout.h"
#include "frame/sped/SpedRegistry.h"

namespace korva::ecd {

// "1.00", "3.00" ... "9.00".
QStringList Layouts();
// The layout of that code, built once; raises for an unknown code.
const korva::sped::SpedLayout& Layout(const QString& code);
const korva::sped::SpedLayout& Layout90();

// Adds every ECD layout to `registry` (family "ECD"), 9.00 first.
void RegistraLeiautes(korva::sped::SpedRegistry& registry);

} // namespace korva::ecd
