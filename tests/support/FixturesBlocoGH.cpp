#include "support/FixturesBlocoGH.h"

#include "support/Fixtures.h"

namespace fixture {

void empresaCiap(int e) {
  empresa({.Codigo = e, .Razao = QStringLiteral("Empresa do caso %1 Ltda").arg(e),
           .Cgc = QStringLiteral("%1000100").arg(40000000 + e), .Inscricao = QStringLiteral("%1").arg(130000000000LL + e)});
  exercicio(e, QDate(2024, 1, 1), QDate(2024, 12, 31));
  periodo({.Id = e * 10, .Empresa = e, .Inicio = QDate(2024, 12, 1)});
}

EntradaBem ativoComEntrada(const AtivoCiap& a) {
  const int e = a.Empresa;
  EntradaBem b;
  b.Entidade = entidade({.Id = e * 100 + 60});
  b.Material = material({.Codigo = e * 100 + 61, .Nome = QStringLiteral("Empilhadeira %1").arg(e), .TipoItem = QStringLiteral("08")});
  b.Documento = nota({.Entrada = true, .Empresa = e, .Emissao = QDate(2024, 3, 10), .Entidade = b.Entidade,
                      .Itens = {ItemNota{.Material = b.Material, .Valor = 40000, .Cfop = 1551, .Aliquota = 12}}});
  const int item = Executa(QStringLiteral("SELECT id_item_nota FROM korva_fis.v_nota_entrada_icms WHERE id_nota_fiscal = %1")
                               .arg(b.Documento))
                       .trimmed()
                       .toInt();
  b.Bem = ativo({.Empresa = e, .Codigo = QStringLiteral("BEM-%1").arg(e), .Aquisicao = QDate(2024, 3, 11),
                 .Baixa = a.Baixa, .Icms = 4800, .Base = 40000, .ItemEntrada = item,
                 .PrimeiraParcela = QDate(2024, 3, 1), .Parcelas = 48, .ValorParcela = 100});
  return b;
}

void saidasCiap(int e) {
  const QString p = produto({.Codigo = QStringLiteral("PS%1").arg(e)});
  nota({.Empresa = e, .Itens = {ItemNota{.Produto = p, .Valor = 1000, .Cfop = 5102, .Aliquota = 18}}});
  nota({.Empresa = e, .Itens = {ItemNota{.Produto = p, .Valor = 500, .Cfop = 7102, .Cst = 41, .Aliquota = 0,
                                         .SubOperacao = QStringLiteral("exp")}}});
  nota({.Empresa = e, .Itens = {ItemNota{.Produto = p, .Valor = 500, .Cfop = 5949, .Cst = 90, .Aliquota = 0}}});
}

void estoqueInventario(int e) {
  familia(1, QStringLiteral("Inventariados"), 1);
  const int proprio1 = almoxarifado(e);
  const int proprio2 = almoxarifado(e);
  const int terceiro = entidade({.Id = e * 100 + 50});
  const int deTerceiro = almoxarifado(e, 1, terceiro);
  const QString p = produto({.Codigo = QStringLiteral("P%1").arg(e), .Familia = 1});
  const int materialP = Executa(QStringLiteral("SELECT codigo_material FROM korva_ven.produto WHERE codigo_produto = %1")
                                    .arg(Texto(p)))
                            .trimmed()
                            .toInt();
  for (int a : {proprio1, proprio2}) estoque(materialP, a, QDate(2024, 12, 20), 10, 2.5);
  estoque(materialP, deTerceiro, QDate(2024, 12, 20), 5, 2.5);
  const int m1 = material({.Codigo = e * 100 + 1, .Familia = 1});
  Executa(QStringLiteral("UPDATE korva_mat.material SET custo_mercado = 1.25 WHERE codigo_material = %1").arg(m1));
  estoque(m1, proprio1, QDate(2024, 12, 10), 4, 0);
  const int m2 = material({.Codigo = e * 100 + 2, .Familia = 1});
  estoque(m2, proprio1, QDate(2024, 12, 10), -3, 1);
}

QStringList inventarioSalvoDe(int e) {
  return Executa(QStringLiteral("SELECT string_agg(cod_item || '|' || trim_scale(qtd) || '|' || "
                                "coalesce(trim_scale(vl_item)::text, '') || '|' || to_char(data_base, 'DD/MM') || '|' || "
                                "coalesce(ind_prop::text, ''), ',' ORDER BY cod_item, data_base, ind_prop) "
                                "FROM korva_fis.inventario_efd WHERE empresa = '%1'")
                     .arg(e))
      .trimmed()
      .split(u',', Qt::SkipEmptyParts);
}

void inventarioSalvo(int e) {
  unidade(QStringLiteral("KG"), QStringLiteral("Quilograma"));
  itemInventario({.Empresa = e, .Item = QStringLiteral("A-%1").arg(e), .Descricao = QStringLiteral("Item A"),
                  .Unidade = QStringLiteral("KG"), .Quantidade = 2, .Unitario = 3.333333});
  itemInventario({.Empresa = e, .Item = QStringLiteral("B-%1").arg(e), .Descricao = QStringLiteral("Item B"),
                  .Quantidade = 1, .Unitario = 10});
  itemInventario({.Empresa = e, .Base = QDate(2024, 12, 15), .Item = QStringLiteral("C-%1").arg(e),
                  .Descricao = QStringLiteral("Item C")});
  itemInventario({.Empresa = e, .Item = QStringLiteral("D-%1").arg(e), .Descricao = QStringLiteral("Item D"),
                  .Quantidade = 0});
}

} // namespace fixture
