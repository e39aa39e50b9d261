-- Register E111: the adjustment entries of the apuração (a principal period) whose history is usable
-- in the EFD, in the order of their history codes: the entry's code, description and amount.
-- DESCR_COMPL_AJ the trimmed observation of a FEEF entry (origin 'F') when observacao_feef is 1, else
-- the trimmed description of the history. The FUNDERSUL entries (origin 'U') only with com_fundersul 1.
SELECT 'E111' AS reg,
       btrim(i.codigo_ajuste) AS cod_aj_apur,
       coalesce(nullif(CASE WHEN i.origem = 'F' AND CAST(:observacao_feef AS integer) = 1 THEN btrim(i.observacao)
                            ELSE btrim(h.descricao) END, ''), ' ') AS descr_compl_aj,
       korva.efd_numero(i.valor) AS vl_aj_apur,
       i.id_apuracao_icms,
       i.id_apuracao_icms_item
  FROM korva_fis.apuracao_icms_item i
  JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = i.id_apuracao_icms
 WHERE i.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
   AND a.tipo = 'P'
   AND h.efd_gia = 1
   AND (coalesce(i.origem, 'M') <> 'U' OR CAST(:com_fundersul AS integer) = 1)
 ORDER BY i.id_apuracao_icms, h.id_historico_icms, i.id_apuracao_icms_item
