-- The states of register 0015, from the ICMS-ST notes of the company group (the companies with the
-- company's trimmed CNPJ and state registration) in the period:
--   1. input notes (the later of entry and issue date in the period) issued by the company itself
--      (entradas_proprias 1) or by the partner (0) and
--   2. output notes issued in the period, to partners of the company's own state: that state and the
--      company's registration;
--   3. those input notes and 4. output notes to partners of a state in which the company holds a
--      substitute registration: that state and that registration.
-- Registrations without '.'. Each row carries the partner's entity type, entity and origin; of each
-- state only the first row remains.
WITH empresa AS (
  SELECT e.codigo_empresa, e.uf, e.inscricao_estadual, e.cgc
    FROM korva_fis.empresa e
   WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)
), grupo AS (
  SELECT g.codigo_empresa
    FROM korva_fis.empresa g, empresa e
   WHERE btrim(g.cgc) = btrim(e.cgc)
     AND btrim(g.inscricao_estadual) = btrim(e.inscricao_estadual)
), entradas AS (
  SELECT n.id_item_nota, n.uf, n.tipo_pessoa, n.id_entidade, n.origem
    FROM korva_fis.v_nota_entrada_icms n
   WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND n.aliquota_icms_st > 0
     AND n.emissao_propria = CAST(:entradas_proprias AS integer)
     AND greatest(n.data_saida_entrada, coalesce(n.data_emissao, n.data_saida_entrada))
         BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
), saidas AS (
  SELECT n.id_item_nota, n.uf, n.tipo_pessoa, n.id_entidade, n.origem
    FROM korva_fis.v_nota_saida_icms n
   WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND n.aliquota_icms_st > 0
     AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
)
SELECT DISTINCT ON (x.uf)
       x.uf, x.inscricao_estadual, x.tipo_dest, x.id_entidade_dest, x.origem
  FROM (SELECT 1 AS fonte, n.id_item_nota, n.uf, replace(btrim(e.inscricao_estadual), '.', '') AS inscricao_estadual,
               n.tipo_pessoa AS tipo_dest, n.id_entidade AS id_entidade_dest, n.origem
          FROM entradas n, empresa e
         WHERE n.uf = e.uf
        UNION ALL
        SELECT 2, n.id_item_nota, n.uf, replace(btrim(e.inscricao_estadual), '.', ''),
               n.tipo_pessoa, n.id_entidade, n.origem
          FROM saidas n, empresa e
         WHERE n.uf = e.uf
        UNION ALL
        SELECT 3, n.id_item_nota, s.uf, replace(btrim(s.inscricao_estadual), '.', ''),
               n.tipo_pessoa, n.id_entidade, n.origem
          FROM entradas n
          JOIN korva_fis.substituto_tributario s
            ON s.uf = n.uf AND s.codigo_empresa = CAST(:codigo_empresa AS integer)
        UNION ALL
        SELECT 4, n.id_item_nota, s.uf, replace(btrim(s.inscricao_estadual), '.', ''),
               n.tipo_pessoa, n.id_entidade, n.origem
          FROM saidas n
          JOIN korva_fis.substituto_tributario s
            ON s.uf = n.uf AND s.codigo_empresa = CAST(:codigo_empresa AS integer)) x
 ORDER BY x.uf, x.fonte, x.id_item_nota
