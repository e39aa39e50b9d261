// Apurar of the ledger window: the order of the routines, their arguments, the IPI row and the refresh.
#include "fiscal/icms_ipi/ApuracaoComum.h"
#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"

namespace {

// The arguments every state-fund routine takes first.
void BindFundo(TQuery& q, int codigoEmpresa, int idApuracao, int idParcial, const QDate& inicio, const QDate& fim) {
  q.ParamByName(QStringLiteral("empresa")).SetAsInteger(codigoEmpresa);
  q.ParamByName(QStringLiteral("inicio")).SetAsDate(inicio);
  q.ParamByName(QStringLiteral("fim")).SetAsDate(fim);
  q.ParamByName(QStringLiteral("id")).SetAsInteger(idApuracao);
  q.ParamByName(QStringLiteral("parcial")).SetAsInteger(idParcial);
}

}  // namespace

void TF_ApuracaoIcmsIPIDetalhe::IniciaApuracao(TDataSet* periodo) {
  periodo->FieldByName(QStringLiteral("USUARIO_APURACAO"))->Clear();
  periodo->FieldByName(QStringLiteral("DATA_APURACAO"))->Clear();
  periodo->FieldByName(QStringLiteral("APURACAO_INCOMPLETA"))->SetAsInteger(1);
}

void TF_ApuracaoIcmsIPIDetalhe::ConcluiApuracao(TDataSet* periodo) {
  periodo->FieldByName(QStringLiteral("USUARIO_APURACAO"))->SetAsString(UsuarioBanco());
  periodo->FieldByName(QStringLiteral("DATA_APURACAO"))->SetAsDateTime(DataServidor());
  periodo->FieldByName(QStringLiteral("APURACAO_INCOMPLETA"))->SetAsInteger(0);
}

void TF_ApuracaoIcmsIPIDetalhe::ExecutaRotinaApuracao(const QString& sql,
                                                     const std::function<void(TQuery&)>& parametros, bool conclui) {
  TQuery* mt = lista_->MainTable;
  if (EmEdicao(mt)) Grava();
  TDatabase* db = BancoDados();
  {
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_base");
    q.SQL.SetText(sql);
    parametros(q);
    if (!db->InTransaction()) db->StartTransaction();
    try {
      q.ExecSQL();
      if (conclui) {
        mt->Edit();
        ConcluiApuracao(mt);
        mt->Post();
        if (mt->CachedUpdates) mt->ApplyUpdates();
      }
      if (db->InTransaction()) db->Commit();
    } catch (...) {
      // A lost connection cannot roll back; the failure that lost it is the one to report.
      try {
        if (db->InTransaction()) db->Rollback();
      } catch (...) {
      }
      if (!EmEdicao(mt)) mt->Edit();
      // The stamps went with the rollback: the row is again as the first step left it.
      if (conclui) IniciaApuracao(mt);
      throw;
    }
  }
  if (conclui && mt->CachedUpdates) mt->CommitUpdates();
  if (!EmEdicao(mt)) mt->Edit();
}

bool TF_ApuracaoIcmsIPIDetalhe::ApuracaoIncompleta(int idApuracao) {
  auto q = QueryIcmsIpi(QStringLiteral("Q_ApuracaoFechada"));
  q->ParamByName(QStringLiteral("id_apuracao_icms")).SetAsInteger(idApuracao);
  q->Open();
  return !q->IsEmpty() && q->FieldByName(QStringLiteral("APURACAO_INCOMPLETA"))->AsInteger() == 1;
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoIcmsFeef(int codigoEmpresa, int idApuracao, int idParcial,
                                                      const QDate& inicio, const QDate& fim) {
  ExecutaRotinaApuracao(QStringLiteral("CALL pkg_apuracao_icms.apurar_feef(:empresa, :inicio::date, :fim::date, "
                                       ":id, :parcial, 1)"),
                        [&](TQuery& q) { BindFundo(q, codigoEmpresa, idApuracao, idParcial, inicio, fim); });
  Reabre(QryResumo);
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoFundersul(int codigoEmpresa, int idApuracao, int idParcial,
                                                       const QDate& inicio, const QDate& fim) {
  // FUNDERSUL exists from March 2019 on.
  if (inicio < StrToDate(QStringLiteral("01/03/2019"))) return;
  ExecutaRotinaApuracao(QStringLiteral("CALL pkg_apuracao_icms.apurar_fundersul(:empresa, :inicio::date, "
                                       ":fim::date, :id, :parcial, 1)"),
                        [&](TQuery& q) { BindFundo(q, codigoEmpresa, idApuracao, idParcial, inicio, fim); });
  Reabre(Q_ResumoFundersul);
  tbsFundersul->SetTabVisible(TemLinha(Q_ResumoFundersul));
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoFundeinfra(int codigoEmpresa, int idApuracao, int idParcial,
                                                        const QDate& inicio, const QDate& fim,
                                                        const QDate& vencimento) {
  ExecutaRotinaApuracao(QStringLiteral("CALL pkg_apuracao_icms.apurar_fundeinfra(:empresa, :inicio::date, "
                                       ":fim::date, :id, :parcial, :vencimento::date)"),
                        [&](TQuery& q) {
                          BindFundo(q, codigoEmpresa, idApuracao, idParcial, inicio, fim);
                          if (vencimento.isValid())
                            q.ParamByName(QStringLiteral("vencimento")).SetAsDate(vencimento);
                          else
                            q.ParamByName(QStringLiteral("vencimento")).Clear();
                        });
  TDataSet* periodo = lista_->MainTable;
  Q_ResumoFundeinfra->Close();
  Q_ResumoFundeinfra->ParamByName(QStringLiteral("ID_APURACAO_ICMS"))
      .SetAsInteger(periodo->FieldByName(QStringLiteral("ID_APURACAO_ICMS"))->AsInteger());
  Q_ResumoFundeinfra->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
      .SetAsFloat(periodo->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
  Q_ResumoFundeinfra->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(dtpDataInicial->Date());
  Q_ResumoFundeinfra->ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(dtpDataFinal->Date());
  Q_ResumoFundeinfra->Open();
  const bool visivel = GeraContribuicaoFundeinfra();
  tbsFundeInfra->SetTabVisible(visivel);
  if (visivel) cxPageControl1->SetActivePage(tbsFundeInfra);
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoIcmsST(int idCodigoApuracao) {
  ExecutaRotinaApuracao(QStringLiteral("CALL pkg_apuracao_icms_st.apurar_icms_st(:p_id_apuracao_icms)"),
                        [&](TQuery& q) {
                          q.ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsFloat(idCodigoApuracao);
                        });
  Reabre(Q_ResumoIcmsST);
  tbsICMSST->SetTabVisible(TemLinha(Q_ResumoIcmsST));
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoDIFAL(int idCodigoApuracao) {
  ExecutaRotinaApuracao(QStringLiteral("CALL pkg_apuracao_difal.apurar_difal(:p_id_apuracao_icms)"),
                        [&](TQuery& q) {
                          q.ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsFloat(idCodigoApuracao);
                        });
  Reabre(Q_ResumoDIFAL);
  tbsDIFAL->SetTabVisible(TemLinha(Q_ResumoDIFAL));
  Reabre(Q_ResumoFCP);
  tbsFCP->SetTabVisible(TemLinha(Q_ResumoFCP));
}

void TF_ApuracaoIcmsIPIDetalhe::GravaAtualizaApuracaoIPI(int idCodigoApuracao, const QDateTime& dataApuracao) {
  GravaApuracaoIpi(lista_->MainTable, idCodigoApuracao, QryResumo, dataApuracao);
}

void TF_ApuracaoIcmsIPIDetalhe::GerarApuracaoICMS(int P_CodigoEmpresa, int P_IdCodigoApuracaoICMS,
                                                  int P_IdCodigoApuracaoParcial, const QDate& P_DataInicial,
                                                  const QDate& P_DataFinal) {
  ExecutaRotinaApuracao(
      QStringLiteral("CALL pkg_apuracao_icms.gerar_apuracao_icms(:p_codigo_empresa, :p_data_inicio::date, "
                     ":p_data_final::date, :p_id_apuracao_icms, :p_id_apuracao_parcial, :p_consolidar_empresa_cnpj)"),
      [&](TQuery& q) {
        q.ParamByName(QStringLiteral("p_codigo_empresa")).SetAsInteger(P_CodigoEmpresa);
        q.ParamByName(QStringLiteral("p_data_inicio")).SetAsDate(P_DataInicial);
        q.ParamByName(QStringLiteral("p_data_final")).SetAsDate(P_DataFinal);
        q.ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsInteger(P_IdCodigoApuracaoICMS);
        q.ParamByName(QStringLiteral("p_id_apuracao_parcial")).SetAsInteger(P_IdCodigoApuracaoParcial);
        q.ParamByName(QStringLiteral("p_consolidar_empresa_cnpj")).SetAsInteger(1);
      },
      true);
  Reabre(QryResumo);
}

void TF_ApuracaoIcmsIPIDetalhe::VerificaParametrosDifal(int idCodigoApuracao) {
  auto q = QueryIcmsIpi(QStringLiteral("Q_DiferencialAliquota"));
  q->ParamByName(QStringLiteral("id_apuracao_icms")).SetAsInteger(idCodigoApuracao);
  q->Open();
  if (q->IsEmpty()) return;
  TField* obrigacao = q->FieldByName(QStringLiteral("id_tabela_obrigacao_difal"));
  const bool semObrigacao = obrigacao->IsNull() || obrigacao->AsFloat() == 0;
  const bool semReceita = q->FieldByName(QStringLiteral("codigo_receita_difal"))->AsString().isEmpty();
  if (semObrigacao && semReceita)
    MessageDlg(QStringLiteral("Código de Obrigação e Código Receita para o Difal não informados nos Parametros "
                              "Livros Fiscais! Por favor verifique!."),
               mtWarning, mbOK);
  else if (semObrigacao)
    MessageDlg(QStringLiteral("Código de Obrigação para o Difal não informados nos Parametros Livros Fiscais! "
                              "Por favor verifique!."),
               mtWarning, mbOK);
  else if (semReceita)
    MessageDlg(QStringLiteral("Código Receita para o Difal não informados nos Parametros Livros Fiscais! Por "
                              "favor verifique!."),
               mtWarning, mbOK);
}

void TF_ApuracaoIcmsIPIDetalhe::btnApurarClick(TObject*) {
  TQuery* mt = lista_->MainTable;
  if (!mt->FieldByName(QStringLiteral("DATA_FECHAMENTO"))->IsNull()) {
    MessageDlg(QStringLiteral("Atenção! Para Apurar o ICMS é necessario reabrir a Apuração! Por favor, verifique! "),
               mtInformation, mbOK);
    Abort();
  }
  if (EmEdicao(mt)) {
    const QDate inicio = mt->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime().date();
    mt->FieldByName(QStringLiteral("ANO"))->SetAsInteger(inicio.year());
    mt->FieldByName(QStringLiteral("MES"))->SetAsInteger(inicio.month());
    // Until the last step succeeds the period reads as not computed, whatever an earlier apurar left.
    IniciaApuracao(mt);
    Grava();
    const int empresa = mt->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    const int id = mt->FieldByName(QStringLiteral("ID_APURACAO_ICMS"))->AsInteger();
    const QDate ini = mt->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime().date();
    const QDate fim = mt->FieldByName(QStringLiteral("DATA_FINAL"))->AsDateTime().date();
    GerarApuracaoIcmsFeef(empresa, id, 0, ini, fim);
    GerarApuracaoFundersul(empresa, id, 0, ini, fim);
    GerarApuracaoFundeinfra(empresa, id, 0, ini, fim, DBDateEdit2->Date());
    GravaAtualizaApuracaoIPI(id, DataServidor());
    GerarApuracaoIcmsST(id);
    GerarApuracaoDIFAL(id);
    GerarApuracaoICMS(empresa, id, 0, ini, fim);
    VerificaParametrosDifal(id);
    if (!EmEdicao(mt)) mt->Edit();
    if (id != 0) {
      AplicaRegraApuracao();
      QryResumo->Close();
      QryResumo->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(ini);
      QryResumo->ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(fim);
      QryResumo->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
      QryResumo->ParamByName(QStringLiteral("ID_APURACAO")).SetAsFloat(id);
      QryResumo->Open();
    }
  }
  ProcessMessages();
  Repaint();
  ProcessMessages();
  for (TQuery* q : {Q_ResumoIcmsST, Q_ResumoDIFAL, Q_ResumoFCP, Q_ResumoFundersul}) EditaSeTemLinha(q);
  AtualizaAvisoInconsistencias();
  // The CAT 66 lists follow the new figures when their page is shown.
  if (TabS_DebitoPortariaCAT->TabVisible())
    for (TQuery* q : {Qr_CreditoPortariaCAT, Qr_DebitoPortariaCAT})
      if (!q->SQL.Text().trimmed().isEmpty()) Reabre(q);
}
