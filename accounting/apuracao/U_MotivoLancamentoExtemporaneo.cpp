#include "accounting/apuracao/U_MotivoLancamentoExtemporaneo.h"

#include "platform/vcl/Services.h"

const QString kMsgMotivoVazio = QStringLiteral("É necessário informar o motivo do lançamento extemporâneo!");

TF_MotivoLancamentoExtemporaneo::TF_MotivoLancamentoExtemporaneo(QObject* owner, const QString& name)
    : TForm(owner, name) {
  SetCaption(QStringLiteral("Motivo do Lançamento Extemporâneo"));
  SetBorderStyle(bsDialog);
  Position = poScreenCenter;
  resize(480, 200);

  lblLancamento = new TLabel(this, QStringLiteral("lblLancamento"));
  lblLancamento->SetBounds(10, 8, 460, 16);
  lblMotivo = new TLabel(this, QStringLiteral("lblMotivo"));
  lblMotivo->SetCaption(QStringLiteral("Motivo"));
  lblMotivo->SetBounds(10, 30, 100, 16);
  mmoMotivo = new TMemo(this, QStringLiteral("mmoMotivo"));
  mmoMotivo->SetBounds(10, 50, 460, 100);
  btnConfirmar = new TButton(this, QStringLiteral("btnConfirmar"));
  btnConfirmar->SetCaption(QStringLiteral("&Confirmar"));
  btnConfirmar->SetBounds(290, 160, 85, 28);
  btnCancelar = new TButton(this, QStringLiteral("btnCancelar"));
  btnCancelar->SetCaption(QStringLiteral("&Cancelar"));
  btnCancelar->SetBounds(385, 160, 85, 28);
  btnCancelar->ModalResult = mrCancel;

  btnConfirmar->OnClick = [this](TObject* s) { btnConfirmarClick(s); };
  SetActiveControl(mmoMotivo);
}

QString TF_MotivoLancamentoExtemporaneo::Motivo() const { return mmoMotivo->Text().trimmed(); }

void TF_MotivoLancamentoExtemporaneo::btnConfirmarClick(TObject*) {
  if (Motivo().isEmpty()) {
    MessageDlg(kMsgMotivoVazio, mtInformation, mbOK);
    if (mmoMotivo->CanFocus()) mmoMotivo->SetFocus();
    return;
  }
  if (Motivo().size() > kTamanhoMotivo) mmoMotivo->SetText(Motivo().left(kTamanhoMotivo));
  SetModalResult(mrOk);
}
