-- Record 20: the accountants whose exercise configuration covers the period's first day: the
-- company's own when no company lists it as a branch, else those of the companies that do.
SELECT DISTINCT '20' AS tipo_registro, '  ' AS quadro, korva.so_numero(c.contador_cpf) AS cpf_contador,
       c.contador_nome AS nome_contador
  FROM korva_fis.configuracao_exercicio c
 WHERE make_date(CAST(:ANO AS integer), CAST(:MES AS integer), 1)
       BETWEEN CAST(date_trunc('month', c.data_inicio) AS date)
           AND CAST(date_trunc('month', c.data_final) + interval '1 month' - interval '1 day' AS date)
   AND ((c.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
         AND NOT EXISTS (SELECT 1 FROM korva_fis.filial f
                          WHERE f.codigo_empresa_filial = CAST(:CODIGO_EMPRESA AS integer)))
        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM korva_fis.filial f
                                 WHERE f.codigo_empresa_filial = CAST(:CODIGO_EMPRESA AS integer)))
 ORDER BY nome_contador, cpf_contador
