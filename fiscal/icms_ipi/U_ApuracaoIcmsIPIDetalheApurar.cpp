// Apurar of the ledger window: the order of the routines, their arguments, the IPI row and the refresh.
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
  TDataSet* row = lista_->MainTable;
  const int empresa = row->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
  bool existe = false;
  {
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(QStringLiteral("SELECT 1 FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = :id "
                                 "AND codigo_empresa = :empresa"));
    q.ParamByName(QStringLiteral("id")).SetAsInteger(idCodigoApuracao);
    q.ParamByName(QStringLiteral("empresa")).SetAsInteger(empresa);
    q.Open();
    existe = !q.IsEmpty();
  }
  struct Coluna {
    const char* Tabela;
    const char* Livro;
  };
  static const Coluna valores[] = {{"ESTORNO_CREDITO", "ESTORNOS_CREDITO_IPI"},
                                   {"ESTORNO_DEBITO", "ESTORNOS_DEBITO_IPI"},
                                   {"SALDO_CREDOR_PERIODO_ANTERIOR", "SALDO_CREDOR_IPI"},
                                   {"DEDUCAO", "DEDUCAO_IPI"},
                                   {"IMPOSTO_RECOLHER", "IMPOSTO_RECOLHER_IPI"},
                                   {"SALDO_CREDOR_TRANSPORTAR", "SALDOCR_TRANS_SEGUINTE_IPI"},
                                   {"VALOR_SAIDA", "VALOR_IMPOSTO_IPI_DEBITO"},
                                   {"VALOR_ENTRADA", "VALOR_IMPOSTO_IPI_CREDITO"},
                                   {"SALDO_DEVEDOR", "SALDO_DEVEDOR_IPI"},
                                   {"TOTAL_DEBITO", "TOTAL_DEBITO_IMPOSTO_IPI"},
                                   {"TOTAL_CREDITO", "TOTAL_CREDITO_IMPOSTO_IPI"}};
  static const char* const textos[] = {"NOME_CONTADOR",          "CPF_CONTADOR",     "CRC_CONTADOR",
                                       "ID_ENTIDADE_ESCRITORIO", "USUARIO_APURACAO", "USUARIO_FECHAMENTO"};
  QStringList colunas;
  for (const Coluna& c : valores) colunas << QLatin1String(c.Tabela);
  colunas << QStringLiteral("ANO") << QStringLiteral("MES") << QStringLiteral("DATA_INICIAL")
          << QStringLiteral("DATA_FINAL") << QStringLiteral("TIPO_ESCRITURACAO")
          << QStringLiteral("ATIVIDADE_PREPONDERANTE");
  for (const char* t : textos) colunas << QLatin1String(t);
  colunas << QStringLiteral("DATA_APURACAO") << QStringLiteral("DATA_FECHAMENTO");

  QString sql;
  if (existe) {
    QStringList sets;
    for (const QString& c : colunas) sets << QStringLiteral("%1 = :%1").arg(c);
    sql = QStringLiteral("UPDATE korva_fis.apuracao_ipi SET %1 WHERE id_apuracao_ipi = :ID_APURACAO_IPI "
                         "AND codigo_empresa = :CODIGO_EMPRESA")
              .arg(sets.join(QStringLiteral(", ")));
  } else {
    QStringList todas = colunas;
    todas.prepend(QStringLiteral("CODIGO_EMPRESA"));
    todas.prepend(QStringLiteral("ID_APURACAO_IPI"));
    QStringList params;
    for (const QString& c : todas) params << QLatin1Char(':') + c;
    sql = QStringLiteral("INSERT INTO korva_fis.apuracao_ipi (%1) VALUES (%2)")
              .arg(todas.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
  }
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(sql);
  q.ParamByName(QStringLiteral("ID_APURACAO_IPI"))
      .SetAsInteger(row->FieldByName(QStringLiteral("ID_APURACAO_ICMS"))->AsInteger());
  q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa);
  for (const Coluna& c : valores)
    q.ParamByName(QLatin1String(c.Tabela)).SetAsFloat(Numero(QryResumo, c.Livro));
  q.ParamByName(QStringLiteral("ANO")).SetAsInteger(row->FieldByName(QStringLiteral("ANO"))->AsInteger());
  q.ParamByName(QStringLiteral("MES")).SetAsInteger(row->FieldByName(QStringLiteral("MES"))->AsInteger());
  for (const char* d : {"DATA_INICIAL", "DATA_FINAL"})
    q.ParamByName(QLatin1String(d)).SetAsDateTime(row->FieldByName(QLatin1String(d))->AsDateTime());
  for (const char* n : {"TIPO_ESCRITURACAO", "ATIVIDADE_PREPONDERANTE"}) {
    TField* f = row->FieldByName(QLatin1String(n));
    if (f->IsNull())
      q.ParamByName(QLatin1String(n)).Clear();
    else
      q.ParamByName(QLatin1String(n)).SetAsFloat(f->AsFloat());
  }
  for (const char* t : textos) {
    TField* f = row->FieldByName(QLatin1String(t));
    if (f->IsNull())
      q.ParamByName(QLatin1String(t)).Clear();
    else if (f->DataType() == ftString || f->DataType() == ftMemo)
      q.ParamByName(QLatin1String(t)).SetAsString(f->AsString());
    else
      q.ParamByName(QLatin1String(t)).SetAsFloat(f->AsFloat());
  }
  q.ParamByName(QStringLiteral("DATA_APURACAO")).SetAsDateTime(dataApuracao);
  TField* fechamento = row->FieldByName(QStringLiteral("DATA_FECHAMENTO"));
  if (fechamento->IsNull())
    q.ParamByName(QStringLiteral("DATA_FECHAMENTO")).Clear();
  else
    q.ParamByName(QStringLiteral("DATA_FECHAMENTO")).SetAsDateTime(fechamento->AsDateTime());
  q.ExecSQL();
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
