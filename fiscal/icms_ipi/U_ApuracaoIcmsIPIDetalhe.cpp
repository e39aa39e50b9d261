#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"

#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalheApuracaoParcial.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalheBlocoK.h"
#include "frame/Biblioteca.h"
#include "frame/Dados.h"
#include "frame/Rotinas.h"
#include "frame/bases/C_PesquisaGlobal5.h"
#include "frame/bases/Recursos.h"
#include "platform/db/Database.h"
#include "platform/i18n/LangDispatcher.h"

QPointer<TF_ApuracaoIcmsIPIDetalhe> F_ApuracaoIcmsIPIDetalhe;

namespace {

const QString kFechar = QStringLiteral("Fechar");
const QString kReabrir = QStringLiteral("Reabrir");

// A field of the current row; null while the data set is closed.
TField* CampoAtivo(TDataSet* d, const char* nome) {
  return d->Active() ? d->FindField(QLatin1String(nome)) : nullptr;
}

TF_PesquisaGlobal5* Pesquisa() {
  if (!F_PesquisaGlobal5) throw Exception(QStringLiteral("Janela de pesquisa não disponível."));
  return F_PesquisaGlobal5;
}

}  // namespace

THistoricoIcms LeHistoricoIcms(const Variant& id) {
  THistoricoIcms h;
  if (VarIsNull(id)) return h;
  auto q = QueryIcmsIpi(QStringLiteral("Q_Historico"));
  q->ParamByName(QStringLiteral("id_historico_icms")).SetAsFloat(VarToFloat(id));
  q->Open();
  if (q->IsEmpty()) return h;
  h.Existe = true;
  h.Descricao = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
  h.Tipo = q->FieldByName(QStringLiteral("TIPO"))->AsString().trimmed();
  h.Estorno = q->FieldByName(QStringLiteral("ESTORNO"))->AsFloat();
  return h;
}

QString MensagemHistoricoNaoDebito(const QString& descricao) {
  return QStringLiteral("Atenção! O Histórico \"") + descricao + QStringLiteral("\" Não é do tipo \"Débito\".");
}

QString MensagemHistoricoEstorno(const QString& descricao) {
  return QStringLiteral("Atenção! O Histórico \"") + descricao + QStringLiteral("\" Não pode ser do tipo \"Estorno\".");
}

// ---- Construction -----------------------------------------------------------------------------------

TF_ApuracaoIcmsIPIDetalhe::TF_ApuracaoIcmsIPIDetalhe(QObject* owner, const QString& name)
    : TF_DetailGrid5(owner, name) {
  lista_ = qobject_cast<TF_ApuracaoIcmsIPI*>(owner);
  if (!lista_) lista_ = F_ApuracaoIcmsIPI;
  if (!lista_) throw Exception(QStringLiteral("A apuração precisa da lista de períodos."));
  MainTable = lista_->MainTable;
  SetCaption(QStringLiteral("Apuração ICMS e IPI - Detalhe"));
  resize(1280, 800);

  CriaQueries();
  CriaCabecalho();
  CriaParametros();
  CriaDebitos();
  CriaCreditos();
  CriaApuracaoParcial();
  CriaFechamento();
  LigaEventos();
  LigaApuracaoParcial();
  LigaDetalhes();
  LigaNotas();
  LigaArquivos();
  SetActiveControl(dtpDataInicial);
}

TF_ApuracaoIcmsIPIDetalhe::~TF_ApuracaoIcmsIPIDetalhe() {
  for (TDataSet* d : std::initializer_list<TDataSet*>{QryResumo, Q_NotaSaidaICMS, Q_NotaEntradaICMS, Q_ResumoIcmsST,
                                                      Q_ResumoDIFAL, Q_ResumoFCP, Q_ResumoFundersul,
                                                      Q_ResumoFundeinfra}) {
    d->AfterOpen = nullptr;
    d->BeforeOpen = nullptr;
    d->BeforePost = nullptr;
    d->AfterPost = nullptr;
  }
}

void TF_ApuracaoIcmsIPIDetalhe::LigaEventos() {
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
  dtpDataInicial->OnEnter = [this](TObject* s) { dtpDataInicialEnter(s); };
  dtpDataInicial->OnExit = [this](TObject* s) { dtpDataInicialExit(s); };
  ddeDataVencimentoIcms->OnExit = [this](TObject* s) { dtpDataInicialExit(s); };
  PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
  TabSheet4->OnShow = [this](TObject* s) { TabSheet4Show(s); };
  b_entidade->OnClick = [this](TObject* s) { b_entidadeClick(s); };
  edtEscritorioContabilidade->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) {
    edtEscritorioContabilidadeKeyDown(s, k, sh);
  };
  edtEscritorioContabilidade->OnExit = [this](TObject* s) { edtEscritorioContabilidadeExit(s); };
  rgpAtividade->OnClick = [this](TObject* s) { rgpAtividadeClick(s); };
  BTN_Informacao->OnClick = [this](TObject* s) { BTN_InformacaoClick(s); };
  btnApurar->OnClick = [this](TObject* s) { btnApurarClick(s); };
  btnReabrir->OnClick = [this](TObject* s) { btnReabrirClick(s); };
  SpB_HistoricoDevolucaoSaida->OnClick = [this](TObject* s) { SpB_HistoricoDevolucaoSaidaClick(s); };
  DBEdt_HistoricoDevolucaoSaida->OnExit = [this](TObject* s) { DBEdt_HistoricoDevolucaoSaidaExit(s); };
  DBEdt_HistoricoDevolucaoSaida->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) {
    DBEdt_HistoricoDevolucaoSaidaKeyDown(s, k, sh);
  };
  CK_DevolucaoSaidaCredito_e110->OnClick = [this](TObject* s) { CK_DevolucaoSaidaCredito_e110Click(s); };
  CK_DevolucaoSaidaDebito_e110->OnClick = [this](TObject* s) { CK_DevolucaoSaidaDebito_e110Click(s); };
  DBDateEdit1->OnExit = [this](TObject* s) { DBDateEdit1Exit(s); };
  DBDateEdit2->OnExit = [this](TObject* s) { DBDateEdit1Exit(s); };
  chkGeraBlocoK->OnClick = [this](TObject* s) { chkGeraBlocoKClick(s); };
  b_diretorioEFD->OnClick = [this](TObject* s) { b_diretorioEFDClick(s); };
  SpeedButton10->OnClick = [this](TObject* s) { SpeedButton10Click(s); };
  rdgBlocoKCompleto->OnClick = [this](TObject* s) { rdgBlocoKCompletoClick(s); };
  QryResumo->AfterOpen = [this](TDataSet* d) { QryResumoAfterOpen(d); };
  Q_NotaSaidaICMS->AfterOpen = [this](TDataSet* d) { Q_NotaSaidaICMSAfterOpen(d); };
  Q_NotaEntradaICMS->AfterOpen = [this](TDataSet* d) { Q_NotaEntradaICMSAfterOpen(d); };
  Q_ResumoIcmsST->BeforeOpen = [this](TDataSet* d) { Q_ResumoIcmsSTBeforeOpen(d); };
  Q_ResumoDIFAL->BeforeOpen = [this](TDataSet* d) { Q_ResumoDIFALBeforeOpen(d); };
  Q_ResumoFCP->BeforeOpen = [this](TDataSet* d) { Q_ResumoFCPBeforeOpen(d); };
  Q_ResumoFundersul->BeforeOpen = [this](TDataSet* d) { Q_ResumoFundersulBeforeOpen(d); };
  Q_ResumoIcmsST->AfterOpen = [this](TDataSet* d) { Q_ResumoIcmsSTAfterOpen(d); };
  Q_ResumoDIFAL->AfterOpen = [this](TDataSet* d) { Q_ResumoDIFALAfterOpen(d); };
  Q_ResumoFCP->AfterOpen = [this](TDataSet* d) { Q_ResumoFCPAfterOpen(d); };
  Q_ResumoFundersul->AfterOpen = [this](TDataSet* d) { Q_ResumoFundersulAfterOpen(d); };
  Q_ResumoFundeinfra->AfterOpen = [this](TDataSet* d) { Q_ResumoFundeinfraAfterOpen(d); };
  Q_ResumoIcmsST->BeforePost = [this](TDataSet* d) { Q_ResumoIcmsSTBeforePost(d); };
  Q_ResumoDIFAL->BeforePost = [this](TDataSet* d) { Q_ResumoDIFALBeforePost(d); };
  Q_ResumoFCP->BeforePost = [this](TDataSet* d) { Q_ResumoFCPBeforePost(d); };
  Q_ResumoFundersul->BeforePost = [this](TDataSet* d) { Q_ResumoFundersulBeforePost(d); };
  Q_ResumoFundersul->AfterPost = [this](TDataSet* d) { Q_ResumoFundersulAfterPost(d); };
  Q_ResumoFundeinfra->AfterPost = [this](TDataSet* d) { Q_ResumoFundeinfraAfterPost(d); };
  dcgICMSST->OnPaintPanel = [this](TObject* s) { dcgICMSSTPaintPanel(s); };
  DBCtrlGrid1->OnPaintPanel = [this](TObject* s) { DBCtrlGrid1PaintPanel(s); };
  grdFCP->OnPaintPanel = [this](TObject* s) { grdFCPPaintPanel(s); };
  DBCtrlGrid2->OnPaintPanel = [this](TObject* s) { DBCtrlGrid2PaintPanel(s); };
  DBCtrlGrid3->OnPaintPanel = [this](TObject* s) { DBCtrlGrid2PaintPanel(s); };
  rcbCodigoObrigacaoSt->OnDropDown = [this](TObject* s) { rcbCodigoObrigacaoStDropDown(s); };
  cmbCodigoObrigadoDIFAL->OnDropDown = [this](TObject* s) { cmbCodigoObrigadoDIFALDropDown(s); };
  cmbCodigoObrigadoFCP->OnDropDown = [this](TObject* s) { cmbCodigoObrigadoFCPDropDown(s); };
}

// ---- The period row ---------------------------------------------------------------------------------

int TF_ApuracaoIcmsIPIDetalhe::IdApuracao() const { return int(Numero(lista_->MainTable, "ID_APURACAO_ICMS")); }

double TF_ApuracaoIcmsIPIDetalhe::CodigoEmpresa() const { return Numero(lista_->MainTable, "CODIGO_EMPRESA"); }

bool TF_ApuracaoIcmsIPIDetalhe::PeriodoEmEdicao() const { return EmEdicao(lista_->MainTable); }

bool TF_ApuracaoIcmsIPIDetalhe::SomenteLeitura() const {
  return ReadOnlyMode() || (NO_Update && lista_->MainTable->State() == dsEdit);
}

void TF_ApuracaoIcmsIPIDetalhe::DefineData(TDBDateEdit* edit, const QDate& data) {
  TField* f = edit->Field();
  if (f && PeriodoEmEdicao() && edit->DataSource() == lista_->DS_MainTable) {
    if (f->IsNull() || f->AsDateTime().date() != data) f->SetAsDate(data);
    return;
  }
  edit->SetDate(data);
}

void TF_ApuracaoIcmsIPIDetalhe::Reabre(TDataSet* d) {
  d->Close();
  d->Open();
}

void TF_ApuracaoIcmsIPIDetalhe::EditaSeTemLinha(TDataSet* d) {
  if (TemLinha(d) && !EmEdicao(d)) d->Edit();
}

// ---- Window -----------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::FormCreate(TObject* Sender) {
  TF_DetailGrid5::FormCreate(Sender);
  F_ApuracaoIcmsIPIDetalheApuracaoParcial = Create<TF_ApuracaoIcmsIPIDetalheApuracaoParcial>(this);
  vAtualizaCreditoPresumidoManual = false;
}

void TF_ApuracaoIcmsIPIDetalhe::FormDestroy(TObject*) {
  if (F_ApuracaoIcmsIPIDetalheApuracaoParcial && F_ApuracaoIcmsIPIDetalheApuracaoParcial->Owner() == this)
    F_ApuracaoIcmsIPIDetalheApuracaoParcial->Release();
}

void TF_ApuracaoIcmsIPIDetalhe::FormShow(TObject* Sender) {
  TQuery* periodo = lista_->MainTable;
  TF_DetailGrid5::FormShow(Sender);
  SetWindowState(wsMaximized);
  PageControl1->SetActivePage(TbsParametros);
  pgArquivos->SetActivePage(TbsEFD);
  pgDebitos->SetActivePage(TabNotasSaidas);
  PageControlEntradas->SetActivePage(TabSheetEntrada);
  for (TEdit* e : {EdtSalvarEmEFD, EdtSalvarEmGIA, EdtSalvarEmSintegra, EdtSalvarEmDIME, EdtSalvarEmDma}) e->Clear();

  TField* inicio = CampoAtivo(periodo, "DATA_INICIAL");
  NewDataInicial = inicio ? inicio->AsString() : QString();
  OldDataInicial = NewDataInicial;

  AplicaRegraDataInicial(ReabrirOuFechar(IdApuracao()));

  if (inicio && !inicio->IsNull()) DefineData(dtpDataInicial, inicio->AsDateTime().date());
  TField* fim = CampoAtivo(periodo, "DATA_FINAL");
  if (fim && !fim->IsNull()) DefineData(dtpDataFinal, fim->AsDateTime().date());
  CarregaTela();

  rgpAtividade->SetEnabled(Nulo(periodo, "DATA_FECHAMENTO"));
  SetActiveControl(dtpDataInicial);

  const QString uf = Nulo(lista_->QryEmpresa, "UF")
                         ? QString()
                         : lista_->QryEmpresa->FieldByName(QStringLiteral("UF"))->AsString().trimmed();
  tbsDIME->SetTabVisible(uf == u"SC");
  tbsDMA->SetTabVisible(uf == u"BA");

  AplicaRegraApuracao(false);
  AplicaRegraParametros();

  const Variant altera = LeConfiguracao(QStringLiteral("PERMITE_ALT_PERIODO_APURACAO"));
  dtpDataFinal->SetReadOnly(!(!VarIsNull(altera) && VarToFloat(altera) == 1));

  chkGeraBlocoKClick(this);
  if (chkGeraBlocoK->Checked()) rdgBlocoKCompletoClick(this);
  rgpAtividadeClick(this);

  pnlPeriodoInconsistencia->SetVisible(false);
  btnVisualizarDocInconsistencias->SetVisible(false);
  GpB_ApuracaoConsolidada->SetVisible(Numero(lista_->QryEmpresa, "QTDE_CGC") > 1);
  const bool cat66 = GeraRegistrosPortariaCAT66(int(CodigoEmpresa()));
  TabS_DebitoPortariaCAT->SetTabVisible(cat66);
  TabS_CreditoPortariaCAT->SetTabVisible(cat66);
}

void TF_ApuracaoIcmsIPIDetalhe::FormClose(TObject* Sender, TCloseAction& Action) {
  TF_DetailGrid5::FormClose(Sender, Action);
  if (Action == caNone) return;
  for (TDataSet* d : std::initializer_list<TDataSet*>{Q_NotaSaidaICMS, Q_NotaEntradaICMS, Qr_DebitoPortariaCAT,
                                                      Qr_DebitoPortariaC197D197, Qr_CreditoPortariaCAT,
                                                      Qr_CreditoPortariaC197D197})
    d->Close();
}

void TF_ApuracaoIcmsIPIDetalhe::B_NovoClick(TObject* Sender) {
  TF_DetailGrid5::B_NovoClick(Sender);
  TQuery* periodo = lista_->MainTable;
  if (PeriodoEmEdicao()) {
    periodo->FieldByName(QStringLiteral("ID_ENTIDADE_ESCRITORIO"))->Clear();
    periodo->FieldByName(QStringLiteral("NOME"))->Clear();
  }
  rgpAtividade->SetItemIndex(-1);
  const QDate hoje = DataServidor().date();
  DefineData(dtpDataInicial, PrimeiroDiaMes(hoje));
  DefineData(dtpDataFinal, UltimoDiaMes(hoje));
}

void TF_ApuracaoIcmsIPIDetalhe::B_GravaClick(TObject* Sender) {
  for (TQuery* q : {Q_NotaSaidaICMS, Q_NotaEntradaICMS}) {
    if (q->State() != dsEdit) continue;
    q->Post();
    q->Edit();
  }
  TF_DetailGrid5::B_GravaClick(Sender);
}

// ---- Delete -----------------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::ExcluiRegistro(TQuery* MTable) {
  const TPermissoes direitos = LePermissoes();
  NO_Insert = direitos.NO_Insert;
  NO_Update = direitos.NO_Update;
  NO_Delete = direitos.NO_Delete;
  if (NO_Delete) {
    MessageDlg(QStringLiteral("Usuário sem permissão para excluir registros!"), mtWarning, mbOK);
    Abort();
  }
  if (MessageDlg(LangText(this, QStringLiteral("IDS_0")), mtConfirmation, mbYesNo) != mrYes) return;

  MainTable = MTable;
  TDatabase* db = BancoDe(MTable);
  try {
    if (!db->InTransaction()) db->StartTransaction();
    if (MTable->State() == dsBrowse && !MTable->FieldByName(QStringLiteral("DATA_FECHAMENTO"))->IsNull())
      throw Exception(QStringLiteral("Operação não permitida! %1 O Regsitro de Apuração está fechado.").arg(QString(QChar(u'\r'))));
    MTable->Delete();
    MTable->ApplyUpdates();
    if (OnCommit) OnCommit(true);
    if (db->InTransaction()) db->Commit();
  } catch (...) {
    try {
      if (db->InTransaction()) db->Rollback();
      Cancela();
    } catch (...) {
    }
    throw;
  }
  MTable->CommitUpdates();
}

// ---- Header dates -----------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::dtpDataInicialEnter(TObject*) {
  TField* inicio = CampoAtivo(lista_->MainTable, "DATA_INICIAL");
  OldDataInicial = inicio ? inicio->AsString() : QString();
}

void TF_ApuracaoIcmsIPIDetalhe::dtpDataInicialExit(TObject*) {
  TQuery* periodo = lista_->MainTable;
  TField* inicio = CampoAtivo(periodo, "DATA_INICIAL");
  OldDataInicial = inicio ? inicio->AsString() : QString();
  const QDate data = dtpDataInicial->Date();
  if (!data.isValid()) return;
  if (inicio && !inicio->IsNull() && dtpDataFinal->Date() == UltimoDiaMes(inicio->AsDateTime().date()) &&
      Q_NotaSaidaICMS->Active())
    return;
  const Variant altera = LeConfiguracao(QStringLiteral("PERMITE_ALT_PERIODO_APURACAO"));
  if (!VarIsNull(altera) && VarToFloat(altera) == 0) DefineData(dtpDataFinal, UltimoDiaMes(data));
  if (OldDataInicial != NewDataInicial || periodo->State() == dsInsert) {
    // A new period's layout codes follow its start date.
    if (periodo->State() == dsInsert) PreencheColunasCalculadas(periodo);
    CarregaTela();
  }
}

// ---- Loading the pages ------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::CarregaTela() {
  TQuery* periodo = lista_->MainTable;
  if (dtpDataInicial->Date().isValid()) DefineData(dtpDataInicial, PrimeiroDiaMes(dtpDataInicial->Date()));
  const QDate inicio = dtpDataInicial->Date();
  const QDate fim = dtpDataFinal->Date();

  Reabre(Q_EFDClassificacaoEstabelecimento);

  // Block K: compulsory from the company's starting date on.
  const Variant vigencia = Nulo(lista_->QryEmpresa, "DATA_VIGENCIA_BLOCO_K")
                               ? Null()
                               : lista_->QryEmpresa->FieldByName(QStringLiteral("DATA_VIGENCIA_BLOCO_K"))->Value();
  if (!VarIsNull(vigencia) && inicio.isValid() && VarToDateTime(vigencia).date() <= inicio) {
    chkGeraBlocoK->SetChecked(true);
    chkGeraBlocoK->SetEnabled(false);
  } else {
    chkGeraBlocoK->SetEnabled(true);
    if (periodo->State() == dsInsert) chkGeraBlocoK->SetChecked(false);
  }

  ProcessMessages();
  Repaint();
  ProcessMessages();

  const double empresa = CodigoEmpresa();
  Q_NotaSaidaICMS->Close();
  Q_NotaSaidaICMS->ParamByName(QStringLiteral("CodigoEmpresa")).SetAsFloat(empresa);
  Q_NotaSaidaICMS->ParamByName(QStringLiteral("DataInicial")).SetAsDate(inicio);
  Q_NotaSaidaICMS->ParamByName(QStringLiteral("DataFinal")).SetAsDate(fim);
  Q_NotaSaidaICMS->Open();
  for (TQuery* q : {Q_CFOP_SAIDA, Q_UF_SAIDA}) {
    q->Close();
    q->ParamByName(QStringLiteral("CodigoEmpresa")).SetAsFloat(empresa);
    q->ParamByName(QStringLiteral("DataInicial")).SetAsDate(inicio);
    q->ParamByName(QStringLiteral("DataFinal")).SetAsDate(fim);
    q->Open();
  }
  for (TQuery* q : {Q_NotaEntradaICMS, Q_CFOP_ENTRADA, Q_UF_ENTRADA}) {
    q->Close();
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
    q->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(inicio);
    q->ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(fim);
    q->Open();
  }

  for (TQuery* q : {Q_ResumoIcmsST, Q_ResumoDIFAL, Q_ResumoFCP, Q_ResumoFundersul}) Reabre(q);
  Q_ResumoFundeinfra->Close();
  Q_ResumoFundeinfra->ParamByName(QStringLiteral("id_apuracao_icms")).SetAsInteger(IdApuracao());
  Q_ResumoFundeinfra->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
  Q_ResumoFundeinfra->ParamByName(QStringLiteral("data_inicial")).SetAsDate(inicio);
  Q_ResumoFundeinfra->ParamByName(QStringLiteral("data_final")).SetAsDate(fim);
  Q_ResumoFundeinfra->Open();
  for (TQuery* q : {Q_ResumoIcmsST, Q_ResumoDIFAL, Q_ResumoFCP, Q_ResumoFundersul}) EditaSeTemLinha(q);

  Reabre(Q_TabelaObrigacaoIcms);

  if (IdApuracao() == 0) return;
  AplicaRegraApuracao();

  QryResumo->Close();
  if (periodo->State() == dsInsert) {
    QryResumo->ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(inicio);
    QryResumo->ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(fim);
    QryResumo->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(0);
    QryResumo->ParamByName(QStringLiteral("ID_APURACAO")).SetAsFloat(0);
  } else {
    QryResumo->ParamByName(QStringLiteral("DATA_INICIAL"))
        .SetAsDate(periodo->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime().date());
    QryResumo->ParamByName(QStringLiteral("DATA_FINAL"))
        .SetAsDate(periodo->FieldByName(QStringLiteral("DATA_FINAL"))->AsDateTime().date());
    QryResumo->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(empresa);
    QryResumo->ParamByName(QStringLiteral("ID_APURACAO")).SetAsFloat(IdApuracao());
  }
  QryResumo->Open();

  Q_ApuracaoParcial->Close();
  Q_ApuracaoParcial->ParamByName(QStringLiteral("id_apuracao_icms_principal")).SetAsFloat(IdApuracao());
  Q_ApuracaoParcial->Open();

  const bool aberta = Nulo(periodo, "DATA_FECHAMENTO");
  const struct {
    TPanel* Painel;
    TQuery* Resumo;
    const char* Tipo;
    const char* Imposto;
  } paineis[] = {{Panel12, QryResumo, "ICMS", "IMPOSTO_RECOLHER_ICMS"},
                 {Panel23, Q_ResumoIcmsST, "ST", "IMPOSTO_RECOLHER_ICMS"},
                 {Panel179, Q_ResumoDIFAL, "DIFAL", "IMPOSTO_RECOLHER_DIFAL"},
                 {pnlFCP, Q_ResumoFCP, "FCP", "IMPOSTO_RECOLHER_DIFAL"}};
  for (const auto& p : paineis) p.Painel->SetEnabled(TemLinha(p.Resumo));
  for (const auto& p : paineis)
    if (p.Painel->Enabled())
      AtivaDesativaCampos(QLatin1String(p.Tipo), Numero(p.Resumo, p.Imposto) > 0 && aberta);
  AtivaDesativaCampos(QStringLiteral("PARAMETROS"), btnReabrir->Caption() == kFechar);

  ProcessMessages();
  Repaint();
  ProcessMessages();
}

void TF_ApuracaoIcmsIPIDetalhe::PageControl1Change(TObject*) {
  pgDebitos->SetActivePage(TabNotasSaidas);
  PageControlEntradas->SetActivePage(TabSheetEntrada);
  TTabSheet* pagina = PageControl1->ActivePage();
  if (pagina == TabSheet4) {
    if (btnReabrir->CanFocus()) btnReabrir->SetFocus();
    if (!Nulo(lista_->MainTable, "DATA_APURACAO")) AtualizaAvisoInconsistencias();
  }
  if (pagina == TabSheet2 || pagina == TabSheet3) AjustaColunasEditaveis();
  if (pagina == TabSheet4) {
    for (TQuery* q : {Q_NotaSaidaICMS, Q_NotaEntradaICMS}) {
      if (q->State() != dsEdit) continue;
      q->Post();
      q->Edit();
    }
  }
  if (pagina == TabApuracaoParcial) {
    Q_ApuracaoParcial->Close();
    Q_ApuracaoParcial->ParamByName(QStringLiteral("id_apuracao_icms_principal")).SetAsFloat(IdApuracao());
    Q_ApuracaoParcial->Open();
  }
}

void TF_ApuracaoIcmsIPIDetalhe::AjustaColunasEditaveis() {
  // The code columns of the item grids come with those grids; here the bulk-change buttons.
  const bool altera = Nulo(lista_->MainTable, "USUARIO_FECHAMENTO") && !SomenteLeitura();
  SpdB_CreditoPresumido_Debito->SetEnabled(altera);
  SpdB_CreditoPresumido_Credito->SetEnabled(altera);
  if (SomenteLeitura()) {
    cxGrid1->SetReadOnly(true);
    cxGrid4->SetReadOnly(true);
  }
}

void TF_ApuracaoIcmsIPIDetalhe::TabSheet4Show(TObject*) {
  Reabre(Q_ResumoIcmsST);
  const bool st = TemLinha(Q_ResumoIcmsST);
  tbsICMSST->SetTabVisible(st);
  if (st) cxPageControl1->SetActivePage(tbsICMSST);
  Reabre(Q_ResumoDIFAL);
  const bool difal = TemLinha(Q_ResumoDIFAL);
  tbsDIFAL->SetTabVisible(difal);
  if (difal && !st) cxPageControl1->SetActivePage(tbsDIFAL);
  Reabre(Q_ResumoFCP);
  const bool fcp = TemLinha(Q_ResumoFCP);
  tbsFCP->SetTabVisible(fcp);
  Reabre(Q_ResumoFundersul);
  const bool fundersul = TemLinha(Q_ResumoFundersul);
  tbsFundersul->SetTabVisible(fundersul);
  const bool fundeinfra = GeraContribuicaoFundeinfra();
  tbsFundeInfra->SetTabVisible(fundeinfra);
  if (fundeinfra && !st && !difal && !fcp && !fundersul) cxPageControl1->SetActivePage(tbsFundeInfra);
}

// ---- The open/closed rule ---------------------------------------------------------------------------

bool TF_ApuracaoIcmsIPIDetalhe::ApuracaoFechada(int idApuracao) {
  auto q = QueryIcmsIpi(QStringLiteral("Q_ApuracaoFechada"));
  q->ParamByName(QStringLiteral("id_apuracao_icms")).SetAsInteger(idApuracao);
  q->Open();
  if (q->IsEmpty()) return true;
  return q->FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->IsNull() &&
         q->FieldByName(QStringLiteral("DATA_FECHAMENTO"))->IsNull();
}

QString TF_ApuracaoIcmsIPIDetalhe::ReabrirOuFechar(int idApuracao) {
  auto q = QueryIcmsIpi(QStringLiteral("Q_ApuracaoFechada"));
  q->ParamByName(QStringLiteral("id_apuracao_icms")).SetAsInteger(idApuracao);
  q->Open();
  if (!q->IsEmpty() && !q->FieldByName(QStringLiteral("DATA_FECHAMENTO"))->IsNull()) return kReabrir;
  return kFechar;
}

void TF_ApuracaoIcmsIPIDetalhe::AplicaRegraApuracao(bool completa) {
  const int id = IdApuracao();
  const bool pode = ApuracaoFechada(id) && !SomenteLeitura();
  if (completa) {
    btnApurar->SetEnabled(pode);
    btnReabrir->SetCaption(ReabrirOuFechar(id));
    B_ModificaApuracaoParcial->SetEnabled(pode);
    Modifica1->SetEnabled(pode);
  }
  B_IncluiApuracaoParcial->SetEnabled(pode);
  B_ExcluiApuracaoParcial->SetEnabled(pode);
  Adiciona1->SetEnabled(pode);
  Exclui1->SetEnabled(pode);
}

void TF_ApuracaoIcmsIPIDetalhe::AplicaRegraParametros() {
  const bool aberta = ApuracaoFechada(IdApuracao());
  chkRegistro1400->SetEnabled(aberta);
  rdgRegistro1100->SetEnabled(aberta);
  chkConsideracao1105_1110->SetEnabled(aberta);
  CK_GeraRegistro_c197->SetEnabled(chkConsideracao1105_1110->Enabled());
  for (TDBCheckBox* c : {CK_SaidaCreditoRegistro_e110, CK_SaidaRegistro_e111, CK_DevolucaoSaidaDebito_e110,
                         CK_DevolucaoSaidaCredito_e110, CK_DevolucaoSaida_e111})
    c->SetEnabled(CK_GeraRegistro_c197->Enabled());
  AplicaRegraHistorico();
}

void TF_ApuracaoIcmsIPIDetalhe::AplicaRegraDataInicial(const QString& situacao) {
  const bool fechada = situacao == kReabrir;
  dtpDataInicial->SetReadOnly(fechada);
  dtpDataInicial->SetColor(fechada ? clScrollBar : clWindow);
}

void TF_ApuracaoIcmsIPIDetalhe::AplicaRegraHistorico() {
  const bool ativo = CK_GeraRegistro_c197->Enabled() && CK_DevolucaoSaidaCredito_e110->Checked() &&
                     CK_DevolucaoSaidaDebito_e110->Checked();
  DBEdt_HistoricoDevolucaoSaida->SetEnabled(ativo);
  Label34->SetEnabled(ativo);
  SpB_HistoricoDevolucaoSaida->SetEnabled(ativo && !SomenteLeitura());
  DBEdt_HistoricoDevolucaoSaida->SetColor(ativo ? clWindow : clScrollBar);
}

void TF_ApuracaoIcmsIPIDetalhe::AtivaDesativaCampos(const QString& Tipo, bool ativa) {
  const QString tipo = Tipo.toUpper();
  static const QStringList kPreto{QStringLiteral("ST"), QStringLiteral("ICMS"), QStringLiteral("DIFAL"),
                                  QStringLiteral("FCP"), QStringLiteral("FUNDERSUL")};
  const TColor cor = !ativa ? clScrollBar : (kPreto.contains(tipo) ? clBlack : clWindow);
  if (ativa) {
    const TColor fonte = Nulo(lista_->MainTable, "DATA_FECHAMENTO") ? clBlack : cor;
    const std::initializer_list<TControl*> pagamento{
        rcbCodigoObrigacaoIcms, dbeCodigoReceita,       ddeDataVencimentoIcms, rcbCodigoObrigacaoSt,
        dbeCodigoReceitaSt,     ddeDataVencimentoST,    cmbCodigoObrigadoDIFAL, edtCodigoReceitaDIFAL,
        edtDataVencimentoDIFAL, cmbCodigoObrigadoFCP,   edtCodigoReceitaFCP,   edtDataVencimentoFCP,
        RxDBComboBox1,          DBEdit1,                DBDateEdit1};
    // The FUNDERSUL obligation and revenue boxes stay read only, as laid out.
    for (TControl* c : pagamento) {
      c->SetEnabled(true);
      c->SetFontColor(fonte);
    }
  }
  if (tipo == u"PARAMETROS") {
    for (TDBEdit* e : {DBEdit2, DBEdit3, DBEdit4, edtEscritorioContabilidade}) {
      e->SetReadOnly(!ativa);
      e->SetColor(cor);
    }
    cmbClassificacaoEstabelecimento->SetReadOnly(!ativa);
    cmbClassificacaoEstabelecimento->SetColor(cor);
    b_entidade->SetEnabled(ativa && !SomenteLeitura());
    rgpAtividade->SetEnabled(ativa);
  }
  const bool aberta = ApuracaoFechada(IdApuracao());
  for (TPanel* p : {Panel12, Panel23, Panel179, pnlFCP, Panel263}) p->SetEnabled(aberta);
  AplicaSomenteLeituraResumos();
}

// ---- Accounting office ------------------------------------------------------------------------------

QString TF_ApuracaoIcmsIPIDetalhe::ObterNomeEntidade(int idEntidade) {
  auto q = QueryIcmsIpi(QStringLiteral("Q_NomeEntidade"));
  q->ParamByName(QStringLiteral("id_entidade")).SetAsInteger(idEntidade);
  q->Open();
  if (q->IsEmpty()) return QString();
  return q->FieldByName(QStringLiteral("NOME"))->AsString();
}

void TF_ApuracaoIcmsIPIDetalhe::b_entidadeClick(TObject*) {
  if (edtEscritorioContabilidade->CanFocus()) edtEscritorioContabilidade->SetFocus();
  const Variant v = Pesquisa()->Open(SqlIcmsIpi(QStringLiteral("Q_PesquisaEntidade")), 1, 3, 3, pgWordSearch, QString());
  if (VarIsNull(v) || !PeriodoEmEdicao()) return;
  TQuery* periodo = lista_->MainTable;
  periodo->FieldByName(QStringLiteral("ID_ENTIDADE_ESCRITORIO"))->SetValue(v);
  periodo->FieldByName(QStringLiteral("NOME"))->SetAsString(ObterNomeEntidade(int(VarToInt(v))));
}

void TF_ApuracaoIcmsIPIDetalhe::edtEscritorioContabilidadeKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_F3) b_entidade->Click();
}

void TF_ApuracaoIcmsIPIDetalhe::edtEscritorioContabilidadeExit(TObject*) {
  const QString texto = edtEscritorioContabilidade->Text().trimmed();
  if (texto.isEmpty() || !PeriodoEmEdicao()) return;
  lista_->MainTable->FieldByName(QStringLiteral("NOME"))->SetAsString(ObterNomeEntidade(texto.toInt()));
}

// ---- Activity and block K ---------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::rgpAtividadeClick(TObject*) {
  TField* versao = CampoAtivo(lista_->MainTable, "VERSAO_EFD");
  const bool mostra = rgpAtividade->ItemIndex() == 0 && versao && versao->AsString() == u"014";
  pnlClassificacaoEstabelecimento->SetEnabled(mostra);
  pnlClassificacaoEstabelecimento->SetVisible(mostra);
}

void TF_ApuracaoIcmsIPIDetalhe::BTN_InformacaoClick(TObject*) {
  auto* janela = Create<TF_ApuracaoIcmsIPIDetalheBlocoK>(this);
  try {
    janela->ShowModal();
  } catch (...) {
    janela->Free();
    throw;
  }
  janela->Free();
}

namespace {

// The period counts as closed when it has a closing user or date; a failure reading them counts as open.
bool PeriodoFechado(TDataSet* periodo) {
  try {
    return periodo->Active() && (!periodo->FieldByName(QStringLiteral("USUARIO_FECHAMENTO"))->IsNull() ||
                                 !periodo->FieldByName(QStringLiteral("DATA_FECHAMENTO"))->IsNull());
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

void TF_ApuracaoIcmsIPIDetalhe::chkGeraBlocoKClick(TObject*) {
  BTN_Informacao->SetEnabled(true);
  const bool ativa = chkGeraBlocoK->Checked() && !PeriodoFechado(lista_->MainTable);
  gbBlocoK->SetEnabled(ativa);
  rdgBlocoKCompleto->SetEnabled(ativa);
  rdgTipoDocBlocoK->SetEnabled(ativa);
}

void TF_ApuracaoIcmsIPIDetalhe::rdgBlocoKCompletoClick(TObject*) {
  BTN_Informacao->SetEnabled(true);
  rdgTipoDocBlocoK->SetEnabled(!(rdgBlocoKCompleto->ItemIndex() > 1 || PeriodoFechado(lista_->MainTable)));
}

// ---- Returned-sales history -------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::SpB_HistoricoDevolucaoSaidaClick(TObject*) {
  if (DBEdt_HistoricoDevolucaoSaida->CanFocus()) DBEdt_HistoricoDevolucaoSaida->SetFocus();
  const Variant v = Pesquisa()->Open(SqlIcmsIpi(QStringLiteral("Q_PesquisaHistorico")), 1, 2, 1, pgWordSearch, QString());
  if (VarIsNull(v) || !PeriodoEmEdicao()) return;
  lista_->MainTable->FieldByName(QStringLiteral("ID_HISTORICO_ICMS"))->SetValue(v);
  DBEdt_HistoricoDevolucaoSaidaExit(DBEdt_HistoricoDevolucaoSaida);
}

void TF_ApuracaoIcmsIPIDetalhe::DBEdt_HistoricoDevolucaoSaidaKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_F3) SpB_HistoricoDevolucaoSaida->Click();
}

void TF_ApuracaoIcmsIPIDetalhe::RecusaHistorico(const QString& mensagem, bool focaCaixa) {
  MessageDlg(mensagem, mtWarning, mbOK);
  if (PeriodoEmEdicao()) lista_->MainTable->FieldByName(QStringLiteral("DESCRICAO_HISTORICO_ICMS"))->Clear();
  if (focaCaixa && DBEdt_HistoricoDevolucaoSaida->CanFocus()) DBEdt_HistoricoDevolucaoSaida->SetFocus();
  Abort();
}

void TF_ApuracaoIcmsIPIDetalhe::DBEdt_HistoricoDevolucaoSaidaExit(TObject*) {
  TQuery* periodo = lista_->MainTable;
  if (!periodo->Active()) return;
  TField* descricao = periodo->FieldByName(QStringLiteral("DESCRICAO_HISTORICO_ICMS"));
  if (DBEdt_HistoricoDevolucaoSaida->Text().trimmed().isEmpty()) {
    if (PeriodoEmEdicao()) descricao->Clear();
    return;
  }
  TField* id = periodo->FieldByName(QStringLiteral("ID_HISTORICO_ICMS"));
  const THistoricoIcms h = LeHistoricoIcms(id->Value());
  if (!h.Existe)
    RecusaHistorico(QStringLiteral("Código Histórico ") + id->AsString() + QStringLiteral(" inválido ou não cadastrado."),
                    true);
  if (h.Tipo != u"D") RecusaHistorico(MensagemHistoricoNaoDebito(h.Descricao), false);
  if (h.Estorno > 0) RecusaHistorico(MensagemHistoricoEstorno(h.Descricao), false);
  if (PeriodoEmEdicao()) descricao->SetAsString(h.Descricao);
}

void TF_ApuracaoIcmsIPIDetalhe::LimpaHistoricoBloqueado() {
  if (DBEdt_HistoricoDevolucaoSaida->Enabled() || !PeriodoEmEdicao()) return;
  TQuery* periodo = lista_->MainTable;
  TField* id = periodo->FieldByName(QStringLiteral("ID_HISTORICO_ICMS"));
  if (id->AsString().trimmed().isEmpty()) return;
  id->Clear();
  periodo->FieldByName(QStringLiteral("DESCRICAO_HISTORICO_ICMS"))->Clear();
}

void TF_ApuracaoIcmsIPIDetalhe::CK_DevolucaoSaidaCredito_e110Click(TObject*) {
  AplicaRegraHistorico();
  LimpaHistoricoBloqueado();
}

void TF_ApuracaoIcmsIPIDetalhe::CK_DevolucaoSaidaDebito_e110Click(TObject*) {
  AplicaRegraHistorico();
  if (CK_DevolucaoSaidaDebito_e110->Checked() && PeriodoEmEdicao())
    lista_->MainTable->FieldByName(QStringLiteral("DEVOLUCAO_SAIDA_DEBITO_E110"))->SetAsInteger(1);
  LimpaHistoricoBloqueado();
}

// ---- FUNDERSUL due date -----------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::DBDateEdit1Exit(TObject*) {
  if (ReabrirOuFechar(IdApuracao()) != kFechar) return;
  if (!EmEdicao(Q_ResumoFundersul) || SomenteLeitura()) return;
  Q_ResumoFundersul->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->SetAsDate(DBDateEdit1->Date());
  Q_ResumoFundersul->Post();
  Q_ResumoFundersul->Edit();
}

// ---- Company and period services --------------------------------------------------------------------

bool TF_ApuracaoIcmsIPIDetalhe::GeraRegistrosPortariaCAT66(int codigoEmpresa) {
  auto q = QueryIcmsIpi(QStringLiteral("Q_GeraRegistrosPortariaCAT66"));
  q->ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(codigoEmpresa);
  q->Open();
  if (q->IsEmpty()) return false;
  return q->FieldByName(QStringLiteral("GERA_C197"))->AsFloat() == 1 ||
         q->FieldByName(QStringLiteral("GERA_D197"))->AsFloat() == 1;
}

bool TF_ApuracaoIcmsIPIDetalhe::GeraContribuicaoFundeinfra() {
  auto q = QueryIcmsIpi(QStringLiteral("Q_GeraContribuicaoFundeinfra"));
  q->ParamByName(QStringLiteral("P_CODIGO_EMPRESA")).SetAsFloat(CodigoEmpresa());
  q->Open();
  return !q->IsEmpty() && q->FieldByName(QStringLiteral("GERAR"))->AsFloat() == 1;
}

namespace {

// Counts the period's inconsistent documents: all, without those issued in contingency, or only those.
enum class TContingencia { Todas, Sem, Somente };

bool ContaInconsistencias(TDataSet* periodo, TContingencia c) {
  auto q = QueryIcmsIpi(QStringLiteral("Q_NotasInconsistentes"));
  AjustaMarcadoresSQL(q.get(), {QStringLiteral("SEMCONTINGENCIA")}, c == TContingencia::Sem);
  AjustaMarcadoresSQL(q.get(), {QStringLiteral("CONTINGENCIA")}, c == TContingencia::Somente);
  q->ParamByName(QStringLiteral("P_CODIGO_EMPRESA"))
      .SetAsFloat(periodo->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
  q->ParamByName(QStringLiteral("P_DATA_INICIAL"))
      .SetAsDateTime(periodo->FieldByName(QStringLiteral("DATA_INICIAL"))->AsDateTime());
  q->ParamByName(QStringLiteral("P_DATA_FINAL"))
      .SetAsDateTime(periodo->FieldByName(QStringLiteral("DATA_FINAL"))->AsDateTime());
  q->ParamByName(QStringLiteral("P_CONSOLIDAR_EMPRESA_CNPJ")).SetAsInteger(1);
  q->Open();
  return q->FieldByName(QStringLiteral("TOTAL"))->AsInteger() >= 1;
}

}  // namespace

bool TF_ApuracaoIcmsIPIDetalhe::ExistemNotasInconsistentes(const QString& flag) {
  return ContaInconsistencias(lista_->MainTable, flag == u"S" ? TContingencia::Sem : TContingencia::Todas);
}

bool TF_ApuracaoIcmsIPIDetalhe::ExistemNotasContingencia() {
  return ContaInconsistencias(lista_->MainTable, TContingencia::Somente);
}

void TF_ApuracaoIcmsIPIDetalhe::AtualizaAvisoInconsistencias() {
  const bool existe = ExistemNotasInconsistentes(QStringLiteral("N"));
  pnlPeriodoInconsistencia->SetVisible(existe);
  btnVisualizarDocInconsistencias->SetVisible(existe);
}

// ---- Query events -----------------------------------------------------------------------------------

void TF_ApuracaoIcmsIPIDetalhe::FormataValores(TDataSet* DataSet, TDataSource* fonte) {
  for (int i = 0; i < DataSet->FieldCount(); ++i) {
    TField* f = DataSet->Fields(i);
    const QString nome = f->FieldName().toUpper();
    if (f->IsNumeric() && !nome.startsWith(QLatin1String("ID_")) && nome != u"IMPOSTO_RECOLHER" &&
        nome != u"SALDO_DEVEDOR")
      f->DisplayFormat = QStringLiteral("#,0.00");
  }
  // The bound boxes showed the row before the formats were set.
  fonte->Enabled = false;
  fonte->Enabled = true;
}

void TF_ApuracaoIcmsIPIDetalhe::QryResumoAfterOpen(TDataSet* DataSet) { FormataValores(DataSet, dsResumo); }

void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoIcmsSTBeforeOpen(TDataSet*) {
  Q_ResumoIcmsST->ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsFloat(IdApuracao());
  Q_ResumoIcmsST->ParamByName(QStringLiteral("DEDUZ")).SetAsInteger(1);
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoDIFALBeforeOpen(TDataSet*) {
  Q_ResumoDIFAL->ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsFloat(IdApuracao());
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoFCPBeforeOpen(TDataSet*) {
  Q_ResumoFCP->ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsFloat(IdApuracao());
}

void TF_ApuracaoIcmsIPIDetalhe::Q_ResumoFundersulBeforeOpen(TDataSet*) {
  Q_ResumoFundersul->ParamByName(QStringLiteral("id_apuracao_icms")).SetAsFloat(IdApuracao());
}
