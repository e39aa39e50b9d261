UPDATE korva_fis.apuracao_icms_item
   SET id_apuracao_icms_item = :id_apuracao_icms_item, id_historico_icms = :"Código", observacao = :"Observação",
       valor = :"Valor", codigo_ajuste = :codigo_ajuste
 WHERE id_apuracao_icms_item = :OLD_id_apuracao_icms_item
