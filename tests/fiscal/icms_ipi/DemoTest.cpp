// The demo company's December: apurar in the ledger window, the book and the sub-ledgers against the
// figures computed by hand in the demo data, screenshots of the "Fechamento" page and of the ICMS-ST
// tab, and the closing.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>

#include "Apuracao.h"

using namespace apuracao;

namespace {

class DemoTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    for (const char* arquivo : {"010_empresa.sql", "300_apuracao_icms.sql", "500_efd_icms_ipi.sql"}) {
      QFile f(QDir(korva::test::sourceDir()).filePath(QStringLiteral("suite/demo/") + QLatin1String(arquivo)));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
      korva::test::psql(QString::fromUtf8(f.readAll()));
    }
  }

  static void Guarda(QWidget* w, const QString& nome) {
    QCoreApplication::processEvents();
    const QPixmap p = w->grab();
    ASSERT_FALSE(p.isNull());
    EXPECT_TRUE(p.save(QDir(korva::test::outputDir()).filePath(nome))) << nome.toStdString();
  }

  static QString Texto(TDataSet* d, const char* campo) { return d->FieldByName(QLatin1String(campo))->DisplayText(); }

  // "UF imposto" of every row of a per-state summary.
  static QString PorEstado(TDataSet* d, const char* campo) {
    QStringList r;
    d->First();
    while (!d->Eof()) {
      r << d->FieldByName(QStringLiteral("UF"))->AsString() + u' ' + Texto(d, campo);
      d->Next();
    }
    d->First();
    return r.join(QStringLiteral(", "));
  }
};

TEST_F(DemoTeste, DezembroApuradoConferidoEFechado) {
  AbreLista();
  Vai(12);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->SetWindowState(wsNormal);
    f->resize(1600, 900);
    f->PageControl1->SetActivePage(f->TabSheet4);
    f->btnApurarClick(f->btnApurar);
    EXPECT_TRUE(s->MessageTexts().isEmpty()) << s->MessageTexts().join(" | ").toStdString();

    TQuery* livro = f->QryResumo;
    EXPECT_EQ(Texto(livro, "TOTAL_DEBITO_IMPOSTO_ICMS"), QStringLiteral("3.180,00"));
    EXPECT_EQ(Texto(livro, "TOTAL_CREDITO_IMPOSTO_ICMS"), QStringLiteral("2.910,00"));
    EXPECT_EQ(Texto(livro, "IMPOSTO_RECOLHER_ICMS"), QStringLiteral("270,00"));
    EXPECT_EQ(Texto(livro, "IMPOSTO_RECOLHER_IPI"), QStringLiteral("700,00"));
    EXPECT_EQ(PorEstado(f->Q_ResumoIcmsST, "IMPOSTO_RECOLHER_ICMS"), QStringLiteral("MG 450,00"));
    EXPECT_EQ(PorEstado(f->Q_ResumoDIFAL, "IMPOSTO_RECOLHER_DIFAL"), QStringLiteral("BA 270,00, PR 75,00"));
    EXPECT_EQ(PorEstado(f->Q_ResumoFCP, "IMPOSTO_RECOLHER_DIFAL"), QStringLiteral("BA 40,00"));
    for (TTabSheet* t : {f->tbsICMSST, f->tbsDIFAL, f->tbsFCP}) EXPECT_TRUE(t->TabVisible()) << t->Name().toStdString();
    EXPECT_FALSE(f->tbsFundeInfra->TabVisible());

    f->cxPageControl1->SetActivePage(f->tbsDIFAL);
    Guarda(f, QStringLiteral("icms_ipi_demo_fechamento.png"));
    f->cxPageControl1->SetActivePage(f->tbsICMSST);
    Guarda(f, QStringLiteral("icms_ipi_demo_icms_st.png"));

    f->btnReabrirClick(f->btnReabrir);
    EXPECT_EQ(f->btnReabrir->Caption(), QStringLiteral("Reabrir"));
    EXPECT_FALSE(f->btnApurar->Enabled());
    // A closed period locks its payment boxes.
    EXPECT_FALSE(f->Panel23->Enabled() && f->ddeDataVencimentoST->Enabled());
  });
  EXPECT_EQ(Executa("SELECT imposto_recolher || ' ' || (data_fechamento IS NOT NULL) FROM korva_fis.apuracao_icms "
                    "WHERE id_apuracao_icms = 12"),
            QStringLiteral("270.00 true"));
  EXPECT_EQ(Executa("SELECT imposto_recolher FROM korva_fis.apuracao_ipi WHERE id_apuracao_ipi = 12"),
            QStringLiteral("700.00"));
  EXPECT_EQ(
      Executa("SELECT string_agg(uf || ' ' || imposto_recolher, ', ' ORDER BY uf) FROM korva_fis.apuracao_icms_st "
              "WHERE id_apuracao_icms = 12"),
      QStringLiteral("MG 450.00"));
}

}  // namespace
