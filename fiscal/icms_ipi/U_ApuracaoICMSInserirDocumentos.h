#pragma once
// TF_ApuracaoICMSInserirDocumentos: one fiscal document of an ICMS adjustment entry, bound to the entry
// dialog's DS_Documentos, with its items (materials and the adjustment value of each). The items are
// written one by one as they are confirmed; their values may not add up to more than the entry's value.
#include <QPointer>

#include "frame/bases/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"

class TF_ApuracaoICMSInserirCadHistorico;

class TF_ApuracaoICMSInserirDocumentos : public TF_DetailGrid5 {
  Q_OBJECT

public:
  explicit TF_ApuracaoICMSInserirDocumentos(TF_ApuracaoICMSInserirCadHistorico* owner,
                                            const QString& name = QStringLiteral("F_ApuracaoICMSInserirDocumentos"));
  ~TF_ApuracaoICMSInserirDocumentos() override;

  TDBRadioGroup* DBRDG_Tipo;
  TLabel* lblEmitente;
  TDBEdit* DBEEmitente;
  TSpeedButton* B_Emitente;
  TDBText* txtRazaoSocial;
  TDBEdit* DBENumero;
  TDBEdit* DBESerie;
  TDBEdit* DBESubSerie;
  TDBDateEdit* DBEEmissao;
  TDBEdit* DBEModelo;
  TSpeedButton* B_Modelo;
  TDBText* txtModelo;
  TDBEdit* DBEChaveAcesso;
  TcxGrid* CXG_Itens;
  TSpeedButton* B_Add;
  TSpeedButton* B_Remove;

  TQuery* Q_Itens;
  TDataSource* DS_Itens;
  TUpdateSQL* UPD_Itens;

  TQuery* Documento() const;

  void FormShow(TObject* Sender) override;
  void B_GravaClick(TObject* Sender) override;
  void B_SairClick(TObject* Sender) override;
  virtual void DBRDG_TipoClick(TObject* Sender);
  virtual void B_EmitenteClick(TObject* Sender);
  virtual void DBEEmitenteExit(TObject* Sender);
  virtual void B_ModeloClick(TObject* Sender);
  virtual void DBEModeloExit(TObject* Sender);
  virtual void B_AddClick(TObject* Sender);
  virtual void B_RemoveClick(TObject* Sender);
  // The material typed into the first column: refused unless active and not yet on the document.
  virtual void CXG_ItensDBTableView1Column1PropertiesValidate(TColumn* Sender, Variant& Value);
  // The adjustment value typed into the third column: refused when not positive, or when the items of
  // the document would add up to more than the entry's value.
  virtual void CXG_ItensDBTableView1Column3PropertiesValidate(TColumn* Sender, Variant& Value);

  // The access-key box follows the model: enabled for an electronic one.
  void AplicaRegraChaveAcesso();

private:
  void AbreItens();
  // The document is saved (inserted or edited) before an item is written, and put back into edit.
  void GravaDocumentoPendente();
  // Every item has its adjustment value; else the error box and abort.
  void VerificaItensSemValor();
  void IncluiMaterial(const Variant& codigo);

  TF_ApuracaoICMSInserirCadHistorico* dialogo_;
};

extern QPointer<TF_ApuracaoICMSInserirDocumentos> F_ApuracaoICMSInserirDocumentos;
