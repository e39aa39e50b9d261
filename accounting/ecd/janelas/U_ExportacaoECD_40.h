#pragma once
// The ECD writer window of layout 4.00.
#include <QPointer>

#include "accounting/ecd/janelas/U_ExportacaoECDBase.h"

class TF_ExportacaoECD_40 : public TF_ExportacaoECDBase {
  Q_OBJECT

public:
  explicit TF_ExportacaoECD_40(QObject* owner, const QString& name = QStringLiteral("F_ExportacaoECD_40"))
      : TF_ExportacaoECDBase(owner, name, QStringLiteral("Escrituração Contábil Digital Versão 4.0"), QStringLiteral("4.00"), 545, 720) {}
};

extern QPointer<TF_ExportacaoECD_40> F_ExportacaoECD_40;
