#pragma once
// Blocks J and K of the ECD file as layout data, after block I: the financial statements (J005 per
// closing of the period with its J100 balance sheet and J150 income statement), the term of
// verification of a substitute bookkeeping (J801, its document over as many physical lines as it
// has), the closing term J900 with the file's line-count placeholder and its position, the
// signatories J930 and J932, J990; then block K (BlocoKEcd.h).
//
// Pre-passes, right after I030: block K's key 5 (BlocoKEcd.h), then the statements' one (7.00 to
// 9.00: keys 20 and 21 cleared, 7.00 key 20 only; per closing saldo_conta_dre fills them and the
// closing's J150 codes go to key 5); the chart's key 6 follows them.
//
// J150's initial value (8.00, 9.00): the first closing's own key-21 balance when the statements' query
// has more than two rows, else its own final value; a later one takes the previous closing's final
// value of the same account from the run's memory, or its own final value when the account was not
// there. The previous-year closing (PERIODO_ANTERIOR 1) only feeds the memory.
//
//   SpedLayout l = Layout("8.00");
//   AcrescentaBlocosJK(l, "8.00");
//
// Differences of the older layouts (data here, queries in their SQL folders):
//   8.00  J100 of active accounts, their active subtree summed; K200, K300 of active accounts
//   7.00  J100 of every group; J150 in 10 fields from key 20; no previous-year closing
//   6.00  no statement pre-pass; J100 of the balance-sheet accounts in 10 fields; the earlier J150
//         (9 fields); J801 without reason code; J930's attorney and responsible matched by code;
//         no J932
//   5.00  no block K; J100 in 9, J150 in 8 fields; J930 all matched by code
//   4.00  no J801; J930 from the fiscal years (11 fields)
//   3.00  J150 in 6 fields
//   1.00  J100 in 7 fields; J930 in 6
#include <QByteArray>
#include <QString>

#include "frame/sped/SpedLayout.h"

namespace korva::ecd {

// Blocks J and K and the pre-passes in `l` (which has block I), with the differences of `layout`.
// On a layout that already has them (derived from a newer one) it applies the differences only.
void AcrescentaBlocosJK(korva::sped::SpedLayout& l, const QString& layout);

// A stored document as text: decoded by its byte-order mark (UTF-8, UTF-16) or as Windows-1252,
// every line break (CR LF, CR, LF) made CR LF.
QString TextoDocumento(const QByteArray& bytes);

} // namespace korva::ecd
