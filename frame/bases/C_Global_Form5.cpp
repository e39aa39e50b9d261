#include "frame/bases/C_Global_Form5.h"

#include "platform/vcl/DBGrids.h"

#include <QApplication>
#include <QStyle>

TBarraFerramentas CriaBarraFerramentas(QWidget* parent, bool faixaSuperior, bool separador) {
  TBarraFerramentas b;
  b.Panel_ToolBar = new TPanel(parent, QStringLiteral("Panel_ToolBar"));
  b.Panel_ToolBar->SetAlign(alTop);
  b.Panel_ToolBar->SetHeight(37);
  b.Panel_ToolBar->SetBevelOuter(bvNone);
  b.Panel_ToolBar->SetColor(clWhite);
  if (faixaSuperior) {
    b.Panel_TopToolBar = new TPanel(b.Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    b.Panel_TopToolBar->SetAlign(alTop);
    b.Panel_TopToolBar->SetHeight(5);
    b.Panel_TopToolBar->SetBevelOuter(bvNone);
    b.Panel_TopToolBar->SetColor(clWhite);
  }
  b.Bevel_Panel = new TBevel(b.Panel_ToolBar, QStringLiteral("Bevel_Panel"));
  b.Bevel_Panel->SetShape(bsBottomLine);
  b.Bevel_Panel->SetAlign(alBottom);
  b.Bevel_Panel->SetHeight(2);
  b.ToolBar1 = new TToolBar(b.Panel_ToolBar, QStringLiteral("ToolBar1"));
  b.ToolBar1->SetAlign(alClient);
  b.ToolBar1->SetColor(clWhite);
  b.ToolBar1->SetButtonWidth(70);
  b.ToolBar1->SetButtonHeight(26);
  if (separador) {
    b.Panel_Separator_1 = new TPanel(b.ToolBar1, QStringLiteral("Panel_Separator_1"));
    b.Panel_Separator_1->SetBevelOuter(bvNone);
    b.Panel_Separator_1->SetColor(clWhite);
    b.Panel_Separator_1->SetBounds(0, 0, 1, 26);
  }
  return b;
}

namespace {

QIcon IconeDe(TGlifo g) {
  QStyle* s = QApplication::style();
  switch (g) {
  case TGlifo::Nenhum: return {};
  case TGlifo::Novo: return s->standardIcon(QStyle::SP_FileIcon);
  case TGlifo::Altera: return s->standardIcon(QStyle::SP_FileDialogDetailedView);
  case TGlifo::Exclui: return s->standardIcon(QStyle::SP_TrashIcon);
  case TGlifo::Localiza: return s->standardIcon(QStyle::SP_BrowserReload);
  case TGlifo::Pesquisa: return s->standardIcon(QStyle::SP_FileDialogContentsView);
  case TGlifo::Filtro: return s->standardIcon(QStyle::SP_FileDialogListView);
  case TGlifo::Imprime: return s->standardIcon(QStyle::SP_DriveHDIcon);
  case TGlifo::Sair: return s->standardIcon(QStyle::SP_DialogCloseButton);
  case TGlifo::Grava: return s->standardIcon(QStyle::SP_DialogSaveButton);
  case TGlifo::OK: return s->standardIcon(QStyle::SP_DialogOkButton);
  case TGlifo::Cancela: return s->standardIcon(QStyle::SP_DialogCancelButton);
  case TGlifo::Tabela: return s->standardIcon(QStyle::SP_FileDialogInfoView);
  }
  return {};
}

}  // namespace

TSpeedButton* CriaBotao(TToolBar* bar, const QString& name, const QString& caption, const QString& hint,
                        TGlifo glifo) {
  auto* b = new TSpeedButton(bar, name);
  b->SetCaption(caption);
  b->SetHint(hint);
  b->SetFlat(true);
  b->SetFontBold(true);
  b->SetFontSize(7);
  b->SetFontColor(clNavy);
  // Glyph and caption fit the 70 x 26 buttons of the tool bar.
  b->setIconSize(QSize(11, 11));
  if (glifo != TGlifo::Nenhum) {
    b->SetGlyph(IconeDe(glifo));
    b->SetLayout(blGlyphTop);
  }
  return b;
}

TToolButton* CriaDivisor(TToolBar* bar, const QString& name) {
  auto* d = new TToolButton(bar, name);
  d->SetStyle(tbsDivider);
  return d;
}

TMenuItem* CriaItem(QObject* menu, const QString& name, const QString& caption, const QString& shortCut) {
  auto* i = new TMenuItem(menu, name);
  i->SetCaption(caption);
  if (!shortCut.isEmpty()) i->SetShortCut(TextToShortCut(shortCut));
  return i;
}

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
  TBarraFerramentas b = CriaBarraFerramentas(this, true, true);
  Panel_ToolBar = b.Panel_ToolBar;
  Panel_TopToolBar = b.Panel_TopToolBar;
  Bevel_Panel = b.Bevel_Panel;
  ToolBar1 = b.ToolBar1;
  Panel_Separator_1 = b.Panel_Separator_1;
}
