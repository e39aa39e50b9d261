#pragma once
// TF_ApuracaoIcmsIPIDetalhe: the ledger window of one monthly ICMS/IPI apuração. It owns no period data
// of its own: every period control is bound to the period list's DS_MainTable and MainTable is the
// list's MainTable; the company facts come from the list's QryEmpresa. The list creates the one
// instance (F_ApuracaoIcmsIPIDetalhe) and uses it through NovoRegistro, AlteraRegistro and this
// window's own ExcluiRegistro.
//
// Pages: "Parâmetros" (accountant, EFD and block K options, activity, register 1100, presumed credit
// and returned-sales adjustments), "Débitos" and "Créditos" (the period's invoice items and their
// summaries), "Apuração Parcial", and "Fechamento" (apurar, the book and sub-ledgers, closing, files).
#include <QPointer>

#include "frame/bases/C_DetailGrid5.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/vcl/DBCGrids.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"

class TF_ApuracaoIcmsIPI;
class TF_ApuracaoIcmsIPIDetalheApuracaoParcial;
namespace korva::frame {
class TArquivoGerado;
}

// A history code of KORVA_FIS.HISTORICO_ICMS as the returned-sales checks read it.
struct THistoricoIcms {
  bool Existe = false;
  QString Descricao;
  QString Tipo;
  double Estorno = 0;
};
THistoricoIcms LeHistoricoIcms(const Variant& id);
// Atenção! O Histórico "<descrição>" Não é do tipo "Débito".
QString MensagemHistoricoNaoDebito(const QString& descricao);
// Atenção! O Histórico "<descrição>" Não pode ser do tipo "Estorno".
QString MensagemHistoricoEstorno(const QString& descricao);

class TF_ApuracaoIcmsIPIDetalhe : public TF_DetailGrid5 {
  Q_OBJECT

public:
  explicit TF_ApuracaoIcmsIPIDetalhe(QObject* owner, const QString& name = QStringLiteral("F_ApuracaoIcmsIPIDetalhe"));
  ~TF_ApuracaoIcmsIPIDetalhe() override;

  // ---- Header -------------------------------------------------------------------------------------
  TPanel* Panel57;
  TLabel* lblApuracao;
  TDBText* DBText1;  // ID_APURACAO_ICMS
  TLabel* lblDataInicial;
  TDBDateEdit* dtpDataInicial;
  TLabel* lblDataFinal;
  TDBDateEdit* dtpDataFinal;
  TGroupBox* GpB_ApuracaoConsolidada;
  TLabel* lblCnpjIe;
  TDBText* DBText2;  // CGC_IE
  TLabel* lblEmpresas;
  TDBText* DBText3;  // LISTA_EMPRESA

  TPageControl* PageControl1;
  TTabSheet* TbsParametros;
  TTabSheet* TabSheet2;
  TTabSheet* TabSheet3;
  TTabSheet* TabApuracaoParcial;
  TTabSheet* TabSheet4;

  // ---- Parâmetros ---------------------------------------------------------------------------------
  TGroupBox* gbResponsavel;
  TLabel* lblContador;
  TDBEdit* DBEdit2;  // NOME_CONTADOR
  TLabel* lblCpf;
  TDBEdit* DBEdit3;  // CPF_CONTADOR
  TLabel* lblCrc;
  TDBEdit* DBEdit4;  // CRC_CONTADOR
  TLabel* lblEscritorio;
  TDBEdit* edtEscritorioContabilidade;  // ID_ENTIDADE_ESCRITORIO
  TSpeedButton* b_entidade;
  TDBText* DBText15;  // NOME
  TGroupBox* gbEFD;
  TLabel* lblPerfil;
  TDBEdit* dbePerfilEFD;
  TLabel* lblVersao;
  TDBEdit* dbeVersaoEFD;
  TLabel* lblGeraBloco1010;
  TDBEdit* dbeGeraBloco1010;
  TDBCheckBox* chkRegistro1400;
  TDBCheckBox* chkGeraBlocoK;
  TSpeedButton* BTN_Informacao;
  TGroupBox* gbBlocoK;
  TDBRadioGroup* rdgBlocoKCompleto;
  TDBRadioGroup* rdgTipoDocBlocoK;
  TDBRadioGroup* rgpAtividade;
  TPanel* pnlClassificacaoEstabelecimento;
  TLabel* lblClassificacaoEstabelecimento;
  TDBLookupComboBox* cmbClassificacaoEstabelecimento;
  TGroupBox* gbRegistro1100;
  TDBRadioGroup* rdgRegistro1100;
  TDBCheckBox* chkConsideracao1105_1110;
  TGroupBox* gbCreditoPresumido;
  TGroupBox* gbSaidas;
  TDBCheckBox* CK_SaidaCreditoRegistro_e110;
  TDBCheckBox* CK_SaidaRegistro_e111;
  TGroupBox* gbDevolucoesSaida;
  TDBCheckBox* CK_DevolucaoSaidaDebito_e110;   // DEVOLUCAO_SAIDA_CREDITO_E110 ("Estorno de Créditos")
  TDBCheckBox* CK_DevolucaoSaidaCredito_e110;  // DEVOLUCAO_SAIDA_DEBITO_E110 ("Outros Débitos")
  TDBCheckBox* CK_DevolucaoSaida_e111;
  TLabel* Label34;
  TDBEdit* DBEdt_HistoricoDevolucaoSaida;  // ID_HISTORICO_ICMS
  TSpeedButton* SpB_HistoricoDevolucaoSaida;
  TDBText* DBText96;  // DESCRICAO_HISTORICO_ICMS
  TDBCheckBox* CK_GeraRegistro_c197;

  // ---- Débitos ------------------------------------------------------------------------------------
  TPageControl* pgDebitos;
  TTabSheet* TabNotasSaidas;
  TTabSheet* tbResumoSaida;
  TTabSheet* TabS_DebitoPortariaCAT;
  TPanel* pnlBotoesSaidas;
  TSpeedButton* b_SelecionarTodosEtqOV;
  TSpeedButton* b_DesmarcarTodosEtqOv;
  TSpeedButton* b_InverterSelecaoEtqOV;
  TSpeedButton* btnExportaExcel;
  TSpeedButton* SpdB_CreditoPresumido_Debito;
  TcxGrid* cxGrid1;  // outgoing items
  TPanel* pnlResumoSaidaUF;
  TSpeedButton* SpeedButton2;
  TcxGrid* cxGrid2;  // outgoing by state
  TPanel* pnlResumoSaidaCFOP;
  TSpeedButton* SpeedButton1;
  TcxGrid* cxGrid3;  // outgoing by CFOP
  TLabel* Lbl_DebitoProcessamentoCAT;
  TSpeedButton* SpeedButton15;
  TcxGrid* cxGridDebitoPortariaCAT;
  TSpeedButton* SpeedButton9;
  TcxGrid* cxGridDebitoC197D197;

  // ---- Créditos -----------------------------------------------------------------------------------
  TPageControl* PageControlEntradas;
  TTabSheet* TabSheetEntrada;
  TTabSheet* TabSheet6;
  TTabSheet* TabS_CreditoPortariaCAT;
  TPanel* pnlBotoesEntradas;
  TSpeedButton* SpeedButton3;
  TSpeedButton* SpeedButton4;
  TSpeedButton* SpeedButton5;
  TSpeedButton* SpeedButton6;
  TSpeedButton* SpdB_CreditoPresumido_Credito;
  TcxGrid* cxGrid4;  // incoming items
  TPanel* pnlResumoEntradaUF;
  TSpeedButton* SpeedButton7;
  TcxGrid* cxGrid5;  // incoming by state
  TPanel* pnlResumoEntradaCFOP;
  TSpeedButton* SpeedButton8;
  TcxGrid* cxGrid6;  // incoming by CFOP
  TLabel* Lbl_CreditoProcessamentoCAT;
  TSpeedButton* SpeedButton11;
  TcxGrid* cxGridCreditoPortariaCAT;
  TSpeedButton* SpeedButton13;
  TcxGrid* cxGridCreditoC197D197;

  // ---- Apuração Parcial ---------------------------------------------------------------------------
  TPanel* pnlBotoesApuracaoParcial;
  TSpeedButton* B_IncluiApuracaoParcial;
  TSpeedButton* B_ModificaApuracaoParcial;
  TSpeedButton* B_ExcluiApuracaoParcial;
  TcxGrid* cxGridApuracaoParcial;

  // ---- Fechamento ---------------------------------------------------------------------------------
  TPanel* pnlBarraFechamento;
  TSpeedButton* btnApurar;
  TSpeedButton* btnImprimirApuracao;
  TLabel* lblUltimaApuracao;
  TDBText* DBTextDataApuracao;
  TDBText* DBTextUsuarioApuracao;
  TPanel* pnlPeriodoInconsistencia;
  TSpeedButton* btnVisualizarDocInconsistencias;
  TGroupBox* gbResultadoApuracao;
  TPageControl* cxPageControl1;
  TPanel* Panel12;  // the ICMS and IPI book
  TDBLookupComboBox* rcbCodigoObrigacaoIcms;
  TDBEdit* dbeCodigoReceita;
  TDBDateEdit* ddeDataVencimentoIcms;
  TTabSheet* tbsICMSST;
  TPanel* Panel23;
  TDBCtrlGrid* dcgICMSST;
  TDBEdit* dbeCodigoReceitaSt;
  TDBDateEdit* ddeDataVencimentoST;
  TRxDBComboBox* rcbCodigoObrigacaoSt;
  TTabSheet* tbsDIFAL;
  TPanel* Panel179;
  TDBCtrlGrid* DBCtrlGrid1;
  TDBEdit* edtCodigoReceitaDIFAL;
  TDBDateEdit* edtDataVencimentoDIFAL;
  TRxDBComboBox* cmbCodigoObrigadoDIFAL;
  TTabSheet* tbsFCP;
  TPanel* pnlFCP;
  TDBCtrlGrid* grdFCP;
  TDBEdit* edtCodigoReceitaFCP;
  TDBDateEdit* edtDataVencimentoFCP;
  TRxDBComboBox* cmbCodigoObrigadoFCP;
  TTabSheet* tbsFundersul;
  TPanel* Panel263;
  TDBCtrlGrid* DBCtrlGrid2;
  TDBEdit* DBEdit1;
  TDBDateEdit* DBDateEdit1;
  TRxDBComboBox* RxDBComboBox1;
  TTabSheet* tbsFundeInfra;
  TPanel* pnlFundeinfra;
  TDBCtrlGrid* DBCtrlGrid3;
  TDBEdit* DBEdit5;
  TDBDateEdit* DBDateEdit2;
  TRxDBComboBox* RxDBComboBox2;
  TGroupBox* gbFechamento;
  TLabel* lblUsuarioFechamento;
  TDBText* DBTextUsuarioFechamento;
  TLabel* lblDataFechamento;
  TDBText* DBTextDataFechamento;
  TSpeedButton* btnReabrir;
  TGroupBox* gbArquivos;
  TPageControl* pgArquivos;
  TTabSheet* TbsEFD;
  TTabSheet* TbsSintegra;
  TTabSheet* TbsGIA;
  TTabSheet* tbsDMA;
  TTabSheet* tbsDIME;
  TTabSheet* TbsPGVAT;
  TTabSheet* tbsDIEF;
  TEdit* EdtSalvarEmEFD;
  TEdit* EdtSalvarEmSintegra;
  TEdit* EdtSalvarEmGIA;
  TEdit* EdtSalvarEmDma;
  TEdit* EdtSalvarEmDIME;
  TEdit* EdtSalvarEmPGVAT;
  TEdit* edtSalvarEmDIEF;
  TSpeedButton* b_diretorioEFD;
  TSpeedButton* b_diretorioSintegra;
  TSpeedButton* b_diretorioGIA;
  TSpeedButton* b_diretorioDMA;
  TSpeedButton* b_diretorioDIME;
  TSpeedButton* b_diretorioPGVAT;
  TSpeedButton* b_DiretorioDIEF;
  TSpeedButton* SpeedButton10;  // EFD
  TSpeedButton* SpeedButton12;  // Sintegra
  TSpeedButton* b_GerarArquivoGIA;
  TSpeedButton* b_GerarArquivoDMA;
  TSpeedButton* b_GerarArquivoDIME;
  TSpeedButton* b_GerarArquivoPGVAT;
  TSpeedButton* b_GerarArquivoDIEF;
  TSaveDialog* SaveDialog1;

  // ---- Queries ------------------------------------------------------------------------------------
  TQuery* Q_EFDClassificacaoEstabelecimento;
  TDataSource* dsEFDClassificacaoEstabelecimento;
  TQuery* Q_TabelaObrigacaoIcms;
  TDataSource* dsTabelaObrigacaoIcms;
  TQuery* QryResumo;
  TDataSource* dsResumo;
  TQuery* Q_NotaSaidaICMS;
  TDataSource* dsNotaSaidaICMS;
  TUpdateSQL* Upd_NotasSaida;
  TQuery* Q_NotaEntradaICMS;
  TDataSource* dsNotaEntradaICMS;
  TUpdateSQL* Upd_NotasEntrada;
  TQuery* Q_UF_SAIDA;
  TDataSource* dsUF_SAIDA;
  TQuery* Q_CFOP_SAIDA;
  TDataSource* dsCFOP_SAIDA;
  TQuery* Q_UF_ENTRADA;
  TDataSource* dsUF_ENTRADA;
  TQuery* Q_CFOP_ENTRADA;
  TDataSource* dsCFOP_ENTRADA;
  TQuery* Q_ResumoIcmsST;
  TDataSource* dsResumoIcmsST;
  TQuery* Q_ResumoDIFAL;
  TDataSource* dsResumoDIFAL;
  TQuery* Q_ResumoFCP;
  TDataSource* dsResumoFCP;
  TQuery* Q_ResumoFundersul;
  TDataSource* dsResumoFundersul;
  TUpdateSQL* upd_ResumoFundersul;
  TQuery* Q_ResumoFundeinfra;
  TDataSource* dsResumoFundeinfra;
  TUpdateSQL* upd_ResumoFundeinfra;
  TQuery* Q_ApuracaoParcial;
  TDataSource* dsApuracaoParcial;
  TUpdateSQL* Upd_ApuracaoParcial;
  TQuery* Qr_DebitoPortariaCAT;
  TDataSource* dsDebitoPortariaCAT;
  TQuery* Qr_DebitoPortariaC197D197;
  TDataSource* dsDebitoPortariaC197D197;
  TQuery* Qr_CreditoPortariaCAT;
  TDataSource* dsCreditoPortariaCAT;
  TQuery* Qr_CreditoPortariaC197D197;
  TDataSource* dsCreditoPortariaC197D197;
  TQuery* Q_ValidaOps;

  // ---- Operations ---------------------------------------------------------------------------------
  // The period list whose MainTable, DS_MainTable and QryEmpresa this window edits and reads.
  TF_ApuracaoIcmsIPI* Lista() const { return lista_; }

  // Deletes the current period of MTable (a closed one is refused), in a transaction, without showing
  // the window; replaces the base's delete for this window.
  void ExcluiRegistro(TQuery* MTable);
  // (Re)loads the pages for the dates in the header.
  void CarregaTela();
  // True when the stored row of that period is open (no closing user nor date), or does not exist.
  bool ApuracaoFechada(int idApuracao);
  // "Reabrir" when the stored row of the period is closed, else "Fechar".
  QString ReabrirOuFechar(int idApuracao);
  // Enables the payment fields and, for "PARAMETROS", the accountant fields.
  void AtivaDesativaCampos(const QString& Tipo, bool ativa);
  // The name of an entity ("" when there is none).
  QString ObterNomeEntidade(int idEntidade);
  // The company generates the C197 or D197 adjustments of the CAT 66 rule.
  bool GeraRegistrosPortariaCAT66(int codigoEmpresa);
  // The period's company pays the FUNDEINFRA contribution.
  bool GeraContribuicaoFundeinfra();
  // Inconsistent documents of the period ("S": those issued in contingency left out).
  bool ExistemNotasInconsistentes(const QString& flag);
  // Documents of the period issued in contingency and not authorized.
  bool ExistemNotasContingencia();
  // Shows the red inconsistency warning when the period has inconsistent documents.
  void AtualizaAvisoInconsistencias();

  // Apurar: saves the period, runs the funds, the IPI row, ICMS-ST, DIFAL and ICMS in that order.
  virtual void btnApurarClick(TObject* Sender);
  // The stamps of an apurar (principal or partial) mean that its whole sequence finished. The first step
  // clears them and marks the row incomplete (saved and committed with that step); the last step stamps
  // the user and the server's time and clears the mark, in the transaction of its routine. A row left
  // marked was cut short by a failure: it reads as not computed and may not be closed.
  static void IniciaApuracao(TDataSet* periodo);
  static void ConcluiApuracao(TDataSet* periodo);
  // The stored row of that period was left marked by an apurar that did not finish.
  bool ApuracaoIncompleta(int idApuracao);
  // Runs the ICMS routine for a period or partial period and stamps the apuração, in one transaction.
  void GerarApuracaoICMS(int P_CodigoEmpresa, int P_IdCodigoApuracaoICMS, int P_IdCodigoApuracaoParcial,
                         const QDate& P_DataInicial, const QDate& P_DataFinal);
  // Writes the period's IPI ledger row from the book as open (update when it exists, else insert).
  void GravaAtualizaApuracaoIPI(int idCodigoApuracao, const QDateTime& dataApuracao);
  // The state funds, ICMS-ST and DIFAL/FCP routines, each committed on its own.
  void GerarApuracaoIcmsFeef(int codigoEmpresa, int idApuracao, int idParcial, const QDate& inicio,
                             const QDate& fim);
  void GerarApuracaoFundersul(int codigoEmpresa, int idApuracao, int idParcial, const QDate& inicio,
                              const QDate& fim);
  void GerarApuracaoFundeinfra(int codigoEmpresa, int idApuracao, int idParcial, const QDate& inicio,
                               const QDate& fim, const QDate& vencimento);
  void GerarApuracaoIcmsST(int idCodigoApuracao);
  void GerarApuracaoDIFAL(int idCodigoApuracao);
  // Writes the summaries' totals into the period's ICMS-ST ledger rows and DIFAL ledger rows (origin 'D').
  void GravaAtualizaApuracaoIcmsST();
  void GravaAtualizaApuracaoDIFAL();
  // Fills a combo's items and values from the obligation codes, once per combo.
  void AtualizaListTabelaObrigacao(TRxDBComboBox* comBo);
  // Warns when the company's book parameters lack the DIFAL payment codes the period needs.
  void VerificaParametrosDifal(int idCodigoApuracao);

  // ---- EFD ICMS/IPI file ----------------------------------------------------------------------------
  // Proposes "EFD-<month>.txt" and puts the chosen path into EdtSalvarEmEFD.
  virtual void b_diretorioEFDClick(TObject* Sender);
  // "G&erar Arquivo": the period checks, the writer of the period's layout, the stamps and the stored file.
  virtual void SpeedButton10Click(TObject* Sender);
  // Creates and shows the writer window of `versaoEFD`; true only when that writer reports a complete file.
  bool GerenciarExportacaoEFD(int idApuracaoIcms, int codigoEmpresa, int geraBloco1010, const QDate& dataInicial,
                              const QDate& dataFinal, const QString& versaoEFD, const QString& caminhoArquivo);
  // Stores the bytes of a produced file into the period row's column of `tipo` ("EFD", "GIA", ...);
  // nothing for a kind without a column (DMA, DIME).
  void GravaArquivoApuracao(int idApuracao, korva::frame::TArquivoGerado& arquivo, const QString& tipo);
  // A kind of produced file: its stamp columns and its kind for GravaArquivoApuracao.
  struct TGeracao {
    const char* Usuario;
    const char* Data;
    const char* Tipo;
  };
  // The hand-back of a complete run (korva::frame::GuardaArquivoGerado): the generation stamps, the
  // file `gravado` committed (where the row has a column for its kind) and the row's save, in one
  // transaction. False, changing nothing, when the run committed no file or the file changed since.
  bool GuardaGeracao(const korva::rtl::WrittenFile& gravado, const TGeracao& geracao);

  // Closes an open period and reopens a closed one, after the order and payment checks.
  virtual void btnReabrirClick(TObject* Sender);
  // Another principal period of the company ended before `dataInicial` and is still open.
  bool ExisteApuracaoAnterior(const QDateTime& dataInicial);
  // Another principal period of the company starting after `dataFinal` is closed.
  bool ExisteApuracaoPosterior(const QDateTime& dataFinal);
  // An earlier principal period was closed after this one was last computed.
  bool ExisteApuracaoAnteriorDataFechamento();

  // The groups of the open/closed rule. `completa` false: only the partial buttons and menu items that
  // the window's show step sets.
  void AplicaRegraApuracao(bool completa = true);
  void AplicaRegraParametros();
  // The start date: read only while the period is closed (`situacao` "Reabrir").
  void AplicaRegraDataInicial(const QString& situacao);
  // The history box, its label and button: enabled while C197 is enabled and both returned-sales
  // adjustments are ticked.
  void AplicaRegraHistorico();
  // The user may not change the period (the read-only mode of the record windows).
  bool SomenteLeitura() const;

  // ---- Handlers -----------------------------------------------------------------------------------
  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void FormClose(TObject* Sender, TCloseAction& Action) override;
  virtual void FormDestroy(TObject* Sender);
  void B_NovoClick(TObject* Sender) override;
  void B_GravaClick(TObject* Sender) override;
  virtual void dtpDataInicialEnter(TObject* Sender);
  virtual void dtpDataInicialExit(TObject* Sender);
  virtual void PageControl1Change(TObject* Sender);
  virtual void TabSheet4Show(TObject* Sender);
  virtual void b_entidadeClick(TObject* Sender);
  virtual void edtEscritorioContabilidadeKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void edtEscritorioContabilidadeExit(TObject* Sender);
  virtual void rgpAtividadeClick(TObject* Sender);
  virtual void BTN_InformacaoClick(TObject* Sender);
  virtual void SpB_HistoricoDevolucaoSaidaClick(TObject* Sender);
  virtual void DBEdt_HistoricoDevolucaoSaidaExit(TObject* Sender);
  virtual void DBEdt_HistoricoDevolucaoSaidaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void CK_DevolucaoSaidaCredito_e110Click(TObject* Sender);
  virtual void CK_DevolucaoSaidaDebito_e110Click(TObject* Sender);
  virtual void DBDateEdit1Exit(TObject* Sender);
  virtual void chkGeraBlocoKClick(TObject* Sender);
  virtual void rdgBlocoKCompletoClick(TObject* Sender);
  virtual void QryResumoAfterOpen(TDataSet* DataSet);
  virtual void Q_NotaSaidaICMSAfterOpen(TDataSet* DataSet);
  virtual void Q_NotaEntradaICMSAfterOpen(TDataSet* DataSet);
  virtual void Q_ResumoIcmsSTBeforeOpen(TDataSet* DataSet);
  virtual void Q_ResumoDIFALBeforeOpen(TDataSet* DataSet);
  virtual void Q_ResumoFCPBeforeOpen(TDataSet* DataSet);
  virtual void Q_ResumoFundersulBeforeOpen(TDataSet* DataSet);
  virtual void Q_ResumoIcmsSTAfterOpen(TDataSet* DataSet);
  virtual void Q_ResumoDIFALAfterOpen(TDataSet* DataSet);
  virtual void Q_ResumoFCPAfterOpen(TDataSet* DataSet);
  virtual void Q_ResumoFundersulAfterOpen(TDataSet* DataSet);
  virtual void Q_ResumoFundeinfraAfterOpen(TDataSet* DataSet);
  // The payment fields of a state's row, saved as the row is posted.
  virtual void Q_ResumoIcmsSTBeforePost(TDataSet* DataSet);
  virtual void Q_ResumoDIFALBeforePost(TDataSet* DataSet);
  virtual void Q_ResumoFCPBeforePost(TDataSet* DataSet);
  virtual void Q_ResumoFundersulBeforePost(TDataSet* DataSet);
  virtual void Q_ResumoFundersulAfterPost(TDataSet* DataSet);
  virtual void Q_ResumoFundeinfraAfterPost(TDataSet* DataSet);
  virtual void dcgICMSSTPaintPanel(TObject* Sender);
  virtual void DBCtrlGrid1PaintPanel(TObject* Sender);
  virtual void grdFCPPaintPanel(TObject* Sender);
  virtual void DBCtrlGrid2PaintPanel(TObject* Sender);
  virtual void rcbCodigoObrigacaoStDropDown(TObject* Sender);
  virtual void cmbCodigoObrigadoDIFALDropDown(TObject* Sender);
  virtual void cmbCodigoObrigadoFCPDropDown(TObject* Sender);

  // ---- Partial apurações page (U_ApuracaoIcmsIPIDetalheParcial.cpp) ------------------------------
  void LigaApuracaoParcial();
  // The partial list's events: formats, new-row defaults, the period checks of a save, the write of the
  // row with its link to the period, and what goes with a deleted partial.
  virtual void Q_ApuracaoParcialAfterOpen(TDataSet* DataSet);
  virtual void Q_ApuracaoParcialNewRecord(TDataSet* DataSet);
  virtual void Q_ApuracaoParcialAfterInsert(TDataSet* DataSet);
  virtual void Q_ApuracaoParcialBeforePost(TDataSet* DataSet);
  virtual void Q_ApuracaoParcialAfterPost(TDataSet* DataSet);
  virtual void Q_ApuracaoParcialBeforeDelete(TDataSet* DataSet);
  // The page's buttons (and the grid's menu items; a double click on the grid modifies).
  virtual void B_IncluiApuracaoParcialClick(TObject* Sender);
  virtual void B_ModificaApuracaoParcialClick(TObject* Sender);
  virtual void B_ExcluiApuracaoParcialClick(TObject* Sender);
  // Reopens the partial list of the period.
  void AbreApuracaoParcial();

  // ---- Adjustment entries behind the "Detalhes" labels (U_ApuracaoIcmsIPIDetalheHistorico.cpp) ----
  void LigaDetalhes();

  // ---- Invoice item pages, CAT 66, presumed credit, inconsistent documents (U_ApuracaoIcmsIPIDetalheNotas.cpp)
  void LigaNotas();
  // The code cells that may be edited; the band headers of the CAT 66 comparisons.
  TcxStyle* cxStylePermiteAlteracao = nullptr;
  TcxStyle* cxStylePortariaCATGia = nullptr;
  TcxStyle* cxStylePortariaCATC190D190 = nullptr;
  // Stores the presumed-credit codes of one item (history 0: none) and refreshes the selected rows.
  void AtualizaCreditoPresumidoSaida(const QString& codAjusteDoc, const QString& codAjusteApuracao, double historico,
                                     double idItemNota);
  void AtualizaCreditoPresumidoEntrada(const QString& codAjusteDoc, const QString& codAjusteApuracao,
                                       double historico, double idItemNota);
  // Stores the relief adjustment code of one item and refreshes the selected rows.
  void AtualizaAjusteDesoneradoSaida(const QString& codAjuste, double idItemNota);
  void AtualizaAjusteDesoneradoEntrada(const QString& codAjuste, double idItemNota);
  // The stored codes and amounts of one item; nothing for an id of 0 or less.
  void BuscaDadosAlterados(double p_idnota, QString& vCodAjusteDoc, QString& vCodAjusteApuracao,
                           QString& vCodAjusteDesoneracao, double& vHistorico, double& vAliquota, double& vValor,
                           double& vBase);
  // modo 0 marks every row, 1 unmarks, 2 inverts; grade "S" the outgoing grid, else the incoming one.
  void SelecionaNotas(int modo, const QString& grade);
  // The selected items of the grid into CLAUSULA_IN key 99; their number.
  int CarregaNotasSelecionadas(const QString& grade);
  // Has the database create the period's CAT 66 adjustments ("S" outgoing, "E" incoming).
  void AtualizarPortariaCAT66(int P_CodigoEmpresa, int P_IdCodigoApuracaoICMS, const QDate& P_DataInicial,
                              const QDate& P_DataFinal, const QString& P_TipoNota);
  // The grid of the list ("S": outgoing).
  TcxGrid* GradeNotas(const QString& grade) const;
  TQuery* ListaNotas(const QString& grade) const;
  virtual void Q_NotaSaidaICMSAfterPost(TDataSet* DataSet);
  virtual void Q_NotaEntradaICMSAfterPost(TDataSet* DataSet);
  virtual void SpdB_CreditoPresumido_DebitoClick(TObject* Sender);
  virtual void SpdB_CreditoPresumido_CreditoClick(TObject* Sender);
  virtual void btnVisualizarDocInconsistenciasClick(TObject* Sender);
  virtual void pgDebitosChange(TObject* Sender);
  virtual void PageControlEntradasChange(TObject* Sender);
  // The history column of either grid: the lookup button and the validation of a typed code.
  void HistoricoButtonClick(TcxGrid* grade);
  void HistoricoValidate(TcxGrid* grade, Variant& valor);
  // Re-reads the selected rows of a grid from the item table; `soDesonerado`: only the relief code.
  void AtualizaSelecionadas(const QString& grade, bool soDesonerado);

  // ---- Printed book and state-return launchers (U_ApuracaoIcmsIPIDetalheArquivos.cpp) -------------
  void LigaArquivos();
  // "&Imprimir": the printed books of the period (when its book has a row).
  virtual void btnImprimirApuracaoClick(TObject* Sender);
  // The path buttons propose "<kind>-<month>.txt" (or the return's fixed name) in SaveDialog1.
  virtual void b_diretorioSintegraClick(TObject* Sender);
  virtual void b_diretorioGIAClick(TObject* Sender);
  virtual void b_diretorioDMAClick(TObject* Sender);
  virtual void b_diretorioDIMEClick(TObject* Sender);
  virtual void b_diretorioPGVATClick(TObject* Sender);
  virtual void b_DiretorioDIEFClick(TObject* Sender);
  // "Gerar &Arquivo" of each return: the closed and path checks, the save, the return's writer, then
  // (after a complete run only) the stamps, the stored file and the save.
  virtual void SpeedButton12Click(TObject* Sender);
  virtual void b_GerarArquivoGIAClick(TObject* Sender);
  virtual void b_GerarArquivoDMAClick(TObject* Sender);
  virtual void b_GerarArquivoDIMEClick(TObject* Sender);
  virtual void b_GerarArquivoPGVATClick(TObject* Sender);
  virtual void b_GerarArquivoDIEFClick(TObject* Sender);
  // The PGVAT layout dispatcher: only code "01" has a writer; the file that writer moved into place.
  korva::rtl::WrittenFile GerenciarExportacaoPGVAT(int idApuracaoIcms, int codigoEmpresa, const QDate& dataInicial,
                                                   const QDate& dataFinal, const QString& versaoEFD,
                                                   const QString& caminhoArquivo);

private:
  // The file the last dispatch's writer moved into place (not valid when it produced none).
  korva::rtl::WrittenFile ultimoArquivoEFD_;
  void CriaCabecalho();
  void CriaParametros();
  void CriaDebitos();
  void CriaCreditos();
  void CriaApuracaoParcial();
  void CriaFechamento();
  void CriaQueries();
  void LigaEventos();

  // The period's id, company and dates as the row holds them.
  int IdApuracao() const;
  double CodigoEmpresa() const;
  bool PeriodoEmEdicao() const;
  // Sets a header date: the bound field while the row is edited, else the box's text only.
  void DefineData(TDBDateEdit* edit, const QDate& data);
  // Which code columns of the invoice grids may be edited, and the bulk-change buttons.
  void AjustaColunasEditaveis();
  // Clears the returned-sales history of the row when its box is locked.
  void LimpaHistoricoBloqueado();
  // The history box's warning: the message, the description emptied, a silent abort.
  [[noreturn]] void RecusaHistorico(const QString& mensagem, bool focaCaixa);
  // A summary's amounts shown with two decimals; its ids and the stored IMPOSTO_RECOLHER and
  // SALDO_DEVEDOR are left as they are.
  static void FormataValores(TDataSet* DataSet, TDataSource* fonte);
  // Runs one apuração routine in one transaction (the caller's when open); `conclui`: the last step,
  // whose routine and the period's stamps are committed or rolled back together.
  void ExecutaRotinaApuracao(const QString& sql, const std::function<void(TQuery&)>& parametros,
                             bool conclui = false);
  // Runs `passos` in a transaction that first locks every period row of the company
  // (Q_TravaPeriodosEmpresa), so that another user's closing or reopening cannot come between the checks
  // and the writes.
  void NaTravaDosPeriodos(const std::function<void()>& passos);
  // The two ways of btnReabrir, from the checks to the period's writes.
  void ReabrePeriodo(int id);
  void FechaPeriodo(int id);
  // Reads the period row again, its unsaved changes dropped, and puts it back into the state it was
  // in (the ledger edits it).
  void RelePeriodo();
  // In the read-only mode the sub-ledgers' payment boxes and the funds' due dates are read only.
  void AplicaSomenteLeituraResumos();
  // Updates the payment fields of the ledger row `chave` of `tabela` from a summary row being posted.
  void GravaPagamento(TDataSet* resumo, const QString& tabela, const QString& chave);
  static void Reabre(TDataSet* d);
  static void EditaSeTemLinha(TDataSet* d);

  TF_ApuracaoIcmsIPI* lista_ = nullptr;
  QString NewDataInicial;
  QString OldDataInicial;
  bool vAtualizaCreditoPresumidoManual = false;
};

extern QPointer<TF_ApuracaoIcmsIPIDetalhe> F_ApuracaoIcmsIPIDetalhe;
