// Painting of laid-out reports: PDF files, printers, and the screen viewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "SampleReport.h"
#include "platform/core/Exceptions.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportViewer.h"
#include "support/TestEnv.h"

namespace {

// Text of a PDF, one entry a page.
QStringList pdfPages(const QString& file) {
  QProcess p;
  p.start("pdftotext", {"-layout", file, "-"});
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

class OutputTest : public ::testing::Test {
protected:
  void SetUp() override {
    sample::FillRows(rows, 70);
    report = sample::MakeListReport(rows);
    doc = report->Generate();
    ASSERT_GE(doc.PageCount(), 3);
    QDir().mkpath(korva::test::outputDir());
  }

  ReportMemoryPipeline rows;
  std::unique_ptr<Report> report;
  ReportDocument doc;
};

TEST_F(OutputTest, PdfCarriesTheLabelsAndValuesOfEveryPage) {
  const QString file = korva::test::outputDir() + "/report_list.pdf";
  ExportReportPdf(doc, file);
  const QStringList pages = pdfPages(file);
  ASSERT_EQ(pages.size(), doc.PageCount());
  for (int i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const QString& text = pages[i];
    EXPECT_TRUE(text.contains("Relação Inconsistências Contabilização"));
    EXPECT_TRUE(text.contains("Empresa: 0001 - Empresa Demonstração Ltda") || text.contains("0001 - Empresa"));
    EXPECT_TRUE(text.contains("Período:"));
    EXPECT_TRUE(text.contains("Descrição"));
    EXPECT_TRUE(text.contains("Emissão:"));
    EXPECT_TRUE(text.contains("15/03/2024 14:30:05"));
    EXPECT_TRUE(text.contains(QStringLiteral("%1 de %2").arg(i + 1).arg(doc.PageCount())));
    // Every value laid out on the page reaches the PDF.
    for (const ReportPageItem* it : doc.Pages[size_t(i)].FindItems("VALOR")) EXPECT_TRUE(text.contains(it->Text));
    for (const ReportPageItem* it : doc.Pages[size_t(i)].FindItems("CHAVE")) EXPECT_TRUE(text.contains(it->Text));
  }
  EXPECT_TRUE(pages[0].contains("411,52")); // 1234,56 / 3 of the first row
  EXPECT_TRUE(pages.last().contains("Total geral:"));

  // A range writes those pages only.
  const QString part = korva::test::outputDir() + "/report_list_p2.pdf";
  ExportReportPdf(doc, part, {2, 2});
  const QStringList partPages = pdfPages(part);
  ASSERT_EQ(partPages.size(), 1);
  EXPECT_TRUE(partPages[0].contains(QStringLiteral("2 de %1").arg(doc.PageCount())));
}

TEST_F(OutputTest, PdfThatCannotBeWrittenLeavesTheOldFileAndNoTemporary) {
  QTemporaryDir dir;
  const QString target = dir.filePath("sem_pasta/relatorio.pdf");
  EXPECT_THROW(ExportReportPdf(doc, target), EInOutError);
  EXPECT_FALSE(QFile::exists(target));

  // An existing file survives a failed write and is replaced by a good one.
  const QString existing = dir.filePath("relatorio.pdf");
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
  }
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
  if (QFile(dir.filePath("probe")).open(QIODevice::WriteOnly)) {
    GTEST_LOG_(INFO) << "running as a user that ignores permissions: read-only check skipped";
  } else {
    EXPECT_THROW(ExportReportPdf(doc, existing), EInOutError);
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "antigo");
  }
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile::remove(dir.filePath("probe"));
  ExportReportPdf(doc, existing);
  EXPECT_EQ(pdfPages(existing).size(), doc.PageCount());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"relatorio.pdf"});
}

// The PDF is written as every writer's file: through a link to the file it names, the link kept; a
// write-protected file refused with the writers' text and left as it was.
TEST_F(OutputTest, PdfFollowsLinksAndRefusesAProtectedFile) {
  QTemporaryDir dir;
  const QString target = dir.filePath("alvo.pdf");
  const QString link = dir.filePath("relatorio.pdf");
  {
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
  }
  ASSERT_TRUE(QFile::link(target, link));
  ExportReportPdf(doc, link, {1, 1});
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
  EXPECT_EQ(pdfPages(target).size(), 1);

  const QString protegido = dir.filePath("protegido.pdf");
  {
    QFile f(protegido);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
  }
  QFile::setPermissions(protegido, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  try {
    ExportReportPdf(doc, protegido);
    ADD_FAILURE() << "a protected file was written";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Não foi possível criar o arquivo \"%1\": o arquivo está protegido contra "
                                          "gravação.").arg(protegido));
  }
  QFile f(protegido);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "antigo");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System),
            (QStringList{"alvo.pdf", "protegido.pdf", "relatorio.pdf"}));
}

TEST_F(OutputTest, PrintGoesToThePrinterWithItsPageRange) {
  const QString file = korva::test::outputDir() + "/report_printed.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPrintRange(QPrinter::PageRange);
  printer.setFromTo(2, 3);
  ReportViewer viewer;
  viewer.SetReport(report.get());
  viewer.Print(printer);
  QStringList pages = pdfPages(file);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("2 de %1").arg(doc.PageCount())));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("3 de %1").arg(doc.PageCount())));
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);

  // The range given by the caller wins; without one every page prints.
  QPrinter all(QPrinter::HighResolution);
  all.setOutputFormat(QPrinter::PdfFormat);
  all.setOutputFileName(file);
  PrintReport(doc, all);
  EXPECT_EQ(pdfPages(file).size(), doc.PageCount());
  QPrinter one(QPrinter::HighResolution);
  one.setOutputFormat(QPrinter::PdfFormat);
  one.setOutputFileName(file);
  PrintReport(doc, one, {0, 1});
  pages = pdfPages(file);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("1 de %1").arg(doc.PageCount())));
}

class ViewerTest : public OutputTest {
protected:
  void SetUp() override {
    OutputTest::SetUp();
    viewer.resize(900, 1000);
    QObject::connect(&viewer, &ReportViewer::PageChanged, [this](int p) { pageSignals.push_back(p); });
    QObject::connect(&viewer, &ReportViewer::StatusChanged, [this](const QString& s) { statuses << s; });
    viewer.SetReport(report.get());
  }

  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(&viewer, &e);
  }

  ReportViewer viewer;
  std::vector<int> pageSignals;
  QStringList statuses;
};

TEST_F(ViewerTest, PagingKeepsThePageNumberAndSignalsChanges) {
  const int count = doc.PageCount();
  EXPECT_EQ(viewer.PageCount(), count);
  EXPECT_EQ(viewer.CurrentPage(), 1);
  EXPECT_EQ(viewer.StatusText(), QStringLiteral("Página 1 de %1").arg(count));
  viewer.NextPage();
  viewer.NextPage();
  EXPECT_EQ(viewer.CurrentPage(), 3);
  viewer.PriorPage();
  EXPECT_EQ(viewer.CurrentPage(), 2);
  viewer.LastPage();
  EXPECT_EQ(viewer.CurrentPage(), count);
  viewer.NextPage(); // past the end: stays
  EXPECT_EQ(viewer.CurrentPage(), count);
  viewer.FirstPage();
  viewer.GotoPage(99);
  EXPECT_EQ(viewer.CurrentPage(), count);
  viewer.GotoPage(-3);
  EXPECT_EQ(viewer.CurrentPage(), 1);
  EXPECT_EQ(pageSignals, (std::vector<int>{1, 2, 3, 2, count, 1, count, 1}));
  EXPECT_EQ(statuses.last(), QStringLiteral("Página 1 de %1").arg(count));

  // Laying out again keeps the page; with fewer rows the page count follows.
  viewer.GotoPage(3);
  viewer.Regenerate();
  EXPECT_EQ(viewer.CurrentPage(), 3);
  rows.Clear();
  sample::FillRows(rows, 5);
  viewer.Regenerate();
  EXPECT_EQ(viewer.PageCount(), 1);
  EXPECT_EQ(viewer.CurrentPage(), 1);
  EXPECT_EQ(viewer.StatusText(), "Página 1 de 1");
}

TEST_F(ViewerTest, ZoomSettings) {
  const QSize vp = viewer.viewport()->size();
  const double mm = viewer.logicalDpiX() / 25.4;
  viewer.SetZoomMode(ReportViewer::ZoomMode::PageWidth);
  EXPECT_NEAR(viewer.PageRect().width(), vp.width() - 2 * viewer.DeadSpace(), 0.5);
  viewer.SetZoomMode(ReportViewer::ZoomMode::WholePage);
  QRectF r = viewer.PageRect();
  EXPECT_LE(r.height(), vp.height() - 2 * viewer.DeadSpace() + 0.5);
  EXPECT_LE(r.width(), vp.width() - 2 * viewer.DeadSpace() + 0.5);
  EXPECT_NEAR(r.height(), vp.height() - 2 * viewer.DeadSpace(), 0.5); // A4 is taller than wide
  EXPECT_TRUE(viewer.AtTop() && viewer.AtBottom());                  // nothing to scroll
  viewer.SetZoomPercentage(100);
  EXPECT_NEAR(viewer.PageRect().width(), 210 * mm, 0.5);
  EXPECT_EQ(viewer.ZoomPercentage(), 100);
  viewer.SetZoomPercentage(50);
  EXPECT_NEAR(viewer.PageRect().height(), 297 * mm / 2, 0.5);
  EXPECT_EQ(viewer.Zoom(), ReportViewer::ZoomMode::Percentage);
  viewer.SetZoomPercentage(150);
  EXPECT_NEAR(viewer.PageRect().width(), 210 * mm * 1.5, 0.5);
  // Wider than the window: the page starts at the dead space and scrolls sideways.
  EXPECT_NEAR(viewer.PageRect().left(), viewer.DeadSpace(), 0.5);
  viewer.ScrollColumns(3);
  EXPECT_NEAR(viewer.PageRect().left(), viewer.DeadSpace() - 3 * viewer.SingleStep(), 0.5);
}

TEST_F(ViewerTest, PageKeysWalkThroughEveryPageFromTopToBottomAndBack) {
  viewer.SetZoomPercentage(100);
  const int count = viewer.PageCount();
  std::vector<std::pair<int, bool>> visits; // page, at its bottom
  for (int guard = 0; guard < 1000 && !(viewer.CurrentPage() == count && viewer.AtBottom()); ++guard) {
    const int before = viewer.CurrentPage();
    key(Qt::Key_PageDown);
    if (viewer.CurrentPage() != before) {
      EXPECT_EQ(viewer.CurrentPage(), before + 1);
      EXPECT_TRUE(viewer.AtTop()); // the next page shows from its top
    }
    visits.emplace_back(viewer.CurrentPage(), viewer.AtBottom());
  }
  ASSERT_EQ(viewer.CurrentPage(), count);
  for (int p = 1; p <= count; ++p)
    EXPECT_NE(std::find(visits.begin(), visits.end(), std::make_pair(p, true)), visits.end()) << p;
  key(Qt::Key_PageDown); // at the end of the last page nothing moves
  EXPECT_EQ(viewer.CurrentPage(), count);
  EXPECT_TRUE(viewer.AtBottom());

  key(Qt::Key_Home);
  EXPECT_TRUE(viewer.AtTop());
  EXPECT_EQ(viewer.CurrentPage(), count);
  key(Qt::Key_PageUp); // at the top: the previous page, scrolled to its bottom
  EXPECT_EQ(viewer.CurrentPage(), count - 1);
  EXPECT_TRUE(viewer.AtBottom());
  for (int guard = 0; guard < 1000 && !(viewer.CurrentPage() == 1 && viewer.AtTop()); ++guard) key(Qt::Key_PageUp);
  EXPECT_EQ(viewer.CurrentPage(), 1);
  EXPECT_TRUE(viewer.AtTop());

  key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(viewer.CurrentPage(), count);
  key(Qt::Key_End);
  EXPECT_TRUE(viewer.AtBottom());
  key(Qt::Key_Up);
  EXPECT_FALSE(viewer.AtBottom());
  key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(viewer.CurrentPage(), 1);
}

TEST_F(ViewerTest, ScreenshotOfTheFirstPage) {
  viewer.resize(1000, 1400);
  viewer.SetZoomMode(ReportViewer::ZoomMode::PageWidth);
  viewer.show();
  QApplication::processEvents();
  const QImage shot = viewer.grab().toImage();
  const QString file = korva::test::outputDir() + "/report_viewer_page1.png";
  ASSERT_TRUE(shot.save(file));
  const QRectF page = viewer.PageRect().translated(viewer.viewport()->pos());
  // Grey area around a white page with dark text on it.
  EXPECT_NE(shot.pixelColor(5, 5), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(int(page.left()) + 20, int(page.top()) + 6), QColor(Qt::white));
  int dark = 0;
  for (int y = int(page.top()); y < int(page.bottom()); y += 2)
    for (int x = int(page.left()); x < int(page.right()); x += 2)
      if (qGray(shot.pixel(x, y)) < 100) ++dark;
  EXPECT_GT(dark, 2000);
}

} // namespace
