#include "accounting/ecd/janelas/U_ExportacaoECD_90.h"

QPointer<TF_ExportacaoECD_90> F_ExportacaoECD_90;
