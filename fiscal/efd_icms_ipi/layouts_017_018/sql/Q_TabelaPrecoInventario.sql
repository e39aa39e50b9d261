-- The price tables the inventory may be valued with (not cancelled).
SELECT t.numero_tabela AS "Número Tabela", t.descricao AS "Descrição", t.sequencial_tabela_preco
  FROM korva_ven.tabela_preco t
 WHERE t.cancelado = 0
 ORDER BY t.numero_tabela
