// The demo company's December as every suite/demo file leaves it: the ledger's figures are those worked
// out by hand in 300_apuracao_icms.sql, and every record its documents name exists, so that block 0
// of the EFD ICMS/IPI file can list them.
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

#include "support/Fixtures.h"
#include "support/Demo.h"
#include "support/TestEnv.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using fixture::Executa;

namespace {

class DemoDezembro : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    carregaDemo();
  }
};

TEST_F(DemoDezembro, TheLedgersFiguresStayThoseOfTheLedgersNotes) {
  EXPECT_EQ(Executa(QStringLiteral(
                "SELECT total_debito_imposto_icms || ' ' || total_credito_imposto_icms || ' ' || imposto_recolher_icms "
                "|| ' ' || imposto_recolher_ipi FROM pkg_apuracao_icms.resumo_apuracao_icms('2024-12-01', "
                "'2024-12-31', 1, 12)")),
            QStringLiteral("3180.00 2910.00 270.00 700.00"));
  EXPECT_EQ(Executa(QStringLiteral(
                "SELECT string_agg(x, ', ' ORDER BY x) FROM ("
                "SELECT 'ST ' || uf || ' ' || (valor_saida - valor_entrada - valor_devolucao_icms_st) AS x "
                "FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 12 UNION ALL "
                "SELECT origem || ' ' || uf || ' ' || (valor_saida_difal + valor_saida_fcp) FROM korva_fis.apuracao_difal "
                "WHERE id_apuracao_icms = 12) t")),
            QStringLiteral("D BA 270.00, D PR 75.00, F BA 40.00, ST MG 450.00"));
  // The month has every kind of document the file's blocks read.
  EXPECT_EQ(Executa(QStringLiteral(
                "SELECT string_agg(DISTINCT tipo_nota || registro_efd || '/' || modelo, ' ' ORDER BY tipo_nota || "
                "registro_efd || '/' || modelo) FROM korva_nfe.nota_fiscal WHERE coalesce(data_saida_entrada, "
                "data_emissao) BETWEEN '2024-12-01' AND '2024-12-31'")),
            QStringLiteral("EC100/55 EC500/06 ED100/57 ED500/22 SC100/01 SC100/55 SC100/65 SC400/2D SC800/59 SD100/57"));
}

TEST_F(DemoDezembro, EveryRecordTheDocumentsNameExists) {
  const struct {
    const char* oque;
    const char* sql;
  } faltas[] = {
      {"output items without their product",
       "SELECT count(*) FROM korva_fis.v_nota_saida_icms n WHERE NOT EXISTS (SELECT 1 FROM korva_ven.produto p "
       "WHERE p.codigo_produto = n.codigo_produto)"},
      {"entry items without their material",
       "SELECT count(*) FROM korva_fis.v_nota_entrada_icms n WHERE NOT EXISTS (SELECT 1 FROM korva_mat.material m "
       "WHERE m.codigo_material = n.codigo_material)"},
      {"items whose unit is not registered",
       "SELECT count(*) FROM (SELECT unidade FROM korva_fis.v_nota_saida_icms UNION ALL SELECT unidade FROM "
       "korva_fis.v_nota_entrada_icms) n WHERE NOT EXISTS (SELECT 1 FROM korva_mat.unidade_medida u WHERE "
       "u.codigo_unidade_medida = n.unidade)"},
      {"CFOPs without an operation nature",
       "SELECT count(*) FROM (SELECT cfop FROM korva_fis.v_nota_saida_icms UNION ALL SELECT cfop FROM "
       "korva_fis.v_nota_entrada_icms) n WHERE NOT EXISTS (SELECT 1 FROM korva_mat.natureza_operacao o WHERE o.cfop = n.cfop)"},
      {"participants that are no entity",
       "SELECT count(*) FROM korva_nfe.nota_fiscal n WHERE n.id_entidade IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
       "korva_ven.entidade e WHERE e.id_entidade = n.id_entidade)"},
      {"Brazilian entities without a registered city",
       "SELECT count(*) FROM korva_ven.entidade e WHERE coalesce(e.codigo_pais, 1058) = 1058 AND NOT EXISTS (SELECT 1 "
       "FROM korva_fin.cidade c WHERE c.codigo_ibge::text = e.codigo_municipio)"},
      // The Pernambuco customer's note (1861) keeps the registration its record has since changed.
      {"notes whose participant columns differ from their entity",
       "SELECT count(*) FROM korva_nfe.nota_fiscal n JOIN korva_ven.entidade e ON e.id_entidade = n.id_entidade "
       "WHERE (n.cnpj_cpf, CASE WHEN n.id_nota_fiscal = 1861 THEN '' ELSE coalesce(n.ie, '') END, n.uf) "
       "IS DISTINCT FROM (e.cgc, CASE WHEN n.id_nota_fiscal = 1861 THEN '' ELSE coalesce(e.rg_inscricao, '') END, e.uf)"},
      {"notes whose total is not the sum of their items",
       "SELECT count(*) FROM (SELECT id_nota_fiscal, max(valor_total_nota) t, sum(valor_contabil) s FROM "
       "korva_fis.v_nota_entrada_icms GROUP BY 1 UNION ALL SELECT id_nota_fiscal, max(valor_total_nota), "
       "sum(valor_contabil) FROM korva_fis.v_nota_saida_icms GROUP BY 1) x WHERE t <> s"},
      {"assets whose entry item is missing",
       "SELECT count(*) FROM korva_fis.bem b WHERE NOT EXISTS (SELECT 1 FROM korva_mat.item_entrada i WHERE "
       "i.id_item_nota = b.sequencial_item_entrada)"},
      {"asset categories without their acquisition account",
       "SELECT count(*) FROM korva_fis.categoria g WHERE NOT EXISTS (SELECT 1 FROM korva_fis.conta_contabil c WHERE "
       "c.codigo_conta_contabil = g.codigo_conta_contabil_aquisicao)"},
      {"inventory rows of unknown items",
       "SELECT count(*) FROM korva_fis.inventario_efd i WHERE NOT EXISTS (SELECT 1 FROM korva_ven.produto p WHERE "
       "p.codigo_produto = i.cod_item)"},
  };
  for (const auto& f : faltas) EXPECT_EQ(Executa(QString::fromLatin1(f.sql)), QStringLiteral("0")) << f.oque;
}

}  // namespace
