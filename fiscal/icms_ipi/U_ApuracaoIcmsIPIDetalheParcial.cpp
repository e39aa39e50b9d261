// The "Apuração Parcial" page of the ledger window: the period's partial apurações, their new-row
// defaults, the period checks of a save, the row's write with its link, and the delete.
#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalheApuracaoParcial.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"

namespace {

// A refused save: the error box, then the silent abort that leaves the row in edit.
[[noreturn]] void RecusaPeriodo(const QString& mensagem) {
  MessageDlg(mensagem, mtError, mbOK);
  Abort();
}

QDate Dia(TDataSet* d, const char* campo) {
  TField* f = d->FieldByName(QLatin1String(campo));
  return f->IsNull() ? QDate() : f->AsDateTime().date();
}

TF_ApuracaoIcmsIPIDetalheApuracaoParcial* JanelaParcial() {
  if (!F_ApuracaoIcmsIPIDetalheApuracaoParcial)
    throw Exception(QStringLiteral("Janela de apuração parcial não disponível."));
  return F_ApuracaoIcmsIPIDetalheApuracaoParcial;
}

}  // namespace

void TF_ApuracaoIcmsIPIDetalhe::LigaApuracaoParcial() {
  Upd_ApuracaoParcial->InsertSQL.SetText(SqlIcmsIpi(QStringLiteral("UPD_ApuracaoParcial_Insert")));
  Upd_ApuracaoParcial->ModifySQL.SetText(SqlIcmsIpi(QStringLiteral("UPD_ApuracaoParcial_Modify")));
  Upd_ApuracaoParcial->DeleteSQL.SetText(SqlIcmsIpi(QStringLiteral("UPD_ApuracaoParcial_Delete")));

  Q_ApuracaoParcial->AfterOpen = [this](TDataSet* d) { Q_ApuracaoParcialAfterOpen(d); };
  Q_ApuracaoParcial->OnNewRecord = [this](TDataSet* d) { Q_ApuracaoParcialNewRecord(d); };
  Q_ApuracaoParcial->AfterInsert = [this](TDataSet* d) { Q_ApuracaoParcialAfterInsert(d); };
  Q_ApuracaoParcial->BeforePost = [this](TDataSet* d) { Q_ApuracaoParcialBeforePost(d); };
  Q_ApuracaoParcial->AfterPost = [this](TDataSet* d) { Q_ApuracaoParcialAfterPost(d); };
  Q_ApuracaoParcial->BeforeDelete = [this](TDataSet* d) { Q_ApuracaoParcialBeforeDelete(d); };

  B_IncluiApuracaoParcial->OnClick = [this](TObject* s) { B_IncluiApuracaoParcialClick(s); };
  B_ModificaApuracaoParcial->OnClick = [this](TObject* s) { B_ModificaApuracaoParcialClick(s); };
  B_ExcluiApuracaoParcial->OnClick = [this](TObject* s) { B_ExcluiApuracaoParcialClick(s); };
  Adiciona1->OnClick = [this](TObject* s) { B_IncluiApuracaoParcialClick(s); };
  Modifica1->OnClick = [this](TObject* s) { B_ModificaApuracaoParcialClick(s); };
  Exclui1->OnClick = [this](TObject* s) { B_ExcluiApuracaoParcialClick(s); };
  cxGridApuracaoParcial->OnDblClick = [this](TObject* s) {
    if (B_ModificaApuracaoParcial->Enabled()) B_ModificaApuracaoParcialClick(s);
  };

  // The list's columns and its footer of sums.
  cxGridApuracaoParcial->ClearColumns();
  const struct {
    const char* Campo;
    const char* Titulo;
    int Largura;
    bool Soma;
  } colunas[] = {{"ID_APURACAO_ICMS", "Código", 70, false},     {"TIPO", "Tipo", 50, false},
                 {"DATA_INICIAL", "Data Inicial", 95, false},    {"DATA_FINAL", "Data Final", 95, false},
                 {"VALOR_SAIDA", "Valor Saída", 105, true},      {"TOTAL_DEBITO", "Total Débito", 105, true},
                 {"VALOR_ENTRADA", "Valor Entrada", 105, true},  {"TOTAL_CREDITO", "Total Crédito", 105, true},
                 {"SALDO_DEVEDOR", "Saldo Devedor", 105, true},  {"DEDUCAO", "Dedução", 95, true},
                 {"IMPOSTO_RECOLHER", "Imposto Recolher", 115, true}, {"Estado", "Estado", 70, false}};
  for (const auto& c : colunas) {
    TColumn* col = cxGridApuracaoParcial->AddColumn(QLatin1String(c.Campo), QString::fromUtf8(c.Titulo), c.Largura);
    if (c.Soma) col->SetFooter(skSum, QStringLiteral("#,0.00"));
  }
  cxGridApuracaoParcial->SetFooterVisible(true);
}

void TF_ApuracaoIcmsIPIDetalhe::AbreApuracaoParcial() {
  Q_ApuracaoParcial->Close();
  Q_ApuracaoParcial->ParamByName(QStringLiteral("id_apuracao_icms_principal")).SetAsFloat(IdApuracao());
  Q_ApuracaoParcial->Open();
}

// ---- Events of the list -----------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::Q_ApuracaoParcialAfterOpen(TDataSet* DataSet) {
  for (const char* c : {"estorno_credito", "estorno_debito", "saldo_credor_periodo_anterior", "deducao",
                        "imposto_recolher", "saldo_credor_transportar", "valor_saida", "valor_entrada", "saldo_devedor",
                        "total_debito", "total_credito", "valor_outros_creditos", "valor_outros_debitos",
                        "subtotal_credito"})
    if (TField* f = DataSet->FindField(QLatin1String(c))) f->DisplayFormat = QStringLiteral(",0.00");
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ApuracaoParcialNewRecord(TDataSet* DataSet) {
  DataSet->FieldByName(QStringLiteral("ID_APURACAO_ICMS"))
      ->SetAsFloat(ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_APURACAO_ICMS")));
  for (const char* c : {"VALOR_SAIDA_SUBST", "VALOR_ENTRADA_SUBST", "estorno_credito", "estorno_debito",
                        "saldo_credor_periodo_anterior", "deducao", "imposto_recolher", "saldo_credor_transportar",
                        "valor_saida", "valor_entrada", "total_debito", "total_credito", "TIPO_ESCRITURACAO",
                        "saldo_devedor", "ATIVIDADE_PREPONDERANTE"})
    DataSet->FieldByName(QLatin1String(c))->SetAsFloat(0);
  DataSet->FieldByName(QStringLiteral("TIPO"))->SetAsString(QStringLiteral("P"));
  TQuery* principal = Lista()->MainTable;
  for (const char* c : {"DATA_INICIAL", "DATA_FINAL"}) {
    const QDate d = Dia(principal, c);
    if (d.isValid())
      DataSet->FieldByName(QLatin1String(c))->SetAsDate(d);
  }
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ApuracaoParcialAfterInsert(TDataSet* DataSet) {
  TQuery* principal = Lista()->MainTable;
  DataSet->FieldByName(QStringLiteral("ID_APURACAO_ICMS_PRINCIPAL"))
      ->SetValue(principal->FieldByName(QStringLiteral("ID_APURACAO_ICMS"))->Value());
  for (const char* c : {"GERA_BLOCO_1400", "GERA_BLOCO_K", "UTILIZA_DATA_AVERBACAO_1100", "ATIVIDADE_PREPONDERANTE",
                        "NOME_CONTADOR", "CPF_CONTADOR", "CRC_CONTADOR"})
    DataSet->FieldByName(QLatin1String(c))->SetValue(principal->FieldByName(QLatin1String(c))->Value());
  DataSet->FieldByName(QStringLiteral("CODIGO_EMPRESA"))
      ->SetValue(Lista()->QryEmpresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ApuracaoParcialBeforePost(TDataSet* DataSet) {
  TQuery* principal = Lista()->MainTable;
  // 1. Pending changes of the period are saved first. An unchanged row has nothing to save: saving it
  //    would only end the caller's transaction.
  if (principal->State() == dsInsert || (principal->State() == dsEdit && RegistroAlterado(principal))) {
    Grava();
    if (!EmEdicao(principal)) principal->Edit();
  }

  const QDate pIni = Dia(principal, "DATA_INICIAL");
  const QDate pFim = Dia(principal, "DATA_FINAL");
  const QDate ini = Dia(DataSet, "DATA_INICIAL");
  const QDate fim = Dia(DataSet, "DATA_FINAL");
  // 2 to 4. Within the period, not the whole period, start before end. A missing date is outside.
  if (!ini.isValid() || !fim.isValid() || ini < pIni || ini > pFim || fim < pIni || fim > pFim)
    RecusaPeriodo(QStringLiteral("Não é permitido informar um período que não esteja dentro do período da Apuração "
                                 "Principal! Por favor, verifique!"));
  if (ini == pIni && fim == pFim)
    RecusaPeriodo(QStringLiteral("Não é permitido informar um período parcial que seja igual ao da Apuração "
                                 "Principal! Por favor, verifique!"));
  if (fim < ini)
    RecusaPeriodo(QStringLiteral("Período Inválido! Data Inicial maior que a Data Final! Por favor, verifique!"));

  // 5. No other partial of the company on any of these days.
  {
    auto q = QueryIcmsIpi(QStringLiteral("Q_ApuracaoParcialSobreposta"));
    q->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDateTime(QDateTime(ini, QTime(0, 0)));
    q->ParamByName(QStringLiteral("DATA_FINAL")).SetAsDateTime(QDateTime(fim, QTime(0, 0)));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(Numero(DataSet, "codigo_empresa"));
    q->ParamByName(QStringLiteral("id_apuracao_icms")).SetAsFloat(Numero(DataSet, "id_apuracao_icms"));
    q->Open();
    if (q->FieldByName(QStringLiteral("TOTAL"))->AsInteger() > 0)
      RecusaPeriodo(QStringLiteral("Já existe Apuração Parcial para o Período Informado! Por favor, verifique!"));
  }

  // 6.
  DataSet->FieldByName(QStringLiteral("ANO"))->SetAsInteger(ini.year());
  DataSet->FieldByName(QStringLiteral("MES"))->SetAsInteger(ini.month());
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ApuracaoParcialAfterPost(TDataSet* DataSet) {
  // The row reaches the database at once, then its link; both in the caller's transaction, so that a
  // partial is never stored without its link.
  Q_ApuracaoParcial->ApplyUpdates();
  Q_ApuracaoParcial->CommitUpdates();
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(QStringLiteral("CALL pkg_apuracao_icms.relaciona_apuracao_parcial(:parcial, :principal)"));
  q.ParamByName(QStringLiteral("parcial")).SetAsFloat(Numero(DataSet, "id_apuracao_icms"));
  q.ParamByName(QStringLiteral("principal")).SetAsFloat(IdApuracao());
  q.ExecSQL();
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ApuracaoParcialBeforeDelete(TDataSet* DataSet) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(QStringLiteral("CALL pkg_apuracao_icms.exclui_apuracao_parcial(:P_ID_APURACAO_PARCIAL, "
                               ":P_ID_APURACAO_ICMS)"));
  q.ParamByName(QStringLiteral("P_ID_APURACAO_PARCIAL")).SetAsFloat(Numero(DataSet, "id_apuracao_icms"));
  q.ParamByName(QStringLiteral("P_ID_APURACAO_ICMS")).SetAsFloat(Numero(DataSet, "id_apuracao_icms_principal"));
  q.ExecSQL();
}

// ---- Buttons ----------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::B_IncluiApuracaoParcialClick(TObject*) {
  if (!B_IncluiApuracaoParcial->Enabled()) return;
  TF_ApuracaoIcmsIPIDetalheApuracaoParcial* janela = JanelaParcial();
  TQuery* principal = Lista()->MainTable;
  janela->dtpDataInicial->SetDate(Dia(principal, "DATA_INICIAL"));
  janela->dtpDataFinal->SetDate(Dia(principal, "DATA_FINAL"));
  if (!Q_ApuracaoParcial->Active()) AbreApuracaoParcial();
  janela->NovoRegistro(Q_ApuracaoParcial);
  Reabre(QryResumo);
}

void TF_ApuracaoIcmsIPIDetalhe::B_ModificaApuracaoParcialClick(TObject*) {
  if (!B_ModificaApuracaoParcial->Enabled() || !TemLinha(Q_ApuracaoParcial)) return;
  JanelaParcial()->AlteraRegistro(Q_ApuracaoParcial);
  QryResumo->Close();
  Q_ApuracaoParcial->Close();
  QryResumo->Open();
  AbreApuracaoParcial();
}

void TF_ApuracaoIcmsIPIDetalhe::B_ExcluiApuracaoParcialClick(TObject*) {
  if (!B_ExcluiApuracaoParcial->Enabled() || !TemLinha(Q_ApuracaoParcial)) return;
  JanelaParcial()->ExcluiRegistro(Q_ApuracaoParcial, true, 0);
  Reabre(QryResumo);
}
