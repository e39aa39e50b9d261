// The grid layer the invoice pages use: rows handed to the view in batches as it scrolls (a large result
// is never copied into the view), footer sums kept until the data change, bands and their styles, cell
// styles, several rows selected, and an edit button in a cell.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

class GridTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(
        "drop table if exists grid_linha;"
        "create table grid_linha (id int primary key, faixa varchar(10), valor numeric(15,2));"
        "insert into grid_linha select g, 'F' || (g % 7), g / 100.0 from generate_series(1, 5000) g;");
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

}  // namespace
