SELECT i.cod_ajuste_credito_presumido, i.cod_ajuste_presumido_apuracao, i.id_historico_cred_presumido,
       i.aliquota_credito_presumido, i.valor_credito_presumido, i.base_credito_presumido,
       i.cod_ajuste_icms_desonerado
  FROM korva_nfe.item_nota i
 WHERE i.id_item_nota = :p_idnota
