#include "frame/bases/C_Filter5.h"

TFilter5::TFilter5(QObject* owner, const QString& name) : TForm(owner, name) {
  SetBorderStyle(bsSingle);
  Position = poScreenCenter;
  KeyPreview = true;
  CriaBarraFerramentas(this, Panel_ToolBar, Bevel_Panel, ToolBar1);
  SpeedButton2 = CriaBotao(ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&OK"), {}, TGlifo::OK);
  SpeedButton1 =
      CriaBotao(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"), {}, TGlifo::Cancela);

  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
  OnKeyPress = [this](TObject* s, QChar& k) { FormKeyPress(s, k); };
}

void TFilter5::SpeedButton2Click(TObject*) {
  SetActiveControl(nullptr);
  SetModalResult(mrOk);
}

void TFilter5::SpeedButton1Click(TObject*) {
  SetActiveControl(nullptr);
  SetModalResult(mrCancel);
}

void TFilter5::FormKeyPress(TObject*, QChar& Key) { AplicaRegraEnter(this, Key, TRegraEnter::Dialogo); }
