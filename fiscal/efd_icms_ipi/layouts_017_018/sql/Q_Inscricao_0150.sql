-- The participants of register 0150, one row per participant code, in the order of the codes, from
-- the companies with the period's company's trimmed CNPJ (all its establishments; with
-- participantes_por_cnpj 0 only those that also have its trimmed state registration):
--   1. input notes whose later of entry and issue date lies in the period,
--   2. output notes issued in the period, except consumer notes (model 65),
--      both of registers C100, C500, D100 and D500 and not of situations '02' to '05';
--   3. the suppliers of the entry notes of the fixed assets with a CIAP installment in the period that
--      are not written off before it;
--   4. the entities of scratch key 13, and
--   5. with com_agencias 1, the bank agencies whose CNPJ is a key-13 number padded to 14 digits (both
--      of origin "FE").
-- A note's participant keeps the note's document (CNPJ for 14 characters, CPF for fewer; for outputs
-- also by the entity's type), registration and state; name and address come from the entity. The
-- registration of a natural person is the producer registration of a rural property: the one
-- registered under the producer's own document, else the entry note's property, else (outputs) the
-- property whose producer registration the note carries. Of each code the first row remains.
WITH empresas AS (
  SELECT g.codigo_empresa
    FROM korva_fis.empresa g, korva_fis.empresa e
   WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)
     AND btrim(g.cgc) = btrim(e.cgc)
     AND (CAST(:participantes_por_cnpj AS integer) = 1
          OR btrim(g.inscricao_estadual) = btrim(e.inscricao_estadual))
), chave13 AS (
  SELECT DISTINCT c.numero
    FROM korva.clausula_in c
   WHERE c.chave = 13 AND c.numero IS NOT NULL
), notas AS (
  -- Of the input and of the output items, each participant's line of the lowest item id (the
  -- companies as one array, a plain condition of the lines' index read).
  SELECT 1 AS fonte, 'E' AS tipo_nota, n.id_entidade, n.cnpj_cpf, n.ie, n.uf, n.origem, n.codigo_municipio,
         n.id_propriedade_rural, CAST(NULL AS integer) AS codigo_cliente, n.razao_social, n.id_item_nota AS ordem
    FROM korva_fis.v_nota_entrada_icms n
   WHERE n.id_item_nota IN (
           SELECT min(f.id_item_nota)
             FROM korva_fis.v_nota_entrada_icms f
            WHERE f.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM empresas))
              AND f.registro_efd IN ('C100', 'C500', 'D100', 'D500')
              AND coalesce(f.cod_sit, '00') NOT IN ('02', '03', '04', '05')
              AND greatest(f.data_saida_entrada, coalesce(f.data_emissao, f.data_saida_entrada))
                  BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
              AND f.id_entidade IS NOT NULL
            GROUP BY f.id_entidade)
  UNION ALL
  SELECT 2, 'S', n.id_entidade, n.cnpj_cpf, n.ie, n.uf, n.origem, n.codigo_municipio,
         CAST(NULL AS integer), n.codigo_cliente, n.razao_social, n.id_item_nota
    FROM korva_fis.v_nota_saida_icms n
   WHERE n.id_item_nota IN (
           SELECT min(f.id_item_nota)
             FROM korva_fis.v_nota_saida_icms f
            WHERE f.codigo_empresa = ANY (ARRAY(SELECT codigo_empresa FROM empresas))
              AND f.registro_efd IN ('C100', 'C500', 'D100', 'D500')
              AND coalesce(f.modelo, ' ') <> '65'
              AND coalesce(f.cod_sit, '00') NOT IN ('02', '03', '04', '05')
              AND f.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
              AND f.id_entidade IS NOT NULL
            GROUP BY f.id_entidade)
  UNION ALL
  SELECT 3, 'E', n.id_entidade, n.cnpj_cpf, n.ie, n.uf, n.origem, n.codigo_municipio,
         n.id_propriedade_rural, NULL, n.razao_social, n.id_item_nota
    FROM korva_fis.bem b
    JOIN korva_fis.v_nota_entrada_icms n ON n.id_item_nota = b.sequencial_item_entrada
   WHERE b.codigo_empresa IN (SELECT codigo_empresa FROM empresas)
     AND (b.data_baixa IS NULL OR b.data_baixa >= CAST(:data_inicial AS date))
     AND EXISTS (SELECT 1
                   FROM korva_fis.conta_corrente_ciap c
                  WHERE c.id_bem = b.id_bem
                    AND c.data_referencia BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date))
     AND n.id_entidade IS NOT NULL
  UNION ALL
  SELECT 4, 'K', e.id_entidade, e.cgc, e.rg_inscricao, e.uf, 'FE', e.codigo_municipio, NULL, NULL, e.nome, 0
    FROM korva_ven.entidade e
   WHERE e.id_entidade IN (SELECT numero FROM chave13)
), primeiras AS (
  -- Each entity's first row by source and line, chosen before its fields are computed.
  SELECT DISTINCT ON (n.id_entidade) n.id_entidade, n.fonte, n.ordem
    FROM notas n
   WHERE EXISTS (SELECT 1 FROM korva_ven.entidade e WHERE e.id_entidade = n.id_entidade)
   ORDER BY n.id_entidade, n.fonte, n.ordem
), participantes AS (
  SELECT p.fonte, p.ordem,
         CAST(p.id_entidade AS varchar) AS cod_part,
         p.id_entidade,
         substr(coalesce(nullif(btrim(e.nome), ''), btrim(p.razao_social)), 1, 100) AS nome,
         lpad(CAST(coalesce(e.codigo_pais, 1058) AS varchar), 5, '0') AS cod_pais,
         d.documento,
         e.tipo_pessoa AS tipo,
         p.tipo_nota,
         CASE WHEN upper(btrim(coalesce(p.ie, ''))) = 'ISENTO' THEN ' '
              WHEN e.tipo_pessoa = 'J' THEN coalesce(nullif(translate(btrim(p.ie), '.-/', ''), ''), ' ')
              WHEN p.fonte = 4 THEN ' '
              ELSE coalesce((SELECT translate(btrim(pr.inscricao_produtor), '.-/', '')
                               FROM korva_pec.pecuarista pc
                               JOIN korva_pec.propriedade_rural pr ON pr.id_pecuarista = pc.id_pecuarista
                              WHERE pc.id_entidade = e.id_entidade
                                AND nullif(btrim(pr.inscricao_produtor), '') IS NOT NULL
                                AND (regexp_replace(pr.cnpj_cpf, '[^0-9]', '', 'g') = regexp_replace(e.cgc, '[^0-9]', '', 'g')
                                     OR (p.tipo_nota = 'E' AND pr.id_propriedade_rural = p.id_propriedade_rural)
                                     OR (p.tipo_nota = 'S'
                                         AND translate(btrim(pr.inscricao_produtor), '.-/', '') = translate(btrim(p.ie), '.-/', '')))
                              ORDER BY CASE WHEN regexp_replace(pr.cnpj_cpf, '[^0-9]', '', 'g')
                                                 = regexp_replace(e.cgc, '[^0-9]', '', 'g') THEN 0 ELSE 1 END,
                                       pr.id_propriedade_rural
                              LIMIT 1), ' ')
         END AS ie,
         CASE WHEN e.tipo_pessoa = 'E' OR coalesce(e.codigo_pais, 1058) <> 1058 THEN ' '
              ELSE lpad(btrim(coalesce(e.codigo_municipio, p.codigo_municipio)), 7, '0')
         END AS cod_mun,
         btrim(e.endereco) AS "END",
         substr(btrim(e.numero), 1, 10) AS num,
         coalesce(p.uf, e.uf) AS uf,
         p.origem,
         btrim(e.bairro) AS bairro,
         CAST(coalesce(p.codigo_cliente, cl.codigo_cliente) AS varchar) AS codigo_cliente
    FROM notas p
    JOIN primeiras f ON f.id_entidade = p.id_entidade AND f.fonte = p.fonte AND f.ordem = p.ordem
    JOIN korva_ven.entidade e ON e.id_entidade = p.id_entidade
    LEFT JOIN korva_fin.cliente cl ON cl.id_entidade = e.id_entidade
   CROSS JOIN LATERAL (SELECT translate(btrim(coalesce(p.cnpj_cpf, e.cgc, '')), '.-/', '') AS documento) d
), linhas AS (
  SELECT p.fonte, p.ordem, p.cod_part, p.id_entidade, p.nome, p.cod_pais,
         substr(CASE WHEN p.fonte = 4 THEN CASE WHEN p.tipo = 'J' THEN p.documento END
                     WHEN p.tipo_nota = 'S' THEN CASE WHEN p.tipo = 'J' OR length(p.documento) = 14 THEN p.documento END
                     ELSE CASE WHEN length(p.documento) = 14 THEN p.documento END
                END, 1, 14) AS cnpj,
         substr(CASE WHEN p.fonte = 4 THEN CASE WHEN p.tipo = 'F' THEN p.documento END
                     WHEN p.tipo_nota = 'S' THEN CASE WHEN p.tipo = 'F' AND length(p.documento) < 14 THEN p.documento END
                     ELSE CASE WHEN length(p.documento) < 14 THEN p.documento END
                END, 1, 11) AS cpf,
         p.ie, p.cod_mun, p."END", p.num, p.tipo, p.uf, p.origem, p.bairro, p.codigo_cliente
    FROM participantes p
  UNION ALL
  SELECT 5, 0,
         CAST(CAST(translate(a.cnpj, './- ', '') AS numeric) AS varchar),
         CAST(NULL AS integer),
         substr(btrim(a.nome), 1, 100),
         lpad(CAST(coalesce(a.codigo_pais, 1058) AS varchar), 5, '0'),
         CASE WHEN coalesce(a.codigo_pais, 1058) = 1058 THEN translate(a.cnpj, './- ', '') END,
         NULL,
         ' ',
         CASE WHEN coalesce(a.codigo_pais, 1058) = 1058 THEN lpad(btrim(a.codigo_municipio), 7, '0') ELSE ' ' END,
         btrim(a.endereco),
         ' ',
         'J',
         a.uf,
         'FE',
         btrim(a.bairro),
         nullif(regexp_replace(a.codigo_agencia, '[^0-9]', '', 'g'), '')
    FROM korva_fin.agencia a
   WHERE translate(a.cnpj, './-', '') IN (SELECT lpad(CAST(CAST(numero AS bigint) AS varchar), 14, '0') FROM chave13)
     AND CAST(:com_agencias AS integer) = 1
)
SELECT DISTINCT ON (l.cod_part)
       '0150' AS reg, l.cod_part, l.id_entidade, l.nome, l.cod_pais,
       coalesce(nullif(l.cnpj, ''), ' ') AS cnpj, coalesce(nullif(l.cpf, ''), ' ') AS cpf, l.ie,
       coalesce(l.cod_mun, ' ') AS cod_mun, ' ' AS suframa, coalesce(l."END", ' ') AS "END",
       coalesce(nullif(l.num, ''), ' ') AS num, l.tipo, ' ' AS compl, l.uf, l.origem,
       coalesce(l.bairro, ' ') AS bairro, l.codigo_cliente
  FROM linhas l
 ORDER BY l.cod_part, l.fonte, l.ordem
