#pragma once
// The ECD writer window of layout 9.00.
#include <QPointer>

#include "accounting/ecd/janelas/U_ExportacaoECDBase.h"

class TF_ExportacaoECD_90 : public TF_ExportacaoECDBase {
  Q_OBJECT

public:
  explicit TF_ExportacaoECD_90(QObject* owner, const QString& name = QStringLiteral("F_ExportacaoECD_90"))
      : TF_ExportacaoECDBase(owner, name, QStringLiteral("Escrituração Contábil Digital Versão 9.0 - Nova Versão"), QStringLiteral("9.00"), 545, 720) {}
};

extern QPointer<TF_ExportacaoECD_90> F_ExportacaoECD_90;
