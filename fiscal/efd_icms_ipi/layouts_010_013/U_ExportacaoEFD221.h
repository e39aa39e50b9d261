#pragma once
// TF_ExportacaoEFD221: the writer window of the SPED EFD ICMS/IPI file of a period of layout "012"
// (COD_VER "012"): the one writer window over the table of Layout012, with that layout's inventory
// editor. The launcher creates, shows and releases it as it does the other writer windows.
#include <QPointer>

#include "fiscal/efd_icms_ipi/engine/U_ExportacaoEFDBase.h"

namespace korva::efd {
extern const DescritorJanelaEfd kJanelaEfd221;
} // namespace korva::efd

using TF_ExportacaoEFD221 = TJanelaEfd<korva::efd::kJanelaEfd221>;

extern QPointer<TF_ExportacaoEFD221> F_ExportacaoEFD221;
