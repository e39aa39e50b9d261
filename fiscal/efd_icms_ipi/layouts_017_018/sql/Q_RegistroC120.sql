-- Register C120: the import documents of the input items flagged as imports with PIS plus COFINS
-- above 0, one line per document of the note: COD_DOC_IMP the document type, its number (first 15),
-- the PIS and COFINS paid on the import, the drawback act. By note, then document.
SELECT 'C120' AS reg,
       CAST(coalesce(i.tipo_documento_importacao, 0) AS varchar) AS cod_doc_imp,
       substr(i.numero_documento_importacao, 1, 15) AS num_doc_imp,
       korva.efd_valor(sum(round(i.valor_pis, 2))) AS pis_imp,
       korva.efd_valor(sum(round(i.valor_cofins, 2))) AS cofins_imp,
       coalesce(min(i.numero_drawback), ' ') AS num_acdraw,
       i.id_nota_fiscal
  FROM korva_fis.v_item_nota_efd i
 WHERE i.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                    CAST(:escopo_empresas AS integer)))
   AND i.registro_efd = 'C100'
   AND i.data_periodo BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
   AND coalesce(i.cod_sit, '00') NOT IN ('02', '03', '04', '05')
   AND i.tipo_nota = 'E'
   AND i.importacao = 1
   AND coalesce(i.valor_pis, 0) + coalesce(i.valor_cofins, 0) > 0
 GROUP BY i.id_nota_fiscal, i.tipo_documento_importacao, i.numero_documento_importacao
 ORDER BY i.id_nota_fiscal, 2, 3
