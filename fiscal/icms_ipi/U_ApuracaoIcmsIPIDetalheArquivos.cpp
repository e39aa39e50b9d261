// The printed book and the state-return tabs of the ledger window.
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"

void TF_ApuracaoIcmsIPIDetalhe::LigaArquivos() {}
