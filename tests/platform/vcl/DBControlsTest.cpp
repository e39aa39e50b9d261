// Data-aware edits, check boxes, radio groups, lookup and value combos, grids and the control grid
// over the test database.
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/vcl/DBCGrids.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

class DBControlsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(
        "drop table if exists vcl_item; drop table if exists vcl_tipo;"
        "create table vcl_tipo (codigo int primary key, descricao varchar(30));"
        "insert into vcl_tipo values (1, 'Entrada'), (2, 'Saída'), (3, 'Ajuste');"
        "create table vcl_item (id int primary key, nome varchar(20), valor numeric(15,2), emissao date,"
        " ativo int, tipo int);"
        "insert into vcl_item values"
        " (1, 'Caneta', 1234.5, '2024-03-15', 1, 1),"
        " (2, 'Lápis', 0.75, '2024-03-16', 0, 2),"
        " (3, 'Borracha', 10, null, 1, 3),"
        " (4, 'Régua', -2.5, '2024-12-31', 0, 1);");
  }

  void SetUp() override {
    db = std::make_unique<TDatabase>();
    db->DatabaseName = "Data_Base";
    db->Params = QStringList{"SERVER NAME=" + korva::test::serverName(), "USER NAME=" + korva::test::superUser()};
    db->Open();
    form = Create<TForm>(Application, "F_Teste");
    form->SetBounds(0, 0, 500, 400);
    items = new TQuery(form);
    items->DatabaseName = "Data_Base";
    items->CachedUpdates = true;
    items->SQL.SetText("select id, nome, valor, emissao, ativo, tipo from vcl_item order by id");
    items->AfterScroll = [this](TDataSet*) { ++scrolls; };
    ds = new TDataSource(form);
    ds->DataSet = items;
    items->Open();
  }

  void TearDown() override {
    Application->DestroyComponents();
    db->Close();
    QCoreApplication::processEvents();
  }

  // The window shown and active, with `c` focused.
  void focus(TControl* c) {
    if (!form->isVisible()) form->Show();
    QApplication::setActiveWindow(form);
    c->SetFocus();
  }

  ScriptedServices services;
  std::unique_ptr<TDatabase> db;
  TForm* form = nullptr;
  TQuery* items = nullptr;
  TDataSource* ds = nullptr;
  int scrolls = 0;
};

TEST_F(DBControlsTest, EditFollowsTheRecordAndTypingEditsIt) {
  auto* nome = new TDBEdit(form, "DBEdit1");
  nome->SetDataSource(ds);
  nome->SetDataField("NOME");
  auto* valor = new TDBEdit(form, "DBEdit2");
  valor->SetDataSource(ds);
  valor->SetDataField("valor");
  EXPECT_EQ(nome->Text(), "Caneta");
  EXPECT_EQ(valor->Text(), "1234,5");
  items->Next();
  EXPECT_EQ(nome->Text(), "Lápis");
  EXPECT_EQ(valor->Text(), "0,75");
  // Not in edit state: read-only until a key puts the data set into edit state.
  EXPECT_TRUE(nome->isReadOnly());
  focus(nome);
  nome->selectAll();
  TypeText("Giz");
  EXPECT_EQ(items->State(), dsEdit);
  EXPECT_EQ(nome->Text(), "Giz");
  // Post asks the control for its text even while it has the focus.
  items->Post();
  EXPECT_EQ(items->FieldByName("NOME")->AsString(), "Giz");
  // Leaving the box writes it too; numbers are read with the decimal comma.
  focus(valor);
  valor->selectAll();
  TypeText("99,9");
  nome->SetFocus();
  EXPECT_DOUBLE_EQ(items->FieldByName("VALOR")->AsFloat(), 99.9);
  items->Post();
  EXPECT_EQ(valor->Text(), "99,9");
}

TEST_F(DBControlsTest, EditRefusesTypingWhenTheDataCannotChange) {
  auto* nome = new TDBEdit(form, "DBEdit1");
  nome->SetDataSource(ds);
  nome->SetDataField("NOME");
  ds->AutoEdit = false;
  focus(nome);
  TypeText("x");
  EXPECT_EQ(items->State(), dsBrowse);
  EXPECT_EQ(nome->Text(), "Caneta");
  ds->AutoEdit = true;
  items->FieldByName("NOME")->ReadOnly = true;
  items->Edit();
  TypeText("x");
  EXPECT_EQ(nome->Text(), "Caneta");
  items->Cancel();
  items->FieldByName("NOME")->ReadOnly = false;
  // A read-only control does not edit either.
  nome->SetReadOnly(true);
  TypeText("x");
  EXPECT_EQ(items->State(), dsBrowse);
}

TEST_F(DBControlsTest, ABadDateIsRefusedWhenLeavingAndTheFieldKeepsItsValue) {
  auto* emissao = new TDBDateEdit(form, "DBDateEdit1");
  emissao->SetDataSource(ds);
  emissao->SetDataField("EMISSAO");
  auto* nome = new TDBEdit(form, "DBEdit1");
  nome->SetTop(40);
  nome->SetDataSource(ds);
  nome->SetDataField("NOME");
  QStringList failures;
  Application->OnException = [&](TObject*, const Exception& e) { failures << e.Message(); };
  focus(emissao);
  emissao->setCursorPosition(0);
  TypeText("30022024");
  EXPECT_EQ(items->State(), dsEdit);
  nome->SetFocus();
  Application->OnException = nullptr;
  EXPECT_EQ(failures, QStringList{"'30/02/2024' não é uma data válida"});
  EXPECT_EQ(form->ActiveControl(), emissao);
  EXPECT_EQ(items->FieldByName("EMISSAO")->AsDateTime().date(), QDate(2024, 3, 15));
  // Posting with the bad text fails the same way and leaves the record in edit state.
  EXPECT_THROW(items->Post(), EConvertError);
  EXPECT_EQ(items->State(), dsEdit);
  items->Cancel();
  EXPECT_EQ(emissao->Text(), "15/03/2024");
}

TEST_F(DBControlsTest, CheckBoxRadioGroupDateAndNumberEditsMapTheirValues) {
  auto* ativo = new TDBCheckBox(form, "CK_Ativo");
  ativo->SetDataSource(ds);
  ativo->SetDataField("ATIVO");
  int clicks = 0;
  ativo->OnClick = [&](TObject*) { ++clicks; };
  auto* tipo = new TDBRadioGroup(form, "rdgTipo");
  tipo->SetItems({"Entrada", "Saída", "Ajuste"});
  tipo->SetValues({"1", "2", "3"});
  tipo->SetDataSource(ds);
  tipo->SetDataField("TIPO");
  auto* emissao = new TDBDateEdit(form, "DBDateEdit1");
  emissao->SetDataSource(ds);
  emissao->SetDataField("EMISSAO");
  auto* valor = new TDBNumEdit(form, "DBNumEdit1");
  valor->SetDataSource(ds);
  valor->SetDataField("VALOR");

  EXPECT_TRUE(ativo->Checked());
  EXPECT_EQ(tipo->ItemIndex(), 0);
  EXPECT_EQ(emissao->Text(), "15/03/2024");
  EXPECT_EQ(valor->Text(), "1.234,50");
  items->Next();
  EXPECT_FALSE(ativo->Checked());
  EXPECT_EQ(clicks, 1);  // the record moved: the state changed, and so OnClick ran
  EXPECT_EQ(tipo->ItemIndex(), 1);
  EXPECT_EQ(valor->Text(), "0,75");
  items->Next();
  EXPECT_TRUE(emissao->IsEmpty());
  EXPECT_TRUE(emissao->Date().isNull());

  // A user's click edits the record; the values reach the fields on Post.
  form->Show();
  ativo->click();
  EXPECT_EQ(items->State(), dsEdit);
  EXPECT_FALSE(ativo->Checked());
  ClickRadioItem(form, "rdgTipo", 1);
  emissao->SetText("01/02/2024");
  valor->SetValue(7.25);
  items->Post();
  EXPECT_EQ(items->FieldByName("ATIVO")->AsInteger(), 0);
  EXPECT_EQ(items->FieldByName("TIPO")->AsInteger(), 2);
  EXPECT_EQ(items->FieldByName("EMISSAO")->AsDateTime().date(), QDate(2024, 2, 1));
  EXPECT_DOUBLE_EQ(items->FieldByName("VALOR")->AsFloat(), 7.25);
}

TEST_F(DBControlsTest, LookupComboMovesItsListAndWritesTheKey) {
  auto* tipos = new TQuery(form);
  tipos->DatabaseName = "Data_Base";
  tipos->SQL.SetText("select codigo, descricao from vcl_tipo order by codigo");
  int listScrolls = 0;
  tipos->AfterScroll = [&](TDataSet*) { ++listScrolls; };
  auto* dsTipos = new TDataSource(form);
  dsTipos->DataSet = tipos;
  tipos->Open();
  listScrolls = 0;

  // Bound to no field: the key chooses the list's row.
  auto* cmb = new TDBLookupComboBox(form, "cmbTipo");
  cmb->SetListSource(dsTipos);
  cmb->SetKeyField("CODIGO");
  cmb->SetListField("DESCRICAO");
  EXPECT_EQ(cmb->count(), 3);
  cmb->SetKeyValue(3);
  EXPECT_EQ(cmb->Text(), "Ajuste");
  EXPECT_EQ(tipos->RecNo(), 3);
  EXPECT_EQ(listScrolls, 1);
  int chosen = 0;
  cmb->OnClick = [&](TObject*) { ++chosen; };
  cmb->SelectIndex(1);
  EXPECT_EQ(cmb->KeyValue().toInt(), 2);
  EXPECT_EQ(tipos->FieldByName("DESCRICAO")->AsString(), "Saída");
  EXPECT_EQ(chosen, 1);

  // Bound to a field: it shows the field's key and writes the chosen one.
  auto* bound = new TDBLookupComboBox(form, "cmbTipoItem");
  bound->SetListSource(dsTipos);
  bound->SetKeyField("CODIGO");
  bound->SetListField("DESCRICAO");
  bound->SetDataSource(ds);
  bound->SetDataField("TIPO");
  EXPECT_EQ(bound->Text(), "Entrada");
  bound->SelectIndex(2);
  EXPECT_EQ(items->State(), dsEdit);
  EXPECT_EQ(items->FieldByName("TIPO")->AsInteger(), 3);
  EXPECT_EQ(bound->Text(), "Ajuste");
  items->Cancel();
  EXPECT_EQ(bound->Text(), "Entrada");
}

TEST_F(DBControlsTest, RxComboShowsItemTextsAndWritesTheChosenValue) {
  auto* cmb = new TRxDBComboBox(form, "RxDBComboBox1");
  cmb->SetDataSource(ds);
  cmb->SetDataField("TIPO");
  cmb->AddItem("(1) - Entrada", "1");
  cmb->AddItem("(3) - Ajuste", "3");
  // The field's value selects its item; a value with no item selects none.
  EXPECT_EQ(cmb->ItemIndex(), 0);
  items->Next();
  EXPECT_EQ(cmb->ItemIndex(), -1);
  EXPECT_EQ(cmb->Value(), "");
  items->Next();
  EXPECT_EQ(cmb->Items(), (QStringList{"(1) - Entrada", "(3) - Ajuste"}));
  EXPECT_EQ(cmb->ItemIndex(), 1);

  // Choosing an item edits the record; leaving the box writes the item's value.
  cmb->setCurrentIndex(0);
  emit cmb->activated(0);
  EXPECT_EQ(items->State(), dsEdit);
  cmb->DoExit();
  EXPECT_EQ(items->FieldByName("TIPO")->AsInteger(), 1);
  items->Cancel();
  EXPECT_EQ(cmb->ItemIndex(), 1);

  // Read-only: a choice goes back to the field's item and nothing is edited.
  cmb->SetReadOnly(true);
  cmb->setCurrentIndex(0);
  emit cmb->activated(0);
  EXPECT_EQ(items->State(), dsBrowse);
  EXPECT_EQ(cmb->ItemIndex(), 1);
  cmb->ClearItems();
  EXPECT_EQ(cmb->ItemCount(), 0);
  EXPECT_TRUE(cmb->Values().isEmpty());
}

TEST_F(DBControlsTest, ControlGridEditsTheCurrentRecordOnItsPanelAndMovesWithClicksAndTheWheel) {
  auto* grid = new TDBCtrlGrid(form, "DBCtrlGrid1");
  grid->SetRowCount(3);
  grid->SetPanelHeight(30);
  grid->SetBounds(0, 0, 300, 90);
  grid->SetDataSource(ds);
  auto* nome = new TDBEdit(grid->Panel(), "DBEdit1");
  nome->SetDataSource(ds);
  nome->SetDataField("NOME");
  nome->SetBounds(4, 3, 150, 24);
  grid->AddField(nome, "NOME");
  const auto painelEm = [&] { return grid->Panel()->Widget()->geometry(); };
  EXPECT_EQ(painelEm(), QRect(0, 0, 300, 30));
  EXPECT_EQ(nome->Text(), "Caneta");

  // The panel follows the data set; a click on another panel makes its record current.
  items->Next();
  EXPECT_EQ(painelEm(), QRect(0, 30, 300, 30));
  QMouseEvent clique(QEvent::MouseButtonPress, QPointF(200, 75), QPointF(200, 75), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
  QCoreApplication::sendEvent(grid, &clique);
  EXPECT_EQ(items->RecNo(), 3);
  EXPECT_EQ(nome->Text(), "Borracha");

  // The wheel moves one record; past the last panel the records scroll up under the panels.
  QWheelEvent roda(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(grid, &roda);
  EXPECT_EQ(items->RecNo(), 4);
  EXPECT_EQ(grid->TopRecord(), 2);
  EXPECT_EQ(painelEm(), QRect(0, 60, 300, 30));
  // The other panels are painted with their records' values.
  int pintados = 0;
  grid->OnPaintPanel = [&](TObject*) { ++pintados; };
  EXPECT_FALSE(grid->grab().isNull());
  EXPECT_GE(pintados, 1);
}

TEST_F(DBControlsTest, GridShowsTheRecordsAndFollowsTheCurrentRow) {
  auto* grid = new TDBGrid(form, "DBGrid1");
  grid->SetBounds(0, 0, 480, 300);
  grid->SetDataSource(ds);
  // Without columns of its own, one per field.
  ASSERT_EQ(grid->ColumnCount(), 6);
  EXPECT_EQ(grid->Columns(1)->TitleCaption(), items->Fields(1)->FieldName());
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->CellText(0, 2), "1234,5");
  EXPECT_EQ(grid->CellText(3, 3), "31/12/2024");
  EXPECT_EQ(grid->CellText(2, 3), "");

  // Columns of its own: titles, formats, a footer.
  auto* cNome = grid->AddColumn("NOME", "Descrição", 120);
  auto* cValor = grid->AddColumn("VALOR", "Valor");
  cValor->SetDisplayFormat("#,##0.00");
  cValor->SetFooter(skSum);
  auto* cData = grid->AddColumn("EMISSAO", "Emissão");
  ASSERT_EQ(grid->ColumnCount(), 3);
  EXPECT_EQ(cNome->Index(), 0);
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Descrição");
  EXPECT_EQ(grid->CellText(0, 1), "1.234,50");
  EXPECT_EQ(grid->CellText(3, 1), "-2,50");
  EXPECT_EQ(cValor->FooterText(), "1.242,75");
  EXPECT_EQ(cData->Alignment(), taLeftJustify);
  EXPECT_EQ(cValor->Alignment(), taRightJustify);

  // Choosing a row moves the data set (its scroll event runs); moving the data set selects the row.
  scrolls = 0;
  grid->setCurrentIndex(grid->model()->index(2, 0));
  EXPECT_EQ(items->RecNo(), 3);
  EXPECT_EQ(scrolls, 1);
  items->First();
  EXPECT_EQ(grid->currentIndex().row(), 0);
  items->Last();
  EXPECT_EQ(grid->currentIndex().row(), 3);

  // A refused move leaves both where they were.
  items->BeforeScroll = [](TDataSet*) { Abort(); };
  grid->setCurrentIndex(grid->model()->index(1, 0));
  EXPECT_EQ(items->RecNo(), 4);
  EXPECT_EQ(grid->currentIndex().row(), 3);
  items->BeforeScroll = nullptr;

  // Title clicks reach the handler with the column.
  TColumn* clicked = nullptr;
  grid->OnTitleClick = [&](TColumn* c) { clicked = c; };
  emit grid->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(clicked, cValor);
}

TEST_F(DBControlsTest, GridCellsEditTheCurrentRecordUnlessReadOnly) {
  auto* grid = new TcxGrid(form, "cxGrid1");
  grid->SetDataSource(ds);
  auto* cNome = grid->AddColumn("NOME", "Nome");
  auto* cAtivo = grid->AddColumn("ATIVO", "Ativo");
  cAtivo->SetCheckBox(true);
  auto* cValor = grid->AddColumn("VALOR", "Valor");
  cValor->SetReadOnly(true);
  QAbstractItemModel* m = grid->model();
  EXPECT_TRUE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable);
  EXPECT_EQ(m->data(m->index(1, 1), Qt::CheckStateRole).toInt(), Qt::Unchecked);

  // Editing a cell of another row moves there first.
  ASSERT_TRUE(m->setData(m->index(1, 0), "Lapiseira", Qt::EditRole));
  EXPECT_EQ(items->RecNo(), 2);
  EXPECT_EQ(items->State(), dsEdit);
  ASSERT_TRUE(m->setData(m->index(1, 1), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(items->FieldByName("ATIVO")->AsString(), "1");
  items->Post();
  EXPECT_EQ(grid->CellText(1, 0), "Lapiseira");

  // A validation handler may refuse the value.
  cNome->OnValidate = [](TColumn*, Variant& v) {
    if (v.toString().isEmpty()) Abort();
    v = v.toString().toUpper();
  };
  EXPECT_FALSE(m->setData(m->index(0, 0), "", Qt::EditRole));
  EXPECT_TRUE(m->setData(m->index(0, 0), "caneta azul", Qt::EditRole));
  EXPECT_EQ(items->FieldByName("NOME")->AsString(), "CANETA AZUL");
  items->Cancel();

  grid->SetReadOnly(true);
  EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(m->setData(m->index(0, 0), "x", Qt::EditRole));
  EXPECT_TRUE(services.Messages().isEmpty());
}

TEST_F(DBControlsTest, GridDefaultColumnsAreMadeAgainAtEachOpen) {
  auto* grid = new TDBGrid(form, "DBGrid1");
  grid->SetDataSource(ds);
  items->AfterOpen = [grid](TDataSet*) {
    if (TColumn* c = grid->ColumnByField("ID")) c->SetVisible(false);
  };
  items->Close();
  items->SQL.SetText("select id, nome from vcl_item where id > :id order by id");
  items->ParamByName("id").SetAsInteger(2);
  items->Open();
  ASSERT_EQ(grid->ColumnCount(), 2);
  EXPECT_FALSE(grid->Columns(0)->Visible());
  EXPECT_TRUE(grid->isColumnHidden(0));
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(grid->CellText(0, 1), "Borracha");
  // Closing empties it.
  items->Close();
  EXPECT_EQ(grid->RowCount(), 0);
}

// A window in the system's style, kept as a picture to check that it looks usable.
TEST_F(DBControlsTest, SampleWindowScreenshot) {
  form->SetCaption("Apuração ICMS e IPI - Detalhe");
  form->SetBounds(0, 0, 780, 520);
  auto* bar = new TPanel(form, "Panel_ToolBar");
  bar->SetHeight(37);
  bar->SetAlign(alTop);
  bar->SetColor(clWhite);
  bar->SetBevelOuter(bvNone);
  auto* line = new TBevel(bar, "Bevel_Panel");
  line->SetHeight(2);
  line->SetAlign(alBottom);
  line->SetShape(bsBottomLine);
  auto* tools = new TToolBar(bar, "ToolBar1");
  tools->SetAlign(alClient);
  const QStyle* st = QApplication::style();
  auto button = [&](const char* name, const char* caption, QStyle::StandardPixmap glyph) {
    auto* b = new TSpeedButton(tools, name);
    b->SetCaption(QString::fromUtf8(caption));
    b->SetGlyph(st->standardIcon(glyph));
    b->SetLayout(blGlyphLeft);
    b->SetFontBold(true);
    b->SetFontColor(clNavy);
    return b;
  };
  button("B_Novo", "&Novo", QStyle::SP_FileIcon);
  button("B_Grava", "&Grava", QStyle::SP_DialogSaveButton);
  auto* div = new TToolButton(tools, "ToolButton1");
  div->SetStyle(tbsDivider);
  button("B_Sair", "&Sair", QStyle::SP_DialogCloseButton);

  auto* header = new TPanel(form, "Panel57");
  header->SetHeight(64);
  header->SetAlign(alTop);
  header->SetBevelOuter(bvNone);
  auto label = [&](QWidget* parent, const char* caption, int x, int y) {
    auto* l = new TLabel(parent);
    l->SetCaption(QString::fromUtf8(caption));
    l->SetLeft(x);
    l->SetTop(y);
    return l;
  };
  label(header, "Produto", 8, 6);
  auto* nome = new TDBEdit(header, "DBEdit1");
  nome->SetBounds(8, 24, 160, 24);
  nome->SetDataSource(ds);
  nome->SetDataField("NOME");
  label(header, "Emissão", 180, 6);
  auto* emissao = new TDBDateEdit(header, "dtpDataInicial");
  emissao->SetBounds(180, 24, 120, 24);
  emissao->SetDataSource(ds);
  emissao->SetDataField("EMISSAO");
  label(header, "Valor", 312, 6);
  auto* valor = new TDBNumEdit(header, "DBNumEdit1");
  valor->SetBounds(312, 24, 110, 24);
  valor->SetDataSource(ds);
  valor->SetDataField("VALOR");
  auto* ativo = new TDBCheckBox(header, "CK_Ativo");
  ativo->SetCaption("Ativo");
  ativo->SetBounds(436, 26, 80, 20);
  ativo->SetDataSource(ds);
  ativo->SetDataField("ATIVO");
  auto* closed = new TEdit(header, "edtFechado");
  closed->SetBounds(528, 24, 120, 24);
  closed->SetText("Fechado");
  closed->SetReadOnly(true);
  closed->SetColor(clScrollBar);

  auto* pages = new TPageControl(form, "PageControl1");
  pages->SetAlign(alClient);
  auto* debitos = new TTabSheet(pages, "TabSheet2");
  debitos->SetCaption("Débitos");
  auto* params = new TTabSheet(pages, "TbsParametros");
  params->SetCaption("Parâmetros");
  auto* tipo = new TDBRadioGroup(params, "rdgTipo");
  tipo->SetCaption("Tipo");
  tipo->SetItems({"Entrada", "Saída", "Ajuste"});
  tipo->SetValues({"1", "2", "3"});
  tipo->SetBounds(8, 8, 300, 60);
  tipo->SetColumns(3);
  tipo->SetDataSource(ds);
  tipo->SetDataField("TIPO");
  auto* grid = new TcxGrid(debitos, "cxGrid1");
  grid->SetAlign(alClient);
  grid->SetDataSource(ds);
  grid->AddColumn("ID", "Código", 60)->SetTitleAlignment(taCenter);
  grid->AddColumn("NOME", "Descrição", 220);
  auto* cValor = grid->AddColumn("VALOR", "Valor", 110);
  cValor->SetDisplayFormat("#,##0.00");
  cValor->SetBand("Totais");
  cValor->SetFooter(skSum);
  auto* cData = grid->AddColumn("EMISSAO", "Emissão", 100);
  cData->SetBand("Totais");
  grid->AddColumn("ATIVO", "Ativo", 60)->SetCheckBox(true);
  auto* count = grid->AddColumn("TIPO", "Tipo", 60);
  count->SetFooter(skCount, "0 itens");

  form->Show();
  items->Next();
  QCoreApplication::processEvents();
  ASSERT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->currentIndex().row(), 1);
  EXPECT_EQ(cValor->FooterText(), "1.242,75");
  const QString path = QDir(korva::test::outputDir()).filePath("vcl_sample_window.png");
  ASSERT_TRUE(form->grab().save(path));
  form->Hide();
}

}  // namespace
