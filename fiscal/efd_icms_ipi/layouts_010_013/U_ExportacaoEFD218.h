#pragma once
// TF_ExportacaoEFD218: the writer window of the SPED EFD ICMS/IPI file of a period of layout "010"
// (COD_VER "010"): the one writer window over the table of Layout010, with that layout's inventory
// editor. The launcher creates, shows and releases it as it does the other writer windows.
#include <QPointer>

#include "fiscal/efd_icms_ipi/engine/U_ExportacaoEFDBase.h"

namespace korva::efd {
extern const DescritorJanelaEfd kJanelaEfd218;
} // namespace korva::efd

using TF_ExportacaoEFD218 = TJanelaEfd<korva::efd::kJanelaEfd218>;

extern QPointer<TF_ExportacaoEFD218> F_ExportacaoEFD218;
