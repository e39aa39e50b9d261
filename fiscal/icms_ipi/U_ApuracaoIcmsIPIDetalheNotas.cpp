// The invoice item pages, the CAT 66 pages, the presumed-credit change and the inconsistent documents.
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"

void TF_ApuracaoIcmsIPIDetalhe::LigaNotas() {}
