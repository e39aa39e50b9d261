-- The apuração row of the window (it only has to exist), whether it generates block K, and its
-- company's block-K start date.
SELECT a.id_apuracao_icms, a.gera_bloco_k, e.data_vigencia_bloco_k
  FROM korva_fis.apuracao_icms a
  JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
 WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
   AND a.codigo_empresa = CAST(:codigo_empresa AS integer)
