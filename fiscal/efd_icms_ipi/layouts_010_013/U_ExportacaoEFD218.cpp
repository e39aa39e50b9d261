#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD218.h"

#include "fiscal/efd_icms_ipi/layouts_010_013/EditoresInventario010a013.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/Layouts010a013.h"

QPointer<TF_ExportacaoEFD218> F_ExportacaoEFD218;

const korva::efd::DescritorJanelaEfd korva::efd::kJanelaEfd218{
    .Classe = QStringLiteral("TF_ExportacaoEFD218"),
    .Formulario = QStringLiteral("F_ExportacaoEFD218"),
    .Titulo = QStringLiteral("Escrituração Fiscal Digital - V. 2.0.18"),
    .Leiaute = &Layout010,
    .Inventario = leiautes010a013::EditorInventario010(),
    // The divider before B_Sair, as in the base; no exit handler on the data base (the editor's
    // values).
};
