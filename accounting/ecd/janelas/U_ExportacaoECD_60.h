#pragma once
// The ECD writer window of layout 6.00.
#include <QPointer>

#include "accounting/ecd/janelas/U_ExportacaoECDBase.h"

class TF_ExportacaoECD_60 : public TF_ExportacaoECDBase {
  Q_OBJECT

public:
  explicit TF_ExportacaoECD_60(QObject* owner, const QString& name = QStringLiteral("F_ExportacaoECD_60"))
      : TF_ExportacaoECDBase(owner, name, QStringLiteral("Escrituração Contábil Digital Versão 6.0"), QStringLiteral("6.00"), 545, 720) {}
};

extern QPointer<TF_ExportacaoECD_60> F_ExportacaoECD_60;
