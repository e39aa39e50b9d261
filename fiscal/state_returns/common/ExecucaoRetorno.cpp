#include "fiscal/state_returns/common/ExecucaoRetorno.h"

#include "platform/db/Query.h"
#include "platform/vcl/Services.h"

namespace korva::retornos {

ExecucaoRetorno::ExecucaoRetorno(const korva::sped::SpedLayout& layout, LeiauteFixo campos, const QString& path)
    : SpedRun(layout, path.trimmed()), campos_(std::move(campos)) {
  FileWording = korva::rtl::AtomicFile::Wording::Create;
}

ExecucaoRetorno& ExecucaoRetorno::Of(korva::sped::SpedRun& run) {
  auto* r = dynamic_cast<ExecucaoRetorno*>(&run);
  if (!r) throw Exception(QStringLiteral("O leiaute %1 pede a geração de um arquivo estadual.").arg(run.Layout().Code));
  return *r;
}

void ExecucaoRetorno::Executa() {
  try {
    Execute();
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    throw Exception(msg::ErroGeracao + QStringLiteral("\r\r") + e.Message());
  } catch (const std::exception& e) {
    throw Exception(msg::ErroGeracao + QStringLiteral("\r\r") + QString::fromUtf8(e.what()));
  }
}

void ExecucaoRetorno::Completed() {
  if (!TextoConcluido.isEmpty()) MessageDlg(TextoConcluido, mtInformation, mbOK);
}

QString LinhaFixa(korva::sped::SpedRun& run, const QString& codigo, const ValorCampo& valor) {
  const LeiauteFixo& campos = ExecucaoRetorno::Of(run).Campos();
  if (valor) return campos.Linha(codigo, [&](const QString& c) { return valor(run, c); });
  return campos.Linha(codigo, [&](const QString& c) { return run.Row(c); });
}

korva::sped::Register Fixo(korva::sped::Register r, ValorCampo valor) {
  const QString codigo = r.Code.section(u':', 0, 0);
  const QString contador = r.CounterName();
  const bool noBloco = r.InBlock;
  r.Compose = [codigo, contador, noBloco, valor](korva::sped::SpedRun& run) {
    run.WriteLine(LinhaFixa(run, codigo, valor), contador, noBloco);
  };
  return r;
}

korva::sped::SpedStep VerificaCadastro(const QString& arquivo, const QList<korva::ExigenciaCadastro>& exigidos) {
  return korva::sped::Action(QStringLiteral("cadastro da empresa"), [arquivo, exigidos](korva::sped::SpedRun& run) {
    TQuery& q = run.OpenQuery(QStringLiteral("Q_CadastroEmpresa"));
    const QString falta = korva::FaltaNoCadastro(q, arquivo, exigidos);
    q.Close();
    if (!falta.isEmpty()) throw Exception(falta);
  });
}

} // namespace korva::retornos
