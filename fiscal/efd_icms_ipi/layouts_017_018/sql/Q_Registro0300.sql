-- Register 0300: the fixed assets of the company group with a CIAP installment in the period that
-- are not written off before it and the principal assets of those that are components (korva_fis.efd_bens_0300),
-- by asset id. IDENT_MERC 2 for a component (COD_PRNC its principal's code), else 1;
-- COD_CTA the classification of the acquisition account of the asset's category; NR_PARC 48.
-- id_bem after NR_PARC is read, never written.
SELECT '0300' AS reg,
       substr(b.codigo_bem, 1, 15) AS cod_ind_bem,
       CASE WHEN b.id_bem_principal IS NOT NULL THEN '2' ELSE '1' END AS ident_merc,
       substr(b.descricao, 1, 60) AS descr_item,
       coalesce(substr(p.codigo_bem, 1, 15), ' ') AS cod_prnc,
       coalesce(cc.classificacao, ' ') AS cod_cta,
       '48' AS nr_parc,
       b.id_bem
  FROM korva_fis.bem b
  LEFT JOIN korva_fis.bem p ON p.id_bem = b.id_bem_principal
  LEFT JOIN korva_fis.categoria cat ON cat.id_categoria = b.id_categoria
  LEFT JOIN korva_fis.conta_contabil cc ON cc.codigo_conta_contabil = cat.codigo_conta_contabil_aquisicao
 WHERE b.id_bem IN (SELECT korva_fis.efd_bens_0300(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                                   CAST(:data_final AS date), CAST(:escopo_empresas AS integer)))
 ORDER BY b.id_bem
