#pragma once
// TF_ExportacaoECF: the writer window of ECF layout "0001", the layout-"0009" window over its own layout
// table (EcfLayout.h). Its end step hides the ledger's wait window also after a failure
// (GeraArquivoEcf).
#include "accounting/ecf/U_ExportacaoECF_9.h"

class TF_ExportacaoECF : public TF_ExportacaoECF_9 {
  Q_OBJECT

public:
  explicit TF_ExportacaoECF(QObject* owner, const QString& name = QStringLiteral("F_ExportacaoECF"))
      : TF_ExportacaoECF_9(owner, name) {}
  QString Leiaute() const override { return QStringLiteral("0001"); }
};

extern QPointer<TF_ExportacaoECF> F_ExportacaoECF;
