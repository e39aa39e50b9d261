#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalheApuracaoParcial.h"

#include <QHash>

#include "fiscal/icms_ipi/ApuracaoComum.h"
#include "fiscal/icms_ipi/ResultadoApuracao.h"
#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoICMSCadHistorico.h"
#include "fiscal/icms_ipi/U_Apuracao_icms_ipi.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"
#include "frame/bases/Montagem.h"
#include "platform/db/Database.h"

QPointer<TF_ApuracaoIcmsIPIDetalheApuracaoParcial> F_ApuracaoIcmsIPIDetalheApuracaoParcial;

namespace {

const QString kFechar = QStringLiteral("Fechar");

void Reabre(TDataSet* d) {
  d->Close();
  d->Open();
}

void EditaSeTemLinha(TDataSet* d) {
  if (TemLinha(d) && !EmEdicao(d)) d->Edit();
}

void Formata(TDataSet* d, TDataSource* fonte, bool todas) {
  for (int i = 0; i < d->FieldCount(); ++i) {
    TField* f = d->Fields(i);
    const QString nome = f->FieldName().toUpper();
    if (!f->IsNumeric() || nome.startsWith(QLatin1String("ID_"))) continue;
    if (!todas && (nome == u"IMPOSTO_RECOLHER" || nome == u"SALDO_DEVEDOR")) continue;
    f->DisplayFormat = QStringLiteral("#,0.00");
  }
  fonte->Enabled = false;
  fonte->Enabled = true;
}

// The payment fields of a summary row into its ledger row.
void GravaPagamento(TDataSet* resumo, const QString& tabela, const QString& chave) {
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
  if (receita->IsNull() || receita->AsString().isEmpty())
    q.ParamByName(QStringLiteral("CODIGO_RECEITA_EFD")).Clear();
  else
    q.ParamByName(QStringLiteral("CODIGO_RECEITA_EFD")).SetAsString(receita->AsString());
  LigaNumero(q, QStringLiteral("ID_TABELA_OBRIGACAO_ICMS"), resumo->FieldByName(QStringLiteral("ID_TABELA_OBRIGACAO_ICMS")));
  q.ParamByName(QStringLiteral("OLD_") + chave).SetAsFloat(resumo->FieldByName(chave)->AsFloat());
  ExecutaEConfirma(q);
}

}  // namespace

// ---- Construction -----------------------------------------------------------------------------------

TF_ApuracaoIcmsIPIDetalheApuracaoParcial::TF_ApuracaoIcmsIPIDetalheApuracaoParcial(QObject* owner,
                                                                                   const QString& name)
    : TF_DetailGrid5(owner, name) {
  detalhe_ = qobject_cast<TF_ApuracaoIcmsIPIDetalhe*>(owner);
  if (!detalhe_) detalhe_ = F_ApuracaoIcmsIPIDetalhe;
  if (!detalhe_) throw Exception(QStringLiteral("A apuração parcial precisa da janela da apuração."));
  MainTable = detalhe_->Q_ApuracaoParcial;
  SetCaption(QStringLiteral("Apuração ICMS e IPI Detalhe - Apuração Parcial"));
  resize(1240, 760);

  CriaQueries();
  CriaCabecalho();
  CriaResultado();

  btnApurar->OnClick = [this](TObject* s) { btnApurarClick(s); };
  btnImprimirApuracao->OnClick = [this](TObject* s) { btnImprimirApuracaoClick(s); };
  QryResumo->AfterOpen = [this](TDataSet* d) { QryResumoAfterOpen(d); };
  Q_ResumoIcmsST->BeforeOpen = [this](TDataSet* d) { Q_ResumoIcmsSTBeforeOpen(d); };
  Q_ResumoDIFAL->BeforeOpen = [this](TDataSet* d) { Q_ResumoDIFALBeforeOpen(d); };
  Q_ResumoIcmsST->AfterOpen = [this](TDataSet* d) { Q_ResumoIcmsSTAfterOpen(d); };
  Q_ResumoDIFAL->AfterOpen = [this](TDataSet* d) { Q_ResumoDIFALAfterOpen(d); };
  Q_ResumoIcmsST->BeforePost = [this](TDataSet* d) { Q_ResumoIcmsSTBeforePost(d); };
  Q_ResumoDIFAL->BeforePost = [this](TDataSet* d) { Q_ResumoDIFALBeforePost(d); };
  dcgICMSST->OnPaintPanel = [this](TObject* s) { dcgICMSSTPaintPanel(s); };
  dcgDIFAL->OnPaintPanel = [this](TObject* s) { dcgDIFALPaintPanel(s); };
  rcbCodigoObrigacaoSt->OnDropDown = [this](TObject* s) { rcbCodigoObrigacaoStDropDown(s); };
  cmbCodigoObrigadoDIFAL->OnDropDown = [this](TObject* s) { cmbCodigoObrigadoDIFALDropDown(s); };
  QList<TLabel*> rotulos{Label15, Label16, Label1, Label2, Label10, Label4, Label17, Label18, Label20, Label21, Label22};
  rotulos << DetalhesSt << DetalhesDifal;
  for (TLabel* l : rotulos) l->OnClick = [this, l](TObject*) { DetalheClick(l); };
  SetActiveControl(dtpDataInicial);
}

TF_ApuracaoIcmsIPIDetalheApuracaoParcial::~TF_ApuracaoIcmsIPIDetalheApuracaoParcial() {
  for (TDataSet* d : std::initializer_list<TDataSet*>{QryResumo, Q_ResumoIcmsST, Q_ResumoDIFAL}) {
    d->AfterOpen = nullptr;
    d->BeforeOpen = nullptr;
    d->BeforePost = nullptr;
  }
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::CriaQueries() {
  const TPastaSql& pasta = PastaSqlIcmsIpi();
  QryResumo = pasta.Query(this, QStringLiteral("QryResumoParcial"));
  QryResumo->setObjectName(QStringLiteral("QryResumo"));
  dsResumo = Fonte(this, QStringLiteral("dsResumo"), QryResumo);
  dsResumo->AutoEdit = false;
  // The summaries keep their edits in a cache that is never applied.
  Q_ResumoIcmsST = pasta.Query(this, QStringLiteral("Q_ResumoIcmsST"));
  Q_ResumoIcmsST->setObjectName(QStringLiteral("Q_ResumoIcmsST"));
  Q_ResumoIcmsST->CachedUpdates = true;
  dsResumoIcmsST = Fonte(this, QStringLiteral("dsResumoIcmsST"), Q_ResumoIcmsST);
  Q_ResumoDIFAL = pasta.Query(this, QStringLiteral("Q_ResumoDIFALParcial"));
  Q_ResumoDIFAL->setObjectName(QStringLiteral("Q_ResumoDIFAL"));
  Q_ResumoDIFAL->CachedUpdates = true;
  dsResumoDIFAL = Fonte(this, QStringLiteral("dsResumoDIFAL"), Q_ResumoDIFAL);
  Q_TabelaObrigacaoIcms = pasta.Query(this, QStringLiteral("Q_TabelaObrigacaoIcms"));
  dsTabelaObrigacaoIcms = Fonte(this, QStringLiteral("dsTabelaObrigacaoIcms"), Q_TabelaObrigacaoIcms);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::CriaCabecalho() {
  TDataSource* ds = detalhe_->dsApuracaoParcial;
  TDataSource* principal = detalhe_->Lista()->DS_MainTable;
  pnlCabecalho = Painel(this, QStringLiteral("pnlCabecalho"), alTop, 84);
  lblApuracaoPrincipal =
      Rotulo(pnlCabecalho, QStringLiteral("lblApuracaoPrincipal"), QStringLiteral("Apuração Principal"), 10, 12);
  DBTextApuracaoPrincipal = TextoDB(pnlCabecalho, QStringLiteral("DBTextApuracaoPrincipal"), ds,
                                    QStringLiteral("ID_APURACAO_ICMS_PRINCIPAL"), 126, 12, 70);
  DBTextApuracaoPrincipal->SetFontBold(true);
  lblApuracaoParcial =
      Rotulo(pnlCabecalho, QStringLiteral("lblApuracaoParcial"), QStringLiteral("Apuração Parcial"), 210, 12);
  DBTextApuracaoParcial = TextoDB(pnlCabecalho, QStringLiteral("DBTextApuracaoParcial"), ds,
                                  QStringLiteral("ID_APURACAO_ICMS"), 316, 12, 70);
  DBTextApuracaoParcial->SetFontBold(true);
  lblDataInicial = Rotulo(pnlCabecalho, QStringLiteral("lblDataInicial"), QStringLiteral("Data Inicial"), 10, 48);
  dtpDataInicial = DataDB(pnlCabecalho, QStringLiteral("dtpDataInicial"), ds, QStringLiteral("DATA_INICIAL"), 86, 44);
  lblDataFinal = Rotulo(pnlCabecalho, QStringLiteral("lblDataFinal"), QStringLiteral("Data Final"), 216, 48);
  dtpDataFinal = DataDB(pnlCabecalho, QStringLiteral("dtpDataFinal"), ds, QStringLiteral("DATA_FINAL"), 284, 44);
  btnApurar = Botao(pnlCabecalho, QStringLiteral("btnApurar"), QStringLiteral("&Apurar"),
                    QStringLiteral("Apurar a apuração parcial"), 420, 10, 100, 30);
  btnApurar->SetFontBold(true);
  btnImprimirApuracao = Botao(pnlCabecalho, QStringLiteral("btnImprimirApuracao"), QStringLiteral("&Imprimir"),
                              QStringLiteral("Imprimir o livro da apuração parcial"), 526, 10, 100, 30);
  lblUltimaApuracao =
      Rotulo(pnlCabecalho, QStringLiteral("lblUltimaApuracao"), QStringLiteral("Última apuração"), 650, 16);
  DBTextDataApuracao = TextoDB(pnlCabecalho, QStringLiteral("DBTextDataApuracao"), principal,
                               QStringLiteral("DATA_APURACAO"), 770, 16, 160);
  DBTextUsuarioApuracao = TextoDB(pnlCabecalho, QStringLiteral("DBTextUsuarioApuracao"), principal,
                                  QStringLiteral("USUARIO_APURACAO"), 770, 38, 160);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::CriaResultado() {
  // The payment lines on the partial's row; the book's "Detalhes" labels under their classic names.
  const QHash<QString, TLabel*> detalhes = CriaResultadoApuracao(*this, {.Pai = this,
                                                                         .Pagamento = detalhe_->dsApuracaoParcial,
                                                                         .NomesDetalhes = TNomesDetalheLivro::Classicos,
                                                                         .TamanhoTitulos = QSize(60, 18),
                                                                         .NomeGradeDifal = "dcgDIFAL",
                                                                         .GradeDifal = &dcgDIFAL,
                                                                         .DetalhesSt = &DetalhesSt,
                                                                         .DetalhesDifal = &DetalhesDifal});
  for (auto [rotulo, nome] : {std::pair{&Label15, "Label15"}, std::pair{&Label16, "Label16"},
                              std::pair{&Label1, "Label1"}, std::pair{&Label2, "Label2"},
                              std::pair{&Label10, "Label10"}, std::pair{&Label4, "Label4"},
                              std::pair{&Label17, "Label17"}, std::pair{&Label18, "Label18"},
                              std::pair{&Label20, "Label20"}, std::pair{&Label21, "Label21"},
                              std::pair{&Label22, "Label22"}})
    *rotulo = detalhes.value(QLatin1String(nome));
}

// ---- The partial's row ------------------------------------------------------------------------------

TF_ApuracaoIcmsIPIDetalhe* TF_ApuracaoIcmsIPIDetalheApuracaoParcial::Detalhe() const { return detalhe_; }

TQuery* TF_ApuracaoIcmsIPIDetalheApuracaoParcial::Parcial() const { return detalhe_->Q_ApuracaoParcial; }

int TF_ApuracaoIcmsIPIDetalheApuracaoParcial::IdParcial() const { return int(Numero(Parcial(), "ID_APURACAO_ICMS")); }

bool TF_ApuracaoIcmsIPIDetalheApuracaoParcial::SomenteLeitura() const {
  return ReadOnlyMode() || (NO_Update && Parcial()->State() == dsEdit) || (NO_Insert && Parcial()->State() == dsInsert);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::AplicaRegraApurar() {
  btnApurar->SetEnabled(detalhe_->ApuracaoFechada(IdParcial()) && !SomenteLeitura());
}

// ---- Window -----------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::FormShow(TObject* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  TQuery* p = Parcial();
  if (IdParcial() != 0) {
    AplicaRegraApurar();
    AbreLivro();
    AtualizaResumos();
  }
  tbsICMSST->SetTabVisible(TemLinha(Q_ResumoIcmsST));
  tbsDIFAL->SetTabVisible(TemLinha(Q_ResumoDIFAL));
  Reabre(Q_TabelaObrigacaoIcms);
  const bool leitura = SomenteLeitura();
  for (TDBEdit* e : {dbeCodigoReceita, dbeCodigoReceitaSt, edtCodigoReceitaDIFAL}) e->SetReadOnly(leitura);
  for (TDBDateEdit* d : {ddeDataVencimentoIcms, ddeDataVencimentoST, edtDataVencimentoDIFAL, dtpDataInicial, dtpDataFinal})
    d->SetReadOnly(leitura);
  for (TRxDBComboBox* c : {rcbCodigoObrigacaoSt, cmbCodigoObrigadoDIFAL}) c->SetReadOnly(leitura);
  rcbCodigoObrigacaoIcms->SetReadOnly(leitura);
  (void)p;
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::AbreLivro() {
  TQuery* p = Parcial();
  QryResumo->Close();
  if (p->State() == dsInsert) {
    QryResumo->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(dtpDataInicial->Date());
    QryResumo->ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(dtpDataFinal->Date());
    QryResumo->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(0);
    QryResumo->ParamByName(QStringLiteral("ID_APURACAO")).SetAsFloat(0);
  } else {
    QryResumo->ParamByName(QStringLiteral("DATA_INICIAL"))
        .SetAsDate(p->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime().date());
    QryResumo->ParamByName(QStringLiteral("DATA_FINAL"))
        .SetAsDate(p->FieldByName(QStringLiteral("DATA_FINAL"))->AsDateTime().date());
    QryResumo->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(Numero(p, "codigo_empresa"));
    QryResumo->ParamByName(QStringLiteral("ID_APURACAO")).SetAsFloat(IdParcial());
  }
  QryResumo->ParamByName(QStringLiteral("ID_APURACAO_PRINCIPAL")).SetAsFloat(Numero(p, "ID_APURACAO_ICMS_PRINCIPAL"));
  QryResumo->Open();
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::AtualizaResumos() {
  for (TQuery* q : {Q_ResumoIcmsST, Q_ResumoDIFAL}) {
    Reabre(q);
    EditaSeTemLinha(q);
  }
  Reabre(Q_TabelaObrigacaoIcms);
  Panel12->SetEnabled(TemLinha(QryResumo));
  Panel23->SetEnabled(TemLinha(Q_ResumoIcmsST));
  Panel179->SetEnabled(TemLinha(Q_ResumoDIFAL));
  const bool aberta = Nulo(Parcial(), "DATA_FECHAMENTO");
  if (Panel12->Enabled()) AtivaDesativaCampos(QStringLiteral("ICMS"), Numero(QryResumo, "IMPOSTO_RECOLHER_ICMS") > 0 && aberta);
  if (Panel23->Enabled())
    AtivaDesativaCampos(QStringLiteral("ST"), Numero(Q_ResumoIcmsST, "IMPOSTO_RECOLHER_ICMS") > 0 && aberta);
  if (Panel179->Enabled())
    AtivaDesativaCampos(QStringLiteral("DIFAL"), Numero(Q_ResumoDIFAL, "IMPOSTO_RECOLHER_DIFAL") > 0 && aberta);
  AtivaDesativaCampos(QStringLiteral("PARAMETROS"), detalhe_->btnReabrir->Caption() == kFechar);
  ProcessMessages();
  Repaint();
  ProcessMessages();
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::AtivaDesativaCampos(const QString& Tipo, bool ativa) {
  if (!ativa) return;
  const QString tipo = Tipo.toUpper();
  const TColor cor = (tipo == u"ST" || tipo == u"ICMS" || tipo == u"DIFAL") ? clBlack : clWindow;
  const TColor fonte = Nulo(Parcial(), "DATA_FECHAMENTO") ? clBlack : cor;
  for (TControl* c : std::initializer_list<TControl*>{rcbCodigoObrigacaoIcms, dbeCodigoReceita, ddeDataVencimentoIcms,
                                                      rcbCodigoObrigacaoSt, dbeCodigoReceitaSt, ddeDataVencimentoST,
                                                      cmbCodigoObrigadoDIFAL, edtCodigoReceitaDIFAL,
                                                      edtDataVencimentoDIFAL}) {
    c->SetEnabled(true);
    c->SetFontColor(fonte);
  }
}

// ---- Summaries --------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::QryResumoAfterOpen(TDataSet* DataSet) { Formata(DataSet, dsResumo, true); }

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::Q_ResumoIcmsSTBeforeOpen(TDataSet*) {
  Q_ResumoIcmsST->ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsFloat(IdParcial());
  // A partial apuração keeps its deductions in the amount to pay.
  Q_ResumoIcmsST->ParamByName(QStringLiteral("DEDUZ")).SetAsInteger(0);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::Q_ResumoDIFALBeforeOpen(TDataSet*) {
  Q_ResumoDIFAL->ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsFloat(IdParcial());
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::Q_ResumoIcmsSTAfterOpen(TDataSet* DataSet) {
  Formata(DataSet, dsResumoIcmsST, false);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::Q_ResumoDIFALAfterOpen(TDataSet* DataSet) {
  Formata(DataSet, dsResumoDIFAL, false);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::Q_ResumoIcmsSTBeforePost(TDataSet* DataSet) {
  if (SomenteLeitura()) return;
  GravaPagamento(DataSet, QStringLiteral("apuracao_icms_st"), QStringLiteral("ID_APURACAO_ICMS_ST"));
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::Q_ResumoDIFALBeforePost(TDataSet* DataSet) {
  if (SomenteLeitura()) return;
  GravaPagamento(DataSet, QStringLiteral("apuracao_difal"), QStringLiteral("ID_APURACAO_DIFAL"));
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::AtualizaListTabelaObrigacao(TRxDBComboBox* comBo) {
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

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::dcgICMSSTPaintPanel(TObject*) {
  AtualizaListTabelaObrigacao(rcbCodigoObrigacaoSt);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::dcgDIFALPaintPanel(TObject*) {
  AtualizaListTabelaObrigacao(cmbCodigoObrigadoDIFAL);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::rcbCodigoObrigacaoStDropDown(TObject*) {
  rcbCodigoObrigacaoSt->SetDropDownWidth(500);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::cmbCodigoObrigadoDIFALDropDown(TObject*) {
  cmbCodigoObrigadoDIFAL->SetDropDownWidth(500);
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::GravaAtualizaApuracaoIcmsST() {
  GravaTotaisIcmsST(Q_ResumoIcmsST);
  Q_ResumoIcmsST->First();
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::GravaAtualizaApuracaoDIFAL() {
  GravaTotaisDifal(Q_ResumoDIFAL,
                   {QStringLiteral("id_tabela_obrigacao_icms"), QStringLiteral("codigo_receita_efd"),
                    QStringLiteral("data_vencimento_recolher")},
                   [](TQuery& q, TDataSet* r) {
                     LigaNumero(q, QStringLiteral("id_tabela_obrigacao_icms"),
                                r->FieldByName(QStringLiteral("id_tabela_obrigacao_icms")));
                     TField* receita = r->FieldByName(QStringLiteral("codigo_receita_efd"));
                     if (receita->IsNull())
                       q.ParamByName(QStringLiteral("codigo_receita_efd")).Clear();
                     else
                       q.ParamByName(QStringLiteral("codigo_receita_efd")).SetAsString(receita->AsString());
                     TField* vencimento = r->FieldByName(QStringLiteral("data_vencimento_recolher"));
                     if (vencimento->IsNull())
                       q.ParamByName(QStringLiteral("data_vencimento_recolher")).Clear();
                     else
                       q.ParamByName(QStringLiteral("data_vencimento_recolher")).SetAsDateTime(vencimento->AsDateTime());
                   });
  Q_ResumoDIFAL->First();
}

// ---- IPI ledger row ---------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::GravaAtualizaApuracaoIPI(const QDateTime& dataApuracao) {
  GravaApuracaoIpi(Parcial(), IdParcial(), QryResumo, dataApuracao);
}

// ---- Apurar -----------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::ExecutaRotinaParcial(const QString& sql,
                                                                    const std::function<void(TQuery&)>& parametros) {
  TQuery* row = Parcial();
  if (EmEdicao(row)) Grava();
  TDatabase* db = BancoDados();
  {
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_base");
    q.SQL.SetText(sql);
    parametros(q);
    if (!db->InTransaction()) db->StartTransaction();
    try {
      q.ExecSQL();
      if (!EmEdicao(row)) row->Edit();
      row->FieldByName(QStringLiteral("USUARIO_APURACAO"))->SetAsString(UsuarioBanco());
      row->FieldByName(QStringLiteral("DATA_APURACAO"))->SetAsDateTime(DataServidor());
      row->Post();
      if (row->CachedUpdates && row->UpdatesPending()) row->ApplyUpdates();
      if (db->InTransaction()) db->Commit();
    } catch (...) {
      try {
        if (db->InTransaction()) db->Rollback();
      } catch (...) {
      }
      if (!EmEdicao(row)) row->Edit();
      throw;
    }
  }
  if (row->CachedUpdates) row->CommitUpdates();
  if (!EmEdicao(row)) row->Edit();
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::btnApurarClick(TObject*) {
  TQuery* p = Parcial();
  // 1. A closed partial is not computed (its stored row counts: the period's closing stamps it there).
  if (!Nulo(p, "DATA_FECHAMENTO") || !detalhe_->ApuracaoFechada(IdParcial())) {
    MessageDlg(QStringLiteral("Atenção! Para Apurar o ICMS é necessário reabrir a Apuração! Por favor, verifique! "),
               mtInformation, mbOK);
    Abort();
  }
  if (SomenteLeitura()) {
    MessageDlg(QStringLiteral("Usuário sem permissão para alterar registros!"), mtWarning, mbOK);
    Abort();
  }
  // 2.
  for (TQuery* q : {Q_ResumoIcmsST, Q_ResumoDIFAL})
    if (TemLinha(q) && EmEdicao(q)) q->Post();

  TQuery* principal = detalhe_->Lista()->MainTable;
  const int idPrincipal = int(Numero(principal, "ID_APURACAO_ICMS"));
  const int empresa = int(Numero(principal, "CODIGO_EMPRESA"));
  // 3.
  if (EmEdicao(p)) {
    const QDate inicio = p->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime().date();
    p->FieldByName(QStringLiteral("ANO"))->SetAsInteger(inicio.year());
    p->FieldByName(QStringLiteral("MES"))->SetAsInteger(inicio.month());
    Grava();
    if (!EmEdicao(p)) p->Edit();
    const int id = IdParcial();
    const QDate ini = p->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime().date();
    const QDate fim = p->FieldByName(QStringLiteral("DATA_FINAL"))->AsDateTime().date();
    detalhe_->GerarApuracaoIcmsFeef(empresa, idPrincipal, id, ini, fim);
    const QDate vencimento = ddeDataVencimentoIcms->Date();
    detalhe_->GerarApuracaoFundeinfra(empresa, idPrincipal, id, ini, fim,
                                      vencimento.isValid() ? vencimento : QDate::currentDate());
    ExecutaRotinaParcial(
        QStringLiteral("CALL pkg_apuracao_icms.gerar_apuracao_icms(:p_codigo_empresa, :p_data_inicio::date, "
                       ":p_data_final::date, :p_id_apuracao_icms, :p_id_apuracao_parcial, :p_consolidar_empresa_cnpj)"),
        [&](TQuery& q) {
          q.ParamByName(QStringLiteral("p_codigo_empresa")).SetAsInteger(empresa);
          q.ParamByName(QStringLiteral("p_data_inicio")).SetAsDate(ini);
          q.ParamByName(QStringLiteral("p_data_final")).SetAsDate(fim);
          q.ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsInteger(idPrincipal);
          q.ParamByName(QStringLiteral("p_id_apuracao_parcial")).SetAsInteger(id);
          q.ParamByName(QStringLiteral("p_consolidar_empresa_cnpj")).SetAsInteger(1);
        });
    AbreLivro();
    if (!EmEdicao(p)) p->Edit();
    GravaAtualizaApuracaoIPI(DataServidor());
    ExecutaRotinaParcial(QStringLiteral("CALL pkg_apuracao_icms_st.apurar_icms_st(:p_id_apuracao_icms)"),
                         [&](TQuery& q) { q.ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsFloat(id); });
    Reabre(Q_ResumoIcmsST);
    ExecutaRotinaParcial(QStringLiteral("CALL pkg_apuracao_difal.apurar_difal(:p_id_apuracao_icms)"),
                         [&](TQuery& q) { q.ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsFloat(id); });
    Reabre(Q_ResumoDIFAL);
    if (!EmEdicao(p)) p->Edit();
    AtualizaResumos();
    if (id != 0) {
      AplicaRegraApurar();
      AbreLivro();
    }
  }
  // 4.
  ProcessMessages();
  Repaint();
  ProcessMessages();
  // 5. The principal never computed is computed now.
  if (Nulo(principal, "DATA_APURACAO") && detalhe_->btnApurar->Enabled()) detalhe_->btnApurarClick(detalhe_->btnApurar);
  // 6.
  if (detalhe_->ExisteApuracaoAnteriorDataFechamento())
    throw Exception(QStringLiteral("Operação não permitida! Por favor apure novamente o período pois existem "
                                   "lançamentos anteriores fechados após a apuração atual."));
  // 7 to 9.
  if (Numero(QryResumo, "IMPOSTO_RECOLHER_ICMS") > 0)
    VerificaPagamento(p, QStringLiteral("ICMS Próprio"), QStringLiteral("."));
  VerificaResumo(Q_ResumoIcmsST, "IMPOSTO_RECOLHER_ICMS", QStringLiteral("ICMS ST"), true);
  VerificaResumo(Q_ResumoDIFAL, "IMPOSTO_RECOLHER_DIFAL", QStringLiteral("DIFAL"), true);
  // 10.
  if (!EmEdicao(p)) {
    AplicaRegraApurar();
    return;
  }
  // 11.
  const QDate inicio = p->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime().date();
  p->FieldByName(QStringLiteral("ANO"))->SetAsInteger(inicio.year());
  p->FieldByName(QStringLiteral("MES"))->SetAsInteger(inicio.month());
  if (IdParcial() != 0) {
    AplicaRegraApurar();
    static const std::pair<const char*, const char*> totais[] = {
        {"saldo_credor_periodo_anterior", "saldo_credor_icms"},
        {"saldo_credor_transportar", "saldocr_trans_seguinte_icms"},
        {"total_debito", "total_debito_imposto_icms"},
        {"total_credito", "total_credito_imposto_icms"},
        {"saldo_devedor", "saldo_devedor_icms"},
        {"imposto_recolher", "imposto_recolher_icms"},
        {"deducao", "deducao_icms"},
        {"estorno_credito", "estornos_credito_icms"},
        {"estorno_debito", "estornos_debito_icms"},
        {"valor_saida", "valor_imposto_icms_debito"},
        {"valor_entrada", "valor_imposto_icms_credito"}};
    for (const auto& [coluna, livro] : totais)
      p->FieldByName(QLatin1String(coluna))->SetAsFloat(Numero(QryResumo, livro));
  }
  // 12.
  Grava();
  TField* apuracao = p->FieldByName(QStringLiteral("DATA_APURACAO"));
  GravaAtualizaApuracaoIPI(apuracao->IsNull() ? QDateTime() : apuracao->AsDateTime());
  GravaAtualizaApuracaoIcmsST();
  GravaAtualizaApuracaoDIFAL();
  EditaSeTemLinha(Q_ResumoIcmsST);
  EditaSeTemLinha(Q_ResumoDIFAL);
  if (!EmEdicao(p)) p->Edit();
  AplicaRegraApurar();
  tbsICMSST->SetTabVisible(TemLinha(Q_ResumoIcmsST));
  tbsDIFAL->SetTabVisible(TemLinha(Q_ResumoDIFAL));
}

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::btnImprimirApuracaoClick(TObject*) {
  if (!TemLinha(QryResumo)) return;
  TQuery* p = Parcial();
  TF_Apuracao_icms_ipi* livro = Create<TF_Apuracao_icms_ipi>(this);
  try {
    livro->SetDataInicial(p->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime().date());
    livro->SetDataFinal(p->FieldByName(QStringLiteral("DATA_FINAL"))->AsDateTime().date());
    livro->SetCodigoEmpresa(Numero(p, "CODIGO_EMPRESA"));
    livro->SetCodigoApuracao(IdParcial());
    livro->ShowModal();
  } catch (...) {
    livro->Free();
    throw;
  }
  livro->Free();
}

// ---- "Detalhes" -------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalheApuracaoParcial::DetalheClick(TLabel* rotulo) {
  TQuery* p = Parcial();
  // Entries belong to a stored partial.
  if (EmEdicao(p) && !SomenteLeitura()) {
    Grava();
    if (!EmEdicao(p)) p->Edit();
  }
  for (TQuery* q : {Q_ResumoIcmsST, Q_ResumoDIFAL})
    if (TemLinha(q) && EmEdicao(q)) q->Post();
  const int st = TemLinha(Q_ResumoIcmsST) ? int(Numero(Q_ResumoIcmsST, "ID_APURACAO_ICMS_ST")) : 0;
  const int difal = TemLinha(Q_ResumoDIFAL) ? int(Numero(Q_ResumoDIFAL, "ID_APURACAO_DIFAL")) : 0;
  AbreCadHistorico(rotulo->Name(), int(Numero(p, "CODIGO_EMPRESA")), IdParcial(), st, difal, 1);
  AbreLivro();
  AtualizaResumos();
}
