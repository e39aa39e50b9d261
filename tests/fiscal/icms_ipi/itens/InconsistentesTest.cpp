// The inconsistent documents list: the documents the database reports for the ICMS/IPI apuração of the
// period's company and dates, nothing for PIS/COFINS alone, an empty list for a clean period.
#include "Itens.h"
#include "fiscal/icms_ipi/U_Documentos_Inconsistentes_Apuracao_ICMS.h"

using namespace fixture;

TEST_F(ItensTeste, DocumentosInconsistentes) {
  const struct {
    const char* Nome;
    std::function<void()> Dados;
    QStringList Esperado;  // document: description
  } casos[] = {
      {"período sem inconsistências", [] { Nota(1401, {ItemNota{}}); }, {}},
      {"só PIS/COFINS", [] { Nota(1402, {ItemNota{.CstPis = QString(), .CstCofins = QString()}}); }, {}},
      {"ICMS/IPI e PIS/COFINS",
       [] {
         fixture::nota(fixture::Nota{.Id = 1403, .Situacao = "D", .Emissao = {2024, 12, 3}, .Uf = "SP"});
         Nota(1404, {ItemNota{.Cfop = 0}});
         fixture::nota(fixture::Nota{.Id = 1405, .Situacao = "D", .Emissao = {2024, 11, 3}, .Uf = "SP"});
       },
       {"1404: Item sem CFOP", QString::fromUtf8("1403: Nota fiscal em digitação")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    korva::test::psql("DELETE FROM korva_fis.v_nota_saida_icms;");
    c.Dados();
    Executa("UPDATE korva_fis.v_nota_saida_icms SET cfop = NULL WHERE cfop = 0");
    NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
      s->ExpectModal([&](TForm* w) {
        auto* j = qobject_cast<TF_Documentos_Inconsistentes*>(w);
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->Caption(), "Documentos Inconsistentes");
        EXPECT_FALSE(j->B_Visualiza->Visible());
        EXPECT_FALSE(j->B_Imprime->Visible());
        QStringList titulos;
        for (int i = 0; i < j->cxGrid1->ColumnCount(); ++i) titulos << j->cxGrid1->Columns(i)->TitleCaption();
        EXPECT_EQ(titulos, (QStringList{"Tipo", "Origem", "Empresa", "Bloco EFD", "PDV", "Mod", "Esp.", QString::fromUtf8("Série"),
                                        "Documento", "Modo", QString::fromUtf8("Emissão"), QString::fromUtf8("Saída"),
                                        QString::fromUtf8("Descrição Inconsistência")}));
        EXPECT_TRUE(j->cxGrid1->MultiSelect());
        QStringList linhas;
        TQuery* q = j->Q_DocumentosInconsistentes;
        for (q->First(); !q->Eof(); q->Next())
          linhas << q->FieldByName("DOCUMENTO")->AsString() + ": " + q->FieldByName("DESCRICAO_INCONSISTENCIA")->AsString();
        EXPECT_EQ(linhas, c.Esperado);
      });
      f->btnVisualizarDocInconsistencias->Click();
      EXPECT_EQ(F_Documentos_Inconsistentes, nullptr);
    });
    lista->Close();
    Application->DestroyComponents();
    lista = nullptr;
  }
}
