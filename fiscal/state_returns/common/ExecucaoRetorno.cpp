#include "fiscal/state_returns/common/ExecucaoRetorno.h"

#include "platform/db/Query.h"
#include "platform/vcl/Services.h"

namespace korva::retornos {

ContextoRetorno::ContextoRetorno(ExecucaoRetorno& run) : SpedContext(run), retorno_(run) {}

QString ContextoRetorno::Linha(const QString& codigo, const ValorCampo& valor) const {
  if (valor) return retorno_.Campos().Linha(codigo, valor);
  return retorno_.Campos().Linha(codigo, [this](const QString& c) { return Row(c); });
}

void ContextoRetorno::EscreveLinhaFixa() {
  const korva::sped::Register& r = InHand();
  retorno_.WriteLine(Linha(r.Code.section(u':', 0, 0)), r.CounterName(), r.InBlock);
}

TQuery& ContextoRetorno::Consulta() { return retorno_.Open(InHand().Code); }

qint64 ContextoRetorno::LinhasDoArquivo() const { return retorno_.FileLines(); }

ExecucaoRetorno::ExecucaoRetorno(const korva::sped::SpedLayout& layout, LeiauteFixo campos, const QString& path)
    : SpedRun(layout, path.trimmed()), campos_(std::move(campos)) {
  FileWording = korva::rtl::AtomicFile::Wording::Create;
}

ExecucaoRetorno::ExecucaoRetorno(const korva::sped::SpedLayout& layout, LeiauteFixo campos, const QString& path,
                                 const GanchosRetorno& ganchos)
    : ExecucaoRetorno(layout, std::move(campos), path) {
  UsaGanchos(ganchos, std::make_unique<ContextoRetorno>(*this));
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

korva::sped::Register Fixo(korva::sped::Register r) {
  r.Line = korva::sped::ComposedLine();
  r.Hooks.Compose = {gancho::LinhaFixa};
  return r;
}

void VerificaCadastro(korva::sped::SpedContext& c, const QString& arquivo, const QList<korva::ExigenciaCadastro>& exigidos) {
  TQuery& q = c.OpenQuery(QStringLiteral("Q_CadastroEmpresa"));
  const QString falta = korva::FaltaNoCadastro(q, arquivo, exigidos);
  q.Close();
  if (!falta.isEmpty()) throw Exception(falta);
}

const GanchosRetorno& GanchosFixos() {
  static const GanchosRetorno g = [] {
    GanchosRetorno h;
    AcrescentaLinhaFixa(h);
    return h;
  }();
  return g;
}

} // namespace korva::retornos
