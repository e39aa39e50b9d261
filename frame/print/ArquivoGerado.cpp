#include "frame/print/ArquivoGerado.h"

#include "frame/Dados.h"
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

bool GuardaArquivoGerado(const korva::rtl::WrittenFile& gravado,
                         const std::function<void(const QByteArray& conteudo)>& guarda) {
  if (!gravado.IsValid()) return false;
  if (antesDeGuardar()) antesDeGuardar()(gravado);
  const std::optional<QByteArray> conteudo = korva::rtl::ReadCommitted(gravado);
  if (!conteudo) {
    MessageDlg(MensagemArquivoAlterado(gravado.Path), mtWarning, mbOK);
    return false;
  }
  NaTransacao(BancoDados(), [&] { guarda(*conteudo); });
  return true;
}

TAntesDeGuardar TrocaAntesDeGuardar(TAntesDeGuardar antes) {
  std::swap(antesDeGuardar(), antes);
  return antes;
}

} // namespace korva::frame
