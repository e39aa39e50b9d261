#include "frame/bases/C_PesquisaGlobal5.h"

#include <QApplication>
#include <QStyle>

#include "frame/bases/Montagem.h"

QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

void CriaPesquisaGlobal5(QObject* owner) {
  if (F_PesquisaGlobal5) return;
  F_PesquisaGlobal5 = Create<TF_PesquisaGlobal5>(owner);
}

void LiberaPesquisaGlobal5() { FreeAndNil(F_PesquisaGlobal5); }

namespace {
const QString kRowId = QStringLiteral("ROWID");
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QObject* owner, const QString& name) : TForm(owner, name) {
  SetCaption(QStringLiteral("Pesquisa "));
  setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
  SetBorderStyle(bsSizeable);
  Position = poScreenCenter;
  resize(620, 420);

  CriaBarraFerramentas(this, Panel_ToolBar, Bevel_Panel, ToolBar1);
  B_OK = CriaBotao(ToolBar1, "B_OK", "&OK", {}, TGlifo::OK);
  B_Cancela = CriaBotao(ToolBar1, "B_Cancela", "&Cancela", {}, TGlifo::Cancela);
  ToolButton1 = CriaDivisor(ToolBar1, "ToolButton1");
  B_Localiza = CriaBotao(ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro", TGlifo::Localiza);
  B_Localiza->SetEnabled(false);
  B_Tabela = CriaBotao(ToolBar1, "B_Tabela", "&Tabela", {}, TGlifo::Tabela);
  B_Tabela->SetVisible(false);

  Panel1 = Painel(this, QStringLiteral("Panel1"), alTop, 64);
  Word_Search = new TEdit(Panel1, QStringLiteral("Word_Search"));
  Word_Search->SetBounds(8, 8, 250, 24);
  ComboBox1 = new TComboBox(Panel1, QStringLiteral("ComboBox1"));
  ComboBox1->SetStyle(csDropDownList);
  ComboBox1->SetBounds(266, 8, 180, 24);
  ComboBox2 = new TComboBox(Panel1, QStringLiteral("ComboBox2"));
  ComboBox2->SetStyle(csDropDownList);
  ComboBox2->SetItems(OperadoresPesquisa());
  ComboBox2->SetBounds(454, 8, 110, 24);
  RadioGroup1 = new TRadioGroup(Panel1, QStringLiteral("RadioGroup1"));
  RadioGroup1->SetItems({QStringLiteral("&Maiúsculas"), QStringLiteral("Mi&núsculas"), QStringLiteral("&Idêntico")});
  RadioGroup1->SetColumns(3);
  RadioGroup1->SetItemIndex(0);
  RadioGroup1->SetBounds(8, 34, 360, 28);
  Word_Search->SetTabOrder(0);
  ComboBox1->SetTabOrder(1);
  ComboBox2->SetTabOrder(2);
  RadioGroup1->SetTabOrder(3);

  Query = Consulta(this, QStringLiteral("Query"));
  DataSource1 = Fonte(this, QStringLiteral("DataSource1"), Query);

  DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
  DBGrid1->SetAlign(alClient);
  DBGrid1->SetDataSource(DataSource1);
  DBGrid1->SetReadOnly(true);
  DBGrid1->SetTitleBold(true);
  DBGrid1->SetRowSelect(true);
  DBGrid1->SetTabOrder(4);

  PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
  Pesquisar1 = CriaItem(PopupMenu1, "Pesquisar1", "&Localizar", "F3");
  OK1 = CriaItem(PopupMenu1, "OK1", "OK", "Enter");
  Cancela1 = CriaItem(PopupMenu1, "Cancela1", "Cancela", "Esc");
  SetPopupMenu(PopupMenu1);
  DBGrid1->SetPopupMenu(PopupMenu1);
  PopupMenu2 = new TPopupMenu(this, QStringLiteral("PopupMenu2"));
  Localizar1 = CriaItem(PopupMenu2, "Localizar1", "Localizar", "Enter");
  Word_Search->SetPopupMenu(PopupMenu2);
  SetActiveControl(Word_Search);

  B_OK->OnClick = [this](TObject* s) { B_OKClick(s); };
  B_Cancela->OnClick = [this](TObject* s) { B_CancelaClick(s); };
  B_Localiza->OnClick = [this](TObject* s) { B_LocalizaClick(s); };
  DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
  DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
  OK1->OnClick = [this](TObject* s) { OK1Click(s); };
  Cancela1->OnClick = [this](TObject* s) { Cancela1Click(s); };
  Pesquisar1->OnClick = [this](TObject* s) { Pesquisar1Click(s); };
  Localizar1->OnClick = [this](TObject* s) { Localizar1Click(s); };
  Word_Search->OnChange = [this](TObject* s) { Word_SearchChange(s); };
  Word_Search->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { Word_SearchKeyDown(s, k, sh); };
  OnShow = [this](TObject* s) { FormShow(s); };
  Query->AfterOpen = [this](TDataSet* d) { QueryAfterOpen(d); };
}

TPredicado TF_PesquisaGlobal5::Predicado(const QString& Operador, const QString& Valor) {
  return MontaPredicado(Operador, Valor, QStringLiteral("korva_pesq_1"));
}

Variant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const QString& OrderField) {
  Query->Close();
  Query->SQL = MontaSQLPesquisa(SQL, OrderField);
  Query->Open();
  struct Fecha {
    TQuery* q;
    ~Fecha() {
      try {
        q->Close();
      } catch (...) {
      }
    }
  } fecha{Query};

  camposConsulta_.clear();
  if (Style == pgWordSearch) {
    B_Localiza->SetVisible(true);
    Panel1->SetVisible(true);
    Pesquisar1->SetEnabled(true);
    const QStringList nomes = Query->FieldNames();
    ComboBox1->SetItems(nomes);
    ComboBox1->SetItemIndex(DefaultField >= 1 && DefaultField <= nomes.size() ? DefaultField - 1 : 0);
    const QString escolhido = ComboBox1->Text();
    QStringList semRowId;
    for (const QString& n : nomes)
      if (n.compare(kRowId, Qt::CaseInsensitive) != 0) semRowId << n;
    ComboBox1->SetItems(semRowId);
    ComboBox1->SetItemIndex(int(semRowId.indexOf(escolhido)));
    camposConsulta_ = semRowId;
    ComboBox2->SetItemIndex(DefaultOperator >= 1 && DefaultOperator <= ComboBox2->count() ? DefaultOperator - 1
                                                                                          : -1);
    Tag = 1;
  } else {
    B_Localiza->SetVisible(false);
    Panel1->SetVisible(false);
    Pesquisar1->SetEnabled(false);
    Tag = 0;
  }

  Variant resultado;
  if (ShowModal() == mrOk && Query->Active() && !Query->IsEmpty())
    resultado = Query->Fields(ResultField - 1)->Value();
  return resultado;
}

void TF_PesquisaGlobal5::B_OKClick(TObject*) { SetModalResult(mrOk); }

void TF_PesquisaGlobal5::B_CancelaClick(TObject*) { SetModalResult(mrCancel); }

void TF_PesquisaGlobal5::B_LocalizaClick(TObject*) {
  THourGlass ampulheta;
  const QString campo = ComboBox1->Text();
  if (!camposConsulta_.contains(campo))
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(campo));
  TCaixaPesquisa caixa = TCaixaPesquisa::Maiusculas;
  if (RadioGroup1->ItemIndex() == 1)
    caixa = TCaixaPesquisa::Minusculas;
  else if (RadioGroup1->ItemIndex() == 2)
    caixa = TCaixaPesquisa::Identico;
  const TPesquisaMontada p = MontaPesquisa(Query->SQL.List(), campo, ComboBox2->Text(), Word_Search->Text(), caixa);
  Query->SQL = p.Linhas;
  Query->ParamByName(p.Parametro.Nome).SetAsString(p.Parametro.Valor.toString());
  Query->Open();
  const int linhas = Query->RecordCount();
  if (linhas == 1)
    B_OK->Click();
  else if (linhas > 1)
    Query->First();
}

void TF_PesquisaGlobal5::DBGrid1DblClick(TObject*) { B_OK->Click(); }

void TF_PesquisaGlobal5::OK1Click(TObject*) { B_OK->Click(); }

void TF_PesquisaGlobal5::Cancela1Click(TObject*) { B_Cancela->Click(); }

void TF_PesquisaGlobal5::Pesquisar1Click(TObject*) { B_Localiza->Click(); }

void TF_PesquisaGlobal5::Localizar1Click(TObject*) {
  B_Localiza->Click();
  if (ModalResult() == mrNone && DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaGlobal5::Word_SearchChange(TObject*) { B_Localiza->SetEnabled(!Word_Search->Text().isEmpty()); }

void TF_PesquisaGlobal5::Word_SearchKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_RETURN) return;
  Key = 0;
  Localizar1Click(Word_Search);
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(TColumn* Column) {
  if (!Column) return;
  THourGlass ampulheta;
  Query->SQL = MontaOrdem(Query->SQL.List(), Column->FieldName());
  Query->Open();
}

void TF_PesquisaGlobal5::FormShow(TObject*) {
  if (Tag == 1) {
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
    Word_Search->SelectAll();
  } else if (DBGrid1->CanFocus()) {
    DBGrid1->SetFocus();
  }
}

void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet* DataSet) {
  if (TField* f = DataSet->FindField(kRowId)) f->Visible = false;
  for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
    if (TColumn* c = DBGrid1->Columns(i); c->FieldName().compare(kRowId, Qt::CaseInsensitive) == 0)
      c->SetVisible(false);
}
