#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD219.h"

#include "fiscal/efd_icms_ipi/layouts_010_013/EditoresInventario010a013.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/Layouts010a013.h"

QPointer<TF_ExportacaoEFD219> F_ExportacaoEFD219;

const korva::efd::DescritorJanelaEfd korva::efd::kJanelaEfd219{
    .Classe = QStringLiteral("TF_ExportacaoEFD219"),
    .Formulario = QStringLiteral("F_ExportacaoEFD219"),
    .Titulo = QStringLiteral("Escrituração Fiscal Digital - V. 2.0.19"),
    .Leiaute = &Layout011,
    .Inventario = leiautes010a013::EditorInventario011e012(),
    .BarraFerramentas = leiautes010a013::BarraDivisorAposSair(),
};
