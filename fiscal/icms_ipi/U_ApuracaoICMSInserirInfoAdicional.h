#pragma once
// TF_ApuracaoICMSInserirInfoAdicional: one additional-information line of an ICMS adjustment entry (the
// tax collection document or the legal process behind it), bound to the entry dialog's DS_Adicional.
#include <QPointer>

#include "frame/bases/C_DetailGrid5.h"
#include "platform/vcl/DBCtrls.h"

class TF_ApuracaoICMSInserirCadHistorico;

class TF_ApuracaoICMSInserirInfoAdicional : public TF_DetailGrid5 {
  Q_OBJECT

public:
  explicit TF_ApuracaoICMSInserirInfoAdicional(
      TF_ApuracaoICMSInserirCadHistorico* owner,
      const QString& name = QStringLiteral("F_ApuracaoICMSInserirInfoAdicional"));

  TDBEdit* edtDocumentoArrecadacao;
  TDBEdit* edtNumeroProcesso;
  TRxDBComboBox* cmbOrigemProcesso;
  TDBMemo* mmoDescricao;
  TDBMemo* mmoDescricaoComplementar;

  void B_GravaClick(TObject* Sender) override;

private:
  TF_ApuracaoICMSInserirCadHistorico* dialogo_;
};

extern QPointer<TF_ApuracaoICMSInserirInfoAdicional> F_ApuracaoICMSInserirInfoAdicional;
