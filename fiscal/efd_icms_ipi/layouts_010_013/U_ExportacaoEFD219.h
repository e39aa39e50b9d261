#pragma once
// TF_ExportacaoEFD219: the writer window of the SPED EFD ICMS/IPI file of a period of layout "011"
// (COD_VER "011"): the one writer window over the table of Layout011, with that layout's inventory
// editor. The launcher creates, shows and releases it as it does the other writer windows.
#include <QPointer>

#include "fiscal/efd_icms_ipi/engine/U_ExportacaoEFDBase.h"

namespace korva::efd {
extern const DescritorJanelaEfd kJanelaEfd219;
} // namespace korva::efd

using TF_ExportacaoEFD219 = TJanelaEfd<korva::efd::kJanelaEfd219>;

extern QPointer<TF_ExportacaoEFD219> F_ExportacaoEFD219;
