UPDATE korva_fis.ressarcimento
   SET ie = :ie, nota_fiscal = :nota_fiscal, data_inicial = :data_inicial, data_final = :data_final, valor = :valor,
       codigo_autorizacao = :codigo_autorizacao
 WHERE id_ressarcimento = :OLD_id_ressarcimento
