// The windows as the user sees them (screenshots kept in the output folder), the list's own controls,
// and every SQL resource against the stand-in schema.
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

#include "Apuracao.h"
#include "fiscal/icms_ipi/SqlIcmsIpi.h"

using namespace apuracao;

namespace {

class TelasTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    fixture::empresa(Empresa{.CidadeCep = 0});
    CriaHistoricosPadrao();
    fixture::entidade({.Id = 100,
                       .Codigo = 100,
                       .Nome = QStringLiteral("Escritório Contábil Paulista Ltda"),
                       .Fornecedor = QStringLiteral("A")});
    for (int m = 1; m <= 6; ++m)
      fixture::periodo(Periodo{.Id = m,
                               .Inicio = {2024, m, 1},
                               .Fechado = m < 6,
                               .Escritorio = 100,
                               .Historico = 8,
                               .DevolucaoDebito = 1,
                               .DevolucaoCredito = 1});
  }

  static void Guarda(QWidget* w, const QString& nome) {
    QCoreApplication::processEvents();
    const QPixmap p = w->grab();
    ASSERT_FALSE(p.isNull());
    EXPECT_GE(p.width(), 800);
    const QString arquivo = QDir(korva::test::outputDir()).filePath(nome);
    EXPECT_TRUE(p.save(arquivo)) << arquivo.toStdString();
  }
};

TEST_F(TelasTeste, ListaDePeriodos) {
  AbreLista();
  EXPECT_EQ(lista->Caption(), QStringLiteral("Apuração ICMS e IPI"));
  for (TSpeedButton* b : {lista->B_Novo, lista->B_Altera, lista->B_Exclui, lista->B_Sair})
    EXPECT_TRUE(b->Visible()) << b->Name().toStdString();
  for (TSpeedButton* b : {lista->B_Localiza, lista->B_Filtro, lista->B_Print})
    EXPECT_FALSE(b->Visible()) << b->Name().toStdString();
  EXPECT_FALSE(lista->Filtro1->Visible());
  EXPECT_FALSE(lista->Imprime1->Visible());
  QStringList titulos;
  for (int i = 0; i < lista->cxGrid1->ColumnCount(); ++i) titulos << lista->cxGrid1->Columns(i)->TitleCaption();
  EXPECT_EQ(titulos, (QStringList{"Código", "Versão EFD", "Data Inicial", "Data Final", "Data Fechamento",
                                  "Usuário Fechamento"}));
  EXPECT_TRUE(lista->cxGrid1->ReadOnly());
  EXPECT_EQ(lista->cxGrid1->CellText(0, 2), QStringLiteral("01/06/2024"));
  EXPECT_EQ(lista->cxGrid1->CellText(0, 1), QStringLiteral("018"));
  // A double click on the grid opens the period.
  s->ExpectModal([](TForm* w) { EXPECT_EQ(w->Caption(), QStringLiteral("Apuração ICMS e IPI - Detalhe")); });
  Fire(lista->cxGrid1->OnDblClick, lista->cxGrid1);

  lista->SetWindowState(wsNormal);
  lista->resize(1100, 560);
  Guarda(lista, QStringLiteral("icms_ipi_lista_periodos.png"));
}

TEST_F(TelasTeste, PaginaDeParametros) {
  fixture::livroIpi(6, 10);
  fixture::livroSt(6, QStringLiteral("MG"), 600, 5);
  AbreLista();
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->SetWindowState(wsNormal);
    f->resize(1280, 800);
    EXPECT_EQ(f->PageControl1->ActivePage(), f->TbsParametros);
    Guarda(f, QStringLiteral("icms_ipi_parametros.png"));
    f->PageControl1->SetActivePage(f->TabSheet4);
    // The ICMS-ST ledger of the period shows its sub-page, made the active one.
    EXPECT_TRUE(f->tbsICMSST->TabVisible());
    EXPECT_FALSE(f->tbsDIFAL->TabVisible());
    EXPECT_FALSE(f->tbsFundeInfra->TabVisible());
    EXPECT_EQ(f->cxPageControl1->ActivePage(), f->tbsICMSST);
    Guarda(f, QStringLiteral("icms_ipi_fechamento.png"));
  });
}

// Every statement of every resource prepares against the stand-in schema.
TEST_F(TelasTeste, RecursosSqlPreparam) {
  const QStringList nomes = PastaSqlIcmsIpi().Nomes();
  EXPECT_GE(nomes.size(), 30);
  for (const QString& nome : nomes) {
    for (const QString& comando : PastaSqlIcmsIpi().Comandos(nome)) {
      TQuery q;
      q.DatabaseName = QStringLiteral("Data_Base");
      q.SQL.SetText(comando);
      EXPECT_NO_THROW(q.Prepare()) << nome.toStdString();
    }
  }
  EXPECT_EQ(PastaSqlIcmsIpi().Comandos(QStringLiteral("Q_ExcluiApuracao")).size(), 4);
}

}  // namespace
