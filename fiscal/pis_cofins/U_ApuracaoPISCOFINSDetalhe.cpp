#include "fiscal/pis_cofins/U_ApuracaoPISCOFINSDetalhe.h"

QPointer<TF_ApuracaoPISCOFINSDetalhe> F_ApuracaoPISCOFINSDetalhe;

TF_ApuracaoPISCOFINSDetalhe::TF_ApuracaoPISCOFINSDetalhe(QObject* owner, const QString& name)
    : TF_DetailGrid5(owner, name) {
  SetCaption(QStringLiteral("Apuração PIS/COFINS"));
}
