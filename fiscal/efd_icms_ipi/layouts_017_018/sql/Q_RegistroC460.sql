-- Register C460, read in step with C405 by chave_reducao: the coupons the reduction takes
-- (korva_fis.efd_cupons_c400), by number. COD_MOD the coupon's model ("2D" when none), NUM_DOC its
-- first 6 characters, VL_DOC the note's total, VL_PIS and VL_COFINS the sums of its items (blank for a
-- cancelled coupon, situation '02'), CPF_CNPJ and NOM_ADQ blank, amounts truncated. chave_reducao and
-- chave_cupom (the reduction's key, the coupon's number and id) are read, never written.
SELECT 'C460' AS reg,
       coalesce(nullif(btrim(n.modelo), ''), '2D') AS cod_mod,
       n.cod_sit,
       substr(btrim(n.documento), 1, 6) AS num_doc,
       to_char(n.data_emissao, 'DDMMYYYY') AS dt_doc,
       korva.efd_valor(coalesce(n.valor_total_nota, 0)) AS vl_doc,
       CASE WHEN n.cod_sit = '02' THEN ' ' ELSE korva.efd_valor(n.valor_pis) END AS vl_pis,
       CASE WHEN n.cod_sit = '02' THEN ' ' ELSE korva.efd_valor(n.valor_cofins) END AS vl_cofins,
       ' ' AS cpf_cnpj,
       ' ' AS nom_adq,
       n.chave_reducao,
       n.chave_cupom
  FROM (SELECT r.chave_reducao,
               CAST(r.chave_reducao || lpad(CAST(coalesce(c.numero, 0) AS varchar), 18, '0')
                    || lpad(CAST(c.id_nota_fiscal AS varchar), 10, '0') AS varchar) AS chave_cupom,
               min(v.modelo) AS modelo, min(coalesce(v.cod_sit, '00')) AS cod_sit, min(v.documento) AS documento,
               min(v.data_emissao) AS data_emissao, max(v.valor_total_nota) AS valor_total_nota,
               sum(coalesce(v.valor_pis, 0)) AS valor_pis, sum(coalesce(v.valor_cofins, 0)) AS valor_cofins
          FROM korva_fis.efd_reducoes_c405(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                           CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) r
          JOIN korva_fis.efd_cupons_c400(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                         CAST(:data_final AS date),
                                         CAST(:escopo_empresas AS integer)) c ON c.id_reducao_z = r.id_reducao_z
          JOIN korva_fis.v_nota_saida_icms v ON v.id_nota_fiscal = c.id_nota_fiscal
         GROUP BY r.chave_reducao, c.numero, c.id_nota_fiscal) n
 ORDER BY n.chave_reducao COLLATE "C", n.chave_cupom COLLATE "C"
