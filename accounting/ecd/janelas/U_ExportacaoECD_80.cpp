#include "accounting/ecd/janelas/U_ExportacaoECD_80.h"

QPointer<TF_ExportacaoECD_80> F_ExportacaoECD_80;
