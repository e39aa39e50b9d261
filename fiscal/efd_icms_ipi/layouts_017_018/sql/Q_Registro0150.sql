-- Register 0150: the distinct participants of the session's work table, by participant code (the
-- codes are digits: shorter codes first, then in character order, which is their numeric order).
-- The type and the customer code after BAIRRO are read, never written.
SELECT t.*
  FROM (SELECT DISTINCT '0150' AS reg,
               w.id_entidade_dest AS cod_part,
               w.nome_dest AS nome,
               w.codigo_pais_dest AS cod_pais,
               w.cnpj_dest AS cnpj,
               w.cpf_dest AS cpf,
               w.inscricao_estadual_dest AS ie,
               w.codigo_municipio_dest AS cod_mun,
               w.suframa_dest AS suframa,
               w.logradouro_dest AS "END",
               w.numero_dest AS num,
               ' ' AS compl,
               w.bairro_dest AS bairro,
               w.tipo_dest AS tipo,
               w.codigo_cliente
          FROM korva_nfe.temp_inscricao_estadual_0150 w) t
 ORDER BY length(t.cod_part), t.cod_part COLLATE "C"
