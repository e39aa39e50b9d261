// Exports of the accounting module. Only the argument positions are fixed: the unused ones are
// ignored. A failure is not caught here: it reaches the host.
#include "accounting/apuracao/U_ApuracaoContabil.h"
#include "frame/module/Modulo.h"

#define KORVA_EXPORT extern "C" __attribute__((visibility("default")))

KORVA_EXPORT void DBSync(void*, void* hostHandle, void*) { SincronizaModulo(static_cast<DbHandle*>(hostHandle)); }

// Frees what the load created; a second call finds nothing to free.
KORVA_EXPORT void LibExit() { LiberaModulo(); }

KORVA_EXPORT void Ex_F_ApuracaoContabil(void*, unsigned char modal) {
  CarregaModulo();
  Application->CreateForm(F_ApuracaoContabil);
  ExibeFormularioApuracao(F_ApuracaoContabil, modal != 0);
}
