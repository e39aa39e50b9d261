#pragma once
// TF_ExportacaoEFD312: the writer window of the SPED EFD ICMS/IPI file of a period of layout "017":
// the writer window base over the table of Layout017 (layout 018 and its differences). The launcher
// creates, shows and releases it as it does the layout-018 window.
#include <QPointer>

#include "fiscal/efd_icms_ipi/engine/U_ExportacaoEFDBase.h"

class TF_ExportacaoEFD312 : public TF_ExportacaoEFDBase {
  Q_OBJECT

public:
  TF_ExportacaoEFD312(QObject* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                      const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo,
                      const Variant& contaContabil);
};

extern QPointer<TF_ExportacaoEFD312> F_ExportacaoEFD312;
