// Exports of the fiscal module. Only the argument positions are fixed: the unused ones are ignored.
// A failure is not caught here: it reaches the host.
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/pis_cofins/U_ApuracaoPisCofins.h"
#include "frame/module/Modulo.h"
#ifdef KORVA_FRAME_PRINT
#include "frame/print/C_Print_Form5.h"
#endif

#define KORVA_EXPORT extern "C" __attribute__((visibility("default")))

KORVA_EXPORT void DBSync(void*, void* hostHandle, void*) { SincronizaModulo(static_cast<DbHandle*>(hostHandle)); }

KORVA_EXPORT void LibExit() { LiberaModulo(); }

KORVA_EXPORT void Ex_F_ApuracaoIcmsIPI(void*, unsigned char modal) {
  CarregaModulo();
  Application->CreateForm(F_ApuracaoIcmsIPI);
  ExibeFormularioApuracao(F_ApuracaoIcmsIPI, modal != 0);
}

KORVA_EXPORT void Ex_F_ApuracaoPisCofins(void*, unsigned char modal) {
  CarregaModulo();
  Application->CreateForm(F_ApuracaoPisCofins);
#ifdef KORVA_FRAME_PRINT
  Application->CreateForm(F_Print_Form5);
#endif
  ExibeFormularioApuracao(F_ApuracaoPisCofins, modal != 0);
}
