#pragma once
// The ECF layouts as tables over the frame's SPED engine. Layout "0009" is one table in file order
// (SpedTable.h), its queries the resources of ":/ecf/0009" (one query per register, "Q_" + the code);
// each older layout is its newer neighbour plus one list of differences (SpedDifference.h), with a
// folder of the queries that differ where it has one, searched first:
//   0008  no 0021 and no L210
//   0007  0010's month positions also without a value, 0930's qualification as stored, M010's DT_AP_LAL
//         the period's end (bound constants of the 0009 queries)
//   0006  0010 with OPT_PAES, 0020 with three more indicators, L100 with the synthetic codes of unmapped
//         accounts, L300 on the closing date (":/ecf/0006"); the closing date once for the whole period;
//         block M of the LALUR alone (its lines under "A00" only, IND_DAD from the Parte B accounts,
//         COD_TRIBUTO "I"), none at all outside "R" and "E"
//   0005  0006 without block M
//   0004  0005 without block Y, K915 and K935; 0010's positions and the K030/L030 periods up to the end
//         month (K030's months after "A00"); K156 with the closing balance only, K356 as the balance at the
//         row's end plus the closing date's movement, L100 of the balance-sheet accounts without debits
//         and credits (":/ecf/0004")
//   0003  0004 without block V; 0010's positions all the value, 0020 without IND_DEREX, every quarter and
//         month in K030 and L030 (calendar bounds), K356 of the referential accounts valid within the
//         whole period, L100 of the whole period per code and account, L300 on the closing's base date
//   0002  0003 without block W; 0010 with OPT_EXT_RTT and DIF_FCONT, 0020 without the closing "N"
//         fields, L300 of the referential accounts valid within the period
//   0001  0002 with DIF_FCONT empty for OPT_EXT_RTT "N"
//
// Every register line is the engine's line (separator "|", mode 1: values trimmed) up to the column
// "#FIM#", its field count the published one; block M's queries have no such column and are written
// with fixed field counts. The apuração values (the period, its forms of taxation, the justification)
// are read from 0000's row into run values of the same names, so that every later query binds them
// by name; a child binds its period from its parent's row. What the table cannot say as data is a
// named hook of the family (GanchosEcf.h).
//
// Block openers are registers of their block with IND_DAD bound (0 with data); closers are the
// engine's "|X990|n|". Block 9 lists the counts through Q_9900, which takes one parameter per
// register code in the layout's order (EcfRun.h).
#include <QString>
#include <QStringList>

#include "frame/sped/SpedLayout.h"
#include "frame/sped/SpedRegistry.h"

namespace korva::ecf {

// "0001" to "0009".
QStringList Layouts();
// The layout of that code, built once; raises for a code without a writer.
const korva::sped::SpedLayout& Layout(const QString& code);

// Adds every ECF layout to `registry` (family "ECF").
void RegistraLeiautes(korva::sped::SpedRegistry& registry);

} // namespace korva::ecf
