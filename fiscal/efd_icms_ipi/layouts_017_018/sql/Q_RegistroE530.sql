-- Register E530: the IPI credit entries (non-reversal) of the period and of its partial apurações, as
-- other adjustments without document; the description is the observation without line breaks, tabs
-- and accents, at most 250 characters.
SELECT 'E530' AS reg,
       '1' AS ind_aj,
       korva.efd_valor(i.valor) AS vl_aj,
       coalesce(nullif(btrim(i.codigo_ajuste), ''), ' ') AS cod_aj,
       '9' AS ind_doc,
       ' ' AS num_doc,
       coalesce(nullif(substr(btrim(korva.retira_acentos(translate(coalesce(i.observacao, ''), E'\r\n\t', ''))), 1, 250), ''),
                ' ') AS descr_aj,
       CAST(:id_apuracao_icms AS integer) AS id_apuracao_icms
  FROM korva_fis.apuracao_ipi_item i
  JOIN korva_fis.historico_ipi h ON h.id_historico_ipi = i.id_historico_ipi
 WHERE h.tipo = 'C' AND h.estorno = 0
   AND i.id_apuracao_ipi IN (SELECT CAST(:id_apuracao_icms AS integer)
                             UNION
                             SELECT r.id_apuracao_icms_parcial FROM korva_fis.relacionamento_apuracao_icms r
                              WHERE r.id_apuracao_icms_principal = CAST(:id_apuracao_icms AS integer))
 ORDER BY id_apuracao_icms, i.id_apuracao_ipi, i.id_apuracao_ipi_item
