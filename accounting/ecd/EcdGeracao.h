#pragma once
// The whole ECD run behind a writer window's generate button: the steps before the file
// (EcdChecagem.h), the file through the layout's run (EcdRun.h), the completion message and the
// hand-back to the ledger window.
//
// A refusal shows its message (OK only) and is returned, for the window to put the focus; nothing is
// written. A failure of the run goes on wrapped in "Ocorreu um erro tentar gerar o arquivo ECD. Segue
// abaixo o erro retornado.", a carriage return and the failure's own text (layout 1.00: unwrapped);
// the earlier file stays as it was and nothing is handed back.
#include <QString>
#include <functional>
#include <optional>

#include "accounting/ecd/EcdChecagem.h"
#include "accounting/ecd/EcdRun.h"
#include "platform/rtl/AtomicFile.h"

namespace korva::ecd {

namespace msg {
inline const QString Falha = QStringLiteral("Ocorreu um erro tentar gerar o arquivo ECD. Segue abaixo o erro retornado.");
} // namespace msg

struct EcdGeracao {
  EcdEntrada Entrada;
  EcdParams Janela;  // the window values of layouts 1.00 to 4.00 (Finalidade ... Instituicao)
  // The caller's hand-back, when a caller opened the window (the ledger window stores the file through
  // korva::frame::GuardaArquivoGerado): handed the file a complete run committed. The output path is
  // then the file itself, else a folder that receives "ECD.txt".
  std::function<void(const korva::rtl::WrittenFile& arquivo)> Devolve;
  // Once the checks have passed, before the file is created (the window shows its wait window).
  std::function<void()> AposChecagem;
  // The run's message pump (SpedRun::Pulse).
  std::function<void()> Pulse;
};

// Runs it; returns the refusal, or nothing after a complete run.
std::optional<EcdRecusa> GeraEcd(const EcdGeracao& g);

} // namespace korva::ecd
