-- MT ANEXOI: transport services of the company group per municipality: freight exits linked to a
-- CTRC of the period (the CTRC's collection city) and CT-e exits of the period (the note's city), each
-- note once, in situation A, of a state of region DE and with a municipality code.
WITH n AS (
  SELECT DISTINCT 'CTRC' AS fonte, s.id_nota_fiscal, btrim(ci.codigo_gia) AS municipio, s.valor_total_nota
    FROM korva_fis.v_nota_saida_icms s
    JOIN korva_pec.frete_ctrc f ON f.id_nota_fiscal = s.sequencial_nota
    JOIN korva_pec.ctrc k ON k.id_ctrc = f.id_ctrc
    JOIN korva_fin.cidade ci ON ci.codigo_cidade = k.id_cidade_coleta
    JOIN korva_mat.estado est ON est.uf = ci.uf
   WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:codigo_empresa, :leiaute_0210))
     AND k.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND s.situacao_nfe = 'A' AND est.codigo_regiao_uf = 'DE' AND nullif(btrim(ci.codigo_gia), '') IS NOT NULL
  UNION
  SELECT DISTINCT 'CTE', s.id_nota_fiscal, btrim(ci.codigo_gia), s.valor_total_nota
    FROM korva_fis.v_nota_saida_icms s
    JOIN korva_fis.cte t ON t.id_nota_fiscal = s.sequencial_nota
    JOIN korva_fin.cidade ci ON ci.codigo_cidade::text = s.codigo_municipio
    JOIN korva_mat.estado est ON est.uf = s.uf
   WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(:codigo_empresa, :leiaute_0210))
     AND s.data_emissao::date BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND s.situacao_nfe = 'A' AND est.codigo_regiao_uf = 'DE' AND nullif(btrim(ci.codigo_gia), '') IS NOT NULL
)
SELECT '1' AS tipoanexo, n.municipio AS codgmunicipio, '3' AS codgcop, sum(n.valor_total_nota) AS valrcontabil
  FROM n
 GROUP BY n.municipio
 ORDER BY n.municipio COLLATE "C"
