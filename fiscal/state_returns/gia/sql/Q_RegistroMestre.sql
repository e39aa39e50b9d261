-- Nova GIA record 01: the master record of the company's declaration.
SELECT '01' AS cr_registro_mestre,
       '01' AS tipodocto,
       CAST(:data_inicial AS date) AS datageracao,
       korva.sysdate() AS horageracao,
       CAST(nullif(translate(coalesce(e.versao_front_end, ''), '.,', ''), '') AS numeric(4)) AS versaofrontend,
       CAST(nullif(translate(coalesce(e.versao_pref, ''), '.,', ''), '') AS numeric(4)) AS versaopref,
       1 AS q05
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :codigo_empresa
