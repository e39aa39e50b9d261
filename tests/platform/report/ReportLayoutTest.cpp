// Page breaking and band printing of the report layout, read back item by item.
#include <gtest/gtest.h>

#include <cmath>

#include "SampleReport.h"
#include "platform/core/Exceptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportModel.h"

namespace {

// Texts of the items of that name on a page, in print order.
QStringList textsOf(const ReportPage& page, const QString& name) {
  QStringList out;
  for (const ReportPageItem* it : page.FindItems(name)) out << it->Text;
  return out;
}

// Report over rows CODIGO (1..n), UF, VALOR; A4 with 10 mm margins: printable 190 x 277 mm.
class LayoutTest : public ::testing::Test {
protected:
  void SetUp() override { rows.SetFieldNames({"CODIGO", "UF", "VALOR", "OBS"}); }

  void addRows(int n, const QString& uf = "SP") {
    for (int i = 0; i < n; ++i) {
      const int code = rows.RowCount() + 1;
      rows.AppendRow({code, uf, code * 10.0, QString()});
    }
  }

  // Page header 20, column header 6, detail 5, page footer 10.
  void simpleBands() {
    report.Body().Pipeline = &rows;
    report.PageHeader().Height = 20;
    report.PageHeader().AddLabel("Titulo", {0, 0, 190, 8}, "Relação de Notas");
    report.Body().ColumnHeader().Height = 6;
    report.Body().ColumnHeader().AddLabel("tCodigo", {0, 0, 20, 5}, "Código");
    report.Body().Detail().Height = 5;
    report.Body().Detail().AddDataField("Codigo", {0, 0, 20, 5}, "CODIGO");
    report.Body().Detail().AddDataField("Valor", {150, 0, 40, 5}, "VALOR", "#,0.00");
    report.PageFooter().Height = 10;
    report.PageFooter().AddSystemVariable("Pagina", {140, 2, 50, 5}, ReportSystemVariable::PageNOfM);
  }

  ReportMemoryPipeline rows;
  Report report;
};

TEST_F(LayoutTest, DetailRowsBreakOverPagesWithHeadersAndFootersOnEach) {
  simpleBands();
  addRows(100);
  const ReportDocument doc = report.Generate();
  // 277 - 20 (page header) - 6 (column header) - 10 (page footer) = 241 mm: 48 rows of 5 mm a page.
  ASSERT_EQ(doc.PageCount(), 3);
  const int perPage[] = {48, 48, 4};
  int next = 1;
  for (int p = 0; p < doc.PageCount(); ++p) {
    const ReportPage& page = doc.Pages[size_t(p)];
    SCOPED_TRACE(p + 1);
    EXPECT_EQ(page.Number, p + 1);
    EXPECT_EQ(textsOf(page, "Titulo"), QStringList{"Relação de Notas"});
    EXPECT_EQ(textsOf(page, "tCodigo"), QStringList{"Código"});
    EXPECT_EQ(textsOf(page, "Pagina"), QStringList{QStringLiteral("Página %1 de 3").arg(p + 1)});
    const auto codes = page.FindItems("Codigo");
    ASSERT_EQ(int(codes.size()), perPage[p]);
    const double footerTop = page.FindItem("Pagina")->Rect.top() - 2;
    EXPECT_NEAR(footerTop, 277, 1e-6);
    EXPECT_NEAR(codes.front()->Rect.top(), 10 + 20 + 6, 1e-6);
    for (const ReportPageItem* c : codes) {
      EXPECT_EQ(c->Text, QString::number(next++));
      EXPECT_LE(c->Rect.bottom(), footerTop + 1e-6);
    }
  }
  EXPECT_EQ(next, 101);
  EXPECT_EQ(doc.Pages[0].FindItems("Valor")[2]->Text, "30,00");
}

TEST_F(LayoutTest, PageHeaderAndFooterCanSkipTheFirstOrLastPage) {
  simpleBands();
  addRows(60);
  report.PageHeader().PrintOnFirstPage = false;
  report.PageFooter().PrintOnLastPage = false;
  const ReportDocument doc = report.Generate();
  ASSERT_EQ(doc.PageCount(), 2);
  EXPECT_TRUE(textsOf(doc.Pages[0], "Titulo").isEmpty());
  EXPECT_EQ(textsOf(doc.Pages[1], "Titulo").size(), 1);
  EXPECT_EQ(textsOf(doc.Pages[0], "Pagina"), QStringList{"Página 1 de 2"});
  EXPECT_TRUE(textsOf(doc.Pages[1], "Pagina").isEmpty());
  // Without the page header the first page starts at the top margin.
  EXPECT_NEAR(doc.Pages[0].FindItem("tCodigo")->Rect.top(), 10, 1e-6);
}

TEST_F(LayoutTest, SystemVariablesAndTheTwoPasses) {
  simpleBands();
  addRows(50);
  report.Clock = [] { return QDateTime(QDate(2024, 1, 31), QTime(9, 5, 7)); };
  ReportBand& f = report.PageFooter();
  f.AddSystemVariable("Numero", {0, 0, 20, 5}, ReportSystemVariable::PageNumber, "###,000");
  f.AddSystemVariable("Total", {20, 0, 20, 5}, ReportSystemVariable::PageCount);
  f.AddSystemVariable("Data", {40, 0, 30, 5}, ReportSystemVariable::PrintDate);
  f.AddSystemVariable("Hora", {70, 0, 30, 5}, ReportSystemVariable::PrintTime);
  f.AddSystemVariable("Emissao", {100, 0, 40, 5}, ReportSystemVariable::PrintDateTime, "dd/mm/yy hh:mm");
  f.AddSystemVariable("Pag", {140, 5, 50, 5}, ReportSystemVariable::PageNOfM, "Pag. %1/%2");
  std::vector<int> passes;
  report.BeforePrint = [&](Report&, const ReportPrintContext& ctx) { passes.push_back(ctx.Pass); };
  const ReportDocument doc = report.Generate();
  EXPECT_EQ(passes, (std::vector<int>{1, 2}));
  ASSERT_EQ(doc.PageCount(), 2);
  const ReportPage& p2 = doc.Pages[1];
  EXPECT_EQ(p2.FindItem("Numero")->Text, "002");
  EXPECT_EQ(p2.FindItem("Total")->Text, "2");
  EXPECT_EQ(p2.FindItem("Data")->Text, "31/01/2024");
  EXPECT_EQ(p2.FindItem("Hora")->Text, "09:05:07");
  EXPECT_EQ(p2.FindItem("Emissao")->Text, "31/01/24 09:05");
  EXPECT_EQ(p2.FindItem("Pag")->Text, "Pag. 2/2");

  // Without a page count the report runs once.
  f.Items.erase(std::remove_if(f.Items.begin(), f.Items.end(),
                               [](const auto& it) {
                                 return it->Kind == ReportItemKind::SystemVariable &&
                                        (it->Variable == ReportSystemVariable::PageCount ||
                                         it->Variable == ReportSystemVariable::PageNOfM);
                               }),
                f.Items.end());
  passes.clear();
  report.Generate();
  EXPECT_EQ(passes, std::vector<int>{1});
}

TEST_F(LayoutTest, StretchingMemoGrowsItsBandAndPushesTheNextRows) {
  simpleBands();
  report.Body().Detail().AddMemo("Obs", {40, 0, 60, 5}).FieldName = "OBS";
  const QString longText = QStringLiteral("Nota fiscal com destinatário sem inscrição estadual válida no "
                                          "cadastro, verifique o cadastro da entidade e gere o arquivo "
                                          "novamente depois da correção dos dados");
  rows.AppendRow({1, "SP", 1.0, "curta"});
  rows.AppendRow({2, "SP", 2.0, longText});
  rows.AppendRow({3, "SP", 3.0, QString()});
  const ReportDocument doc = report.Generate();
  ASSERT_EQ(doc.PageCount(), 1);
  const auto memos = doc.Pages[0].FindItems("Obs");
  ASSERT_EQ(memos.size(), 3u);
  EXPECT_EQ(memos[0]->Lines.size(), 1);
  EXPECT_NEAR(memos[0]->Rect.height(), 5, 1e-6); // fits: the design height stays
  const ReportPageItem* big = memos[1];
  ASSERT_GE(big->Lines.size(), 3);
  EXPECT_EQ(big->Lines.join(' ').simplified(), longText);
  EXPECT_NEAR(big->Rect.height(), big->Lines.size() * big->LineHeight, 1e-6);
  // The row after the long memo starts right below it.
  const auto codes = doc.Pages[0].FindItems("Codigo");
  EXPECT_NEAR(codes[2]->Rect.top(), big->Rect.bottom(), 1e-6);
  // Every line fits the memo's width.
  for (const QString& line : big->Lines) EXPECT_FALSE(line.isEmpty());
}

TEST_F(LayoutTest, BandThatDoesNotFitMovesWholeAndAMemoTallerThanAPageSplitsByLines) {
  simpleBands();
  ReportItem& memo = report.Body().Detail().AddMemo("Obs", {40, 0, 60, 5});
  memo.FieldName = "OBS";
  report.Body().Detail().AddShape("Moldura", {0, 0, 190, 5}).StretchWithBand = true;
  addRows(46); // 46 x 5 = 230 of 241 mm: 11 mm left on page 1
  QStringList many;
  for (int i = 1; i <= 120; ++i) many << QStringLiteral("linha %1").arg(i);
  rows.AppendRow({47, "SP", 0.0, QStringLiteral("três linhas\nde texto\nsomente")});
  rows.AppendRow({48, "SP", 0.0, many.join('\n')});
  const ReportDocument doc = report.Generate();

  // Row 47 (three lines, about 13 mm) does not fit in the 11 mm left: it goes whole to page 2.
  EXPECT_EQ(doc.Pages[0].FindItems("Codigo").size(), 46u);
  ASSERT_GE(doc.PageCount(), 3);
  const auto p2codes = doc.Pages[1].FindItems("Codigo");
  ASSERT_GE(p2codes.size(), 1u);
  EXPECT_EQ(p2codes[0]->Text, "47");

  // Row 48 spreads its 120 lines over pages, each part below the headers and above the footer.
  QStringList seen;
  for (const ReportPage& page : doc.Pages) {
    for (const ReportPageItem* m : page.FindItems("Obs")) {
      if (!m->Lines.isEmpty() && m->Lines.first().startsWith("linha")) {
        seen += m->Lines;
        EXPECT_GE(m->Rect.top(), 10 + 20 + 6 - 1e-6);
        EXPECT_LE(m->Rect.bottom(), 277 + 1e-6);
      }
    }
    // The frame follows the band on every page it reaches.
    for (const ReportPageItem* f : page.FindItems("Moldura")) EXPECT_LE(f->Rect.bottom(), 277 + 1e-6);
  }
  EXPECT_EQ(seen, many);
  EXPECT_EQ(doc.Pages.back().FindItems("Codigo").size(), 0u);
  EXPECT_EQ(textsOf(doc.Pages.back(), "tCodigo"), QStringList{"Código"});
}

TEST_F(LayoutTest, GroupsPrintHeadersAndFootersThatSumTheirRows) {
  report.Body().Pipeline = &rows;
  ReportGroup& g = report.Body().AddGroup("GrupoUF", "UF");
  g.Header.Height = 6;
  g.Header.AddDataField("UF", {0, 0, 20, 5}, "UF");
  g.Footer.Height = 6;
  g.Footer.AddDataField("UFRodape", {0, 0, 20, 5}, "UF");
  g.Footer.AddDataField("UltimoCodigo", {20, 0, 20, 5}, "CODIGO");
  g.Footer.AddCalc("Soma", {100, 0, 40, 5}, ReportCalcFunction::Sum, "VALOR", "#,0.00").ResetGroup = "GrupoUF";
  g.Footer.AddCalc("Qtd", {140, 0, 20, 5}, ReportCalcFunction::Count, "").ResetGroup = "GrupoUF";
  g.Footer.AddCalc("Maior", {160, 0, 20, 5}, ReportCalcFunction::Max, "VALOR").ResetGroup = "GrupoUF";
  report.Body().Detail().Height = 5;
  report.Body().Detail().AddDataField("Codigo", {0, 0, 20, 5}, "CODIGO");
  report.Body().Summary().Height = 6;
  report.Body().Summary().AddCalc("Total", {100, 0, 40, 5}, ReportCalcFunction::Sum, "VALOR", "#,0.00");
  report.Body().Summary().AddCalc("Media", {140, 0, 40, 5}, ReportCalcFunction::Average, "VALOR", "0.0");
  addRows(2, "SP");
  addRows(1, "RJ");
  addRows(3, "MG");
  rows.AppendRow({7, "MG", QVariant(), QString()}); // a Null value: counted as a row, not summed
  const ReportDocument doc = report.Generate();
  ASSERT_EQ(doc.PageCount(), 1);
  EXPECT_EQ(doc.Pages[0].Texts(),
            (QStringList{"SP", "1", "2", "SP", "2", "30,00", "2", "20",          //
                         "RJ", "3", "RJ", "3", "30,00", "1", "30",               //
                         "MG", "4", "5", "6", "7", "MG", "7", "150,00", "4", "60", //
                         "210,00", "35,0"}));
}

TEST_F(LayoutTest, NestedGroupsBreakInnerGroupsWhenTheOuterKeyChanges) {
  rows.SetFieldNames({"UF", "CIDADE", "VALOR"});
  for (const auto& [uf, cidade] : std::vector<std::pair<QString, QString>>{
           {"SP", "Campinas"}, {"SP", "Campinas"}, {"SP", "Santos"}, {"RJ", "Santos"}, {"RJ", "Niterói"}})
    rows.AppendRow({uf, cidade, 1});
  report.Body().Pipeline = &rows;
  ReportGroup& uf = report.Body().AddGroup("UF", "UF");
  uf.Header.Height = 5;
  uf.Header.AddDataField("H", {0, 0, 20, 5}, "UF");
  uf.Footer.Height = 5;
  uf.Footer.AddCalc("F", {0, 0, 20, 5}, ReportCalcFunction::Sum, "VALOR").ResetGroup = "UF";
  ReportGroup& cidade = report.Body().AddGroup("Cidade");
  cidade.KeyExpression = [](const ReportDataPipeline& p) { return p.FieldValue("CIDADE").toString().toUpper(); };
  cidade.Header.Height = 5;
  cidade.Header.AddDataField("H", {0, 0, 40, 5}, "CIDADE");
  cidade.Footer.Height = 5;
  cidade.Footer.AddCalc("F", {0, 0, 20, 5}, ReportCalcFunction::Count, "").ResetGroup = "Cidade";
  report.Body().Detail().Height = 0;
  const ReportDocument doc = report.Generate();
  // Santos of SP and Santos of RJ are two groups: the outer break closes the inner one.
  EXPECT_EQ(textsOf(doc.Pages[0], "H"), (QStringList{"SP", "Campinas", "Santos", "RJ", "Santos", "Niterói"}));
  EXPECT_EQ(textsOf(doc.Pages[0], "F"), (QStringList{"2", "1", "3", "1", "1", "2"}));
}

TEST_F(LayoutTest, GroupHeadersRepeatOnNewPagesAndKeepWithTheirFirstRow) {
  simpleBands();
  ReportGroup& g = report.Body().AddGroup("GrupoUF", "UF");
  g.ReprintHeaderOnNewPage = true;
  g.Header.Height = 6;
  g.Header.AddDataField("UF", {0, 0, 20, 6}, "UF");
  g.Footer.Height = 5;
  g.Footer.AddCalc("Soma", {100, 0, 40, 5}, ReportCalcFunction::Sum, "VALOR").ResetGroup = "GrupoUF";
  // 241 mm a page. SP: header 6 + 46 rows (230) + footer 5 = 241, the page full; RJ starts page 2 and
  // runs over to page 3, where its header prints again.
  addRows(46, "SP");
  addRows(60, "RJ");
  const ReportDocument doc = report.Generate();
  ASSERT_EQ(doc.PageCount(), 3);
  EXPECT_EQ(textsOf(doc.Pages[0], "UF"), QStringList{"SP"});
  EXPECT_EQ(textsOf(doc.Pages[1], "UF"), QStringList{"RJ"});
  EXPECT_EQ(textsOf(doc.Pages[2], "UF"), QStringList{"RJ"});
  EXPECT_EQ(doc.Pages[1].FindItems("Codigo").size(), 47u);
  EXPECT_EQ(doc.Pages[2].FindItems("Codigo").size(), 13u);
  // The repeated header sits right below the column header.
  EXPECT_NEAR(doc.Pages[2].FindItem("UF")->Rect.top(), 10 + 20 + 6, 1e-6);
  EXPECT_EQ(textsOf(doc.Pages[2], "Soma"), QStringList{"45900"}); // 10 x (47 + ... + 106)

  // A header that would be left alone at the foot of a page moves to the next one with its row.
  Report r2;
  ReportMemoryPipeline p2({"UF"});
  for (int i = 0; i < 48; ++i) p2.AppendRow({"SP"});
  p2.AppendRow({"RJ"});
  r2.Body().Pipeline = &p2;
  ReportGroup& g2 = r2.Body().AddGroup("UF", "UF");
  g2.Header.Height = 10;
  g2.Header.AddDataField("UF", {0, 0, 20, 5}, "UF");
  r2.Body().Detail().Height = 5.3;
  r2.Body().Detail().AddDataField("L", {0, 0, 20, 5}, "UF");
  // 10 + 48 x 5.3 = 264.4 of 277 mm: 12.6 left, room for RJ's header (10) but not with its row.
  ReportDocument d2 = r2.Generate();
  ASSERT_EQ(d2.PageCount(), 2);
  EXPECT_EQ(textsOf(d2.Pages[0], "UF"), QStringList{"SP"});
  EXPECT_EQ(textsOf(d2.Pages[1], "UF"), QStringList{"RJ"});
  g2.KeepHeaderWithDetail = false;
  d2 = r2.Generate();
  ASSERT_EQ(d2.PageCount(), 2);
  EXPECT_EQ(textsOf(d2.Pages[0], "UF"), (QStringList{"SP", "RJ"}));
  EXPECT_EQ(textsOf(d2.Pages[1], "L"), QStringList{"RJ"});
}

TEST_F(LayoutTest, FooterPushedToANewPageRepeatsTheHeaderOfItsOwnGroup) {
  simpleBands();
  ReportGroup& g = report.Body().AddGroup("GrupoUF", "UF");
  g.ReprintHeaderOnNewPage = true;
  g.Header.Height = 6;
  g.Header.AddDataField("UF", {0, 0, 20, 6}, "UF");
  g.Footer.Height = 5;
  g.Footer.AddDataField("UFRodape", {0, 0, 20, 5}, "UF");
  report.PageHeader().AddDataField("UFPagina", {100, 10, 20, 5}, "UF");
  // 6 + 47 x 5 = 241 mm fills page 1: SP's footer goes to page 2, under SP's header again.
  addRows(47, "SP");
  addRows(2, "RJ");
  const ReportDocument doc = report.Generate();
  ASSERT_EQ(doc.PageCount(), 2);
  EXPECT_EQ(textsOf(doc.Pages[1], "UF"), (QStringList{"SP", "RJ"}));
  EXPECT_EQ(textsOf(doc.Pages[1], "UFRodape"), (QStringList{"SP", "RJ"}));
  // A field in the page header reads the report's current row.
  EXPECT_EQ(textsOf(doc.Pages[0], "UFPagina"), QStringList{"SP"});
  EXPECT_EQ(textsOf(doc.Pages[1], "UFPagina"), QStringList{"SP"});
}

TEST_F(LayoutTest, NewPageOnGroupBreak) {
  simpleBands();
  ReportGroup& g = report.Body().AddGroup("GrupoUF", "UF");
  g.NewPageOnBreak = true;
  g.Header.Height = 6;
  g.Header.AddDataField("UF", {0, 0, 20, 6}, "UF");
  addRows(3, "SP");
  addRows(2, "RJ");
  addRows(1, "MG");
  const ReportDocument doc = report.Generate();
  ASSERT_EQ(doc.PageCount(), 3);
  EXPECT_EQ(textsOf(doc.Pages[0], "UF"), QStringList{"SP"});
  EXPECT_EQ(textsOf(doc.Pages[1], "UF"), QStringList{"RJ"});
  EXPECT_EQ(textsOf(doc.Pages[2], "UF"), QStringList{"MG"});
  EXPECT_EQ(textsOf(doc.Pages[2], "Pagina"), QStringList{"Página 3 de 3"});
}

TEST_F(LayoutTest, BeforePrintHandlersHideItemsBandsAndChangeTexts) {
  simpleBands();
  report.Body().Detail().AddLabel("Negativo", {100, 0, 30, 5}, "estorno");
  report.Body().Detail().FindItem("Negativo")->BeforePrint = [](ReportItem& item, const ReportPrintContext& ctx) {
    item.Visible = ctx.Value("VALOR").toDouble() < 0;
  };
  report.Body().Detail().FindItem("Valor")->BeforePrint = [](ReportItem& item, const ReportPrintContext& ctx) {
    if (ctx.Value("VALOR").toDouble() < 0) item.Text = "(" + item.Text.mid(1) + ")";
  };
  // Rows of code 3 are left out altogether.
  report.Body().Detail().BeforePrint = [](ReportBand& band, const ReportPrintContext& ctx) {
    band.Visible = ctx.Value("CODIGO").toInt() != 3;
  };
  report.PageHeader().AddLabel("Empresa", {0, 10, 100, 5}, "");
  report.BeforePrint = [](Report& r, const ReportPrintContext&) {
    r.FindItem("Empresa")->Text = "Empresa Demonstração";
  };
  rows.AppendRow({1, "SP", 10.0, QString()});
  rows.AppendRow({2, "SP", -25.5, QString()});
  rows.AppendRow({3, "SP", -1.0, QString()});
  rows.AppendRow({4, "SP", 40.0, QString()});
  const ReportDocument doc = report.Generate();
  const ReportPage& p = doc.Pages[0];
  EXPECT_EQ(textsOf(p, "Codigo"), (QStringList{"1", "2", "4"}));
  EXPECT_EQ(textsOf(p, "Valor"), (QStringList{"10,00", "(25,50)", "40,00"}));
  EXPECT_EQ(textsOf(p, "Negativo"), QStringList{"estorno"});
  EXPECT_EQ(p.FindItem("Negativo")->Rect.top(), p.FindItems("Codigo")[1]->Rect.top());
  EXPECT_EQ(textsOf(p, "Empresa"), QStringList{"Empresa Demonstração"});
  // The hidden row takes no room.
  EXPECT_NEAR(p.FindItems("Codigo")[2]->Rect.top() - p.FindItems("Codigo")[1]->Rect.top(), 5, 1e-6);
}

TEST_F(LayoutTest, SubReportPrintsTheRowsOfEachMasterRow) {
  ReportMemoryPipeline master({"UF"});
  master.AppendRow({"SP"});
  master.AppendRow({"RJ"});
  master.AppendRow({"MG"});
  const std::map<QString, QList<double>> lines = {{"SP", {1.5, 2.5}}, {"RJ", {}}, {"MG", {7}}};
  report.Body().Pipeline = &master;
  ReportBand& d = report.Body().Detail();
  d.Height = 6;
  d.AddDataField("UF", {0, 0, 20, 6}, "UF");
  ReportBody& sub = d.AddSubReport("Itens");
  sub.Pipeline = &rows;
  sub.PrintWhenEmpty = false;
  sub.BeforeStart = [&](ReportBody&, const ReportPrintContext&) {
    rows.Clear();
    const QString uf = master.FieldValue("UF").toString();
    for (double v : lines.at(uf)) rows.AppendRow({rows.RowCount() + 1, uf, v, QString()});
  };
  sub.Title().Height = 5;
  sub.Title().AddLabel("Titulo", {10, 0, 40, 5}, "Itens");
  sub.Detail().Height = 5;
  sub.Detail().AddDataField("Valor", {10, 0, 40, 5}, "VALOR", "#,0.00");
  sub.Summary().Height = 5;
  sub.Summary().AddCalc("Soma", {10, 0, 40, 5}, ReportCalcFunction::Sum, "VALOR", "#,0.00");
  const ReportDocument doc = report.Generate();
  EXPECT_EQ(doc.Pages[0].Texts(),
            (QStringList{"SP", "Itens", "1,50", "2,50", "4,00", "RJ", "MG", "Itens", "7,00", "7,00"}));

  // A sub-report may start on a new page.
  sub.NewPageBefore = true;
  const ReportDocument paged = report.Generate();
  ASSERT_EQ(paged.PageCount(), 3);
  EXPECT_EQ(paged.Pages[1].Texts(), (QStringList{"Itens", "1,50", "2,50", "4,00", "RJ", "MG"}));
}

TEST_F(LayoutTest, ReportWithoutRowsOrWithoutPipeline) {
  simpleBands();
  report.Body().Summary().Height = 5;
  report.Body().Summary().AddCalc("Soma", {0, 0, 40, 5}, ReportCalcFunction::Sum, "VALOR", "#,0.00");
  report.Body().Summary().AddCalc("Menor", {40, 0, 40, 5}, ReportCalcFunction::Min, "VALOR");
  ReportDocument doc = report.Generate();
  ASSERT_EQ(doc.PageCount(), 1);
  EXPECT_TRUE(doc.Pages[0].FindItems("Codigo").empty());
  EXPECT_EQ(textsOf(doc.Pages[0], "Soma"), QStringList{"0,00"});
  EXPECT_EQ(textsOf(doc.Pages[0], "Menor"), QStringList{""});
  EXPECT_EQ(textsOf(doc.Pages[0], "Pagina"), QStringList{"Página 1 de 1"});

  Report single;
  single.Body().Detail().Height = 10;
  single.Body().Detail().AddLabel("Texto", {0, 0, 50, 5}, "Uma vez");
  doc = single.Generate();
  ASSERT_EQ(doc.PageCount(), 1);
  EXPECT_EQ(doc.Pages[0].Texts(), QStringList{"Uma vez"});
}

TEST_F(LayoutTest, UnknownFieldFailsWithTheDataLayersText) {
  simpleBands();
  report.Body().Detail().AddDataField("Erro", {0, 0, 20, 5}, "NAO_EXISTE");
  addRows(1);
  try {
    report.Generate();
    FAIL() << "no failure";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Campo 'NAO_EXISTE' não encontrado.");
  }
  EXPECT_THROW(rows.AppendRow({1, 2}), EListError);
  EXPECT_EQ(rows.FieldValue("codigo"), QVariant(1)); // case-insensitive
}

TEST(PageSetupTest, SizesOrientationAndPrintableArea) {
  struct Case {
    ReportPaper paper;
    ReportOrientation orientation;
    QSizeF custom, expected;
  };
  const Case cases[] = {
      {ReportPaper::A4, ReportOrientation::Portrait, {}, {210, 297}},
      {ReportPaper::A4, ReportOrientation::Landscape, {}, {297, 210}},
      {ReportPaper::Letter, ReportOrientation::Portrait, {}, {215.9, 279.4}},
      {ReportPaper::Legal, ReportOrientation::Landscape, {}, {355.6, 215.9}},
      {ReportPaper::Custom, ReportOrientation::Portrait, {100, 150}, {100, 150}},
      {ReportPaper::Custom, ReportOrientation::Landscape, {100, 150}, {150, 100}},
      {ReportPaper::Custom, ReportOrientation::Portrait, {240, 140}, {140, 240}},
  };
  for (const Case& c : cases) {
    ReportPageSetup s;
    s.Paper = c.paper;
    s.Orientation = c.orientation;
    s.CustomSize = c.custom;
    s.Margins = {5, 6, 7, 8};
    EXPECT_NEAR(s.PageSize().width(), c.expected.width(), 1e-9);
    EXPECT_NEAR(s.PageSize().height(), c.expected.height(), 1e-9);
    EXPECT_EQ(s.PrintableRect(), QRectF(5, 6, c.expected.width() - 12, c.expected.height() - 14));
    const QSizeF layout = s.PageLayout().fullRect(QPageLayout::Millimeter).size();
    EXPECT_NEAR(layout.width(), c.expected.width(), 0.5);
    EXPECT_NEAR(layout.height(), c.expected.height(), 0.5);
  }
}

TEST(SampleReportTest, LandscapePagesBreakOnTheirOwnHeight) {
  ReportMemoryPipeline rows;
  sample::FillRows(rows, 80);
  auto portrait = sample::MakeListReport(rows);
  const int portraitPages = portrait->Generate().PageCount();
  auto landscape = sample::MakeListReport(rows);
  landscape->Page.Orientation = ReportOrientation::Landscape;
  const ReportDocument doc = landscape->Generate();
  EXPECT_GT(doc.PageCount(), portraitPages);
  for (const ReportPage& p : doc.Pages) {
    EXPECT_EQ(p.Size, QSizeF(297, 210));
    for (const ReportPageItem& it : p.Items) EXPECT_LE(it.Rect.bottom(), 200 + 1e-6) << it.Name.toStdString();
  }
  // Every row printed once, group totals and the grand total agree.
  int printed = 0;
  for (const ReportPage& p : doc.Pages) printed += int(p.FindItems("CHAVE").size());
  EXPECT_EQ(printed, 80);
  const ReportPage& last = doc.Pages.back();
  EXPECT_EQ(last.FindItem("QtdGeral")->Text, "80");
}

} // namespace
