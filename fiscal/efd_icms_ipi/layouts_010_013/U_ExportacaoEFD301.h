#pragma once
// TF_ExportacaoEFD301: the writer window of the SPED EFD ICMS/IPI file of a period of layout "013"
// (COD_VER "013"): the one writer window over the table of Layout013, with that layout's inventory
// editor. The launcher creates, shows and releases it as it does the other writer windows.
#include <QPointer>

#include "fiscal/efd_icms_ipi/engine/U_ExportacaoEFDBase.h"

namespace korva::efd {
extern const DescritorJanelaEfd kJanelaEfd301;
} // namespace korva::efd

using TF_ExportacaoEFD301 = TJanelaEfd<korva::efd::kJanelaEfd301>;

extern QPointer<TF_ExportacaoEFD301> F_ExportacaoEFD301;
