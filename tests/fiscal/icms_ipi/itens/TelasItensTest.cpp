// The "Débitos" page and the CAT 66 page of the demo company's December, as the user sees them
// (screenshots kept in the output folder).
#include "Itens.h"

using namespace fixture;

TEST_F(ItensTeste, TelasDebitosECat66) {
  Executa("UPDATE korva_fis.empresa SET gera_registro_c197_pcat66 = 1");
  Executa("INSERT INTO korva_fis.parametro_livros (codigo_empresa, codigo_ajuste_cat66_saida) VALUES (1, 'SP10090721')");
  int nota = 1500;
  for (int i = 0; i < 12; ++i)
    Nota(++nota, {ItemNota{.Valor = 100.0 * (i + 1), .Cfop = i % 3 ? 5102 : 6102, .Outras = i % 4 ? 0.0 : 15.0,
                           .CodigoCreditoPresumido = i % 2 ? "SP10090719" : ""},
                  ItemNota{.Valor = 55.5 * (i + 1), .Aliquota = 12}});
  NoPeriodo(12, [&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->SetWindowState(wsNormal);
    f->resize(1280, 800);
    Mostra(f->PageControl1, f->TabSheet2);
    Marca(f->cxGrid1, 1);
    f->Q_NotaSaidaICMS->Post();
    EXPECT_EQ(f->cxGrid1->Bands(),
              (QStringList{QString::fromUtf8("Nota Fiscal de Saída"), "Participante", "Item", "ICMS",
                           QString::fromUtf8("Desoneração ICMS"), "IPI", "ST", "DIFAL",
                           QString::fromUtf8("Crédito Presumido / Crédito Outorgado")}));
    EXPECT_EQ(f->cxGrid1->ColumnByField("VALOR_CONTABIL")->FooterText(),
              QStringLiteral("12.129,00"));
    Guarda(f, "icms_ipi_debitos.png");
    Mostra(f->pgDebitos, f->TabS_DebitoPortariaCAT);
    EXPECT_GT(f->Qr_DebitoPortariaCAT->RecordCount(), 0);
    Guarda(f, "icms_ipi_debitos_cat66.png");
  });
}
