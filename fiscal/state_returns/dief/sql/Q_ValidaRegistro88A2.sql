-- CFOPs of the group's entries (booked in the period) and exits (issued in the period) whose nature
-- of operation has no "Operação ST DIEF" and whose ICMS-ST, summed per participant document, is above
-- zero; sorted, once each.
WITH notas AS (
  SELECT n.cfop, n.cnpj_cpf, coalesce(n.valor_icms_st, 0) AS valor_st
    FROM korva_fis.v_nota_entrada_icms n
   WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
     AND n.data_saida_entrada BETWEEN :data_inicial AND :data_final
     AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
  UNION ALL
  SELECT n.cfop, n.cnpj_cpf, coalesce(n.valor_icms_st, 0)
    FROM korva_fis.v_nota_saida_icms n
   WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
     AND n.data_emissao BETWEEN :data_inicial AND :data_final
     AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
),
com_st AS (
  SELECT cfop, coalesce(cnpj_cpf, '') AS documento FROM notas GROUP BY cfop, coalesce(cnpj_cpf, '') HAVING sum(valor_st) > 0
)
SELECT DISTINCT btrim(c.cfop::varchar) AS cfop
  FROM com_st c
  LEFT JOIN korva_mat.natureza_operacao nat ON nat.cfop = c.cfop
 WHERE nat.operacao_st_dief IS NULL
 ORDER BY 1
