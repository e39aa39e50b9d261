// Closing and reopening of the period in the ledger window.
#include "fiscal/icms_ipi/ApuracaoComum.h"
#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"

namespace {

const QString kFechar = QStringLiteral("Fechar");
// A click on a caption the period no longer has: closed or reopened meanwhile (another user).
const QString kJaFechada = QStringLiteral("Operação não permitida! A apuração já está fechada.");
const QString kJaAberta = QStringLiteral("Operação não permitida! A apuração já está aberta.");

// Runs one statement on "Data_Base" with the period id bound, in the connection's current mode.
void ExecutaPeriodo(const QString& sql, int id, const std::function<void(TQuery&)>& extra = {}) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(sql);
  q.ParamByName(QStringLiteral("id")).SetAsInteger(id);
  if (extra) extra(q);
  q.ExecSQL();
}

const QString kParciais = QStringLiteral(
    "(SELECT r.id_apuracao_icms_parcial FROM korva_fis.relacionamento_apuracao_icms r "
    "WHERE r.id_apuracao_icms_principal = :id)");

}  // namespace

namespace {

// Another principal period of the company than `id` that meets `condicao`, whose parameters `liga` binds.
bool ExisteOutroPeriodo(double empresa, int id, const QString& condicao, const std::function<void(TQuery&)>& liga) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(QStringLiteral("SELECT 1 FROM korva_fis.apuracao_icms WHERE codigo_empresa = :empresa "
                               "AND tipo = 'P' AND id_apuracao_icms <> :id AND ") +
                condicao);
  q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
  q.ParamByName(QStringLiteral("id")).SetAsInteger(id);
  liga(q);
  q.Open();
  return !q.IsEmpty();
}

}  // namespace

bool TF_ApuracaoIcmsIPIDetalhe::ExisteApuracaoAnterior(const QDateTime& dataInicial) {
  return ExisteOutroPeriodo(CodigoEmpresa(), IdApuracao(),
                            QStringLiteral("data_final < :data AND data_fechamento IS NULL"),
                            [&](TQuery& q) { q.ParamByName(QStringLiteral("data")).SetAsDateTime(dataInicial); });
}

bool TF_ApuracaoIcmsIPIDetalhe::ExisteApuracaoPosterior(const QDateTime& dataFinal) {
  return ExisteOutroPeriodo(CodigoEmpresa(), IdApuracao(),
                            QStringLiteral("data_inicial > :data AND data_fechamento IS NOT NULL"),
                            [&](TQuery& q) { q.ParamByName(QStringLiteral("data")).SetAsDateTime(dataFinal); });
}

bool TF_ApuracaoIcmsIPIDetalhe::ExisteApuracaoAnteriorDataFechamento() {
  TDataSet* row = lista_->MainTable;
  TField* apuracao = row->FieldByName(QStringLiteral("DATA_APURACAO"));
  if (apuracao->IsNull()) return false;
  return ExisteOutroPeriodo(CodigoEmpresa(), IdApuracao(),
                            QStringLiteral("data_final < :inicio AND data_fechamento > :apuracao"), [&](TQuery& q) {
                              q.ParamByName(QStringLiteral("inicio"))
                                  .SetAsDateTime(row->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime());
                              q.ParamByName(QStringLiteral("apuracao")).SetAsDateTime(apuracao->AsDateTime());
                            });
}

void TF_ApuracaoIcmsIPIDetalhe::NaTravaDosPeriodos(const std::function<void()>& passos) {
  NaTransacao(BancoDados(), [&] {
    auto trava = QueryIcmsIpi(QStringLiteral("Q_TravaPeriodosEmpresa"));
    trava->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(CodigoEmpresa());
    trava->Open();
    trava->Close();
    passos();
  });
}

void TF_ApuracaoIcmsIPIDetalhe::ReabrePeriodo(int id) {
  TQuery* mt = lista_->MainTable;
  if (mt->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime().date().year() < 2012)
    throw Exception(QStringLiteral(
        "Operação não permitida! Só é possível reabrir a apuração apartir do ano de 2012."));
  if (ExisteApuracaoPosterior(QDateTime(dtpDataFinal->Date(), QTime(0, 0))))
    throw Exception(QStringLiteral(
        "Operação não permitida! Existem períodos de apuração posterior ao atual já fechados."));
  ExecutaPeriodo(QStringLiteral("UPDATE korva_fis.apuracao_icms SET usuario_fechamento = NULL, "
                                "data_fechamento = NULL WHERE id_apuracao_icms = :id OR id_apuracao_icms IN ") +
                     kParciais,
                 id);
  ExecutaPeriodo(QStringLiteral("UPDATE korva_fis.apuracao_ipi SET usuario_fechamento = NULL, "
                                "data_fechamento = NULL WHERE id_apuracao_ipi = :id OR id_apuracao_ipi IN ") +
                     kParciais,
                 id);
  if (!EmEdicao(mt)) mt->Edit();
  mt->FieldByName(QStringLiteral("DATA_FECHAMENTO"))->Clear();
  mt->FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->Clear();
  AplicaRegraApuracao();
}

void TF_ApuracaoIcmsIPIDetalhe::RelePeriodo() {
  TQuery* mt = lista_->MainTable;
  const Variant id = mt->FieldByName(QStringLiteral("ID_APURACAO_ICMS"))->Value();
  const bool editava = EmEdicao(mt);
  if (editava) mt->Cancel();
  if (mt->CachedUpdates) mt->CancelUpdates();
  mt->Close();
  mt->Open();
  mt->Locate(QStringLiteral("ID_APURACAO_ICMS"), id);
  if (editava && !mt->IsEmpty()) mt->Edit();
}

void TF_ApuracaoIcmsIPIDetalhe::FechaPeriodo(int id) {
  TQuery* mt = lista_->MainTable;
  if (ExisteApuracaoAnterior(QDateTime(dtpDataInicial->Date(), QTime(0, 0))))
    throw Exception(QStringLiteral("Operação não permitida! Existem períodos anteriores em aberto."));
  if (ExisteApuracaoAnteriorDataFechamento())
    throw Exception(QStringLiteral("Operação não permitida! Por favor apure novamente o período pois existem "
                                   "lançamentos anteriores fechados após a apuração atual."));
  if (ApuracaoIncompleta(id))
    throw Exception(QStringLiteral("Operação não permitida! A última apuração do período não foi concluída. "
                                   "Por favor apure novamente o período."));
  if (Numero(QryResumo, "IMPOSTO_RECOLHER_ICMS") > 0)
    VerificaPagamento(mt, QStringLiteral("ICMS Próprio"), QStringLiteral("."));
  VerificaResumo(Q_ResumoIcmsST, "IMPOSTO_RECOLHER_ICMS", QStringLiteral("ICMS ST"), false);
  VerificaResumo(Q_ResumoDIFAL, "IMPOSTO_RECOLHER", QStringLiteral("DIFAL"), false);
  VerificaResumo(Q_ResumoFCP, "IMPOSTO_RECOLHER", QStringLiteral("FCP"), false);
  if (!EmEdicao(mt)) return;
  const QDate inicio = mt->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime().date();
  mt->FieldByName(QStringLiteral("ANO"))->SetAsInteger(inicio.year());
  mt->FieldByName(QStringLiteral("MES"))->SetAsInteger(inicio.month());
  if (id != 0) {
    AplicaRegraApuracao();
    mt->FieldByName(QStringLiteral("DATA_FECHAMENTO"))->SetAsDateTime(DataServidor());
    mt->FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->SetAsString(UsuarioBanco());
    static const std::pair<const char*, const char*> totais[] = {
        {"SALDO_CREDOR_PERIODO_ANTERIOR", "SALDO_CREDOR_ICMS"},
        {"SALDO_CREDOR_TRANSPORTAR", "SALDOCR_TRANS_SEGUINTE_ICMS"},
        {"TOTAL_DEBITO", "TOTAL_DEBITO_IMPOSTO_ICMS"},
        {"TOTAL_CREDITO", "TOTAL_CREDITO_IMPOSTO_ICMS"},
        {"SALDO_DEVEDOR", "SALDO_DEVEDOR_ICMS"},
        {"IMPOSTO_RECOLHER", "IMPOSTO_RECOLHER_ICMS"},
        {"DEDUCAO", "DEDUCAO_ICMS"},
        {"ESTORNO_CREDITO", "ESTORNOS_CREDITO_ICMS"},
        {"ESTORNO_DEBITO", "ESTORNOS_DEBITO_ICMS"},
        {"VALOR_SAIDA", "VALOR_IMPOSTO_ICMS_DEBITO"},
        {"VALOR_ENTRADA", "VALOR_IMPOSTO_ICMS_CREDITO"}};
    for (const auto& [coluna, livro] : totais)
      mt->FieldByName(QLatin1String(coluna))->SetAsFloat(Numero(QryResumo, livro));
  }
  // The save commits the transaction of the lock with the closed row; the ledger rows follow on their own.
  Grava();
  TField* apuracao = mt->FieldByName(QStringLiteral("DATA_APURACAO"));
  GravaAtualizaApuracaoIPI(id, apuracao->IsNull() ? DataServidor() : apuracao->AsDateTime());
  GravaAtualizaApuracaoIcmsST();
  GravaAtualizaApuracaoDIFAL();
  if (!EmEdicao(mt)) mt->Edit();
  AplicaRegraApuracao();
}

void TF_ApuracaoIcmsIPIDetalhe::btnReabrirClick(TObject*) {
  TQuery* mt = lista_->MainTable;
  // The summaries' payment data is saved even when the closing or reopening is refused.
  for (TQuery* q : {Q_ResumoIcmsST, Q_ResumoDIFAL, Q_ResumoFCP, Q_ResumoFundersul})
    if (TemLinha(q) && EmEdicao(q)) q->Post();

  const int id = IdApuracao();
  // The way the user clicked, taken only while the period is, under the lock of the company's
  // periods, in the state the caption showed; the checks and the period's writes under that lock.
  const QString visto = btnReabrir->Caption();
  bool mudou = false;
  NaTravaDosPeriodos([&] {
    mudou = ReabrirOuFechar(id) != visto;
    if (mudou) return;
    if (visto != kFechar)
      ReabrePeriodo(id);
    else
      FechaPeriodo(id);
  });
  if (mudou) {
    // Closed or reopened meanwhile: said, and the window shows the period as it now is.
    MessageDlg(visto == kFechar ? kJaFechada : kJaAberta, mtInformation, mbOK);
    RelePeriodo();
    AplicaRegraApuracao();
  }

  AplicaRegraParametros();
  AplicaRegraDataInicial(btnReabrir->Caption());
  TField* fechamento = mt->FieldByName(QStringLiteral("DATA_FECHAMENTO"));
  if (!mudou && !fechamento->IsNull()) {
    const QDateTime data = fechamento->AsDateTime();
    const QString usuario = mt->FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->AsString();
    const auto liga = [&](TQuery& q) {
      q.ParamByName(QStringLiteral("data")).SetAsDateTime(data);
      q.ParamByName(QStringLiteral("usuario")).SetAsString(usuario);
    };
    ExecutaPeriodo(QStringLiteral("UPDATE korva_fis.apuracao_icms SET data_fechamento = :data, "
                                  "usuario_fechamento = :usuario WHERE id_apuracao_icms IN ") + kParciais,
                   id, liga);
    ExecutaPeriodo(QStringLiteral("UPDATE korva_fis.apuracao_ipi SET data_fechamento = :data, "
                                  "usuario_fechamento = :usuario WHERE id_apuracao_ipi IN ") + kParciais,
                   id, liga);
  }
  const bool fechar = btnReabrir->Caption() == kFechar;
  AtivaDesativaCampos(QStringLiteral("ST"), fechar && Numero(Q_ResumoIcmsST, "IMPOSTO_RECOLHER_ICMS") > 0);
  AtivaDesativaCampos(QStringLiteral("DIFAL"), fechar && Numero(Q_ResumoDIFAL, "IMPOSTO_RECOLHER_DIFAL") > 0);
  AtivaDesativaCampos(QStringLiteral("FCP"), fechar && Numero(Q_ResumoFCP, "IMPOSTO_RECOLHER_DIFAL") > 0);
  AtivaDesativaCampos(QStringLiteral("FUNDERSUL"), fechar && Numero(Q_ResumoFundersul, "VALOR") > 0);
  AtivaDesativaCampos(QStringLiteral("ICMS"), fechar && Numero(QryResumo, "IMPOSTO_RECOLHER_ICMS") > 0);
  AtivaDesativaCampos(QStringLiteral("PARAMETROS"), fechar);
  const bool aberta = ApuracaoFechada(id);
  for (TControl* c : std::initializer_list<TControl*>{B_IncluiApuracaoParcial, B_ExcluiApuracaoParcial})
    c->SetEnabled(aberta);
  Adiciona1->SetEnabled(aberta);
  Exclui1->SetEnabled(aberta);
  const bool blocoK = aberta && chkGeraBlocoK->Checked();
  gbBlocoK->SetEnabled(blocoK);
  rdgBlocoKCompleto->SetEnabled(blocoK);
  rdgTipoDocBlocoK->SetEnabled(blocoK);
}
