-- Register 1110: under each 1105 line of an invoice with an indirect export (NAT_EXP 1), the input
-- notes bought for indirect export of that line's container and product; cancelled notes ('02' to
-- '05') only when the period's considera_nota_cancelada_1100 is 1. COD_PART the container's indirect
-- supplier. Ordered by the 1105 line's key (read in step with it); the columns after UNID are never
-- written.
SELECT '1110' AS reg,
       coalesce(CAST(c.codigo_fornecedor_ind AS varchar), ' ') AS cod_part,
       coalesce(nullif(btrim(n.modelo), ''), '55') AS cod_mod,
       coalesce(substr(btrim(n.serie), 1, 3), ' ') AS ser,
       substr(n.documento, 1, 9) AS num_doc,
       to_char(n.data_emissao, 'DDMMYYYY') AS dt_doc,
       coalesce(n.chave_nfe, ' ') AS chv_nfe,
       ' ' AS nr_memo,
       korva.efd_numero(x.quantidade) AS qtd,
       coalesce(nullif(btrim(x.unidade), ''), ' ') AS unid,
       i.chave_1105 COLLATE "C" AS chave_1105,
       i.id_invoice AS id_invoice,
       c.codigo_fornecedor_ind AS codigo_fornecedor
  FROM korva_fis.efd_itens_1105(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                CAST(:data_final AS date), CAST(:id_apuracao_icms AS integer),
                                CAST(:escopo_empresas AS integer)) i
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
  JOIN korva_ven.container c ON c.id_container = i.id_container AND c.exportacao_indireta = 1
  JOIN korva_ven.container_export_indireta x
    ON x.id_container = i.id_container AND x.codigo_produto = i.codigo_produto
  JOIN LATERAL (SELECT DISTINCT ON (v.id_nota_fiscal) v.modelo, v.serie, v.documento, v.data_emissao, v.chave_nfe,
                       v.cod_sit
                  FROM korva_fis.v_nota_entrada_icms v
                 WHERE v.id_nota_fiscal = x.id_nota_fiscal
                 ORDER BY v.id_nota_fiscal, v.id_item_nota) n ON true
 WHERE i.nat_exp = 1
   AND (coalesce(a.considera_nota_cancelada_1100, 0) = 1 OR coalesce(n.cod_sit, '00') NOT IN ('02', '03', '04', '05'))
 ORDER BY i.chave_1105 COLLATE "C", x.id_container_export_indireta
