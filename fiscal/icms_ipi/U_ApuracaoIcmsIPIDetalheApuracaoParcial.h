#pragma once
// TF_ApuracaoIcmsIPIDetalheApuracaoParcial: the record window of one partial apuração of the ledger
// window's period. The ledger window creates the one instance, owns it and releases it; each opening
// binds it to the current row of the ledger window's partial list (Q_ApuracaoParcial) through
// NovoRegistro or AlteraRegistro. The window has its own book (QryResumo) and its own ICMS-ST and DIFAL
// summaries of the partial, and computes the partial with its own apurar.
#include <QPointer>
#include <functional>

#include "frame/bases/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/vcl/DBCGrids.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"

class TF_ApuracaoIcmsIPIDetalhe;

class TF_ApuracaoIcmsIPIDetalheApuracaoParcial : public TF_DetailGrid5 {
  Q_OBJECT

public:
  explicit TF_ApuracaoIcmsIPIDetalheApuracaoParcial(
      QObject* owner, const QString& name = QStringLiteral("F_ApuracaoIcmsIPIDetalheApuracaoParcial"));
  ~TF_ApuracaoIcmsIPIDetalheApuracaoParcial() override;

  // ---- Header -------------------------------------------------------------------------------------
  TPanel* pnlCabecalho;
  TLabel* lblApuracaoPrincipal;
  TDBText* DBTextApuracaoPrincipal;  // ID_APURACAO_ICMS_PRINCIPAL
  TLabel* lblApuracaoParcial;
  TDBText* DBTextApuracaoParcial;  // ID_APURACAO_ICMS
  TLabel* lblDataInicial;
  TDBDateEdit* dtpDataInicial;
  TLabel* lblDataFinal;
  TDBDateEdit* dtpDataFinal;
  TSpeedButton* btnApurar;
  TSpeedButton* btnImprimirApuracao;
  TLabel* lblUltimaApuracao;
  TDBText* DBTextDataApuracao;     // of the principal period row
  TDBText* DBTextUsuarioApuracao;  // of the principal period row

  // ---- Resultado da Apuração ------------------------------------------------------------------------
  TGroupBox* gbResultadoApuracao;
  TPanel* Panel12;  // the book
  TDBLookupComboBox* rcbCodigoObrigacaoIcms;
  TDBEdit* dbeCodigoReceita;
  TDBDateEdit* ddeDataVencimentoIcms;
  // "Detalhes": ICMS other debits, credit reversals, other credits, debit reversals, deductions,
  // extra-apuração; IPI other debits, credit reversals, other credits, debit reversals, deductions.
  TLabel* Label15;
  TLabel* Label16;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label10;
  TLabel* Label4;
  TLabel* Label17;
  TLabel* Label18;
  TLabel* Label20;
  TLabel* Label21;
  TLabel* Label22;
  TPageControl* cxPageControl1;
  TTabSheet* tbsICMSST;
  TPanel* Panel23;
  TDBCtrlGrid* dcgICMSST;
  TDBEdit* dbeCodigoReceitaSt;
  TDBDateEdit* ddeDataVencimentoST;
  TRxDBComboBox* rcbCodigoObrigacaoSt;
  TTabSheet* tbsDIFAL;
  TPanel* Panel179;
  TDBCtrlGrid* dcgDIFAL;
  TDBEdit* edtCodigoReceitaDIFAL;
  TDBDateEdit* edtDataVencimentoDIFAL;
  TRxDBComboBox* cmbCodigoObrigadoDIFAL;
  // The "Detalhes" labels of the two sub-ledgers, by their names.
  QList<TLabel*> DetalhesSt;
  QList<TLabel*> DetalhesDifal;

  // ---- Queries ------------------------------------------------------------------------------------
  TQuery* QryResumo;
  TDataSource* dsResumo;
  TQuery* Q_ResumoIcmsST;
  TDataSource* dsResumoIcmsST;
  TQuery* Q_ResumoDIFAL;
  TDataSource* dsResumoDIFAL;
  TQuery* Q_TabelaObrigacaoIcms;
  TDataSource* dsTabelaObrigacaoIcms;

  // ---- Operations ---------------------------------------------------------------------------------
  // The ledger window the partial belongs to.
  TF_ApuracaoIcmsIPIDetalhe* Detalhe() const;
  // The partial's row (the ledger window's partial list).
  TQuery* Parcial() const;
  int IdParcial() const;

  // Reopens the summaries and sets the states of the panels and payment boxes.
  void AtualizaResumos();
  // Enables the payment boxes (nothing changes when `ativa` is false).
  void AtivaDesativaCampos(const QString& Tipo, bool ativa);
  // Reopens the book with the partial's dates, company and id (the header dates and 0 while inserted).
  void AbreLivro();
  // Writes the summaries' totals (and, for DIFAL, the payment fields) into the partial's ledger rows.
  void GravaAtualizaApuracaoIcmsST();
  void GravaAtualizaApuracaoDIFAL();
  // Writes the partial's IPI ledger row from the window's book (update when it exists, else insert).
  void GravaAtualizaApuracaoIPI(const QDateTime& dataApuracao);
  // Fills a combo's items and values from the window's obligation codes, once per combo.
  void AtualizaListTabelaObrigacao(TRxDBComboBox* comBo);
  // The user may not change the partial (the read-only mode of the record windows).
  bool SomenteLeitura() const;

  // ---- Handlers -----------------------------------------------------------------------------------
  void FormShow(TObject* Sender) override;
  virtual void btnApurarClick(TObject* Sender);
  virtual void btnImprimirApuracaoClick(TObject* Sender);
  virtual void QryResumoAfterOpen(TDataSet* DataSet);
  virtual void Q_ResumoIcmsSTBeforeOpen(TDataSet* DataSet);
  virtual void Q_ResumoDIFALBeforeOpen(TDataSet* DataSet);
  virtual void Q_ResumoIcmsSTAfterOpen(TDataSet* DataSet);
  virtual void Q_ResumoDIFALAfterOpen(TDataSet* DataSet);
  virtual void Q_ResumoIcmsSTBeforePost(TDataSet* DataSet);
  virtual void Q_ResumoDIFALBeforePost(TDataSet* DataSet);
  virtual void dcgICMSSTPaintPanel(TObject* Sender);
  virtual void dcgDIFALPaintPanel(TObject* Sender);
  virtual void rcbCodigoObrigacaoStDropDown(TObject* Sender);
  virtual void cmbCodigoObrigadoDIFALDropDown(TObject* Sender);
  // A "Detalhes" label: the entries of its line, then the summaries again.
  virtual void DetalheClick(TLabel* rotulo);

private:
  void CriaCabecalho();
  void CriaResultado();
  void CriaQueries();
  // Enables "&Apurar" while the partial is open and the user may change it.
  void AplicaRegraApurar();
  // Runs one routine of the partial in a transaction (the caller's when open) with the partial's stamps
  // USUARIO_APURACAO and DATA_APURACAO; rolled back together on failure.
  void ExecutaRotinaParcial(const QString& sql, const std::function<void(TQuery&)>& parametros);

  TF_ApuracaoIcmsIPIDetalhe* detalhe_ = nullptr;
};

extern QPointer<TF_ApuracaoIcmsIPIDetalheApuracaoParcial> F_ApuracaoIcmsIPIDetalheApuracaoParcial;
