// The accounting-posting inconsistency list: the grid with the description cut at 250 characters and
// the count footer, the printed list with the whole description, the header's company and period,
// and the error window's entry point (shown only with rows, released in every case).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <memory>

#include "frame/Biblioteca.h"
#include "frame/print/Impressora.h"
#include "frame/print/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Database.h"
#include "platform/core/Format.h"
#include "platform/report/ReportDocument.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

// A description longer than the grid shows, ending in words the grid cannot show.
QString DescricaoLonga() {
  QString d = "Conta contábil não parametrizada para a categoria 7 do histórico padrão";
  while (d.size() < 600) d += " verificar a parametrização contábil da operação";
  return d + " FIMDADESCRICAO";
}

QString TextoPdf(const QString& arquivo) {
  QProcess p;
  p.start("pdftotext", {arquivo, "-"});
  p.waitForFinished(60000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

class Inconsistencia : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    korva::test::psql("insert into korva_fis.empresa (codigo_empresa, razao_social) values (7, 'Comercial Andorinha Ltda')"
                      " on conflict do nothing");
  }

  void SetUp() override {
    korva::test::psql("delete from korva_fis.inconsistencia_contabilizacao");
    db = std::make_unique<TDatabase>();
    db->DatabaseName = "Data_Base";
    db->Params = QStringList{"SERVER NAME=" + korva::test::serverName(), "USER NAME=" + korva::test::superUser()};
    db->Open();
  }

  void TearDown() override {
    Application->DestroyComponents();
    db->Close();
    QCoreApplication::processEvents();
  }

  static void Grava() {
    korva::test::psql(
        "insert into korva_fis.inconsistencia_contabilizacao"
        " (codigo_empresa, data, chave, especie, documento, descricao_erro) values"
        " (7, '2024-03-15', 5002, 'NFE', '000123', 'Histórico sem conta'),"
        " (7, '2024-03-14', 5001, 'NFS', '000045', '" +
        DescricaoLonga() +
        "'),"
        " (7, '2024-03-15', 5003, 'CTE', '000777', 'Centro de custo inativo')");
  }

  ScriptedServices s;
  std::unique_ptr<TDatabase> db;
};

TEST_F(Inconsistencia, GridCutsTheDescriptionAndTheReportPrintsItWhole) {
  Grava();
  const QString pdf = korva::test::outputDir() + "/inconsistencias.pdf";
  QFile::remove(pdf);
  TImpressoraPdf impressora(pdf);
  s.ExpectModal([&](TForm* janela) {
    auto* f = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia*>(janela);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f, F_ProcessarContabilizacaoInconsistencia.data());
    EXPECT_EQ(f->Caption(), "Inconsistências Contábeis");
    TcxGrid* g = f->cxGrid1;
    ASSERT_EQ(g->RowCount(), 3);
    QStringList titulos;
    for (int c = 0; c < g->ColumnCount(); ++c) titulos << g->Columns(c)->TitleCaption();
    EXPECT_EQ(titulos, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    // By date, then kind.
    EXPECT_EQ(g->CellText(0, 3), "NFS");
    EXPECT_EQ(g->CellText(1, 3), "CTE");
    EXPECT_EQ(g->CellText(2, 3), "NFE");
    EXPECT_EQ(g->CellText(0, 1), "14/03/2024");
    EXPECT_EQ(g->CellText(0, 2), "5001");
    EXPECT_EQ(g->CellText(0, 5), DescricaoLonga().left(250));
    EXPECT_EQ(g->CellText(1, 5), "Centro de custo inativo");
    EXPECT_EQ(g->Columns(0)->FooterText(), "Total:3");

    // The printed list, as it lays out and as it prints.
    const ReportDocument doc = f->Relatorio.Generate();
    ASSERT_GE(doc.PageCount(), 1);
    const auto memos = doc.Pages[0].FindItems("ppDBMemoDescricao");
    ASSERT_EQ(memos.size(), 3u);
    // Wrapped on the lines of the memo, the whole text.
    EXPECT_EQ(memos[0]->Text.simplified(), DescricaoLonga());
    EXPECT_GT(memos[0]->Lines.size(), 3);
    ClickControl(f, "B_Imprime");
    EXPECT_EQ(impressora.Arquivos(), QStringList{pdf});
    ClickControl(f, "B_Sair");
  });
  ExibeInconsistenciasContabilizacao();
  EXPECT_EQ(s.ModalWindows(),
            QStringList{"TF_ProcessarContabilizacaoInconsistencia:F_ProcessarContabilizacaoInconsistencia"});
  EXPECT_TRUE(s.Messages().isEmpty()) << s.MessageTexts().join("\n").toStdString();
  // Released once the pending messages are through.
  QCoreApplication::processEvents();
  EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull());

  const QString dia = DateToStr(DataServidor());
  const QString texto = TextoPdf(pdf);
  for (const QString& esperado :
       {QString("Relação Inconsistências Contabilização"), QString("Empresa:"), QString("<Todas>"),
        QString("Período:"), dia + " a " + dia, QString("Espécie"), QString("Documento"), QString("000045"),
        QString("14/03/2024"), QString("5001"), QString("FIMDADESCRICAO"), QString("Emissão:"), QString("Pag.:")})
    EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
}

TEST_F(Inconsistencia, EmptyListShowsNothing) {
  ExibeInconsistenciasContabilizacao();
  EXPECT_TRUE(s.ModalWindows().isEmpty());
  EXPECT_TRUE(s.Messages().isEmpty());
  QCoreApplication::processEvents();
  EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull());
}

TEST_F(Inconsistencia, HeaderCarriesTheCompanyAndTheServersDayTwice) {
  struct Caso {
    const char* empresa;  // SQL value for the session's company
    const char* nome;
  } casos[] = {{"null", "<Todas>"}, {"0", "<Todas>"}, {"7", "COMERCIAL ANDORINHA LTDA"}};
  for (const Caso& c : casos) {
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText(QString("CALL pkg_korva.set_empresa(%1)").arg(c.empresa));
    q.ExecSQL();
    auto* f = Create<TF_ProcessarContabilizacaoInconsistencia>(Application);
    EXPECT_EQ(f->EmpresaContabil(), c.nome);
    const QString dia = DateToStr(DataServidor());
    EXPECT_EQ(f->PeriodoContabil(), dia + " a " + dia);
    const ReportDocument doc = f->Relatorio.Generate();
    ASSERT_GE(doc.PageCount(), 1);
    EXPECT_EQ(doc.Pages[0].FindItem("pplbEmpresa")->Text, c.nome);
    EXPECT_EQ(doc.Pages[0].FindItem("pplbPeriodo")->Text, dia + " a " + dia);
    f->Free();
  }
}

TEST_F(Inconsistencia, FailingListStillReleasesTheWindow) {
  korva::test::psql("alter table korva_fis.inconsistencia_contabilizacao rename to inconsistencia_fora");
  EXPECT_THROW(ExibeInconsistenciasContabilizacao(), EDatabaseError);
  korva::test::psql("alter table korva_fis.inconsistencia_fora rename to inconsistencia_contabilizacao");
  EXPECT_TRUE(s.ModalWindows().isEmpty());
  QCoreApplication::processEvents();
  EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull());
}

}  // namespace
