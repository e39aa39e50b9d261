-- Register 0450: the distinct observations of the company group's input notes entered in the period
-- and output notes issued in it (not consumer notes, model 65), of C100, C500, D100 and D500, not of
-- situations '02' to '05'. With so_com_observacao 0 an input note without observation that refers to
-- supply documents (korva_mat.nota_entrada_documentos) is listed with "NOTA SUPRIMENTOS REFERENCIADA".
-- COD_INF the last six digits of the note's id, TXT the trimmed observation (247 characters).
-- Lines without observation are left out where they are read (the index of the lines with one).
WITH grupo AS (
  SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                          CAST(:escopo_empresas AS integer)) AS codigo_empresa
), observacoes AS (
  SELECT v.id_nota_fiscal,
         coalesce(nullif(btrim(v.observacoes), ''),
                  CASE WHEN CAST(:so_com_observacao AS integer) = 0
                        AND EXISTS (SELECT 1 FROM korva_mat.nota_entrada_documentos d
                                     WHERE d.sequencial_nota_entrada = v.id_nota_fiscal)
                       THEN 'NOTA SUPRIMENTOS REFERENCIADA' END) AS observacoes
    FROM korva_fis.v_nota_entrada_icms v
   WHERE v.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND v.registro_efd IN ('C100', 'C500', 'D100', 'D500')
     AND v.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND (v.observacoes IS NOT NULL AND btrim(v.observacoes) <> '' OR CAST(:so_com_observacao AS integer) = 0)
  UNION ALL
  SELECT v.id_nota_fiscal, v.observacoes
    FROM korva_fis.v_nota_saida_icms v
   WHERE v.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND v.registro_efd IN ('C100', 'C500', 'D100', 'D500')
     AND coalesce(v.modelo, ' ') <> '65'
     AND v.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(v.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND v.observacoes IS NOT NULL AND btrim(v.observacoes) <> ''
)
SELECT DISTINCT '0450' AS reg,
       right(lpad(CAST(o.id_nota_fiscal AS varchar), 6, '0'), 6) AS cod_inf,
       substr(btrim(o.observacoes), 1, 247) AS txt
  FROM observacoes o
 WHERE nullif(btrim(o.observacoes), '') IS NOT NULL
 ORDER BY 2, 3
