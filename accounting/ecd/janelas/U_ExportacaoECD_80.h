#pragma once
// The ECD writer window of layout 8.00.
#include <QPointer>

#include "accounting/ecd/janelas/U_ExportacaoECDBase.h"

class TF_ExportacaoECD_80 : public TF_ExportacaoECDBase {
  Q_OBJECT

public:
  explicit TF_ExportacaoECD_80(QObject* owner, const QString& name = QStringLiteral("F_ExportacaoECD_80"))
      : TF_ExportacaoECDBase(owner, name, QStringLiteral("Escrituração Contábil Digital Versão 8.0"), QStringLiteral("8.00"), 545, 720) {}
};

extern QPointer<TF_ExportacaoECD_80> F_ExportacaoECD_80;
