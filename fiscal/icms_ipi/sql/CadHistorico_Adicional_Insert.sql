INSERT INTO korva_fis.historico_icms_inf_adicionais
       (id_hist_icms_adicionais, id_apuracao_icms_item, documento_arrecadacao, numero_processo, origem_processo,
        descricao, descricao_complementar)
VALUES (:id_hist_icms_adicionais, :id_apuracao_icms_item, :documento_arrecadacao, :numero_processo, :origem_processo,
        :descricao, :descricao_complementar)
