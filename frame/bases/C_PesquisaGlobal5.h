#pragma once
// TF_PesquisaGlobal5: the lookup dialog. Shows the rows of a caller's SELECT, narrows them by one field
// with a word and an operator, sorts them by a clicked title, and returns the chosen field of the row
// the user picked (Null when the user cancels). One instance, F_PesquisaGlobal5, lives from the
// module's load to its exit.
//
//   Variant v = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, "");
//   if (!VarIsNull(v)) ... take v into the caller's field
#include <QPointer>

#include "frame/bases/C_Global_Form5.h"
#include "frame/bases/ClausulaSQL.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/vcl/DBGrids.h"

enum pgStyle { pgSingle, pgWordSearch };

class TF_PesquisaGlobal5 : public TForm {
  Q_OBJECT

public:
  explicit TF_PesquisaGlobal5(QObject* owner, const QString& name = QStringLiteral("F_PesquisaGlobal5"));

  TPanel* Panel_ToolBar;
  TBevel* Bevel_Panel;
  TToolBar* ToolBar1;
  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;
  TToolButton* ToolButton1;
  TSpeedButton* B_Localiza;
  TSpeedButton* B_Tabela;
  TPanel* Panel1;
  TEdit* Word_Search;
  TComboBox* ComboBox1;
  TComboBox* ComboBox2;
  // "&Maiúsculas", "Mi&núsculas", "&Idêntico".
  TRadioGroup* RadioGroup1;
  TDBGrid* DBGrid1;
  TPopupMenu* PopupMenu1;
  TMenuItem* Pesquisar1;
  TMenuItem* OK1;
  TMenuItem* Cancela1;
  TPopupMenu* PopupMenu2;
  TMenuItem* Localizar1;

  TQuery* Query;
  TDataSource* DataSource1;

  // The value of field ResultField (from 1) of the chosen row; Null when the user cancels or the
  // list is empty. DefaultField (from 1) is the field searched first, DefaultOperator (from 1) the
  // operator; OrderField, when not empty, the first ordering.
  Variant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
               const QString& OrderField);
  // Condition text of one search (operator and parameter); the value to bind in the result.
  static TPredicado Predicado(const QString& Operador, const QString& Valor);

  virtual void B_OKClick(TObject* Sender);
  virtual void B_CancelaClick(TObject* Sender);
  virtual void B_LocalizaClick(TObject* Sender);
  virtual void DBGrid1DblClick(TObject* Sender);
  virtual void OK1Click(TObject* Sender);
  virtual void Cancela1Click(TObject* Sender);
  virtual void Pesquisar1Click(TObject* Sender);
  virtual void Localizar1Click(TObject* Sender);
  virtual void Word_SearchChange(TObject* Sender);
  virtual void Word_SearchKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void DBGrid1TitleClick(TColumn* Column);
  virtual void FormShow(TObject* Sender);
  virtual void QueryAfterOpen(TDataSet* DataSet);

private:
  // The field names of the caller's query (the ROWID left out): the only names a search may use.
  QStringList camposConsulta_;
};

// The module's one lookup dialog.
extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
// Creates the dialog, owned by `owner` and not shown, into F_PesquisaGlobal5 (at the module's load).
void CriaPesquisaGlobal5(QObject* owner);
// Clears F_PesquisaGlobal5 and frees its dialog; harmless when there is none.
void LiberaPesquisaGlobal5();
