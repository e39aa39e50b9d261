#include "accounting/ecd/janelas/U_ExportacaoECD_70.h"

QPointer<TF_ExportacaoECD_70> F_ExportacaoECD_70;
