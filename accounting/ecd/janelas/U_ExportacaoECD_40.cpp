#include "accounting/ecd/janelas/U_ExportacaoECD_40.h"

QPointer<TF_ExportacaoECD_40> F_ExportacaoECD_40;
