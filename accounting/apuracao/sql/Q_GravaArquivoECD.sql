-- The file of a complete ECD run (put on the server in pieces, read whole here) and its stamps, in one
-- statement.
UPDATE KORVA_FIS.APURACAO_CONTABIL
   SET ECD_ARQUIVO_GERADO = lo_get(:ARQUIVO),
       ULTIMA_DATA_GERACAO_ECD = :DATA,
       USUARIO_ECD = :USUARIO
 WHERE ID_APURACAO_CONTABIL = :ID_APURACAO_CONTABIL
