#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD301.h"

#include "fiscal/efd_icms_ipi/layouts_010_013/EditoresInventario010a013.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/Layouts010a013.h"

QPointer<TF_ExportacaoEFD301> F_ExportacaoEFD301;

const korva::efd::DescritorJanelaEfd korva::efd::kJanelaEfd301{
    .Classe = QStringLiteral("TF_ExportacaoEFD301"),
    .Formulario = QStringLiteral("F_ExportacaoEFD301"),
    .Titulo = QStringLiteral("Escrituração Fiscal Digital - V. 3.0.1"),
    .Leiaute = &Layout013,
    .Inventario = leiautes010a013::EditorInventario013(),
    .BarraFerramentas = leiautes010a013::BarraDivisorAposSair(),
};
