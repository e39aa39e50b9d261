// The report preview: paging buttons and keys of the page box on a report of several pages, the zoom
// list, producing the report again on the first entry of the page box, printing to a PDF file and a
// picture of the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <functional>

#include "frame/print/Impressora.h"
#include "frame/print/U_Preview.h"
#include "platform/report/ReportModel.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

// A list of notes: a header with the title, one line per note, a page number at the foot.
struct Listagem {
  ReportMemoryPipeline linhas{{"NUMERO", "EMITENTE", "EMISSAO", "VALOR"}};
  Report relatorio;
  int geracoes = 0;

  explicit Listagem(int quantidade) {
    for (int i = 1; i <= quantidade; ++i)
      linhas.AppendRow({100 + i, QStringLiteral("Emitente %1 Comércio Ltda").arg(i), QDate(2024, 3, 1 + i % 28),
                        1234.56 * i});
    Report& r = relatorio;
    r.DocumentTitle = "Notas do período";
    r.Clock = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); };
    const double w = r.Page.PrintableRect().width();
    ReportBand& cab = r.PageHeader();
    cab.Height = 14;
    cab.AddLabel("Titulo", {0, 0, w, 8}, "Relação de Notas Fiscais").Alignment = Qt::AlignRight;
    cab.AddLabel("tNumero", {0, 8, 20, 5}, "Número");
    cab.AddLabel("tEmitente", {25, 8, 80, 5}, "Emitente");
    cab.AddLabel("tValor", {150, 8, 40, 5}, "Valor").Alignment = Qt::AlignRight;
    r.Body().Pipeline = &linhas;
    ReportBand& d = r.Body().Detail();
    d.Height = 6;
    d.AddDataField("NUMERO", {0, 0, 20, 5}, "NUMERO");
    d.AddDataField("EMITENTE", {25, 0, 80, 5}, "EMITENTE");
    d.AddDataField("EMISSAO", {110, 0, 30, 5}, "EMISSAO");
    d.AddDataField("VALOR", {150, 0, 40, 5}, "VALOR", "#,0.00").Alignment = Qt::AlignRight;
    r.PageFooter().Height = 8;
    r.PageFooter().AddLabel("lbPagina", {w - 40, 2, 15, 5}, "Pag.:");
    r.PageFooter().AddSystemVariable("Pagina", {w - 25, 2, 25, 5}, ReportSystemVariable::PageNOfM, "%1 de %2");
    r.BeforePrint = [this](Report&, const ReportPrintContext& c) {
      if (c.Pass == 1) ++geracoes;
    };
  }
};

class Preview : public ::testing::Test {
protected:
  void SetUp() override { preview = Create<TF_Preview>(Application); }
  void TearDown() override {
    Application->DestroyComponents();
    QCoreApplication::processEvents();
  }

  // Shows the report and runs `passos` while the window is up; closes it with Esc.
  void Mostra(Report& r, const std::function<void(TF_Preview*)>& passos) {
    s.ExpectModal([&](TForm*) {
      passos(preview);
      PressKey(VK_ESCAPE);
    });
    preview->Execute(&r);
    EXPECT_FALSE(preview->isVisible());
  }

  ReportViewer* viewer() const { return preview->ppViewer1; }
  int Pagina() const { return viewer()->CurrentPage(); }
  int Caixa() const { return preview->NumEdit1->AsInteger(); }

  ScriptedServices s;
  TF_Preview* preview = nullptr;
};

QString TextoPdf(const QString& arquivo) {
  QProcess p;
  p.start("pdftotext", {"-layout", arquivo, "-"});
  p.waitForFinished(60000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Preview, PageDownWalksEveryPageFromTopToBottomAndPageUpWalksBack) {
  Listagem l(130);
  Mostra(l.relatorio, [&](TF_Preview* f) {
    const int n = viewer()->PageCount();
    ASSERT_GE(n, 3);
    FocusControl(f, "NumEdit1");
    ASSERT_EQ(f->ActiveControl(), f->NumEdit1);
    ASSERT_EQ(Pagina(), 1);
    ASSERT_TRUE(viewer()->AtTop());
    ASSERT_FALSE(viewer()->AtBottom()) << "the page must scroll for this test";

    QList<int> vistas{1};
    int passos = 0;
    while (passos++ < 200) {
      const int antes = Pagina();
      const bool noFim = viewer()->AtBottom();
      const int valor = viewer()->verticalScrollBar()->value();
      PressKey(VK_NEXT);
      if (Pagina() != antes) {
        // A page is left only from its bottom and the next one shows from its top.
        EXPECT_TRUE(noFim) << "left page " << antes << " before its bottom";
        EXPECT_EQ(Pagina(), antes + 1);
        EXPECT_TRUE(viewer()->AtTop());
        vistas << Pagina();
      } else if (noFim) {
        break;  // the bottom of the last page
      } else {
        EXPECT_EQ(viewer()->verticalScrollBar()->value(),
                  std::min(valor + 10 * viewer()->SingleStep(), viewer()->verticalScrollBar()->maximum()));
      }
      EXPECT_EQ(Caixa(), Pagina());
    }
    QList<int> todas;
    for (int i = 1; i <= n; ++i) todas << i;
    EXPECT_EQ(vistas, todas);
    EXPECT_EQ(Pagina(), n);
    EXPECT_TRUE(viewer()->AtBottom());

    vistas = {n};
    passos = 0;
    while (passos++ < 200) {
      const int antes = Pagina();
      const bool noTopo = viewer()->AtTop();
      PressKey(VK_PRIOR);
      if (Pagina() != antes) {
        EXPECT_TRUE(noTopo);
        // The previous page shows scrolled to its bottom.
        EXPECT_TRUE(viewer()->AtBottom());
        vistas << Pagina();
      } else if (noTopo) {
        break;
      }
    }
    QList<int> volta;
    for (int i = n; i >= 1; --i) volta << i;
    EXPECT_EQ(vistas, volta);
    EXPECT_EQ(Caixa(), 1);
  });
}

TEST_F(Preview, HomeEndArrowsAndEnterInThePageBox) {
  Listagem l(130);
  Mostra(l.relatorio, [&](TF_Preview* f) {
    const int n = viewer()->PageCount();
    QScrollBar* v = viewer()->verticalScrollBar();
    QScrollBar* h = viewer()->horizontalScrollBar();
    FocusControl(f, "NumEdit1");

    PressKey(VK_END, ssCtrl);
    EXPECT_EQ(Pagina(), n);
    EXPECT_EQ(Caixa(), n);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(v->value(), 2 * viewer()->SingleStep());
    PressKey(VK_UP);
    EXPECT_EQ(v->value(), viewer()->SingleStep());
    // Home alone: the top of the same page; End alone: its bottom.
    PressKey(VK_HOME);
    EXPECT_EQ(Pagina(), n);
    EXPECT_TRUE(viewer()->AtTop());
    PressKey(VK_END);
    EXPECT_EQ(Pagina(), n);
    EXPECT_TRUE(viewer()->AtBottom());
    // Ctrl with another modifier is not Ctrl alone.
    PressKey(VK_HOME, ssCtrl | ssShift);
    EXPECT_EQ(Pagina(), n);
    PressKey(VK_HOME, ssCtrl);
    EXPECT_EQ(Pagina(), 1);

    // A typed page number and Enter.
    f->NumEdit1->SelectAll();
    TypeText("2");
    PressKey(VK_RETURN);
    EXPECT_EQ(Pagina(), 2);
    EXPECT_TRUE(f->NumEdit1->Focused());
    // Past the end the viewer goes to the last page, and the box says so.
    f->NumEdit1->SelectAll();
    TypeText("99");
    PressKey(VK_RETURN);
    EXPECT_EQ(Pagina(), n);
    EXPECT_EQ(Caixa(), n);

    // Leaving the box goes to the page typed.
    f->NumEdit1->SelectAll();
    TypeText("1");
    FocusControl(f, "AdrockComboBox1");
    EXPECT_EQ(Pagina(), 1);

    // The zoom list: 150 % makes the page wider than the window; the focus goes back to the box.
    f->AdrockComboBox1->setCurrentIndex(8);
    emit f->AdrockComboBox1->activated(8);
    EXPECT_EQ(viewer()->ZoomPercentage(), 150);
    EXPECT_EQ(f->ActiveControl(), f->NumEdit1);
    ASSERT_GT(h->maximum(), 0);
    PressKey(VK_RIGHT);
    EXPECT_EQ(h->value(), viewer()->SingleStep());
    PressKey(VK_LEFT);
    EXPECT_EQ(h->value(), 0);
    f->AdrockComboBox1->setCurrentIndex(2);
    emit f->AdrockComboBox1->activated(2);
    EXPECT_EQ(viewer()->ZoomPercentage(), 100);
    f->AdrockComboBox1->setCurrentIndex(1);
    emit f->AdrockComboBox1->activated(1);
    EXPECT_EQ(viewer()->Zoom(), ReportViewer::ZoomMode::WholePage);
  });
}

TEST_F(Preview, ButtonsStatusAndMenuShortcuts) {
  Listagem l(130);
  Mostra(l.relatorio, [&](TF_Preview* f) {
    const int n = viewer()->PageCount();
    EXPECT_EQ(f->L_Status->Caption(), QStringLiteral("Página 1 de %1").arg(n));
    ClickControl(f, "B_UltimaPagina");
    EXPECT_EQ(Pagina(), n);
    EXPECT_EQ(Caixa(), n);
    EXPECT_EQ(f->L_Status->Caption(), QStringLiteral("Página %1 de %1").arg(n));
    ClickControl(f, "B_PaginaAnterior");
    EXPECT_EQ(Caixa(), n - 1);
    ClickControl(f, "B_PrimeiraPagina");
    EXPECT_EQ(Caixa(), 1);
    ClickControl(f, "B_ProximaPagina");
    EXPECT_EQ(Caixa(), 2);
    EXPECT_EQ(f->L_Status->Caption(), QStringLiteral("Página 2 de %1").arg(n));

    // Ctrl+Z to the zoom list, Ctrl+G back to the page box.
    FocusControl(f, "NumEdit1");
    PressKey('Z', ssCtrl);
    EXPECT_EQ(f->ActiveControl(), f->AdrockComboBox1);
    PressKey('G', ssCtrl);
    EXPECT_EQ(f->ActiveControl(), f->NumEdit1);
  });
  EXPECT_EQ(s.ModalWindows(), QStringList{"TF_Preview:F_Preview"});
}

TEST_F(Preview, ReportIsProducedAgainOnTheFirstEntryAfterEachShowing) {
  Listagem l(20);
  auto passos = [&](TF_Preview* f) {
    // The window opens on the pages; the report was laid out by Execute alone.
    const int aoMostrar = l.geracoes;
    EXPECT_EQ(f->ActiveControl(), f->ppViewer1);
    EXPECT_FALSE(f->JaExecutado());
    FocusControl(f, "NumEdit1");
    EXPECT_TRUE(f->JaExecutado());
    EXPECT_EQ(l.geracoes, aoMostrar + 1);
    // Later entries do nothing.
    FocusControl(f, "AdrockComboBox1");
    FocusControl(f, "NumEdit1");
    EXPECT_EQ(l.geracoes, aoMostrar + 1);
    EXPECT_EQ(f->AdrockComboBox1->Text(), "Largura da Página");
  };
  Mostra(l.relatorio, passos);
  EXPECT_EQ(l.geracoes, 2);  // laid out by Execute, then again on entering the box
  // Rows added meanwhile show on the next showing.
  l.linhas.AppendRow({999, "Último Emitente", QDate(2024, 3, 31), 1.0});
  preview->ppViewer1->SetZoomPercentage(50);
  Mostra(l.relatorio, [&](TF_Preview* f) {
    EXPECT_EQ(viewer()->Zoom(), ReportViewer::ZoomMode::PageWidth);
    passos(f);
    EXPECT_TRUE(viewer()->Document().Pages.back().Texts().contains("Último Emitente"));
  });
  EXPECT_EQ(l.geracoes, 4);
}

TEST_F(Preview, PrintsThroughThePrinterIntoAPdf) {
  Listagem l(70);
  const QString arquivo = korva::test::outputDir() + "/preview_impressao.pdf";
  QFile::remove(arquivo);
  QFile::remove(korva::test::outputDir() + "/preview_impressao-2.pdf");
  TImpressoraPdf impressora(arquivo);
  Mostra(l.relatorio, [&](TF_Preview* f) {
    ClickControl(f, "B_Imprime");
    // The menu's Imprime, by its shortcut.
    FocusControl(f, "NumEdit1");
    PressKey('P', ssCtrl);
    // A picture of the window, kept for a look.
    ASSERT_TRUE(f->grab().save(korva::test::outputDir() + "/preview.png"));
  });
  ASSERT_EQ(impressora.Arquivos().size(), 2);
  EXPECT_EQ(impressora.Arquivos().first(), arquivo);
  EXPECT_EQ(impressora.UltimasPaginas(), preview->ppViewer1->PageCount());
  const QString texto = TextoPdf(arquivo);
  for (const char* esperado : {"Relação de Notas Fiscais", "Número", "Emitente", "Valor", "Emitente 1 Comércio Ltda",
                               "1.234,56", "Emitente 70 Comércio Ltda", "86.419,20", "Pag.:", "1 de 2", "2 de 2"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.left(2000).toStdString();
  EXPECT_EQ(TextoPdf(impressora.Arquivos().last()), texto);
}

TEST_F(Preview, PrintFailureReachesTheFailureHandler) {
  Listagem l(5);
  TImpressoraPdf impressora("/pasta/que/nao/existe/relatorio.pdf");
  Mostra(l.relatorio, [&](TF_Preview* f) { ClickControl(f, "B_Imprime"); });
  EXPECT_EQ(s.MessageTexts(), QStringList{"Não foi possível iniciar a impressão."});
}

}  // namespace
