#include "accounting/ecd/janelas/U_ExportacaoECD_50.h"

QPointer<TF_ExportacaoECD_50> F_ExportacaoECD_50;
