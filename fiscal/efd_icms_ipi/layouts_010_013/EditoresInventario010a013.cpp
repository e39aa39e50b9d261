#include "fiscal/efd_icms_ipi/layouts_010_013/EditoresInventario010a013.h"

namespace korva::efd::leiautes010a013 {

using O = OpcoesEditorInventario;

O EditorInventario013() {
  O o;
  o.Escopo = O::Empresas::Empresa;
  o.Almoxarifado = O::Almoxarifados::Cada;
  o.ColunasTerceiro = false;
  return o;
}

O EditorInventario011e012() {
  O o = EditorInventario013();
  o.Almoxarifado = O::Almoxarifados::PorItem;
  o.ColunasGravadas = O::Colunas::SoItem;
  return o;
}

O EditorInventario010() {
  O o = EditorInventario011e012();
  o.TravaEdicao = O::Trava::GeraBlocoK;
  o.Data = O::DataAoMarcar::FimDoPeriodo;
  o.SaidaDaDataReaplica = false;
  return o;
}

QStringList BarraDivisorAposSair() {
  return {QStringLiteral("B_Visualiza"), QStringLiteral("B_Imprime"), QStringLiteral("B_Exportar"),
          QStringLiteral("B_Envia"),     QStringLiteral("B_Sair"),    QStringLiteral("ToolButton1")};
}

} // namespace korva::efd::leiautes010a013
