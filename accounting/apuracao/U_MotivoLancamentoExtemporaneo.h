#pragma once
// TF_MotivoLancamentoExtemporaneo: asks the reason an entry of an earlier period is posted to the
// accounting period (the text the journal writes with the entry). "&Confirmar" refuses an empty
// reason and ends with mrOk; "&Cancelar" ends with mrCancel.
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TF_MotivoLancamentoExtemporaneo : public TForm {
  Q_OBJECT

public:
  explicit TF_MotivoLancamentoExtemporaneo(QObject* owner,
                                           const QString& name = QStringLiteral("F_MotivoLancamentoExtemporaneo"));

  TLabel* lblLancamento;
  TLabel* lblMotivo;
  TMemo* mmoMotivo;
  TButton* btnConfirmar;
  TButton* btnCancelar;

  // The reason typed, trimmed.
  QString Motivo() const;

  virtual void btnConfirmarClick(TObject* Sender);
};

// The refusal of an empty reason.
extern const QString kMsgMotivoVazio;
// The longest reason the listing keeps.
constexpr int kTamanhoMotivo = 400;
