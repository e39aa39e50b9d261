#pragma once
// TF_ExportacaoEFD316: the writer window of the SPED EFD ICMS/IPI file of a period of layout "018"
// (and of the periods before 01/01/2024, written with COD_VER "017"): the one writer window over the
// table of Layout018. The launcher creates it with the period's data, shows it modally and releases
// it; "&Gerar Arquivo" runs the whole file.
//
//   F_ExportacaoEFD316 = Create<TF_ExportacaoEFD316>(Application, empresa, idApuracao, geraBloco1010,
//                                                    dataInicial, dataFinal, caminho, contaContabil);
//   F_ExportacaoEFD316->ShowModal();
//   F_ExportacaoEFD316->Release();
#include <QPointer>

#include "fiscal/efd_icms_ipi/engine/U_ExportacaoEFDBase.h"

namespace korva::efd {
extern const DescritorJanelaEfd kJanelaEfd316;
} // namespace korva::efd

using TF_ExportacaoEFD316 = TJanelaEfd<korva::efd::kJanelaEfd316>;

extern QPointer<TF_ExportacaoEFD316> F_ExportacaoEFD316;
