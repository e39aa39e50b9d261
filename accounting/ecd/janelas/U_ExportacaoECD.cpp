#include "accounting/ecd/janelas/U_ExportacaoECD.h"

QPointer<TF_exportacaoECD> F_exportacaoECD;
