-- Register E115: for a company of a state that takes the funds as additional information, the entries
-- of FEEF and FUNDERSUL (non-reversal histories usable in the EFD) and those of FUNDEINFRA of an
-- information-only history.
SELECT 'E115' AS reg,
       btrim(i.codigo_ajuste) AS cod_inf_adic,
       korva.efd_numero(i.valor) AS vl_inf_adic,
       coalesce(nullif(CASE WHEN i.origem = 'F' THEN btrim(i.observacao) ELSE btrim(h.descricao) END, ''), ' ')
         AS descr_compl_aj,
       i.id_apuracao_icms
  FROM korva_fis.apuracao_icms_item i
  JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = i.id_apuracao_icms
  JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
 WHERE i.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
   AND a.tipo = 'P'
   AND e.uf IN (SELECT korva_fis.efd_estados_uf_fundos())
   AND ((i.origem IN ('F', 'U') AND h.estorno = 0 AND h.efd_gia = 1)
        OR (i.origem = 'I' AND h.tipo = 'T'))
 ORDER BY i.id_apuracao_icms, i.id_apuracao_icms_item
