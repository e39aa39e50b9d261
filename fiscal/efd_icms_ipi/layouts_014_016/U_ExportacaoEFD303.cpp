#include "fiscal/efd_icms_ipi/layouts_014_016/U_ExportacaoEFD303.h"

#include "fiscal/efd_icms_ipi/layouts_014_016/Layout014.h"

QPointer<TF_ExportacaoEFD303> F_ExportacaoEFD303;

namespace {

// Layout 014's editor: layout 018's, but a generation and the file's computed inventory read the stock
// of the window's company alone, not its group.
korva::efd::OpcoesEditorInventario editor014() {
  korva::efd::OpcoesEditorInventario o;
  o.Escopo = korva::efd::OpcoesEditorInventario::Empresas::Empresa;
  return o;
}

} // namespace

const korva::efd::DescritorJanelaEfd korva::efd::kJanelaEfd303{
    .Classe = QStringLiteral("TF_ExportacaoEFD303"),
    .Formulario = QStringLiteral("F_ExportacaoEFD303"),
    .Titulo = QStringLiteral("Escrituração Fiscal Digital - V. 3.0.3"),
    .Leiaute = &Layout014,
    .Inventario = editor014(),
};
