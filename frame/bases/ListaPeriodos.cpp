#include "frame/bases/ListaPeriodos.h"

#include "frame/Dados.h"
#include "frame/bases/C_EntryGrid5.h"
#include "frame/bases/Montagem.h"

TListaPeriodos MontaListaPeriodos(TF_EntryGrid5* janela, const std::function<QString(const QString&)>& sql,
                                  TDataSource* empresas, std::initializer_list<TColunaPeriodo> colunas) {
  janela->MainTable->SQL.SetText(sql(QStringLiteral("MainTable")));
  janela->UPD_MainTable->ModifySQL.SetText(sql(QStringLiteral("UPD_MainTable_Modify")));
  janela->UPD_MainTable->InsertSQL.SetText(sql(QStringLiteral("UPD_MainTable_Insert")));
  janela->UPD_MainTable->DeleteSQL.SetText(sql(QStringLiteral("UPD_MainTable_Delete")));

  janela->B_Localiza->SetVisible(false);
  janela->B_Filtro->SetVisible(false);
  janela->B_Print->SetVisible(false);
  janela->Filtro1->SetVisible(false);
  janela->Imprime1->SetVisible(false);

  TListaPeriodos l;
  l.Painel = Painel(janela, QStringLiteral("Panel1"), alTop, 38);
  l.Rotulo = Rotulo(l.Painel, QStringLiteral("Label1"), QStringLiteral("Empresa"), 10, 11);
  l.Empresa = ListaDB(l.Painel, QStringLiteral("cmbEmpresa"), empresas, QStringLiteral("CODIGO_EMPRESA"),
                      QStringLiteral("RAZAO_SOCIAL"), 66, 7, 620);

  l.Grade = new TcxGrid(janela, QStringLiteral("cxGrid1"));
  l.Grade->SetAlign(alClient);
  l.Grade->SetDataSource(janela->DS_MainTable);
  l.Grade->SetReadOnly(true);
  l.Grade->SetRowSelect(true);
  l.Grade->SetColumnAutoWidth(true);
  l.Grade->SetPopupMenu(janela->PopupMenu1);
  for (const TColunaPeriodo& c : colunas) {
    TColumn* col = l.Grade->AddColumn(QLatin1String(c.Campo), QString::fromUtf8(c.Titulo), c.Largura);
    col->SetTitleAlignment(taCenter);
  }
  janela->SetActiveControl(l.Grade);
  return l;
}

Variant EmpresaDaLista(TQuery* empresas) {
  if (!empresas->Active() || empresas->IsEmpty()) return Null();
  return empresas->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
}

void ParametroEmpresa(TQuery* periodos, const Variant& empresa) {
  TParam& p = periodos->ParamByName(QStringLiteral("codigo_empresa"));
  if (VarIsNull(empresa))
    p.Clear();
  else
    p.SetAsFloat(VarToFloat(empresa));
}

void AcompanhaEmpresa(TQuery* periodos, const Variant& empresa) {
  if (periodos->Active() && !periodos->IsEmpty() && !VarIsNull(empresa) &&
      Campo(periodos, "CODIGO_EMPRESA")->AsFloat() == VarToFloat(empresa))
    return;
  periodos->Close();
  periodos->Open();
}
