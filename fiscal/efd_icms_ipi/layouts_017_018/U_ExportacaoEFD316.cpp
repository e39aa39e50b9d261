#include "fiscal/efd_icms_ipi/layouts_017_018/U_ExportacaoEFD316.h"

#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

QPointer<TF_ExportacaoEFD316> F_ExportacaoEFD316;

// The editor's values are the defaults: layout 018's.
const korva::efd::DescritorJanelaEfd korva::efd::kJanelaEfd316{
    .Classe = QStringLiteral("TF_ExportacaoEFD316"),
    .Formulario = QStringLiteral("F_ExportacaoEFD316"),
    .Titulo = QStringLiteral("Escrituração Fiscal Digital - V. 3.1.6"),
    .Leiaute = &Layout018,
};
