#include "accounting/ecf/U_ExportacaoECF_9.h"

#include "accounting/ecf/EcfLayout.h"
#include "accounting/ecf/EcfRun.h"
#include "frame/CadastroEmpresa.h"
#include "frame/Dados.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "frame/sped/SpedSql.h"
#include "platform/vcl/Services.h"

QPointer<TF_ExportacaoECF_9> F_ExportacaoECF_9;

TF_ExportacaoECF_9::TF_ExportacaoECF_9(QObject* owner, const QString& name) : TForm(owner, name) {
  SetCaption(QStringLiteral("Exportação ECF"));
}

TF_ExportacaoECF_9::~TF_ExportacaoECF_9() = default;

void TF_ExportacaoECF_9::GerarArquivoECF(double IdApuracao, double CodigoEmpresa, const QString& Arquivo,
                                         const TDevolucaoEcf& devolucao) {
  korva::ecf::GeraArquivoEcf(Leiaute(), IdApuracao, CodigoEmpresa, Arquivo, devolucao.EscondeEspera, devolucao.Grava);
}

namespace korva::ecf {

namespace {

// What registers 0000 and 0030 require of the company: the run stops before the file naming it.
void verificaCadastro(const korva::sped::SpedLayout& layout, double idApuracao) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(korva::sped::FindSql(layout.SqlFolders, QStringLiteral("Q_CadastroEmpresa")));
  q.ParamByName(QStringLiteral("ID_APURACAO_CONTABIL")).SetAsFloat(idApuracao);
  q.Open();
  const QString falta = FaltaNoCadastro(q, QStringLiteral("ECF"),
                                        {{DadoEmpresa::Cnpj, QStringLiteral("registro 0000")},
                                         {DadoEmpresa::Uf, QStringLiteral("registro 0030")},
                                         {DadoEmpresa::Endereco, QStringLiteral("registro 0030")}},
                                        QStringLiteral("da empresa"));
  if (!falta.isEmpty()) throw Exception(falta);
}

} // namespace

void GeraArquivoEcf(const QString& leiaute, double idApuracao, double codigoEmpresa, const QString& arquivo,
                    const std::function<void()>& escondeEspera,
                    const std::function<bool(const korva::rtl::WrittenFile&)>& grava) {
  // "0001": the end step hides the wait window before the store, after a failure as well.
  const bool escondeNoFim = leiaute == QLatin1String("0001");
  korva::rtl::WrittenFile gravado;
  try {
    const korva::sped::SpedLayout& layout = Layout(leiaute);
    {
      TQuery q;
      q.DatabaseName = QStringLiteral("Data_Base");
      q.SQL.SetText(korva::sped::FindSql(layout.SqlFolders, QStringLiteral("Q_CepEmpresa")));
      q.ParamByName(QStringLiteral("ID_APURACAO_CONTABIL")).SetAsFloat(idApuracao);
      q.Open();
      if (!q.Eof() && q.FieldByName(QStringLiteral("CADASTRADO"))->AsInteger() == 0)
        throw Exception(kMsgSemCep.arg(q.FieldByName(QStringLiteral("CEP"))->AsString().trimmed()));
    }
    verificaCadastro(layout, idApuracao);
    EcfRun run(layout, {.IdApuracao = idApuracao, .CodigoEmpresa = codigoEmpresa, .Caminho = arquivo});
    run.Execute();
    gravado = run.Written();
  } catch (...) {
    if (escondeNoFim && escondeEspera) escondeEspera();
    throw;
  }
  if (escondeNoFim && escondeEspera) escondeEspera();
  // The file is closed and in place: this run's bytes stored, then the box.
  const bool guardado = !grava || grava(gravado);
  if (escondeEspera) escondeEspera();
  // A file changed before its store was refused with its warning: no success after it.
  if (!guardado) return;
  Application->MessageBox(kMsgSucesso, kTituloSucesso, MB_OK | MB_ICONINFORMATION);
}

} // namespace korva::ecf
