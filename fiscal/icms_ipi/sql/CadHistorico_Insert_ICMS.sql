INSERT INTO korva_fis.apuracao_icms_item
       (id_historico_icms, observacao, valor, id_apuracao_icms_item, origem, id_apuracao_icms, codigo_ajuste)
VALUES (:"Código", :"Observação", :"Valor", :id_apuracao_icms_item, 'M', :id_apuracao_icms, :codigo_ajuste)
