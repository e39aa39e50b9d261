-- Record 88ST (Mato Grosso do Sul): the cattle entries, each item of an entry note (origin "F" or "E")
-- of a cattle purchase order with its reception, weighing and the producer's note of the order's
-- rural property (its producer registration by its digits); nothing in a GRF file.
WITH linhas AS (
  SELECT DISTINCT n.id_item_nota, n.documento, n.data_saida_entrada,
         coalesce(nullif(btrim(f.numero), ''), btrim(n.documento)) AS nota_produtor,
         CASE WHEN n.uf = 'EX' THEN '000000000'
              ELSE left(coalesce(nullif(korva.so_numero(r.inscricao_produtor), ''), korva.so_numero(n.cnpj_cpf)), 9) END
           AS inscricao_produtor,
         lpad(coalesce(nullif(n.codigo_produto, ''), ' '), 5, '0') AS codigo_produto, n.descricao,
         trunc(coalesce(n.quantidade, 0)) AS quantidade_cabecas, coalesce(n.valor_total_produtos, 0) AS total_item,
         coalesce(nullif(left(n.unidade, 2), ''), 'CB') AS unidade, coalesce(n.quantidade, 0) AS peso,
         coalesce(n.valor_icms, 0) AS valor_icms
    FROM korva_fis.v_nota_entrada_icms n
    JOIN korva_mat.nota_entrada e ON e.id_nota_fiscal = n.id_nota_fiscal
    JOIN korva_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = e.id_ordem_compra_gado
    JOIN korva_pec.recebimento_gado g ON g.id_ordem_compra_gado = o.id_ordem_compra_gado
    JOIN korva_pec.pesagem_gado w ON w.id_recebimento_gado = g.id_recebimento_gado
    JOIN korva_pec.nota_fiscal_produtor f
      ON f.id_ordem_compra_gado = o.id_ordem_compra_gado AND f.id_propriedade_rural = o.id_propriedade_rural
    JOIN korva_pec.propriedade_rural r ON r.id_propriedade_rural = o.id_propriedade_rural
   WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)))
     AND n.registro_88st = 1 AND e.origem IN ('F', 'E')
     AND CAST(:entrada AS text) = 'S' AND CAST(:registro_88_grf AS integer) = 1
     AND n.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND (coalesce(CAST(:uf AS text), '') = '' OR n.uf = CAST(:uf AS text)))
SELECT '88' AS tipo, 'ST' AS subtipo, documento, data_saida_entrada AS data, left(nota_produtor, 7) AS nota_produtor,
       inscricao_produtor, codigo_produto, descricao, quantidade_cabecas, total_item, unidade, peso,
       '0000000' AS diferenca_peso, '000000000' AS base_diferenca, valor_icms, valor_icms AS valor_icms_2
  FROM linhas
 ORDER BY data_saida_entrada, nota_produtor, descricao, inscricao_produtor, peso, id_item_nota
