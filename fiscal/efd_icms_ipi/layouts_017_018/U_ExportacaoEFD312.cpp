#include "fiscal/efd_icms_ipi/layouts_017_018/U_ExportacaoEFD312.h"

#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"

QPointer<TF_ExportacaoEFD312> F_ExportacaoEFD312;

// The editor of layout 018.
const korva::efd::DescritorJanelaEfd korva::efd::kJanelaEfd312{
    .Classe = QStringLiteral("TF_ExportacaoEFD312"),
    .Formulario = QStringLiteral("F_ExportacaoEFD312"),
    .Titulo = QStringLiteral("Escrituração Fiscal Digital - V. 3.1.2"),
    .Leiaute = &Layout017,
};
