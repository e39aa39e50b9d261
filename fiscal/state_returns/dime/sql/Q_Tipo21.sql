-- Record 21: the declarant, with the window's header choices; the company and the companies of its
-- group that no company lists as a branch.
WITH grupo AS (SELECT korva_fis.empresas_grupo(CAST(:CODIGO_EMPRESA AS integer)) AS codigo_empresa)
SELECT '21' AS tipo_registro, '00' AS quadro, korva.so_numero(e.inscricao_estadual) AS inscricao_estadual,
       e.razao_social,
       lpad(CAST(:MES AS text), 2, '0') || lpad(CAST(:ANO AS text), 4, '0') AS periodo_referencia,
       CAST(:TIPO_DECLARACAO AS integer) AS tipo_declaracao, CAST(:REGIME_APURACAO AS integer) AS regime_apuracao,
       CAST(:PORTE_EMPRESA AS integer) AS porte_empresa, CAST(:APURACAO_CONSOLIDADA AS integer) AS apuracao_consolidada,
       1 AS apuracao_centralizada, CAST(:TRANSFERENCIA_CREDITO AS integer) AS transferencia_credito,
       CAST(:CREDITOS_PRESUMIDOS AS integer) AS creditos_presumidos,
       CAST(:CREDITOS_INCENTIVOS_FISCAIS AS integer) AS creditos_incentivos_fiscais,
       CAST(:MOVIMENTO AS integer) AS movimento, CAST(:SUBSTITUTO_TRIBUTARIO AS integer) AS substituto_tributario,
       CAST(:ESCRITA_CONTABIL AS integer) AS escrita_contabil,
       abs(CAST(:QUANTIDADE_TRABALHADORES AS integer)) AS quantidade_trabalhadores
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
    OR (e.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
        AND NOT EXISTS (SELECT 1 FROM korva_fis.filial f WHERE f.codigo_empresa_filial = e.codigo_empresa))
 ORDER BY e.codigo_empresa
