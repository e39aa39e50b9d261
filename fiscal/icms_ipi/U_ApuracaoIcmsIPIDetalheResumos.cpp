// The per-state sub-ledgers of the ledger window (ICMS-ST, DIFAL, FCP) and the FUNDERSUL and FUNDEINFRA
// pages: their formats, the payment fields saved as a row is posted, the write-back of the totals at
// closing and the shared obligation-code list.
#include "fiscal/icms_ipi/ApuracaoComum.h"
#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "frame/Dados.h"
#include "platform/db/Database.h"

namespace {

// Amount columns shown with two decimals.
void Formata(TDataSet* d, TDataSource* fonte, const QStringList& colunas) {
  for (const QString& c : colunas)
    if (TField* f = d->FindField(c)) f->DisplayFormat = QStringLiteral("#,0.00");
  fonte->Enabled = false;
  fonte->Enabled = true;
}

}  // namespace

// ---- Formats ------------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoIcmsSTAfterOpen(TDataSet* DataSet) { FormataValores(DataSet, dsResumoIcmsST); }

void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoDIFALAfterOpen(TDataSet* DataSet) { FormataValores(DataSet, dsResumoDIFAL); }

void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoFCPAfterOpen(TDataSet* DataSet) { FormataValores(DataSet, dsResumoFCP); }

void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoFundersulAfterOpen(TDataSet* DataSet) {
  Formata(DataSet, dsResumoFundersul, {QStringLiteral("ZERO")});
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoFundeinfraAfterOpen(TDataSet* DataSet) {
  Formata(DataSet, dsResumoFundeinfra, {QStringLiteral("ZERO"), QStringLiteral("VALOR")});
}

// ---- Payment fields -----------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::GravaPagamento(TDataSet* resumo, const QString& tabela, const QString& chave) {
  if (SomenteLeitura()) return;
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(QStringLiteral("UPDATE korva_fis.%1 SET data_vencimento_recolher = :DATA_VENCIMENTO_RECOLHER, "
                               "codigo_receita_efd = :CODIGO_RECEITA_EFD, "
                               "id_tabela_obrigacao_icms = :ID_TABELA_OBRIGACAO_ICMS WHERE %2 = :OLD_%2")
                    .arg(tabela, chave));
  TField* vencimento = resumo->FieldByName(QStringLiteral("DATA_VENCIMENTO_RECOLHER"));
  if (vencimento->IsNull())
    q.ParamByName(QStringLiteral("DATA_VENCIMENTO_RECOLHER")).Clear();
  else
    q.ParamByName(QStringLiteral("DATA_VENCIMENTO_RECOLHER")).SetAsDate(vencimento->AsDateTime().date());
  TField* receita = resumo->FieldByName(QStringLiteral("CODIGO_RECEITA_EFD"));
  if (receita->IsNull())
    q.ParamByName(QStringLiteral("CODIGO_RECEITA_EFD")).Clear();
  else
    q.ParamByName(QStringLiteral("CODIGO_RECEITA_EFD")).SetAsString(receita->AsString());
  LigaNumero(q, QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"), resumo->FieldByName(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS")));
  q.ParamByName(QStringLiteral("OLD_") + chave).SetAsFloat(resumo->FieldByName(chave)->AsFloat());
  ExecutaEConfirma(q);
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoIcmsSTBeforePost(TDataSet* DataSet) {
  GravaPagamento(DataSet, QStringLiteral("apuracao_icms_st"), QStringLiteral("ID_APURACAO_ICMS_ST"));
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoDIFALBeforePost(TDataSet* DataSet) {
  GravaPagamento(DataSet, QStringLiteral("apuracao_difal"), QStringLiteral("ID_APURACAO_DIFAL"));
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoFCPBeforePost(TDataSet* DataSet) {
  GravaPagamento(DataSet, QStringLiteral("apuracao_difal"), QStringLiteral("ID_APURACAO_DIFAL"));
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoFundersulBeforePost(TDataSet* DataSet) {
  if (DBDateEdit1->Date().isValid())
    DataSet->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->SetAsDate(DBDateEdit1->Date());
  else
    DataSet->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->Clear();
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoFundersulAfterPost(TDataSet*) {
  if (SomenteLeitura()) return;
  Q_ResumoFundersul->ApplyUpdates();
  Q_ResumoFundersul->CommitUpdates();
}

// The FUNDEINFRA due date reaches the database through apurar; a posted row writes nothing.
void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoFundeinfraAfterPost(TDataSet*) { Q_ResumoFundeinfra->CommitUpdates(); }

void TF_ApuracaoIcmsIPIDetalhe::AplicaSomenteLeituraResumos() {
  if (!SomenteLeitura()) return;
  for (TDBEdit* e : {dbeCodigoReceitaSt, edtCodigoReceitaDIFAL, edtCodigoReceitaFCP}) e->SetReadOnly(true);
  for (TDBDateEdit* d : {ddeDataVencimentoST, edtDataVencimentoDIFAL, edtDataVencimentoFCP, DBDateEdit1, DBDateEdit2})
    d->SetReadOnly(true);
  for (TRxDBComboBox* c : {rcbCodigoObrigacaoSt, cmbCodigoObrigadoDIFAL, cmbCodigoObrigadoFCP}) c->SetReadOnly(true);
}

// ---- Write-back at closing ----------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::GravaAtualizaApuracaoIcmsST() { GravaTotaisIcmsST(Q_ResumoIcmsST); }

void TF_ApuracaoIcmsIPIDetalhe::GravaAtualizaApuracaoDIFAL() { GravaTotaisDifal(Q_ResumoDIFAL); }

// ---- Obligation codes ---------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::AtualizaListTabelaObrigacao(TRxDBComboBox* comBo) {
  if (comBo->ItemCount() >= 1) return;
  comBo->ClearItems();
  if (!Q_TabelaObrigacaoIcms->Active()) Q_TabelaObrigacaoIcms->Open();
  Q_TabelaObrigacaoIcms->First();
  while (!Q_TabelaObrigacaoIcms->Eof()) {
    comBo->AddItem(Q_TabelaObrigacaoIcms->FieldByName(QStringLiteral("descricao_obrigacao"))->AsString(),
                   Q_TabelaObrigacaoIcms->FieldByName(QStringLiteral("id_tabela_obrigacao_icms"))->AsString());
    Q_TabelaObrigacaoIcms->Next();
  }
}

void TF_ApuracaoIcmsIPIDetalhe::dcgICMSSTPaintPanel(TObject*) { AtualizaListTabelaObrigacao(rcbCodigoObrigacaoSt); }

void TF_ApuracaoIcmsIPIDetalhe::DBCtrlGrid1PaintPanel(TObject*) { AtualizaListTabelaObrigacao(cmbCodigoObrigadoDIFAL); }

void TF_ApuracaoIcmsIPIDetalhe::grdFCPPaintPanel(TObject*) { AtualizaListTabelaObrigacao(cmbCodigoObrigadoFCP); }

void TF_ApuracaoIcmsIPIDetalhe::DBCtrlGrid2PaintPanel(TObject*) { AtualizaListTabelaObrigacao(RxDBComboBox1); }

void TF_ApuracaoIcmsIPIDetalhe::rcbCodigoObrigacaoStDropDown(TObject*) { rcbCodigoObrigacaoSt->SetDropDownWidth(500); }

void TF_ApuracaoIcmsIPIDetalhe::cmbCodigoObrigadoDIFALDropDown(TObject*) {
  cmbCodigoObrigadoDIFAL->SetDropDownWidth(500);
}

void TF_ApuracaoIcmsIPIDetalhe::cmbCodigoObrigadoFCPDropDown(TObject*) { cmbCodigoObrigadoFCP->SetDropDownWidth(500); }
