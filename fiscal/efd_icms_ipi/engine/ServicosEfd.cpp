#include "fiscal/efd_icms_ipi/engine/ServicosEfd.h"

#include "frame/sped/SpedHooks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/vcl/Services.h"

namespace korva::efd {

void RecusaSemRegistro0000(korva::sped::SpedContext& c, const QString& arquivo, const QString& exigencia) {
  const QString exige = exigencia.isEmpty() ? QString() : exigencia + u' ';
  TQuery& q = c.OpenQuery(QStringLiteral("Q_VerificaCep0000"));
  QString texto;
  if (q.Eof()) {
    texto = QStringLiteral("Apuração %1 não encontrada! O arquivo %2 não pode ser gerado.")
                .arg(VarToStr(c.Value(QStringLiteral("id_apuracao_icms"))), arquivo);
  } else {
    const QString empresa = q.FieldByName(QStringLiteral("codigo_empresa"))->AsString();
    const QString cep = q.FieldByName(QStringLiteral("cep"))->AsString().trimmed();
    if (cep.isEmpty())
      texto = QStringLiteral("A empresa %1 não tem o CEP informado no seu cadastro! %2Por favor, verifique!")
                  .arg(empresa, exige);
    else if (q.FieldByName(QStringLiteral("cep_cadastrado"))->IsNull())
      texto = QStringLiteral("O CEP %1 da empresa %2 não está cadastrado! %3Por favor, cadastre o CEP e verifique!")
                  .arg(cep, empresa, exige);
    else
      texto = QStringLiteral("O CEP %1 da empresa %2 não tem cidade cadastrada! %3Por favor, verifique o cadastro do "
                             "CEP!")
                  .arg(cep, empresa, exige);
  }
  q.Close();
  MessageDlg(texto, mtError, mbOK);
  Abort();
}

} // namespace korva::efd
