-- The books of the account's own ledger lines (scratch key 3), for the closing balance of I555.
SELECT DISTINCT numero FROM korva.clausula_in WHERE chave = 3 ORDER BY numero
