INSERT INTO korva_fis.ressarcimento
       (id_ressarcimento, id_apuracao_icms_item, tipo_tabela, ie, nota_fiscal, data_inicial, data_final, valor,
        codigo_autorizacao)
VALUES (:id_ressarcimento, :id_apuracao_icms_item, :tipo_tabela, :ie, :nota_fiscal, :data_inicial, :data_final,
        :valor, :codigo_autorizacao)
