#pragma once
// The ECD writer window of layout 3.00.
#include <QPointer>

#include "accounting/ecd/janelas/U_ExportacaoECDBase.h"

class TF_ExportacaoECD_30 : public TF_ExportacaoECDBase {
  Q_OBJECT

public:
  explicit TF_ExportacaoECD_30(QObject* owner, const QString& name = QStringLiteral("F_ExportacaoECD_30"))
      : TF_ExportacaoECDBase(owner, name, QStringLiteral("Escrituração Contábil Digital Versão 3.0"), QStringLiteral("3.00"), 545, 720) {}
};

extern QPointer<TF_ExportacaoECD_30> F_ExportacaoECD_30;
