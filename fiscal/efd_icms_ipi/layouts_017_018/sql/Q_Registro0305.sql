-- Register 0305, read in step with 0300 by id_bem: the use of each asset of 0300 that has a cost
-- object. COD_CCUS the cost object's code, FUNC the asset's location note (255 characters, "." when
-- empty), VIDA_UTIL the useful life in months.
SELECT '0305' AS reg,
       o.codigo AS cod_ccus,
       coalesce(nullif(substr(btrim(b.localizacao), 1, 255), ''), '.') AS func,
       coalesce(CAST(CAST(b.vida_util * 12 AS integer) AS varchar), ' ') AS vida_util,
       b.id_bem
  FROM korva_fis.bem b
  JOIN korva_ger.objeto_custo o ON o.id_objeto_custo = b.id_objeto_custo
 WHERE b.id_bem IN (SELECT korva_fis.efd_bens_0300(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                                   CAST(:data_final AS date), CAST(:escopo_empresas AS integer)))
 ORDER BY b.id_bem
