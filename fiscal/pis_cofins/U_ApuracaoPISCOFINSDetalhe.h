#pragma once
// TF_ApuracaoPISCOFINSDetalhe: the PIS/COFINS ledger window (record window of the period list).
#include <QPointer>

#include "frame/bases/C_DetailGrid5.h"

class TF_ApuracaoPISCOFINSDetalhe : public TF_DetailGrid5 {
  Q_OBJECT

public:
  explicit TF_ApuracaoPISCOFINSDetalhe(QObject* owner,
                                       const QString& name = QStringLiteral("F_ApuracaoPISCOFINSDetalhe"));
};

extern QPointer<TF_ApuracaoPISCOFINSDetalhe> F_ApuracaoPISCOFINSDetalhe;
