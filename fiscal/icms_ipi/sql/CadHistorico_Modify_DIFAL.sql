UPDATE korva_fis.apuracao_difal_item
   SET id_apuracao_difal_item = :id_apuracao_difal_item, id_historico_icms = :"Código", observacao = :"Observação",
       valor = :"Valor", codigo_ajuste = :codigo_ajuste
 WHERE id_apuracao_difal_item = :OLD_id_apuracao_difal_item
