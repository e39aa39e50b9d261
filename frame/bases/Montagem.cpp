#include "frame/bases/Montagem.h"

#include <QApplication>
#include <QStyle>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

void CriaBarraFerramentas(QWidget* parent, TPanel*& panel, TBevel*& bevel, TToolBar*& bar, TPanel** faixa,
                          TPanel** separador) {
  panel = Painel(parent, QStringLiteral("Panel_ToolBar"), alTop, 37);
  panel->SetColor(clWhite);
  if (faixa) {
    *faixa = Painel(panel, QStringLiteral("Panel_TopToolBar"), alTop, 5);
    (*faixa)->SetColor(clWhite);
  }
  bevel = new TBevel(panel, QStringLiteral("Bevel_Panel"));
  bevel->SetShape(bsBottomLine);
  bevel->SetAlign(alBottom);
  bevel->SetHeight(2);
  bar = new TToolBar(panel, QStringLiteral("ToolBar1"));
  bar->SetAlign(alClient);
  bar->SetColor(clWhite);
  bar->SetButtonWidth(70);
  bar->SetButtonHeight(26);
  if (separador) {
    *separador = Painel(bar, QStringLiteral("Panel_Separator_1"), alNone);
    (*separador)->SetColor(clWhite);
    (*separador)->SetBounds(0, 0, 1, 26);
  }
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

TLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, int x, int y) {
  auto* l = new TLabel(pai, nome);
  l->SetCaption(texto);
  l->SetLeft(x);
  l->SetTop(y);
  return l;
}

namespace {

// A data-aware control of class T over `campo` of `ds`, placed.
template <class T>
T* ligado(QWidget* pai, const QString& nome, TDataSource* ds, const QString& campo, int x, int y, int w, int h) {
  auto* c = new T(pai, nome);
  c->SetDataSource(ds);
  c->SetDataField(campo);
  c->SetBounds(x, y, w, h);
  return c;
}

}  // namespace

TDBEdit* CaixaDB(QWidget* pai, const QString& nome, TDataSource* ds, const QString& campo, int x, int y, int w) {
  return ligado<TDBEdit>(pai, nome, ds, campo, x, y, w, 24);
}

TDBDateEdit* DataDB(QWidget* pai, const QString& nome, TDataSource* ds, const QString& campo, int x, int y) {
  return ligado<TDBDateEdit>(pai, nome, ds, campo, x, y, 116, 24);
}

TDBText* TextoDB(QWidget* pai, const QString& nome, TDataSource* ds, const QString& campo, int x, int y, int w) {
  return ligado<TDBText>(pai, nome, ds, campo, x, y, w, 18);
}

TDBCheckBox* CheckDB(QWidget* pai, const QString& nome, const QString& texto, TDataSource* ds, const QString& campo,
                     int x, int y, int w) {
  auto* c = ligado<TDBCheckBox>(pai, nome, ds, campo, x, y, w, 22);
  c->SetCaption(texto);
  c->ValueChecked = QStringLiteral("1");
  c->ValueUnchecked = QStringLiteral("0");
  return c;
}

TDBRadioGroup* RadioDB(QWidget* pai, const QString& nome, const QString& titulo, const QStringList& itens,
                       const QStringList& valores, TDataSource* ds, const QString& campo, int x, int y, int w, int h) {
  auto* r = new TDBRadioGroup(pai, nome);
  r->SetCaption(titulo);
  r->SetItems(itens);
  r->SetValues(valores);
  r->SetDataSource(ds);
  r->SetDataField(campo);
  r->SetBounds(x, y, w, h);
  return r;
}

TDBLookupComboBox* ListaDB(QWidget* pai, const QString& nome, TDataSource* lista, const QString& chave,
                           const QString& campoLista, int x, int y, int w) {
  auto* c = new TDBLookupComboBox(pai, nome);
  c->SetBounds(x, y, w, 24);
  c->SetListSource(lista);
  c->SetKeyField(chave);
  c->SetListField(campoLista);
  return c;
}

TGroupBox* Grupo(QWidget* pai, const QString& nome, const QString& titulo, int x, int y, int w, int h) {
  auto* g = new TGroupBox(pai, nome);
  g->SetCaption(titulo);
  g->SetBounds(x, y, w, h);
  return g;
}

TSpeedButton* Botao(QWidget* pai, const QString& nome, const QString& texto, const QString& dica, int x, int y, int w,
                    int h) {
  auto* b = new TSpeedButton(pai, nome);
  b->SetCaption(texto);
  b->SetHint(dica);
  b->SetBounds(x, y, w, h);
  return b;
}

TTabSheet* Pagina(TPageControl* pc, const QString& nome, const QString& titulo) {
  auto* p = new TTabSheet(pc, nome);
  p->SetCaption(titulo);
  return p;
}

TPanel* Painel(QWidget* pai, const QString& nome, TAlign align, int tamanho) {
  auto* p = new TPanel(pai, nome);
  p->SetBevelOuter(bvNone);
  if (tamanho > 0) (align == alLeft || align == alRight) ? p->SetWidth(tamanho) : p->SetHeight(tamanho);
  p->SetAlign(align);
  return p;
}

TcxGrid* Grade(QWidget* pai, const QString& nome, TDataSource* ds) {
  auto* g = new TcxGrid(pai, nome);
  g->SetDataSource(ds);
  g->SetAlign(alClient);
  g->SetReadOnly(true);
  g->AllowInsert = false;
  g->AllowDelete = false;
  g->SetTitleBold(true);
  return g;
}

TQuery* Consulta(QObject* dono, const QString& nome) {
  auto* q = new TQuery(dono);
  q->SetName(nome);
  q->DatabaseName = QStringLiteral("Data_Base");
  return q;
}

TDataSource* Fonte(QObject* dono, const QString& nome, TDataSet* d) {
  auto* s = new TDataSource(dono);
  s->setObjectName(nome);
  s->DataSet = d;
  return s;
}
