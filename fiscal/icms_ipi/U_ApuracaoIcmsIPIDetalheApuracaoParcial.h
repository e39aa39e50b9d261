#pragma once
// TF_ApuracaoIcmsIPIDetalheApuracaoParcial: the record window of one partial apuração of the ledger
// window's period. The ledger window creates the one instance, owns it and releases it.
#include <QPointer>

#include "frame/bases/C_DetailGrid5.h"

class TF_ApuracaoIcmsIPIDetalheApuracaoParcial : public TF_DetailGrid5 {
  Q_OBJECT

public:
  explicit TF_ApuracaoIcmsIPIDetalheApuracaoParcial(
      QObject* owner, const QString& name = QStringLiteral("F_ApuracaoIcmsIPIDetalheApuracaoParcial"));
};

extern QPointer<TF_ApuracaoIcmsIPIDetalheApuracaoParcial> F_ApuracaoIcmsIPIDetalheApuracaoParcial;
