-- The auxiliary ledger's ten columns.
SELECT 'I510' AS reg, t.nm_campo, t.desc_campo, t.tipo_campo, t.tam_campo, t.dec_campo, t.col_campo
  FROM (VALUES (1, 'CONTA', 'Conta', 'C', 20, 0, 16),
               (2, 'DATA', 'Data', 'C', 8, 0, 9),
               (3, 'OBJETO_CUSTO', 'O. custo', 'N', 6, 0, 8),
               (4, 'CONTRA_PARTIDA', 'C.Partida', 'C', 20, 0, 14),
               (5, 'DOCUMENTO', 'Documento', 'C', 20, 0, 10),
               (6, 'HISTORICO', 'Histórico', 'C', 100, 0, 50),
               (7, 'DEBITO', 'Débito', 'N', 14, 2, 13),
               (8, 'CREDITO', 'Crédito', 'N', 14, 2, 13),
               (9, 'SALDO', 'Saldo', 'N', 14, 2, 13),
               (10, 'TIPO', 'Tipo', 'C', 1, 0, 2)) AS t (ordem, nm_campo, desc_campo, tipo_campo, tam_campo,
                                                       dec_campo, col_campo)
 ORDER BY t.ordem
