UPDATE korva_fis.historico_icms_inf_adicionais
   SET documento_arrecadacao = :documento_arrecadacao, numero_processo = :numero_processo,
       origem_processo = :origem_processo, descricao = :descricao, descricao_complementar = :descricao_complementar
 WHERE id_hist_icms_adicionais = :OLD_id_hist_icms_adicionais
