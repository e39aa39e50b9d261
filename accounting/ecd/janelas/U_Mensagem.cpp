#include "accounting/ecd/janelas/U_Mensagem.h"

QPointer<TF_Mensagem> F_Mensagem;

TF_Mensagem::TF_Mensagem(QObject* owner, const QString& name) : TForm(owner, name) {
  SetBorderStyle(bsDialog);
  Position = poScreenCenter;
  SetColor(clWhite);
  resize(580, 99);

  Panel1 = new TPanel(this, QStringLiteral("Panel1"));
  Panel1->SetAlign(alTop);
  Panel1->SetHeight(51);
  Panel1->SetBevelOuter(bvNone);
  Panel1->SetColor(clWhite);
  lblMensagem = new TLabel(Panel1, QStringLiteral("lblMensagem"));
  lblMensagem->SetCaption(QStringLiteral("Aguarde..."));
  lblMensagem->SetAutoSize(false);
  lblMensagem->SetAlign(alBottom);
  lblMensagem->SetHeight(20);
  lblMensagem->SetAlignment(taCenter);
  lblMensagem->SetFontBold(true);

  Panel2 = new TPanel(this, QStringLiteral("Panel2"));
  Panel2->SetAlign(alClient);
  Panel2->SetBevelOuter(bvNone);
  Panel2->SetColor(clWhite);
  lblMensagem2 = new TLabel(Panel2, QStringLiteral("lblMensagem2"));
  lblMensagem2->SetCaption(QStringLiteral("Gerando arquivo..."));
  lblMensagem2->SetAutoSize(false);
  lblMensagem2->SetAlign(alTop);
  lblMensagem2->SetHeight(20);
  lblMensagem2->SetAlignment(taCenter);
  lblMensagem2->SetFontBold(true);
}
