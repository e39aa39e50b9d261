#pragma once
// TF_ExportacaoECF_3: the writer window of ECF layout "0003", the layout-"0009" window over its own layout
// table (EcfLayout.h).
#include "accounting/ecf/U_ExportacaoECF_9.h"

class TF_ExportacaoECF_3 : public TF_ExportacaoECF_9 {
  Q_OBJECT

public:
  explicit TF_ExportacaoECF_3(QObject* owner, const QString& name = QStringLiteral("F_ExportacaoECF_3"))
      : TF_ExportacaoECF_9(owner, name) {}
  QString Leiaute() const override { return QStringLiteral("0003"); }
};

extern QPointer<TF_ExportacaoECF_3> F_ExportacaoECF_3;
