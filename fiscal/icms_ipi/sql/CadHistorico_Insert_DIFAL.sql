INSERT INTO korva_fis.apuracao_difal_item
       (id_historico_icms, observacao, valor, id_apuracao_difal_item, id_apuracao_difal, codigo_ajuste)
VALUES (:"Código", :"Observação", :"Valor", :id_apuracao_difal_item, :id_apuracao_difal, :codigo_ajuste)
