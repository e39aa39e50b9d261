// The adjustment entries behind the "Detalhes" labels of the ledger window.
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"

void TF_ApuracaoIcmsIPIDetalhe::LigaDetalhes() {}
