-- The accountant of the fiscal-year configuration of the period's years, for a company of the group
-- that is no branch.
SELECT c.contador_nome, c.contador_cpf, c.contador_crc, c.contador_email, c.contador_fone, c.contador_uf
  FROM korva_fis.configuracao_exercicio c
 WHERE extract(year FROM c.data_inicio) BETWEEN extract(year FROM CAST(:data_inicial AS date))
                                            AND extract(year FROM CAST(:data_final AS date))
   AND c.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
   AND NOT EXISTS (SELECT 1 FROM korva_fis.filial f WHERE f.codigo_empresa_filial = c.codigo_empresa)
 ORDER BY c.data_inicio, c.codigo_empresa
 LIMIT 1
