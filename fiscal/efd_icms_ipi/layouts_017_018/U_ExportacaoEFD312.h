#pragma once
// TF_ExportacaoEFD312: the writer window of the SPED EFD ICMS/IPI file of a period of layout "017":
// the one writer window over the table of Layout017 (layout 018 and its differences). The launcher
// creates, shows and releases it as it does the layout-018 window.
#include <QPointer>

#include "fiscal/efd_icms_ipi/engine/U_ExportacaoEFDBase.h"

namespace korva::efd {
extern const DescritorJanelaEfd kJanelaEfd312;
} // namespace korva::efd

using TF_ExportacaoEFD312 = TJanelaEfd<korva::efd::kJanelaEfd312>;

extern QPointer<TF_ExportacaoEFD312> F_ExportacaoEFD312;
