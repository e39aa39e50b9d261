-- Nova GIA record 18: the free-trade-area sales under an exit record 14 line (merged by CFOP and state);
-- leiaute_0210 0: of the company alone.
SELECT '18' AS cr_zfm_alc,
       v.cfop::text || v.codigo_uf_gia AS chave_14,
       CAST(nullif(korva.so_numero(v.documento), '') AS numeric) AS nf,
       v.data_emissao AS data,
       v.valor_total AS valor,
       v.cnpj_dest,
       v.municipio_dest
  FROM korva_fis.gia_vendas_zfm(:codigo_empresa, CAST(:data_inicial AS date), CAST(:data_final AS date), CAST(:leiaute_0210 AS integer)) v
 ORDER BY (v.cfop::text || v.codigo_uf_gia) COLLATE "C", v.documento
