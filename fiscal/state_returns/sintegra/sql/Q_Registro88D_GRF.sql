-- Record 88D (GRF): the GRF entry notes, a line per item row as 88C (the supplier issued them).
SELECT '88' AS tipo, 'D' AS subtipo, korva.so_numero(g.cnpj_cpf) AS cnpj_cpf, korva.so_numero(g.ie) AS ie, g.uf,
       g.modelo, g.serie, g.documento, 'P' AS emitente, g.data_saida_entrada AS data_emissao,
       g.data_saida_entrada AS data_entrada, korva.so_numero(g.cnpj_cpf) AS cnpj_cpf_entrada, g.uf AS uf_entrada,
       korva.so_numero(g.ie) AS ie_entrada, korva.so_numero(g.cnpj_empresa) AS cnpj_cpf_rec, g.uf_empresa AS uf_rec,
       korva.so_numero(g.inscricao_empresa) AS ie_rec, NULL AS brancos
  FROM korva_fis.v_sintegra_itens_grf g
 WHERE g.codigo_empresa IN (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)))
   AND g.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
 ORDER BY korva.so_numero(g.cnpj_cpf), korva.so_numero(g.ie), g.uf, g.modelo, g.serie, g.documento,
          g.data_saida_entrada, g.id_nota_fiscal, g.numero_item_grf
