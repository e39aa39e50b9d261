#pragma once
// The ECD writer window of layout 1.00.
#include <QPointer>

#include "accounting/ecd/janelas/U_ExportacaoECDBase.h"

class TF_exportacaoECD : public TF_ExportacaoECDBase {
  Q_OBJECT

public:
  explicit TF_exportacaoECD(QObject* owner, const QString& name = QStringLiteral("F_exportacaoECD"))
      : TF_ExportacaoECDBase(owner, name, QStringLiteral("Escrituração Contábil Digital"), QStringLiteral("1.00"), 466, 719) {}
};

extern QPointer<TF_exportacaoECD> F_exportacaoECD;
