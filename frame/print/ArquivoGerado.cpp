#include "frame/print/ArquivoGerado.h"

#include "frame/Dados.h"
#include "platform/core/Exceptions.h"
#include "platform/db/LargeObject.h"
#include "platform/db/Query.h"
#include "platform/rtl/CommittedPieces.h"
#include "platform/vcl/Services.h"

namespace korva::frame {

namespace {
TAntesDeGuardar& antesDeGuardar() {
  static TAntesDeGuardar a;
  return a;
}
} // namespace

QString MensagemArquivoAlterado(const QString& caminho) {
  return QStringLiteral(
             "O arquivo \"%1\" não é mais o que esta geração gravou: ele foi alterado, substituído ou removido "
             "depois de gerado. O arquivo não foi guardado na apuração e a geração não foi registrada. Por favor, "
             "gere o arquivo novamente!")
      .arg(caminho);
}

void TArquivoGerado::Grava(TQuery& q, const QString& parametro) {
  if (gravado_) throw Exception(QStringLiteral("O arquivo gerado já foi gravado."));
  gravado_ = true;
  conteudo_.Bind(q.ParamByName(parametro));
  q.ExecSQL();
  // Before any commit of the save that follows: the bytes are the row's now.
  conteudo_.Unlink();
}

bool GuardaArquivoGerado(const korva::rtl::WrittenFile& gravado, const std::function<void(TArquivoGerado&)>& guarda) {
  if (!gravado.IsValid()) return false;
  if (antesDeGuardar()) antesDeGuardar()(gravado);
  bool confirmado = false;
  NaTransacao(BancoDados(), [&] {
    TLargeObject conteudo;
    confirmado = korva::rtl::ReadCommittedPieces(gravado, [&](const char* dados, qsizetype n) { conteudo.Write(dados, n); });
    if (!confirmado) {
      conteudo.Unlink();
      return;
    }
    TArquivoGerado arquivo(conteudo);
    guarda(arquivo);
  });
  if (!confirmado) {
    MessageDlg(MensagemArquivoAlterado(gravado.Path), mtWarning, mbOK);
    return false;
  }
  return true;
}

TAntesDeGuardar TrocaAntesDeGuardar(TAntesDeGuardar antes) {
  std::swap(antesDeGuardar(), antes);
  return antes;
}

} // namespace korva::frame
