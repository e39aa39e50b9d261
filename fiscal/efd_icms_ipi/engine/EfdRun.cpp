#include "fiscal/efd_icms_ipi/engine/EfdRun.h"

#include "fiscal/efd_icms_ipi/engine/EfdInconsistencias.h"
#include "frame/Biblioteca.h"
#include "frame/print/ValidaInscricaoEstadual.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/report/ReportModel.h"
#include "platform/vcl/Services.h"

namespace korva::efd {

using korva::sped::BindConstant;

namespace {

// Block 9 lists the count rows of this key.
constexpr int kChaveContagens = 2;

} // namespace

EfdContexto::EfdContexto(EfdRun& run) : SpedContext(run), efd_(run) {}

QString EfdContexto::DecideInscricao(const QString& tipo, const QString& origem, const QString& uf,
                                     const QString& inscricao, const Variant& idEntidade) {
  return efd_.DecideInscricao(tipo, origem, uf, inscricao, idEntidade);
}

EfdRun::EfdRun(const EfdLayout& layout, const EfdParams& params)
    : SpedRun(layout.Table, params.CaminhoArquivo), efd_(layout), params_(params), contexto_(*this),
      inconsistencias_(CamposInscricao()) {
  if (layout.Hooks) SetHooks(layout.Hooks->Caller(contexto_));
  params_.CaminhoArquivo = params_.CaminhoArquivo.trimmed();
  FailureText = msg::Erro;
  FileWording = korva::rtl::AtomicFile::Wording::Create;
  SetCountStore(std::make_unique<korva::sped::ScratchCounts>(kChaveContagens));
  ValidaInscricao = [](const QString& inscricao, const QString& uf) { return ValidaInscricaoEstadual(inscricao, uf); };
}

EfdRun::~EfdRun() = default;

void EfdRun::Begin() {
  validarInscricao_ = -1;
  inconsistencias_.Clear();
  SetCompanyPeriod(params_.CodigoEmpresa, params_.DataInicial, params_.DataFinal);
  SetValue(QStringLiteral("id_apuracao_icms"), params_.IdApuracao);
  SetValue(QStringLiteral("id_apuracao"), params_.IdApuracao);
  SetValue(QStringLiteral("codigo_finalidade"), params_.CodigoFinalidade);
  SetValue(QStringLiteral("gera_bloco_1010"), params_.GeraBloco1010);
  if (efd_.CodVer) SetValue(QStringLiteral("cod_ver"), efd_.CodVer(params_.DataInicial));
}

void EfdRun::BeforeClose() {
  if (efd_.InconsistencyQuery.isEmpty()) return;
  TQuery& q = OpenQuery(efd_.InconsistencyQuery);
  CopiaLinhasInscricao(q, inconsistencias_);
  q.Close();
}

void ConcluiEfd(ReportMemoryPipeline& inconsistencias, const std::function<void(Report&)>& preview) {
  if (inconsistencias.RowCount() > 0 && MessageDlg(msg::Inconsistencias, mtInformation, mbYes | mbNo) == mrYes &&
      preview) {
    Report relatorio;
    MontaRelatorioInscricao(relatorio, inconsistencias);
    preview(relatorio);
  }
  MessageDlg(msg::Concluido, mtInformation, mbOK);
}

void EfdRun::Completed() {
  if (MostraConclusao) ConcluiEfd(inconsistencias_, Preview);
}

// ---- state registrations --------------------------------------------------------------------------

void EfdRun::readSwitches() {
  if (validarInscricao_ >= 0) return;
  const Variant v = LeConfiguracao(QStringLiteral("validar_inscricao_estadual"));
  validarInscricao_ = (!VarIsNull(v) && VarToInt(v) == 1) ? 1 : 0;
}

int EfdRun::valida(const QString& inscricao, const QString& uf) {
  if (!ValidaInscricao) throw Exception(QStringLiteral("DllInscE32.Dll Checagem Inscrição Estadual não carregada"));
  return ValidaInscricao(inscricao, uf);
}

QString EfdRun::DecideInscricao(const QString& tipo, const QString& origem, const QString& uf,
                                const QString& inscricao, const Variant& idEntidade) {
  readSwitches();
  if (tipo != QLatin1String("J") || origem == QLatin1String("FE") || validarInscricao_ != 1) return inscricao;

  // The entity's own registration and state.
  auto entidade = [&](QString& ie, QString& ufEntidade) {
    TQuery& q = OpenQuery(QStringLiteral("Q_entidade"), {BindConstant(QStringLiteral("id_entidade"), idEntidade)});
    ie = q.Eof() ? QString() : q.FieldByName(QStringLiteral("rg_inscricao"))->AsString();
    ufEntidade = q.Eof() ? QString() : q.FieldByName(QStringLiteral("uf"))->AsString();
    q.Close();
  };
  auto recusada = [&]() { IncluirClausulaIN(7, QStringLiteral("I"), VarToFloat(idEntidade)); };

  if (valida(inscricao, uf) == 1) {
    QString ie, ufEntidade;
    entidade(ie, ufEntidade);
    if (valida(ie, ufEntidade) == 1) recusada();
    return ie;
  }
  if (uf == QLatin1String("PE")) {
    QString ie, ufEntidade;
    entidade(ie, ufEntidade);
    if (ie == inscricao) return inscricao;
    if (valida(ie, ufEntidade) == 1) recusada();
    return ie;
  }
  return inscricao;
}

} // namespace korva::efd
