#include "accounting/ecd/janelas/U_ExportacaoECD_30.h"

QPointer<TF_ExportacaoECD_30> F_ExportacaoECD_30;
