#include "frame/bases/C_Global_Form5.h"

#include "platform/vcl/DBGrids.h"

bool EhGradeDados(const TControl* c) { return c && InheritsFrom(c->Widget(), "TDBGrid"); }

bool EhCaixaMultiLinha(const TControl* c) { return c && InheritsFrom(c->Widget(), "TCustomMemo"); }

void ProximaColunaGrade(TControl* grade) {
  if (auto* g = dynamic_cast<TCustomDBGrid*>(grade)) g->SelectNextColumn();
}

void AplicaRegraEnter(TForm* form, QChar& key, TRegraEnter regra) {
  if (key != QChar(u'\r')) return;
  TControl* ativo = form->ActiveControl();
  if (EhGradeDados(ativo)) {
    ProximaColunaGrade(ativo);
    return;  // the key goes on to the grid
  }
  if (regra == TRegraEnter::Registro && EhCaixaMultiLinha(ativo)) return;
  if (regra == TRegraEnter::Dialogo) {
    if (!ativo) return;
    key = QChar();
    try {
      form->SelectNext(ativo, true, true);
    } catch (...) {
    }
    return;
  }
  key = QChar();
  form->SelectNext(ativo, true, true);
}

TF_Global_Form5::TF_Global_Form5(QObject* owner, const QString& name) : TForm(owner, name) {
  SetCaption(QStringLiteral("<Inserir um Título>"));
  SetBorderStyle(bsSingle);
  Position = poScreenCenter;
  CriaBarraFerramentas(this, Panel_ToolBar, Bevel_Panel, ToolBar1, &Panel_TopToolBar, &Panel_Separator_1);
}
