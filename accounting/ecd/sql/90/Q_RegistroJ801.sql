-- The term of verification of a substitute bookkeeping: the stored document and its file's name
-- (after the last backslash or colon).
SELECT 'J801' AS reg,
       '001' AS tipo_doc,
       regexp_replace(coalesce(a.ecd_nome_arquivo_rtf, ''), '^.*[\\:]', '') AS nome_arquivo,
       a.codigo_motivo_substituicao AS cod_mot_subst,
       a.ecd_arquivo_rtf AS arquivo
  FROM korva_fis.apuracao_contabil a
 WHERE a.id_apuracao_contabil = CAST(:ID_APURACAO_CONTABIL AS integer)
   AND a.ecd_finalidade_escrituracao = 1
