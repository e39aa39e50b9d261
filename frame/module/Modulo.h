#pragma once
// The life of a module inside the host: the load (module-wide objects), DBSync (binding to the
// host's connection), the period-list windows and LibExit. The exports of each module call these.
//
// The load runs at the first call of an export after the library was loaded (or after LibExit): by
// then the library's own initialization is complete and the host's QApplication exists.
#include "platform/db/Database.h"
#include "platform/vcl/Forms.h"

// The load: the lookup dialog F_PesquisaGlobal5, the error window F_Erro and, last, the data module
// DataModule_Library, all owned by the application and not shown; the short date format
// "dd/mm/yyyy". Does nothing when already loaded.
void CarregaModulo();
bool ModuloCarregado();

// Binds the module to the host's handle (loading it first when needed): gives the application the
// host's window, installs the error window as the failure handler, then the data module's steps.
// Failures reach the caller.
void SincronizaModulo(DbHandle* handle);

// Frees, in this order, F_PesquisaGlobal5, F_Erro and DataModule_Library (each global cleared before
// its object goes) and takes the error window off the failure handler. Harmless when not loaded.
void LiberaModulo();

// Reads the server's clock, then the local one. Modal: a difference of more than 0.125 day either
// way shows "Data/hora do servidor é muito diferente do computador local." and frees the window
// unshown; otherwise the window runs modally and is freed when it closes. Modeless: shown, and left
// alive. The window is freed also when reading the clock or showing it fails (the failure goes on).
void ExibeFormularioApuracao(TForm* janela, bool modal);

// The largest difference between the clocks that a modal window accepts, in milliseconds.
constexpr qint64 kDiferencaMaximaRelogios = 3 * 60 * 60 * 1000;
