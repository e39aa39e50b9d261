#pragma once
// Block I of the ECD file as layout data: I001; I010 with the layout's version, its form kept as the
// run value "ind_esc"; I012 > I015 (not for form "G"), I012 with the digest of the accountant's name
// for forms "R" and "B"; I030 with the file's line-count placeholder and its position kept for the
// line-total pass; the chart (the key-6 parent pre-pass from layout 6.00, I050 > (I051, I052), I075
// but for form "B", I100); the balances and journal (I150 > I155 per month; I200 > I250, the items
// read in step with their entries, for forms "G", "R" and "A"; I300 > I310 per day for form "B";
// I350 > I355 per closing; the balances count the extemporaneous entries on the period's end, where
// the journal lists them); for form "Z" the auxiliary ledger (I500, the ten I510, then per account
// its I550 lines with the running balance and its I555 with the closing balance over the listed
// books); I990 with block I's line-count placeholder and its position.
//
//   SpedLayout l = Layout("8.00");
//   AcrescentaBlocoI(l, "8.00");
//
// The older layouts' differences are data here and queries in their SQL folders:
//   8.00  I050 of active accounts only; I052's balance source and I075 over active accounts only;
//         balances, journal items and the ledger over active accounts only; HIST without the document
//   7.00  I051 with COD_ENT_REF (the institution's first character) before COD_CCUS: 4 fields
//   6.00  I050, I100 and the balances (I155, I355) without the extemporaneous entries; the earlier
//         I052 (closing entries and balance-sheet accounts) and I075 (the period's entries only,
//         grouped); I150 by whole months; I200 in 5 fields, no extemporaneous entries, also of no
//         debit; I250 only under a standard history, HIST a blank
//   5.00  no parent pre-pass; I050 of accounts with balance or movement only, no eliminated values
//   4.00  COD_ENT_REF the institution's whole code
//   1.00  I030 in 11 fields (no DT_EX_SOCIAL); I051 from the account's own referential entry; I100
//         dated by the cost object's creation
//
// The run values it reads besides the company and period: "natureza_livro1" ... "natureza_livro12"
// ("S" or "N", the window's book kinds; "N" when not set) and "num_ord" (the order number), handed
// over by PreparaBlocoI.
#include <QString>
#include <optional>

#include "accounting/ecd/EcdChecagem.h"
#include "frame/sped/SpedLayout.h"

namespace korva::sped {
class SpedRun;
}

namespace korva::ecd {

namespace msg {
inline const QString NaturezaLivro = QStringLiteral("É necessário selecionar a Natureza do Livro!");
} // namespace msg

// Block I after block 0 of `l`, with the differences of `layout` ("1.00" ... "9.00"). On a layout
// that already has block I (derived from a newer one) it applies the differences only.
void AcrescentaBlocoI(korva::sped::SpedLayout& l, const QString& layout);

// What a balance query binds to count the bookkeeping's extemporaneous entries on the period's end,
// where the journal lists them: ID_APURACAO_CONTABIL, INICIO_PERIODO and FIM_PERIODO (the period)
// and EXTEMPORANEOS (1 when they count so: `contam` and a form whose file has the journal, "G", "R"
// or "A"; 0 in the layouts whose journal lists none).
std::vector<korva::sped::Binding> BindExtemporaneos(bool contam);

// The window's values block I reads: the book kinds and the order number.
void PreparaBlocoI(korva::sped::SpedRun& run, const EcdEntrada& e);

// The book kinds against the company's form: "R" and "B" need one of the first ten, "A" and "Z" one
// of the last two; any other form passes. Reads the form of the company in KORVA_FIS.EMPRESA.
std::optional<EcdRecusa> ChecaNaturezas(const EcdEntrada& e);

} // namespace korva::ecd
