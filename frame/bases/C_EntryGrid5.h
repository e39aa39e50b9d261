#pragma once
// TF_EntryGrid5: base of the browse windows. The rows of the main query MainTable (SQL, parameters and
// grid are the derived window's), buttons to add, change, delete, find and filter enabled by the rows
// present and the user's rights, and the filter criteria kept while the window stays open.
//
// A derived window binds B_Novo to its own B_NovoClick, overrides B_AlteraClick / B_ExcluiClick
// (base first) to call its record window on MainTable, and extends FormCreate / FormShow the same way.
#include "frame/bases/C_Global_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class TF_FiltroGlobal2;

class TF_EntryGrid5 : public TForm {
  Q_OBJECT

public:
  explicit TF_EntryGrid5(QObject* owner, const QString& name = QStringLiteral("F_EntryGrid5"));
  ~TF_EntryGrid5() override;

  TPanel* Template_Panel1;
  TPanel* Panel_ToolBar;
  TBevel* Bevel_Panel;
  TToolBar* ToolBar1;
  TSpeedButton* B_Novo;
  TSpeedButton* B_Altera;
  TSpeedButton* B_Exclui;
  TToolButton* ToolButton1;
  TSpeedButton* B_Localiza;
  TSpeedButton* B_Pesquisa_Principal;
  TSpeedButton* B_Filtro;
  TSpeedButton* B_Print;
  TToolButton* ToolButton2;
  TSpeedButton* B_Sair;

  TPopupMenu* PopupMenu1;
  TMenuItem* Novo1;
  TMenuItem* Altera1;
  TMenuItem* Exclui1;
  TMenuItem* N1;
  TMenuItem* Filtro1;
  TMenuItem* Imprime1;
  TMenuItem* N2;
  TMenuItem* Sair1;

  TQuery* MainTable;
  TDataSource* DS_MainTable;
  TUpdateSQL* UPD_MainTable;
  // The criteria of the last successful filter, kept until the window closes.
  TQuery* Q_Criterio_Filtro2;
  TUpdateSQL* Upd_Criterio;

  // Buttons and menu items by the rows of MainTable and the insert and delete rights.
  void Ativa_Desativa_Botoes();

  virtual void FormCreate(TObject* Sender);
  virtual void FormShow(TObject* Sender);
  virtual void FormClose(TObject* Sender, TCloseAction& Action);
  virtual void FormDestroy(TObject* Sender);
  virtual void FormKeyPress(TObject* Sender, QChar& Key);
  virtual void MainTableAfterOpen(TDataSet* DataSet);
  virtual void MainTableAfterPost(TDataSet* DataSet);
  virtual void MainTableAfterDelete(TDataSet* DataSet);
  virtual void B_AlteraClick(TObject* Sender);
  virtual void B_ExcluiClick(TObject* Sender);
  virtual void B_LocalizaClick(TObject* Sender);
  virtual void B_FiltroClick(TObject* Sender);
  virtual void B_SairClick(TObject* Sender);
  virtual void Novo1Click(TObject* Sender);
  virtual void Altera1Click(TObject* Sender);
  virtual void Exclui1Click(TObject* Sender);
  virtual void Filtro1Click(TObject* Sender);
  virtual void Imprime1Click(TObject* Sender);
  virtual void Sair1Click(TObject* Sender);

  // The user's denials as read by the last show.
  bool NoInsert() const { return NO_Insert; }
  bool NoUpdate() const { return NO_Update; }
  bool NoDelete() const { return NO_Delete; }

private:
  TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
};

// Empties `destino` (close and open) and appends every row of `origem`, from the first, copying the
// fields by position. Both queries have the same columns in the same order.
void CopiaRegistros(TQuery* destino, TQuery* origem);

// A cached, never written criteria set (conector, campo, operador, valor1, valor2) on "Data_Base",
// with its placeholder update object.
void PreparaQueryCriterio(TQuery* query, TUpdateSQL* update);
