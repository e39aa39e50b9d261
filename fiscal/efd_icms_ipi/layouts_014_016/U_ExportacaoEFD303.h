#pragma once
// TF_ExportacaoEFD303: the writer window of the SPED EFD ICMS/IPI file of a period of layout "014"
// (COD_VER "014"): the one writer window over the table of Layout014, with the inventory editor of
// that layout (the stock of the window's company alone). The launcher creates, shows and releases it
// as it does the layout-018 window.
#include <QPointer>

#include "fiscal/efd_icms_ipi/engine/U_ExportacaoEFDBase.h"

namespace korva::efd {
extern const DescritorJanelaEfd kJanelaEfd303;
} // namespace korva::efd

using TF_ExportacaoEFD303 = TJanelaEfd<korva::efd::kJanelaEfd303>;

extern QPointer<TF_ExportacaoEFD303> F_ExportacaoEFD303;
