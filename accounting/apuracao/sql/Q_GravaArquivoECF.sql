-- The file of a complete ECF run (put on the server in pieces, read whole here) and its stamps, in one
-- statement.
UPDATE KORVA_FIS.APURACAO_CONTABIL
   SET ECF_ARQUIVO_GERADO = lo_get(:ARQUIVO),
       ULTIMA_DATA_GERACAO_ECF = :DATA,
       USUARIO_ECF = :USUARIO
 WHERE ID_APURACAO_CONTABIL = :ID_APURACAO_CONTABIL
