#include "frame/bases/C_Form5.h"

TF_Single_Form5::TF_Single_Form5(QObject* owner, const QString& name) : TF_Global_Form5(owner, name) {
  SetBorderStyle(bsSizeable);
  KeyPreview = true;
  B_Sair = CriaBotao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                     QStringLiteral("Fechar a tela"), TGlifo::Sair);
  PopupMenu3 = new TPopupMenu(this, QStringLiteral("PopupMenu3"));
  Sair1 = CriaItem(PopupMenu3, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Esc"));
  SetPopupMenu(PopupMenu3);

  B_Sair->OnClick = [this](TObject* s) { B_SairClick(s); };
  Sair1->OnClick = [this](TObject* s) { Sair1Click(s); };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
  OnKeyPress = [this](TObject* s, QChar& k) { FormKeyPress(s, k); };
}

void TF_Single_Form5::B_SairClick(TObject*) { Close(); }

void TF_Single_Form5::Sair1Click(TObject*) { B_Sair->Click(); }

void TF_Single_Form5::FormCreate(TObject*) { ProcessMessages(); }

void TF_Single_Form5::FormShow(TObject*) {}

void TF_Single_Form5::FormDestroy(TObject*) {}

void TF_Single_Form5::FormKeyPress(TObject*, QChar& Key) {
  AplicaRegraEnter(this, Key, TRegraEnter::Registro);
}
