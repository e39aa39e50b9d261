#pragma once
// The hand-back of a produced file to the window that launched its writer, the same for every writer:
// what a complete run wrote and committed is stored, with the generation stamps, in one transaction;
// nothing else ever is. The file goes to the server in pieces, read from its path while their digest
// is taken, so that storing it costs the process a piece, never the file's size.
//
//   const WrittenFile gravado = janela->ArquivoGravado();   // not valid after a refused or failed run
//   GuardaArquivoGerado(gravado, [&](TArquivoGerado& arquivo) {
//     ... the UPDATE of the file column, "coluna = lo_get(:ARQUIVO)", and of the stamps ...
//     arquivo.Grava(q);
//   });
#include <QString>
#include <functional>

#include "platform/rtl/AtomicFile.h"

class TLargeObject;
class TQuery;

namespace korva::frame {

// "O arquivo "<path>" não é mais o que esta geração gravou: ..." (warning).
QString MensagemArquivoAlterado(const QString& caminho);

// The committed bytes, on the server for the one statement that stores them.
class TArquivoGerado {
public:
  // Runs `q`, whose SQL takes the bytes as `lo_get(:<parametro>)` (NULL for an empty file, as an
  // empty blob is bound), and drops them from the server after it, in the store's transaction. Once:
  // a second call raises Exception.
  void Grava(TQuery& q, const QString& parametro = QStringLiteral("ARQUIVO"));

private:
  friend bool GuardaArquivoGerado(const korva::rtl::WrittenFile&, const std::function<void(TArquivoGerado&)>&);
  explicit TArquivoGerado(TLargeObject& conteudo) : conteudo_(conteudo) {}
  TLargeObject& conteudo_;
  bool gravado_ = false;
};

// Stores the file a run committed. Its bytes, read at its path in pieces and put on the server as they
// are read, are handed to `guarda` only when they were the bytes committed (size and digest); it
// writes them (TArquivoGerado::Grava) and the stamps. All of it runs in one transaction of
// "Data_Base" (a record window's save inside `guarda` commits it) and a failure rolls all of it back.
// True once stored. False, storing and stamping nothing: when the run committed no file (a refusal,
// a failure, a window closed without a run), or, after the warning naming the path, when the file
// there was changed, replaced or removed since.
bool GuardaArquivoGerado(const korva::rtl::WrittenFile& gravado, const std::function<void(TArquivoGerado& arquivo)>& guarda);

// What runs between a complete run and the read of its file for storing: nothing in the program; a
// test puts there what may happen to the file meanwhile (another run to the same path, an edit).
// Returns the previous one.
using TAntesDeGuardar = std::function<void(const korva::rtl::WrittenFile& gravado)>;
TAntesDeGuardar TrocaAntesDeGuardar(TAntesDeGuardar antes);

} // namespace korva::frame
