#pragma once
// TF_ApuracaoIcmsIPIDetalheBlocoK: which block K registers each option of the ledger's "Gerar Bloco K"
// writes, as a fixed table, with a close button only.
#include "frame/bases/C_Filter5.h"
#include "platform/vcl/Grids.h"

class TF_ApuracaoIcmsIPIDetalheBlocoK : public TFilter5 {
  Q_OBJECT

public:
  explicit TF_ApuracaoIcmsIPIDetalheBlocoK(QObject* owner,
                                           const QString& name = QStringLiteral("F_ApuracaoIcmsIPIDetalheBlocoK"));

  TSpeedButton* B_Sair;
  TStringGrid* grdRegistros;

  virtual void B_SairClick(TObject* Sender);
};
