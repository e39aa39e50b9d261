#pragma once
// The ECD writer window of layout 5.00.
#include <QPointer>

#include "accounting/ecd/janelas/U_ExportacaoECDBase.h"

class TF_ExportacaoECD_50 : public TF_ExportacaoECDBase {
  Q_OBJECT

public:
  explicit TF_ExportacaoECD_50(QObject* owner, const QString& name = QStringLiteral("F_ExportacaoECD_50"))
      : TF_ExportacaoECDBase(owner, name, QStringLiteral("Escrituração Contábil Digital Versão 5.0"), QStringLiteral("5.00"), 545, 720) {}
};

extern QPointer<TF_ExportacaoECD_50> F_ExportacaoECD_50;
