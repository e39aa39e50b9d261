#pragma once
// The ECD writer window of layout 7.00.
#include <QPointer>

#include "accounting/ecd/janelas/U_ExportacaoECDBase.h"

class TF_ExportacaoECD_70 : public TF_ExportacaoECDBase {
  Q_OBJECT

public:
  explicit TF_ExportacaoECD_70(QObject* owner, const QString& name = QStringLiteral("F_ExportacaoECD_70"))
      : TF_ExportacaoECDBase(owner, name, QStringLiteral("Escrituração Contábil Digital Versão 7.0"), QStringLiteral("7.00"), 545, 720) {}
};

extern QPointer<TF_ExportacaoECD_70> F_ExportacaoECD_70;
