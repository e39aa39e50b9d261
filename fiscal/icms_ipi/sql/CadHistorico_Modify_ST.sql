UPDATE korva_fis.apuracao_icms_st_item
   SET id_historico_icms = :"Código", observacao = :"Observação", valor = :"Valor", codigo_ajuste = :codigo_ajuste,
       id_apuracao_icms = :id_apuracao_icms, id_apuracao_icms_st = :id_apuracao_icms_st
 WHERE id_apuracao_icms_st_item = :OLD_id_apuracao_icms_st_item
