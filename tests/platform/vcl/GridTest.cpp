// The grid layer the invoice pages use: rows handed to the view in batches as it scrolls (a large result
// is never copied into the view), footer sums kept until the data change, bands and their styles, cell
// styles, several rows selected, and an edit button in a cell; masked and lookup columns, and the
// row posted for a driver.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

class GridTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(
        "drop table if exists grid_linha;"
        "create table grid_linha (id int primary key, faixa varchar(10), valor numeric(15,2));"
        "insert into grid_linha select g, 'F' || (g % 7), g / 100.0 from generate_series(1, 5000) g;"
        "drop table if exists grid_tipo;"
        "create table grid_tipo (codigo int primary key, descricao varchar(20));"
        "insert into grid_tipo values (1, 'Um'), (2, 'Dois'), (3, 'Três');");
  }

  void SetUp() override {
    db = std::make_unique<TDatabase>();
    db->DatabaseName = "Data_Base";
    db->Params = QStringList{"SERVER NAME=" + korva::test::serverName(), "USER NAME=" + korva::test::superUser()};
    db->Open();
    form = Create<TForm>(Application, "F_Grade");
    form->SetBounds(0, 0, 600, 400);
    q = new TQuery(form);
    q->DatabaseName = "Data_Base";
    q->CachedUpdates = true;
    q->SQL.SetText("select id, faixa, valor from grid_linha order by id");
    ds = new TDataSource(form);
    ds->DataSet = q;
    grid = new TcxGrid(form, "cxGrid1");
    grid->SetBounds(0, 0, 600, 400);
    grid->SetDataSource(ds);
    grid->AddColumn("ID", "Id")->SetBand("Chave");
    grid->AddColumn("FAIXA", "Faixa")->SetBand("Dados");
    valor = grid->AddColumn("VALOR", "Valor");
    valor->SetBand("Dados");
    q->Open();
  }

  // A small grid over its own cached query.
  TDBGrid* gradeSobre(const QString& sql, TQuery*& dados) {
    dados = new TQuery(form);
    dados->DatabaseName = "Data_Base";
    dados->CachedUpdates = true;
    dados->SQL.SetText(sql);
    auto* fonte = new TDataSource(form);
    fonte->DataSet = dados;
    auto* g = new TDBGrid(form, "DBGrid1");
    g->SetBounds(0, 0, 600, 400);
    g->SetDataSource(fonte);
    dados->Open();
    return g;
  }

  void TearDown() override {
    Application->DestroyComponents();
    db->Close();
    QCoreApplication::processEvents();
  }

  ScriptedServices services;
  std::unique_ptr<TDatabase> db;
  TForm* form = nullptr;
  TQuery* q = nullptr;
  TDataSource* ds = nullptr;
  TcxGrid* grid = nullptr;
  TColumn* valor = nullptr;
};

TEST_F(GridTest, RowsReachTheViewInBatchesAsItScrolls) {
  form->Show();
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->RowCount(), 5000);
  EXPECT_EQ(grid->FetchedRowCount(), TCustomDBGrid::kFetchBatch);
  EXPECT_EQ(grid->model()->rowCount(), TCustomDBGrid::kFetchBatch);
  // Every record can be read without being in the view.
  EXPECT_EQ(grid->CellText(4999, 0), "5000");
  // Scrolling to the end of the view asks for the next batch.
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  EXPECT_GE(grid->FetchedRowCount(), 2 * TCustomDBGrid::kFetchBatch);
  // Moving the data set far away brings its row into the view.
  q->SetRecNo(4321);
  EXPECT_GE(grid->FetchedRowCount(), 4321);
  EXPECT_EQ(grid->currentIndex().row(), 4320);
  // An append after every row was shown is shown at once; reopening starts with one batch again.
  q->Last();
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  q->Close();
  q->Open();
  EXPECT_EQ(grid->FetchedRowCount(), TCustomDBGrid::kFetchBatch);
  // A small result is shown whole, and grows with an append.
  q->Close();
  q->SQL.SetText("select id, faixa, valor from grid_linha where id <= 3 order by id");
  q->Open();
  EXPECT_EQ(grid->FetchedRowCount(), 3);
  q->Append();
  EXPECT_EQ(grid->FetchedRowCount(), 4);
  q->Cancel();
  EXPECT_EQ(grid->FetchedRowCount(), 3);
}

TEST_F(GridTest, FooterSumIsKeptUntilTheDataChange) {
  valor->SetFooter(skSum, "#,0.00");
  // 1/100 + ... + 5000/100
  EXPECT_EQ(valor->FooterText(), "125.025,00");
  const struct {
    const char* Nome;
    std::function<void()> Muda;
    const char* Esperado;
  } casos[] = {
      {"a record edited", [&] { q->First(); q->Edit(); q->FieldByName("VALOR")->SetAsFloat(1000.01); q->Post(); }, "126.025,00"},
      {"a record deleted", [&] { q->First(); q->Delete(); }, "125.024,99"},
      {"reopened", [&] { q->CancelUpdates(); q->Close(); q->Open(); }, "125.025,00"},
      {"count", [&] { valor->SetFooter(skCount); }, "5000"},
  };
  for (const auto& c : casos) {
    c.Muda();
    EXPECT_EQ(valor->FooterText(), QLatin1String(c.Esperado)) << c.Nome;
  }
}

TEST_F(GridTest, BandsStylesAndMultiSelect) {
  EXPECT_EQ(grid->Bands(), (QStringList{"Chave", "Dados"}));
  auto* permite = new TcxStyle(form, "cxStylePermite");
  permite->Color = QColor(0xFF, 0xFF, 0xCA);
  permite->TextColor = Qt::darkBlue;
  permite->Bold = true;
  auto* banda = new TcxStyle(form, "cxStyleBanda");
  banda->Color = QColor(0xD6, 0xE8, 0xFA);
  valor->SetContentStyle(permite);
  grid->SetBandStyle("Dados", banda);
  QAbstractItemModel* m = grid->model();
  EXPECT_EQ(m->data(m->index(0, 2), Qt::BackgroundRole).value<QBrush>().color(), permite->Color);
  EXPECT_EQ(m->data(m->index(0, 2), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkBlue));
  EXPECT_TRUE(m->data(m->index(0, 2), Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(m->data(m->index(0, 1), Qt::BackgroundRole).isValid());
  EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Faixa");
  // The band row sits above the titles.
  auto* simples = new TcxGrid(form, "cxSimples");
  simples->SetDataSource(ds);
  simples->AddColumn("ID", "Id");
  EXPECT_GT(grid->horizontalHeader()->sizeHint().height(), simples->horizontalHeader()->sizeHint().height());
  EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), banda->Color);
  EXPECT_FALSE(m->headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid());
  // A style freed with its owner leaves the column plain.
  delete permite;
  EXPECT_FALSE(m->data(m->index(0, 2), Qt::BackgroundRole).isValid());

  EXPECT_FALSE(grid->MultiSelect());
  grid->SetMultiSelect(true);
  grid->selectionModel()->select(m->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  grid->selectionModel()->select(m->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  EXPECT_EQ(grid->SelectedRecNos(), (QList<int>{1, 3}));
  grid->SelectAllRows();
  EXPECT_EQ(grid->SelectedRowCount(), 5000);
  grid->ClearSelection();
  EXPECT_EQ(grid->SelectedRowCount(), 0);
}

TEST(EditMask, TypedTextsArePutInTheMaskOrRefused) {
  const struct {
    const char* Mascara;
    const char* Digitado;
    const char* Gravado;  // null: refused
  } casos[] = {
      {"!99/99/0000;1;_", "10/01/2025", "10/01/2025"},
      {"!99/99/0000;1;_", "10012025", "10/01/2025"},      // the written characters left out
      {"!99/99/0000;1;_", "1/01/2025", " 1/01/2025"},     // optional places blank before what was typed
      {"99/99/0000;1;_", "1/01/2025", "1 /01/2025"},      // ... or after it, without "!"
      {"!99/99/0000;1;_", "__/01/2025", "  /01/2025"},    // the blank character leaves places empty
      {"!99/99/0000;1;_", "10/01/25", nullptr},           // required places left empty
      {"!99/99/0000;1;_", "1x/01/2025", nullptr},         // a letter in a digit's place
      {"!99/99/0000;1;_", "10/01/20255", nullptr},        // longer than the mask
      {"!99/99/0000;1;_", "10-01-2025", nullptr},         // another separator
      {"!99/99/0000;1;_", "", ""},
      {"!99/99/0000;1;_", "__/__/____", ""},              // nothing typed
      {"!99/99/0000;0;_", "10/01/2025", "10012025"},       // written characters not stored
      {"999.999.999.999", "123456789012", "123.456.789.012"},
      {">LL-000;1;_", "sc-123", "SC-123"},
      {">LL-000;1;_", "s1-123", nullptr},
      {"\\A00;1;_", "12", "A12"},                          // "A" written as it is
  };
  for (const auto& c : casos) {
    const TEditMask m(QString::fromLatin1(c.Mascara));
    if (!c.Gravado) {
      EXPECT_THROW(m.Apply(QString::fromLatin1(c.Digitado)), EDBEditError) << c.Mascara << " " << c.Digitado;
      continue;
    }
    try {
      EXPECT_EQ(m.Apply(QString::fromLatin1(c.Digitado)), QString::fromLatin1(c.Gravado)) << c.Mascara << " " << c.Digitado;
    } catch (const EDBEditError&) {
      ADD_FAILURE() << "refused: " << c.Mascara << " " << c.Digitado;
    }
  }
  // The same mask for the cell editor's line edit.
  EXPECT_EQ(TEditMask("!99/99/0000;1;_").InputMask(), "00/00/9999;_");
  EXPECT_EQ(TEditMask(">LL-000;1;*").InputMask(), ">AA-999;*");
  EXPECT_EQ(TEditMask("\\A00").InputMask(), "\\A99;_");
}

TEST_F(GridTest, AMaskedColumnPutsTheTypedTextInItsMaskAndRefusesWhatDoesNotFit) {
  TQuery* d = nullptr;
  TDBGrid* g = gradeSobre("select id, cast(null as varchar(10)) as vencimento, faixa from grid_linha where id <= 2 order by id", d);
  g->AddColumn("ID", "Id");
  TColumn* venc = g->AddColumn("VENCIMENTO", "Vencimento");
  TColumn* faixa = g->AddColumn("FAIXA", "Faixa");
  d->FieldByName("VENCIMENTO")->EditMask = "!99/99/0000;1;_";
  EXPECT_EQ(venc->ActiveEditMask(), "!99/99/0000;1;_") << "the field's mask";
  faixa->SetEditMask(">LL;1;_");
  QAbstractItemModel* m = g->model();

  ASSERT_TRUE(m->setData(m->index(0, 1), "10012025", Qt::EditRole));
  EXPECT_EQ(d->FieldByName("VENCIMENTO")->AsString(), "10/01/2025");
  EXPECT_EQ(g->CellText(0, 1), "10/01/2025");
  // Refused: the failure is shown and the field keeps its value.
  for (const char* ruim : {"1x/01/2025", "10/01/25"}) {
    services.ClearMessages();
    EXPECT_FALSE(m->setData(m->index(0, 1), ruim, Qt::EditRole)) << ruim;
    EXPECT_EQ(services.LastMessage().Text, "Valor de entrada inválido.  Use a tecla Esc para abandonar as alterações") << ruim;
    EXPECT_EQ(d->FieldByName("VENCIMENTO")->AsString(), "10/01/2025") << ruim;
  }
  // Clearing the cell empties the field.
  ASSERT_TRUE(m->setData(m->index(0, 1), "", Qt::EditRole));
  EXPECT_TRUE(d->FieldByName("VENCIMENTO")->IsNull());
  // The column's own mask.
  ASSERT_TRUE(m->setData(m->index(0, 2), "ab", Qt::EditRole));
  EXPECT_EQ(d->FieldByName("FAIXA")->AsString(), "AB");
  d->Post();

  // The cell editor carries the mask, and what it shows (blanks included) is what is checked.
  form->Show();
  QApplication::setActiveWindow(form);
  const QModelIndex cell = m->index(1, 1);
  g->setCurrentIndex(cell);
  g->edit(cell);
  auto* e = qobject_cast<QLineEdit*>(g->indexWidget(cell));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->inputMask(), "00/00/9999;_");
  e->setText("0502202");
  EXPECT_EQ(e->displayText(), "05/02/202_");
  // Enter keeps an incomplete text in the editor; writing it into the field (as posting does) refuses it.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(e, &enter);
  EXPECT_TRUE(d->FieldByName("VENCIMENTO")->IsNull());
  services.ClearMessages();
  EXPECT_EQ(g->PostRow(), "");
  EXPECT_EQ(services.MessageTexts().size(), 1);
  EXPECT_TRUE(d->FieldByName("VENCIMENTO")->IsNull());
  // A whole date typed in the editor is written.
  e->setText("05022024");
  EXPECT_EQ(g->PostRow(), "");
  EXPECT_EQ(d->FieldByName("VENCIMENTO")->AsString(), "05/02/2024");
}

TEST_F(GridTest, ALookupColumnShowsTheListsTextFollowsTheListAndWritesTheChosenKey) {
  TQuery* d = nullptr;
  TDBGrid* g = gradeSobre("select id, id % 4 as tipo from grid_linha where id <= 4 order by id", d);
  auto* tipos = new TQuery(form);
  tipos->DatabaseName = "Data_Base";
  tipos->SQL.SetText("select codigo, descricao from grid_tipo order by codigo desc");
  tipos->Open();
  g->AddColumn("ID", "Id");
  TColumn* tipo = g->AddColumn("TIPO", "Tipo");
  tipo->SetLookup(tipos, "CODIGO", "DESCRICAO");
  QAbstractItemModel* m = g->model();
  const auto coluna = [g] {
    QStringList out;
    for (int r = 0; r < g->RowCount(); ++r) out << g->CellText(r, 1);
    return out;
  };
  EXPECT_EQ(coluna(), (QStringList{"Um", "Dois", "Três", ""})) << "a key outside the list shows nothing";
  EXPECT_EQ(m->data(m->index(1, 1), Qt::DisplayRole).toString(), "Dois");
  EXPECT_EQ(m->headerData(1, Qt::Horizontal, TCustomDBGrid::kFieldNameRole).toString(), "TIPO");
  EXPECT_EQ(tipo->Alignment(), taLeftJustify);

  // Picking a text writes its key.
  ASSERT_TRUE(m->setData(m->index(3, 1), "Dois", Qt::EditRole));
  EXPECT_EQ(d->RecNo(), 4);
  EXPECT_EQ(d->FieldByName("TIPO")->AsInteger(), 2);
  EXPECT_FALSE(m->setData(m->index(3, 1), "Quatro", Qt::EditRole));
  EXPECT_EQ(services.LastMessage().Text, "'Quatro' não está na lista");
  EXPECT_EQ(d->FieldByName("TIPO")->AsInteger(), 2);
  d->Post();

  // The editor offers the list's texts in its order.
  form->Show();
  QApplication::setActiveWindow(form);
  g->setCurrentIndex(m->index(0, 1));
  g->edit(m->index(0, 1));
  auto* cb = qobject_cast<QComboBox*>(g->indexWidget(m->index(0, 1)));
  ASSERT_TRUE(cb);
  EXPECT_FALSE(cb->isEditable());
  QStringList itens;
  for (int i = 0; i < cb->count(); ++i) itens << cb->itemText(i);
  EXPECT_EQ(itens, (QStringList{"Três", "Dois", "Um"}));
  EXPECT_EQ(cb->currentText(), "Um");
  g->closePersistentEditor(m->index(0, 1));
  g->setCurrentIndex(m->index(0, 0));

  // The cells follow the list: refilled with other rows, closed.
  tipos->Close();
  EXPECT_EQ(coluna(), (QStringList{"", "", "", ""}));
  tipos->SQL.SetText("select codigo, upper(descricao) as descricao from grid_tipo where codigo <> 3");
  tipos->Open();
  EXPECT_EQ(coluna(), (QStringList{"UM", "DOIS", "", "DOIS"}));
  tipos->Append();
  tipos->FieldByName("CODIGO")->SetAsInteger(3);
  tipos->FieldByName("DESCRICAO")->SetAsString("Terceiro");
  tipos->Post();
  EXPECT_EQ(coluna(), (QStringList{"UM", "DOIS", "Terceiro", "DOIS"}));
  // Read only: no editing.
  tipo->SetReadOnly(true);
  EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(GridTest, PostRowPostsTheRowBeingTypedOrTellsWhy) {
  q->Close();
  q->SQL.SetText("select id, faixa, valor from grid_linha where id <= 2 order by id");
  q->Open();
  QAbstractItemModel* m = grid->model();
  EXPECT_EQ(grid->PostRow(), "") << "nothing being typed";
  ASSERT_TRUE(m->setData(m->index(1, 1), "G1", Qt::EditRole));
  EXPECT_EQ(q->State(), dsEdit);
  EXPECT_EQ(grid->PostRow(), "");
  EXPECT_EQ(q->State(), dsBrowse);
  EXPECT_EQ(grid->CellText(1, 1), "G1");
  // A refusal of the data set comes back as its text and the row stays being typed.
  q->BeforePost = [](TDataSet*) { throw EDatabaseError("faixa recusada"); };
  ASSERT_TRUE(m->setData(m->index(0, 1), "G2", Qt::EditRole));
  EXPECT_EQ(grid->PostRow(), "faixa recusada");
  EXPECT_EQ(q->State(), dsEdit);
  q->BeforePost = nullptr;
  q->Cancel();
  // Callable by name, as a driver outside the window layer calls it.
  QString why = "x";
  ASSERT_TRUE(QMetaObject::invokeMethod(grid, "PostRow", Qt::DirectConnection, Q_RETURN_ARG(QString, why)));
  EXPECT_EQ(why, "");
}

}  // namespace
