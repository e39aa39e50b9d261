#include "accounting/ecd/janelas/U_ExportacaoECD_60.h"

QPointer<TF_ExportacaoECD_60> F_ExportacaoECD_60;
