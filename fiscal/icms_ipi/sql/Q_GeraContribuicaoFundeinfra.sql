SELECT nvl(p.gerar_contribuicao_fundeinfra, 0) AS gerar
  FROM korva_ven.parametros p
 WHERE p.codigo_empresa = :P_CODIGO_EMPRESA
