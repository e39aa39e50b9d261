#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD221.h"

#include "fiscal/efd_icms_ipi/layouts_010_013/EditoresInventario010a013.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/Layouts010a013.h"

QPointer<TF_ExportacaoEFD221> F_ExportacaoEFD221;

const korva::efd::DescritorJanelaEfd korva::efd::kJanelaEfd221{
    .Classe = QStringLiteral("TF_ExportacaoEFD221"),
    .Formulario = QStringLiteral("F_ExportacaoEFD221"),
    .Titulo = QStringLiteral("Escrituração Fiscal Digital - V. 2.0.21"),
    .Leiaute = &Layout012,
    .Inventario = leiautes010a013::EditorInventario011e012(),
    .BarraFerramentas = leiautes010a013::BarraDivisorAposSair(),
};
