-- Register D110: the item lines of an output transport document of model 07, neither cancelled nor
-- denied, numbered in their order. chave_d110 (the document and the line's number) binds D120.
SELECT 'D110' AS reg,
       CAST(row_number() OVER (PARTITION BY n.chave_d100 ORDER BY s.numero_item, s.id_item_nota) AS varchar) AS num_item,
       coalesce(s.codigo_produto, ' ') AS cod_item,
       korva.efd_valor(s.valor_contabil) AS vl_serv,
       '0' AS vl_outr,
       n.chave_d100,
       CAST(n.chave_d100 || lpad(CAST(row_number() OVER (PARTITION BY n.chave_d100 ORDER BY s.numero_item, s.id_item_nota)
                                      AS varchar), 6, '0') AS varchar) COLLATE "C" AS chave_d110
  FROM korva_fis.efd_notas_d100(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                CAST(:escopo_empresas AS integer)) n
  JOIN korva_fis.v_nota_saida_icms s ON s.id_nota_fiscal = n.id_nota_fiscal
 WHERE n.tipo_nota = 'S' AND n.modelo = '07'
   AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G')
 ORDER BY n.chave_d100 COLLATE "C", s.numero_item, s.id_item_nota
