-- Register D162: the sale notes a transport document carries (its freight records), by the document
-- (chave_d100), after all its D160 lines: model, series, number, issue date, total, merchandise
-- value, volumes and weights.
SELECT 'D162' AS reg,
       v.modelo AS cod_mod,
       coalesce(nullif(btrim(v.serie), ''), ' ') AS ser,
       btrim(v.documento) AS num_doc,
       to_char(v.data_emissao, 'DDMMYYYY') AS dt_doc,
       korva.efd_valor(coalesce(v.valor_total_nota, 0)) AS vl_doc,
       korva.efd_valor(v.mercadorias) AS vl_merc,
       CAST(coalesce(t.quantidade_volumes, 0) AS varchar) AS qtd_vol,
       korva.efd_valor(coalesce(t.peso_bruto, 0)) AS peso_brt,
       korva.efd_valor(coalesce(t.peso_liquido, 0)) AS peso_liq,
       CAST(n.chave_d100 AS varchar) COLLATE "C" AS chave_d100
  FROM korva_fis.efd_notas_d100(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                CAST(:escopo_empresas AS integer)) n
  JOIN korva_pec.frete_ctrc f ON f.id_nota_fiscal = n.id_nota_fiscal
  JOIN (SELECT s.id_nota_fiscal, min(s.modelo) AS modelo, min(s.serie) AS serie, min(s.documento) AS documento,
               min(s.data_emissao) AS data_emissao, max(s.valor_total_nota) AS valor_total_nota,
               sum(s.valor_total_produtos) AS mercadorias
          FROM korva_fis.v_nota_saida_icms s
         GROUP BY s.id_nota_fiscal) v ON v.id_nota_fiscal = f.id_nota_fiscal_venda
  LEFT JOIN korva_nfe.nota_fiscal_transporte t ON t.id_nota_fiscal = v.id_nota_fiscal
 WHERE n.tipo_nota = 'S'
   AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G')
 ORDER BY chave_d100, f.id_frete_ctrc
