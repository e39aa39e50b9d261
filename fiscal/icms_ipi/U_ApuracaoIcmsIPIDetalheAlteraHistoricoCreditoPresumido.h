#pragma once
// TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito: sets, for every item selected in one grid of
// the ledger window (listed under CLAUSULA_IN key 99), the presumed-credit columns the user ticks; the
// database makes the change, then the ledger's rows show the stored values and lose their selection.
#include <QPointer>

#include "frame/bases/C_DetailGrid5.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/StdCtrls.h"

class TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito : public TF_DetailGrid5 {
  Q_OBJECT

public:
  explicit TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito(
      QObject* owner, const QString& name = QStringLiteral("F_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito"));

  // 'E' the entries grid, 'S' the outputs grid.
  QString V_TipoNota;

  TCheckBox* ckbCodAjusteDocFiscal;
  TEdit* Edt_CodigoAjuste;
  TCheckBox* ckbCodAjusteApuracaoICMS;
  TEdit* Edt_CodigoAjusteApuracao;
  TCheckBox* ckbHistorico;
  TNumEdit* Edt_Historico;
  TSpeedButton* Spb_Historico;
  TLabel* Lbl_Historico;
  TCheckBox* ckbAliquota;
  TNumEdit* Edt_Aliquota;
  TCheckBox* ckbAtualizaBaseCalculo;

  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender) override;
  void FormClose(TObject* Sender, TCloseAction& Action) override;
  void B_GravaClick(TObject* Sender) override;
  virtual void ckbCodAjusteDocFiscalClick(TObject* Sender);
  virtual void ckbCodAjusteApuracaoICMSClick(TObject* Sender);
  virtual void ckbHistoricoClick(TObject* Sender);
  virtual void ckbAliquotaClick(TObject* Sender);
  virtual void Edt_HistoricoExit(TObject* Sender);
  virtual void Edt_HistoricoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  virtual void Spb_HistoricoClick(TObject* Sender);

private:
  // Runs the database change and copies the stored values into the ledger's selected rows.
  void AlteraItens();
};

extern QPointer<TF_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito>
    F_ApuracaoIcmsIPIDetalheAlteraHistoricoCreditoPresumito;
