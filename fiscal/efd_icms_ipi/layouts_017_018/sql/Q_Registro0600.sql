-- Register 0600: the active cost objects of the assets with a CIAP installment in the period
-- (korva_fis.efd_bens_ciap) whose category has an acquisition account, by code. DT_ALT the creation
-- date, else the period's last day; COD_CCUS and CCUS the code and description (60 characters each).
SELECT '0600' AS reg,
       to_char(coalesce(o.data_cadastro, CAST(:data_final AS date)), 'DDMMYYYY') AS dt_alt,
       substr(o.codigo, 1, 60) AS cod_ccus,
       substr(o.descricao, 1, 60) AS ccus
  FROM korva_ger.objeto_custo o
 WHERE o.ativo = 1
   AND o.id_objeto_custo IN
       (SELECT b.id_objeto_custo
          FROM korva_fis.bem b
          JOIN korva_fis.categoria cat ON cat.id_categoria = b.id_categoria
         WHERE cat.codigo_conta_contabil_aquisicao IS NOT NULL
           AND b.id_bem IN (SELECT korva_fis.efd_bens_ciap(CAST(:codigo_empresa AS integer),
                                                           CAST(:data_inicial AS date), CAST(:data_final AS date),
                                                           CAST(:escopo_empresas AS integer))))
 ORDER BY o.codigo COLLATE "C"
