-- Register 1105: the output note items of each export invoice's containers (korva_fis.efd_itens_1105),
-- ordered by the invoice, then by container and item (1110 is read in step by chave_1105).
-- The columns after COD_ITEM are read by the run and never written.
SELECT '1105' AS reg,
       x.cod_mod AS cod_mod,
       coalesce(substr(btrim(x.serie), 1, 3), ' ') AS serie,
       substr(x.documento, 1, 9) AS num_doc,
       coalesce(x.chave_nfe, ' ') AS chv_nfe,
       to_char(x.data_emissao, 'DDMMYYYY') AS dt_doc,
       x.codigo_produto AS cod_item,
       x.id_invoice AS id_invoice,
       x.chave_1105 COLLATE "C" AS chave_1105,
       x.id_container AS id_container,
       x.nat_exp AS nat_exp
  FROM korva_fis.efd_itens_1105(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                CAST(:data_final AS date), CAST(:id_apuracao_icms AS integer),
                                CAST(:escopo_empresas AS integer)) x
 ORDER BY x.id_invoice, x.chave_1105 COLLATE "C"
