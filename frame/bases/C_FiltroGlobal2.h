#pragma once
// TF_FiltroGlobal2: the criteria filter. The user lists criteria (field, operator, one or two values,
// joined by "E" or "OU"); on OK the main query's condition is rewritten from them and the query opens
// again. The typed values are bound as parameters; the fields are the main query's own.
#include "frame/bases/C_Global_Form5.h"
#include "frame/bases/ClausulaSQL.h"
#include "platform/vcl/DBCGrids.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/vcl/DBCtrls.h"

class TF_FiltroGlobal2 : public TForm {
  Q_OBJECT

public:
  explicit TF_FiltroGlobal2(QObject* owner, const QString& name = QStringLiteral("F_FiltroGlobal2"));

  TPanel* Panel_ToolBar;
  TBevel* Bevel_Panel;
  TToolBar* ToolBar1;
  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;
  TPanel* Panel2;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label4;
  // Insert and delete of criteria rows (deleting asks nothing).
  TPanel* DBNavigator1;
  TSpeedButton* DBNavigator1Insert;
  TSpeedButton* DBNavigator1Delete;
  TDBCtrlGrid* DBCtrlGrid1;
  TDBComboBox* DBComboBox1;  // CAMPO
  TDBComboBox* DBComboBox2;  // OPERADOR
  TDBEdit* DBEdit1;          // VALOR1
  TDBEdit* DBEdit2;          // VALOR2
  TDBComboBox* DBComboBox3;  // CONECTOR

  TQuery* Q_Criterio;
  TUpdateSQL* Upd_Criterio;
  TDataSource* DS_Criterio;
  // The rewritten statement is tried here first.
  TQuery* QryTeste;

  // True when the last Filtro ended with criteria that passed the test and MTable was reopened.
  bool OK = false;

  // Shows the dialog over the criteria in Q_Criterio; on OK rewrites MTable's condition from them and
  // reopens it.
  void Filtro(TQuery* MTable);

  virtual void B_OK1Click(TObject* Sender);
  virtual void B_Cancela1Click(TObject* Sender);
  virtual void Q_CriterioAfterInsert(TDataSet* DataSet);
  virtual void DBComboBox2Change(TObject* Sender);
  virtual void DBEdit1Click(TObject* Sender);
  virtual void DBEdit2Click(TObject* Sender);
  virtual void DBNavigator1InsertClick(TObject* Sender);
  virtual void DBNavigator1DeleteClick(TObject* Sender);

private:
  struct TValorParametro {
    QString Nome;
    Variant Valor;
    TFieldType Tipo = ftUnknown;
  };
  // Opens the statement once; false on any failure.
  bool TestaCriterio(TQuery* Query);
  QList<TLinhaCriterio> LeCriterios();
  void AtribuiParametros(TQuery* q, const QList<TParametroSQL>& criterios);

  QString CampoDefault;
  QList<TValorParametro> ParametersValues;
};
