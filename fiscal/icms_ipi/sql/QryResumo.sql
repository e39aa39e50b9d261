SELECT r.*
  FROM pkg_apuracao_icms.resumo_apuracao_icms(:DATA_INICIAL, :DATA_FINAL, :CODIGO_EMPRESA, :ID_APURACAO) r
