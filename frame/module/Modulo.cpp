#include "frame/module/Modulo.h"

#include <QApplication>

#include "frame/Biblioteca.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "frame/module/U_Datamodule_Library.h"
#include "frame/module/U_Erro.h"
#include "platform/core/Format.h"
#ifdef KORVA_FRAME_PRINT
#include "frame/print/U_ProcessarContabilizacaoInconsistencia.h"
#endif

namespace {

bool gCarregado = false;

// The host's window: the active one, unless it is one of the module's own.
QWidget* janelaHost() {
  QWidget* w = QApplication::activeWindow();
  if (!w || Screen->FormList().contains(dynamic_cast<TForm*>(w))) return nullptr;
  return w;
}

void trataFalha(TObject* Sender, const Exception& E) {
  if (F_Erro)
    F_Erro->Translate(Sender, E);
  else
    Application->ShowException(E);
}

}  // namespace

bool ModuloCarregado() { return gCarregado; }

void CarregaModulo() {
  if (gCarregado) return;
  gCarregado = true;
  // The grid library needs no set-up of its own inside a library.
  CriaPesquisaGlobal5(Application);
  if (!F_Erro) F_Erro = Create<TF_Erro>(Application);
  if (!DataModule_Library) DataModule_Library = Create<TDataModule_Library>(Application);
  FormatSettings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
  FormatSettings.DateSeparator = u'/';
#ifdef KORVA_FRAME_PRINT
  RegistraListaInconsistencia([] {
    TF_ProcessarContabilizacaoInconsistencia* f = CriaProcessarContabilizacaoInconsistencia();
    return TListaInconsistencia{f, f->Q_Inconsistencia};
  });
#endif
}

void SincronizaModulo(DbHandle* handle) {
  CarregaModulo();
  Application->SetHandle(janelaHost());
  Application->OnException = trataFalha;
  DataModule_Library->SincronizaConexao(handle);
}

void LiberaModulo() {
  if (!gCarregado) return;
  gCarregado = false;
  LiberaPesquisaGlobal5();
  FreeAndNil(F_Erro);
  FreeAndNil(DataModule_Library);
  Application->OnException = nullptr;
}

void ExibeFormularioApuracao(TForm* janela, bool modal) {
  QPointer<TForm> guarda(janela);
  auto libera = [&guarda] {
    if (guarda) guarda->Free();
  };
  QDateTime servidor, local;
  try {
    servidor = DataServidor();
    local = Now();
  } catch (...) {
    libera();
    throw;
  }
  if (!modal) {
    janela->Show();
    return;
  }
  if (qAbs(servidor.msecsTo(local)) > kDiferencaMaximaRelogios) {
    MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."), mtWarning, mbOK);
    libera();
    return;
  }
  try {
    janela->ShowModal();
  } catch (...) {
    libera();
    throw;
  }
  libera();
}
