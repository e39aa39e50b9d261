SELECT id_ressarcimento, id_apuracao_icms_item, tipo_tabela, ie, nota_fiscal, data_inicial, data_final, valor,
       codigo_autorizacao
  FROM korva_fis.ressarcimento
 WHERE id_apuracao_icms_item = :id_apuracao_icms_item
 ORDER BY id_ressarcimento
