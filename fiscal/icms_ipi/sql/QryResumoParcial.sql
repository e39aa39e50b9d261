SELECT r.*
  FROM pkg_apuracao_icms.resumo_apuracao_parcial(:DATA_INICIAL, :DATA_FINAL, :CODIGO_EMPRESA, :ID_APURACAO,
                                                 :ID_APURACAO_PRINCIPAL) r
