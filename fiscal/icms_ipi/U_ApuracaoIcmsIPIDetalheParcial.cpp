// The "Apuração Parcial" page of the ledger window.
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"

void TF_ApuracaoIcmsIPIDetalhe::LigaApuracaoParcial() {}
