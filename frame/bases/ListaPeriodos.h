#pragma once
// The parts the period lists share: the company bar above the list, the read-only list of the periods
// of the chosen company, and the list's query following the company chosen.
#include <functional>
#include <initializer_list>

#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

class TF_EntryGrid5;
class TDataSource;
class TQuery;

// One column of the period list: its field, title and width.
struct TColunaPeriodo {
  const char* Campo;
  const char* Titulo;
  int Largura;
};

// The controls MontaListaPeriodos makes.
struct TListaPeriodos {
  TPanel* Painel;
  TLabel* Rotulo;
  TDBLookupComboBox* Empresa;
  TcxGrid* Grade;
};

// Lays out `janela` as a period list: MainTable and its update statements from the module's SQL
// ("MainTable", "UPD_MainTable_Modify", "_Insert", "_Delete"), search, filter and print hidden, the
// company bar ("Panel1", "Label1", "cmbEmpresa" over CODIGO_EMPRESA / RAZAO_SOCIAL of `empresas`) on
// top and the list "cxGrid1" of MainTable with `colunas` below it, the list taking the focus.
TListaPeriodos MontaListaPeriodos(TF_EntryGrid5* janela, const std::function<QString(const QString&)>& sql,
                                  TDataSource* empresas, std::initializer_list<TColunaPeriodo> colunas);

// The code of the company on the current row of `empresas` (Null when it is closed or empty).
Variant EmpresaDaLista(TQuery* empresas);
// Binds :codigo_empresa of `periodos` to `empresa`, cleared when it is Null.
void ParametroEmpresa(TQuery* periodos, const Variant& empresa);
// Reopens `periodos` unless it already shows the rows of `empresa`.
void AcompanhaEmpresa(TQuery* periodos, const Variant& empresa);
