-- Nova GIA record 30: DIPAM-B values per code and São Paulo municipality, each note counted once.
--   11  producers' entries (origem 'FE'), in the city of the producer's rural property when known
--   23  transport services (CFOP 5351-5399, 6351-6399): a note linked to a CTRC of the period takes the
--       CTRC's collection city; else a CTRC note matched by number to a CTRC without linked freight;
--       else a CT-e in the note's city; else an SP note in its city or the company's
--   25  electricity, in the note's city
-- A city with a name and no GIA code stops the run (checked by the window).
-- leiaute_0210 0 (the layouts before 0210): the company alone; 11 every producer's entry in the note's
-- city; 23 without the SP fallback, a CT-e and a CTRC without number keeping the note's number (one
-- line per note); no 25.
WITH grupo AS (
  SELECT g AS codigo_empresa FROM pkg_apuracao_icms.empresas_grupo(:codigo_empresa, :leiaute_0210) g
),
saidas AS (
  SELECT s.id_nota_fiscal, s.codigo_empresa, max(s.documento) AS documento, max(s.especie) AS especie,
         max(s.uf) AS uf, max(s.uf_empresa) AS uf_empresa, max(s.codigo_municipio) AS codigo_municipio,
         max(s.cfop) AS cfop, bool_or(s.cfop BETWEEN 5351 AND 5399 OR s.cfop BETWEEN 6351 AND 6399) AS transporte,
         bool_or(s.cfop / 10 IN (542, 543, 544, 545, 546, 641, 642, 643, 644, 645, 646)
                 OR s.cfop IN (5153, 6153, 5251, 5299, 6251, 6299, 7251, 7299)) AS energia,
         max(s.valor_total_nota) AS valor_total
    FROM korva_fis.v_nota_saida_icms s
   WHERE s.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND s.data_emissao::date BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND s.situacao_nfe IN ('D', 'A')
   GROUP BY s.id_nota_fiscal, s.codigo_empresa
),
cidade_nota AS (
  SELECT c.codigo_ibge::text AS codigo_municipio, c.nome, c.uf, c.codigo_gia FROM korva_fin.cidade c
),
transporte AS (
  SELECT DISTINCT ON (t.id_nota_fiscal) t.id_nota_fiscal, t.uf, t.nome, t.codigo_gia, t.numero, t.valor_total
    FROM (
      SELECT s.id_nota_fiscal, 1 AS prioridade, c.uf, c.nome, c.codigo_gia,
             CASE WHEN :leiaute_0210 = 0 AND nullif(btrim(k.numero_ctrc), '') IS NULL THEN s.documento END AS numero,
             s.valor_total
        FROM saidas s
        JOIN korva_pec.frete_ctrc f ON f.id_nota_fiscal = s.id_nota_fiscal
        JOIN korva_pec.ctrc k ON k.id_ctrc = f.id_ctrc
        JOIN korva_fin.cidade c ON c.codigo_cidade = k.id_cidade_coleta
       WHERE s.transporte AND k.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
         AND c.codigo_gia IS NOT NULL
      UNION ALL
      SELECT s.id_nota_fiscal, 2, c.uf, c.nome, c.codigo_gia, NULL, s.valor_total
        FROM saidas s
        JOIN korva_pec.ctrc k ON k.numero_ctrc = s.documento AND k.codigo_empresa = s.codigo_empresa
        LEFT JOIN korva_fin.cidade c ON c.codigo_cidade = k.id_cidade_coleta
       WHERE s.transporte AND upper(coalesce(s.especie, '')) = 'CTR'
         AND k.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
         AND (k.valor IS NULL OR k.valor > 0)
         AND NOT EXISTS (SELECT 1 FROM korva_pec.frete_ctrc f WHERE f.id_ctrc = k.id_ctrc)
      UNION ALL
      SELECT s.id_nota_fiscal, 3, c.uf, c.nome, c.codigo_gia, CASE WHEN :leiaute_0210 = 0 THEN s.documento END,
             s.valor_total
        FROM saidas s
        JOIN korva_fis.cte t ON t.id_nota_fiscal = s.id_nota_fiscal
        LEFT JOIN cidade_nota c ON c.codigo_municipio = s.codigo_municipio
       WHERE s.transporte
      UNION ALL
      SELECT s.id_nota_fiscal, 4,
             CASE WHEN s.uf = 'SP' THEN c.uf ELSE ce.uf END,
             CASE WHEN s.uf = 'SP' THEN c.nome ELSE ce.nome END,
             CASE WHEN s.uf = 'SP' THEN c.codigo_gia ELSE ce.codigo_gia END,
             NULL, s.valor_total
        FROM saidas s
        JOIN korva_fis.empresa e ON e.codigo_empresa = s.codigo_empresa
        LEFT JOIN cidade_nota c ON c.codigo_municipio = s.codigo_municipio
        LEFT JOIN korva_fin.cep p ON p.cep = korva.so_numero(e.cep)
        LEFT JOIN korva_fin.cidade ce ON ce.codigo_cidade = p.codigo_cidade
       WHERE s.transporte AND (s.uf = 'SP' OR s.uf_empresa = 'SP') AND :leiaute_0210 = 1
    ) t
   ORDER BY t.id_nota_fiscal, t.prioridade
),
entradas AS (
  SELECT n.id_nota_fiscal, max(n.uf) AS uf, max(n.codigo_municipio) AS codigo_municipio,
         max(n.id_entidade) AS id_entidade, max(n.id_propriedade_rural) AS id_propriedade_rural,
         max(n.valor_total_nota) AS valor_total
    FROM korva_fis.v_nota_entrada_icms n
   WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND n.data_saida_entrada::date BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(n.situacao_nfe, ' ') NOT IN ('C', 'G')
     AND n.origem = 'FE'
   GROUP BY n.id_nota_fiscal
),
linhas AS (
  SELECT '11' AS cod_dip, coalesce(cp.uf, cn.uf) AS uf, coalesce(cp.nome, cn.nome) AS nome,
         coalesce(cp.codigo_gia, cn.codigo_gia) AS codigo_gia, NULL::varchar AS numero, e.valor_total
    FROM entradas e
    LEFT JOIN korva_pec.propriedade_rural pr
      ON pr.id_propriedade_rural = e.id_propriedade_rural AND :leiaute_0210 = 1
    LEFT JOIN cidade_nota cp ON cp.codigo_municipio = pr.codigo_municipio
    LEFT JOIN cidade_nota cn ON cn.codigo_municipio = e.codigo_municipio
   WHERE NOT EXISTS (SELECT 1 FROM korva_pec.pecuarista pe
                      WHERE pe.id_entidade = e.id_entidade AND pe.tipo_pessoa IN ('A', 'C') AND :leiaute_0210 = 1)
     AND coalesce(cp.codigo_gia, cn.codigo_gia) IS NOT NULL
  UNION ALL
  SELECT '23', t.uf, t.nome, t.codigo_gia, t.numero, t.valor_total FROM transporte t
  UNION ALL
  SELECT '25', c.uf, c.nome, c.codigo_gia, NULL, s.valor_total
    FROM saidas s
    LEFT JOIN cidade_nota c ON c.codigo_municipio = s.codigo_municipio
   WHERE s.energia AND :leiaute_0210 = 1
)
SELECT '30' AS cr_dipam_b, l.cod_dip, l.codigo_gia AS municipio, l.nome AS cidade, l.uf,
       sum(l.valor_total) AS valor,
       count(*) OVER () AS quantidade_linhas
  FROM linhas l
 WHERE l.uf = 'SP'
 GROUP BY l.cod_dip, l.codigo_gia, l.nome, l.uf, l.numero
 ORDER BY l.cod_dip, lpad(coalesce(l.codigo_gia, ''), 5, '0'), l.nome, lpad(coalesce(l.numero, ''), 20, '0')
