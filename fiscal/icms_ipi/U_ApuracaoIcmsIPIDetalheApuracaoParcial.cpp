#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalheApuracaoParcial.h"

QPointer<TF_ApuracaoIcmsIPIDetalheApuracaoParcial> F_ApuracaoIcmsIPIDetalheApuracaoParcial;

TF_ApuracaoIcmsIPIDetalheApuracaoParcial::TF_ApuracaoIcmsIPIDetalheApuracaoParcial(QObject* owner,
                                                                                   const QString& name)
    : TF_DetailGrid5(owner, name) {
  SetCaption(QStringLiteral("Apuração ICMS e IPI Detalhe - Apuração Parcial"));
  resize(900, 600);
}
