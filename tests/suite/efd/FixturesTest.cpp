// The test builders: what they derive (keys, a note's participant, items and totals, an asset's
// category and installments) is what the tests built on them take for granted.
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

#include "support/Fixtures.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using fixture::Executa;

namespace {

class Builders : public ::testing::Test {
protected:
  void SetUp() override {
    Executa(QStringLiteral(
        "TRUNCATE korva_fis.v_nota_saida_icms, korva_fis.v_nota_entrada_icms, korva_ven.entidade, korva_fis.empresa, "
        "korva_fis.apuracao_icms, korva_mat.material, korva_mat.unidade_medida, korva_fis.bem, korva_fis.categoria, "
        "korva_fis.conta_contabil, korva_ger.objeto_custo, korva_fin.cep, korva_fin.cidade CASCADE;"
        "SELECT setval('korva_nfe.sq_nota_fiscal', 1, false), setval('korva_fis.sq_apuracao_icms', 1, false)"));
  }
};

TEST_F(Builders, ANoteTakesItsParticipantFromTheEntityUnlessTheNoteNamesIt) {
  const int e = fixture::entidade({.Nome = QStringLiteral("Lojas Litoral Ltda"), .Cgc = QStringLiteral("12845679000107"),
                                   .Inscricao = QStringLiteral("204123776109"), .Municipio = QStringLiteral("3548500"),
                                   .Cliente = true});
  const int propria = fixture::nota({.Entidade = e});
  const int outra = fixture::nota({.Entidade = e, .Uf = QStringLiteral("RJ"), .Cliente = 0});
  const int entrada = fixture::nota({.Entrada = true, .Entidade = e, .Razao = QStringLiteral("Outro nome")});
  const QString colunas = QStringLiteral("cnpj_cpf || '|' || ie || '|' || razao_social || '|' || uf || '|' || tipo_pessoa "
                                         "|| '|' || codigo_municipio");
  EXPECT_EQ(Executa(QStringLiteral("SELECT %1 || '|' || coalesce(codigo_cliente::text, '-') FROM "
                                   "korva_fis.v_nota_saida_icms WHERE id_nota_fiscal = %2")
                        .arg(colunas)
                        .arg(propria)),
            QStringLiteral("12845679000107|204123776109|Lojas Litoral Ltda|SP|J|3548500|%1").arg(e));
  EXPECT_EQ(Executa(QStringLiteral("SELECT %1 || '|' || coalesce(codigo_cliente::text, '-') FROM "
                                   "korva_fis.v_nota_saida_icms WHERE id_nota_fiscal = %2")
                        .arg(colunas)
                        .arg(outra)),
            QStringLiteral("12845679000107|204123776109|Lojas Litoral Ltda|RJ|J|3548500|-"));
  EXPECT_EQ(Executa(QStringLiteral("SELECT %1 || '|' || emissao_propria FROM korva_fis.v_nota_entrada_icms "
                                   "WHERE id_nota_fiscal = %2")
                        .arg(colunas)
                        .arg(entrada)),
            QStringLiteral("12845679000107|204123776109|Outro nome|SP|J|3548500|0"));
}

TEST_F(Builders, TheItemsOfANoteAreNumberedInOrderAndTheNoteCarriesTheirTotal) {
  fixture::empresa({});
  const int n = fixture::nota({.Itens = {{.Valor = 100, .Aliquota = 18},
                                         {.Valor = 33.33, .Aliquota = 12, .Ipi = 3.33},
                                         {.Valor = 50, .Aliquota = 18, .IcmsSt = 7.5},
                                         {.Valor = 10, .Icms = 0, .Contabil = 12}}});
  EXPECT_EQ(Executa(QStringLiteral("SELECT string_agg(numero_item || ':' || valor_icms || ':' || valor_contabil, ' ' "
                                   "ORDER BY numero_item) || ' ' || min(valor_total_nota) || ' ' || max(valor_total_nota) "
                                   "|| ' ' || min(documento) || ' ' || min(uf_empresa) FROM korva_fis.v_nota_saida_icms "
                                   "WHERE id_nota_fiscal = %1")
                        .arg(n)),
            QStringLiteral("1:18.00:100.00 2:4.00:36.66 3:9.00:57.50 4:0.00:12.00 206.16 206.16 %1 SP").arg(n));
}

TEST_F(Builders, AnItemTakesWhatItLacksFromItsProductOrMaterial) {
  const QString p = fixture::produto({.Codigo = QStringLiteral("CABO"), .Descricao = QStringLiteral("Cabo USB-C 1 m"),
                                      .CodigoBarras = QStringLiteral("7897318295050"), .Ncm = QStringLiteral("85444200"),
                                      .Unidade = QStringLiteral("CX")});
  const int materialDoProduto = Executa(QStringLiteral("SELECT codigo_material FROM korva_ven.produto WHERE "
                                                       "codigo_produto = 'CABO'")).toInt();
  const int m = fixture::material({.Nome = QStringLiteral("Mochila"), .Unidade = QStringLiteral("KG")});
  const int saida = fixture::nota({.Itens = {{.Produto = p},
                                             {.Produto = p, .Descricao = QStringLiteral("Cabo avulso"),
                                              .Unidade = QStringLiteral("UN"), .Ncm = QStringLiteral("85444900"),
                                              .Gtin = QStringLiteral("SEM GTIN")}}});
  const int entrada = fixture::nota({.Entrada = true, .Itens = {{.Material = m}, {.Produto = p}}});
  const QString colunas = QStringLiteral("coalesce(codigo_produto, '-') || '|' || coalesce(codigo_material::text, '-') || "
                                         "'|' || descricao || '|' || unidade || '|' || coalesce(ncm, '-') || '|' || "
                                         "coalesce(gtin, '-')");
  EXPECT_EQ(Executa(QStringLiteral("SELECT string_agg(%1, ' / ' ORDER BY numero_item) FROM korva_fis.v_nota_saida_icms "
                                   "WHERE id_nota_fiscal = %2")
                        .arg(colunas)
                        .arg(saida)),
            QStringLiteral("CABO|%1|Cabo USB-C 1 m|CX|85444200|7897318295050 / "
                           "CABO|%1|Cabo avulso|UN|85444900|SEM GTIN")
                .arg(materialDoProduto));
  EXPECT_EQ(Executa(QStringLiteral("SELECT string_agg(%1, ' / ' ORDER BY numero_item) FROM korva_fis.v_nota_entrada_icms "
                                   "WHERE id_nota_fiscal = %2")
                        .arg(colunas)
                        .arg(entrada)),
            QStringLiteral("-|%1|Mochila|KG|-|- / CABO|%2|Cabo USB-C 1 m|CX|85444200|7897318295050")
                .arg(m)
                .arg(materialDoProduto));
  // The product's own material was made of its kind, unit and NCM.
  EXPECT_EQ(Executa(QStringLiteral("SELECT tipo_material || '|' || codigo_unidade_medida || '|' || classificacao_fiscal "
                                   "|| '|' || nome FROM korva_mat.material WHERE codigo_material = %1")
                        .arg(materialDoProduto)),
            QStringLiteral("P|CX|85444200|Cabo USB-C 1 m"));
}

TEST_F(Builders, AKeyLeftZeroIsTheNextFreeOneAfterTheKeysGivenByHand) {
  fixture::empresa({});
  EXPECT_EQ(fixture::nota({.Id = 500}), 500);
  const int a = fixture::nota({});
  const int b = fixture::nota({.Entrada = true});  // entries and outputs share one numbering
  EXPECT_EQ(a, 501);
  EXPECT_EQ(b, 502);
  EXPECT_EQ(fixture::nota({.Id = 40}), 40);
  EXPECT_EQ(fixture::nota({}), 503);

  EXPECT_EQ(fixture::entidade({.Id = 70}), 70);
  EXPECT_EQ(fixture::entidade({}), 71);
  EXPECT_EQ(fixture::periodo({.Id = 5, .Inicio = {2024, 11, 1}}), 5);
  const int p = fixture::periodo({.Inicio = {2024, 2, 1}});
  EXPECT_EQ(p, 6);
  EXPECT_EQ(Executa(QStringLiteral("SELECT data_final || ' ' || ano || ' ' || mes FROM korva_fis.apuracao_icms "
                                   "WHERE id_apuracao_icms = %1")
                        .arg(p)),
            QStringLiteral("2024-02-29 2024 2"));
}

TEST_F(Builders, AnEntityMayAlsoBeASupplierAndACustomer) {
  const int e = fixture::entidade({.Nome = QStringLiteral("Pilhas & Cabos Ltda"), .Fornecedor = QStringLiteral("I"),
                                   .Cliente = true});
  EXPECT_EQ(Executa(QStringLiteral("SELECT e.codigo_entidade || '|' || e.fantasia || '|' || f.codigo_fornecedor || '|' || "
                                   "f.situacao || '|' || c.codigo_cliente FROM korva_ven.entidade e "
                                   "JOIN korva_mat.fornecedor f ON f.id_entidade = e.id_entidade "
                                   "JOIN korva_fin.cliente c ON c.id_entidade = e.id_entidade WHERE e.id_entidade = %1")
                        .arg(e)),
            QStringLiteral("%1|Pilhas & Cabos Ltda|%1|I|%1").arg(e));
  const int s = fixture::entidade({});
  EXPECT_EQ(Executa(QStringLiteral("SELECT nome || '|' || (SELECT count(*) FROM korva_mat.fornecedor WHERE id_entidade = %1) "
                                   "|| '|' || (SELECT count(*) FROM korva_fin.cliente WHERE id_entidade = %1) "
                                   "FROM korva_ven.entidade WHERE id_entidade = %1")
                        .arg(s)),
            QStringLiteral("Entidade %1|0|0").arg(s));
}

TEST_F(Builders, AssetsShareTheirCategoryAccountAndCostObjectAndGetMonthlyInstallments) {
  const int a = fixture::ativo({.ObjetoCusto = QStringLiteral("CC-LOG"), .Icms = 4800,
                                .PrimeiraParcela = {2024, 11, 15}, .Parcelas = 3});
  const int b = fixture::ativo({.ObjetoCusto = QStringLiteral("CC-LOG"), .Icms = 1000});
  const int c = fixture::ativo({.Conta = QStringLiteral("1.2.3.09")});
  EXPECT_EQ(Executa(QStringLiteral("SELECT string_agg(b.codigo_bem || ':' || b.id_categoria || ':' || "
                                   "coalesce(o.codigo, '-') || ':' || k.classificacao, ' ' ORDER BY b.id_bem) "
                                   "FROM korva_fis.bem b JOIN korva_fis.categoria g ON g.id_categoria = b.id_categoria "
                                   "JOIN korva_fis.conta_contabil k ON k.codigo_conta_contabil = "
                                   "g.codigo_conta_contabil_aquisicao LEFT JOIN korva_ger.objeto_custo o "
                                   "ON o.id_objeto_custo = b.id_objeto_custo")),
            QStringLiteral("BEM-%1:1:CC-LOG:1.2.3.01 BEM-%2:1:CC-LOG:1.2.3.01 BEM-%3:2:-:1.2.3.09").arg(a).arg(b).arg(c));
  EXPECT_EQ(Executa(QStringLiteral("SELECT count(*) FROM korva_ger.objeto_custo")), QStringLiteral("1"));
  EXPECT_EQ(Executa(QStringLiteral("SELECT string_agg(id_bem || ':' || numero_parcela || ':' || valor || ':' || "
                                   "data_referencia, ' ' ORDER BY id_bem, numero_parcela) FROM korva_fis.conta_corrente_ciap")),
            QStringLiteral("%1:1:100.00:2024-11-01 %1:2:100.00:2024-12-01 %1:3:100.00:2025-01-01").arg(a));
}

TEST_F(Builders, ACompanyRegistersTheCityOfItsPostalCodeUnlessToldNot) {
  fixture::empresa({});
  fixture::empresa({.Codigo = 2, .Cep = QStringLiteral("13015-904"), .CidadeCep = 3509502});
  fixture::empresa({.Codigo = 3, .Cep = QStringLiteral("99999999"), .CidadeCep = 0});
  EXPECT_EQ(Executa(QStringLiteral("SELECT string_agg(e.codigo_empresa || ':' || coalesce(d.codigo_ibge::text, '-'), ' ' "
                                   "ORDER BY e.codigo_empresa) FROM korva_fis.empresa e LEFT JOIN korva_fin.cep c "
                                   "ON c.cep = translate(e.cep, '.-', '') LEFT JOIN korva_fin.cidade d "
                                   "ON d.codigo_cidade = c.codigo_cidade")),
            QStringLiteral("1:3550308 2:3509502 3:-"));
}

TEST_F(Builders, ARuralProducersPropertyIsRegisteredUnderTheProducersDocument) {
  const fixture::ProdutorRural r = fixture::produtor({});
  const fixture::ProdutorRural outro = fixture::produtor({.Entidade = r.Entidade, .Propriedade = QStringLiteral("Fazenda 2"),
                                                          .DocumentoPropriedade = QStringLiteral("55667788000186")});
  EXPECT_EQ(Executa(QStringLiteral("SELECT string_agg(e.tipo_pessoa || ':' || p.nome || ':' || p.cnpj_cpf || ':' || "
                                   "p.inscricao_produtor, ' ' ORDER BY p.id_propriedade_rural) FROM korva_pec.propriedade_rural p "
                                   "JOIN korva_pec.pecuarista c ON c.id_pecuarista = p.id_pecuarista "
                                   "JOIN korva_ven.entidade e ON e.id_entidade = c.id_entidade")),
            QStringLiteral("F:Sítio Boa Esperança:12345678909:P0123456789012 F:Fazenda 2:55667788000186:P0123456789012"));
  EXPECT_NE(r.Propriedade, outro.Propriedade);
}

}  // namespace
