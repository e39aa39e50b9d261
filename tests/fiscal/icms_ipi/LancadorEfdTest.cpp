// The EFD tab of the ledger window.
#include "Apuracao.h"
