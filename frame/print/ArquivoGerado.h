#pragma once
// The hand-back of a produced file to the window that launched its writer, the same for every writer:
// what a complete run wrote and committed is stored, with the generation stamps, in one transaction;
// nothing else ever is.
//
//   const WrittenFile gravado = janela->ArquivoGravado();   // not valid after a refused or failed run
//   GuardaArquivoGerado(gravado, [&](const QByteArray& bytes) {
//     ... the UPDATE of the file column and the stamps ...
//   });
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/rtl/AtomicFile.h"

namespace korva::frame {

// "O arquivo "<path>" não é mais o que esta geração gravou: ..." (warning).
QString MensagemArquivoAlterado(const QString& caminho);

// Stores the file a run committed. Its bytes, read at its path only while they are still the bytes
// committed (size and digest), go to `guarda`, which writes them and the stamps; `guarda` runs in one
// transaction of "Data_Base" (a record window's save inside it commits it) and a failure rolls all of
// it back. True once stored. False, storing and stamping nothing: when the run committed no file (a
// refusal, a failure, a window closed without a run), or, after the warning naming the path, when
// the file there was changed, replaced or removed since.
bool GuardaArquivoGerado(const korva::rtl::WrittenFile& gravado,
                         const std::function<void(const QByteArray& conteudo)>& guarda);

// What runs between a complete run and the read of its file for storing: nothing in the program; a
// test puts there what may happen to the file meanwhile (another run to the same path, an edit).
// Returns the previous one.
using TAntesDeGuardar = std::function<void(const korva::rtl::WrittenFile& gravado)>;
TAntesDeGuardar TrocaAntesDeGuardar(TAntesDeGuardar antes);

} // namespace korva::frame
