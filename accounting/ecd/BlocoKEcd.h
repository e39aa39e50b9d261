#pragma once
// Block K of the ECD file (a consolidated bookkeeping, layouts 6.00 to 9.00) as layout data, and the
// key-5 pre-pass it shares with the chart of accounts.
//
// The block is written only when the 0000 row said "S" in IND_ESC_CONS (GuardaConsolidacao, after
// that row, keeps it as the run value "ind_esc_cons"): K001 (0 when the
// period lists a company of its consolidation), K030 when the period row is marked consolidated and
// then K100 and K200 > K210, K300 > K310 > K315 with their amounts formed in SQL, K990 with the
// block's count. When the gate is shut no K line is written and no K register is counted.
//
// The key-5 pre-pass: key 5 cleared, then two openings of the K200 query, each adding COD_CTA_SUP
// of every row (so the second one adds the parents of the parents found by the first).
//
// Differences: 6.00 to 8.00 K200 and K300 of active accounts only (SO_ATIVAS 1); 1.00 to 5.00 no
// block and no pre-pass.
#include <QString>
#include <vector>

#include "frame/sped/SpedLayout.h"

namespace korva::sped {
class SpedRun;
}

namespace korva::ecd {

// Block K of layout 9.00.
korva::sped::SpedBlock BlocoK();

// The key-5 pre-pass steps, in run order (the first one is named "K200:limpa").
std::vector<korva::sped::SpedStep> PrePassChave5();

// 0000's after-row step: its IND_ESC_CONS for block K's gate.
void GuardaConsolidacao(korva::sped::SpedRun& run);

// The names of the K registers that read SO_ATIVAS.
QStringList RegistrosKAtivos();

} // namespace korva::ecd
