#pragma once
// TF_ApuracaoICMSInserirCadHistorico: the record window of one adjustment entry of the list
// TF_ApuracaoICMSCadHistorico (its owner), editing the list's current MainTable row: history code,
// observation, value and (but for IPI) the adjustment code. IPI, ICMS-ST and DIFAL/FCP entries use the
// compact window; ICMS entries the full one, with the entry's ressarcimento lines (by the GIA sub-item of
// its code), additional-information lines and documents with their items.
#include <QPointer>

#include "frame/bases/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"

class TF_ApuracaoICMSCadHistorico;

// The GIA record of a ressarcimento line for a sub-item held ×100 (2.18 as 218): "Q25" to "Q28", or
// empty when the sub-item takes none.
QString TipoTabelaRessarcimento(int codSubItem);

class TF_ApuracaoICMSInserirCadHistorico : public TF_DetailGrid5 {
  Q_OBJECT

public:
  TF_ApuracaoICMSInserirCadHistorico(TF_ApuracaoICMSCadHistorico* owner, const QString& Tipo, const QString& Detalhe,
                                     int CodigoEmpresa, int IdApuracao,
                                     const QString& name = QStringLiteral("F_ApuracaoICMSInserirCadHistorico"));
  ~TF_ApuracaoICMSInserirCadHistorico() override;

  // ---- The entry ---------------------------------------------------------------------------------
  TLabel* lblCodigo;
  TDBEdit* edt_Codigo;
  TSpeedButton* b_Historico;
  TLabel* txt_DescricaoHistorico;
  TLabel* lblObservacao;
  TDBMemo* mmoObservacao;
  TLabel* lblValor;
  TDBEdit* edt_Valor;
  TLabel* lblCodAjuste;
  TDBEdit* edtCodAjuste;
  TLabel* lblSubItem;
  TLabel* txtSubItem;

  TPageControl* PGC_Informacoes;
  TTabSheet* TBS_Ressarcimento;
  TTabSheet* TBS_InfoAdicional;
  TTabSheet* TBS_Documentos;

  // ---- Ressarcimento -----------------------------------------------------------------------------
  TGroupBox* GroupBox1;
  TDBGrid* DBGrid1;
  TSpeedButton* B_Adiciona;
  TSpeedButton* B_Exclui;
  TDBEdit* edt_IE;
  TDBEdit* edt_NF;
  TDBDateEdit* dte_Inicial;
  TDBDateEdit* dte_Final;
  TDBEdit* edt_CodAutorizacao;
  TDBEdit* edt_ValorRessarcimento;
  TSpeedButton* B_GravaRessarcimento;
  TLabel* lblNotaRessarcimento;

  // ---- Additional information and documents ------------------------------------------------------
  TDBGrid* DBGridInfo;
  TSpeedButton* B_AddInfo;
  TSpeedButton* B_AlteraInfo;
  TSpeedButton* B_ExcluiInfo;
  TDBGrid* DBGridDocumentos;
  TSpeedButton* B_AddDoc;
  TSpeedButton* B_AlteraDoc;
  TSpeedButton* B_RemoveDoc;

  TQuery* Q_Historico;
  TQuery* Q_Ressarcimento;
  TDataSource* DS_Ressarcimento;
  TUpdateSQL* UPD_Ressarcimento;
  TQuery* Q_Adicional;
  TDataSource* DS_Adicional;
  TUpdateSQL* UPD_Adicional;
  TQuery* Q_Documentos;
  TDataSource* DS_Documentos;
  TUpdateSQL* UPD_Documentos;

  TF_ApuracaoICMSCadHistorico* Lista() const { return lista_; }
  // The list's MainTable (the entry being edited).
  TQuery* Entrada() const;
  // Saves the entry when it is being inserted or edited and puts it back into edit, so that a child line
  // never precedes its entry.
  void GravaEntradaPendente();
  // The legal basis and sub-item of the current code, as Q_Historico shows them.
  QString DescricaoFundamentacao() const;
  int CodSubItem() const { return codSubItem_; }
  const QString& TipoTabela() const { return tipoTabela_; }
  const QString& SQLConsulta() const { return sqlConsulta_; }
  const QString& TipoHistorico() const { return vTipo; }
  int EstornoHistorico() const { return vEstorno; }
  // The full window (ICMS) or the compact one.
  bool JanelaCompleta() const;

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void FormClose(TObject* Sender, TCloseAction& Action) override;
  // False (after its message) when the box names a code that does not exist.
  virtual bool edt_CodigoExit(TObject* Sender);
  virtual void edt_CodigoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void b_HistoricoClick(TObject* Sender);
  virtual void edt_ValorEnter(TObject* Sender);
  virtual void B_AdicionaClick(TObject* Sender);
  virtual void B_GravaRessarcimentoClick(TObject* Sender);
  virtual void B_ExcluiClick(TObject* Sender);
  virtual void B_AddInfoClick(TObject* Sender);
  virtual void B_AlteraInfoClick(TObject* Sender);
  virtual void B_ExcluiInfoClick(TObject* Sender);
  virtual void B_AddDocClick(TObject* Sender);
  virtual void B_AlteraDocClick(TObject* Sender);
  virtual void B_RemoveDocClick(TObject* Sender);
  virtual void Q_RessarcimentoAfterInsert(TDataSet* DataSet);
  virtual void Q_RessarcimentoBeforePost(TDataSet* DataSet);
  virtual void Q_RessarcimentoAfterOpen(TDataSet* DataSet);
  virtual void Q_AdicionalAfterInsert(TDataSet* DataSet);
  virtual void Q_DocumentosAfterInsert(TDataSet* DataSet);
  virtual void Q_DocumentosBeforePost(TDataSet* DataSet);

private:
  // (Re)opens the child lines of the list's current entry.
  void AbreDetalhes();
  // Opens Q_Historico for the row's code; false when the code does not exist.
  bool AbreHistorico();
  // The line boxes of the ressarcimento for the record `tipoTabela` (empty: all off, cleared).
  void ConfiguraLinha(const QString& tipoTabela);
  void DesativaLinha();
  static void EscreveJa(TQuery* q);

  TF_ApuracaoICMSCadHistorico* lista_;
  QString vDetalhe;
  QString vTipo;
  QString vTipoApuracao;
  QString sqlConsulta_;
  QString sqlHistorico_;
  int vEstorno = 0;
  int vCodigoEmpresa = 0;
  int vIdApuracao = 0;
  QString tipoTabela_;
  int codSubItem_ = 0;
};

extern QPointer<TF_ApuracaoICMSInserirCadHistorico> F_ApuracaoICMSInserirCadHistorico;

// The user's right for a direct write of a child line ('I' insert, 'A' change, 'E' delete): without it,
// the base windows' warning and abort.
void ExigeDireitoLinha(char acao);
