-- Production plans of the period still open: of a line of the company group (same trimmed CNPJ and
-- state registration as the period's company), not cancelled, not closed, and whose programming date
-- plus the line's production days is before :data. One text column: plan id, "-", programming date.
SELECT p.id_tabela_pcp || '-' || to_char(p.data_programacao, 'DD/MM/YYYY') AS op
  FROM korva_pcp.tabela_pcp p
  JOIN korva_pcp.linha_producao l ON l.id_linha_producao = p.id_linha_producao
  JOIN korva_fis.empresa el ON el.codigo_empresa = l.codigo_empresa
  JOIN korva_fis.empresa ep ON ep.codigo_empresa = :codigo_empresa
 WHERE p.data_programacao BETWEEN :data_inicial AND :data_final
   AND p.situacao <> 'C'
   AND trim(el.cgc) = trim(ep.cgc)
   AND trim(el.inscricao_estadual) = trim(ep.inscricao_estadual)
   AND p.data_fechamento IS NULL
   AND p.data_programacao + l.dias_producao < :data
 ORDER BY p.data_programacao, p.id_tabela_pcp
