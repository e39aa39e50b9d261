-- The participants of the period, one row per participant code in the order of the codes, from the
-- company group (same trimmed CNPJ and state registration):
--   1. input notes entered in the period, 2. output notes issued in the period (united without
--   duplicates), both of registers C100, C500, D100 and D500 (inputs not of situation '02', outputs of
--   no cancelled situation);
--   3. the suppliers of the input lines of fixed assets not written off within the period that have a
--      CIAP entry in it (their blanks are empty).
-- The registration is the note's; input notes trim it once more, so that their blank is empty.
WITH empresas AS (
  SELECT g.codigo_empresa
    FROM korva_fis.empresa g, korva_fis.empresa e
   WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)
     AND btrim(g.cgc) = btrim(e.cgc)
     AND btrim(g.inscricao_estadual) = btrim(e.inscricao_estadual)
), notas AS (
  SELECT 1 AS fonte, n.id_entidade, n.ie, n.uf, n.origem, CAST(NULL AS integer) AS codigo_cliente
    FROM korva_fis.v_nota_entrada_icms n
   WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM empresas)
     AND n.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND n.registro_efd IN ('C100', 'C500', 'D100', 'D500')
     AND coalesce(n.cod_sit, '00') <> '02'
     AND n.id_entidade IS NOT NULL
  UNION
  SELECT 2, n.id_entidade, n.ie, n.uf, n.origem, n.codigo_cliente
    FROM korva_fis.v_nota_saida_icms n
   WHERE n.codigo_empresa IN (SELECT codigo_empresa FROM empresas)
     AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND n.registro_efd IN ('C100', 'C500', 'D100', 'D500')
     AND coalesce(n.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND n.id_entidade IS NOT NULL
  UNION ALL
  SELECT 3, n.id_entidade, n.ie, n.uf, n.origem, NULL
    FROM korva_fis.bem b
    JOIN korva_fis.v_nota_entrada_icms n ON n.id_item_nota = b.sequencial_item_entrada
   WHERE b.codigo_empresa IN (SELECT codigo_empresa FROM empresas)
     AND (b.data_baixa IS NULL OR b.data_baixa > CAST(:data_final AS date))
     AND EXISTS (SELECT 1
                   FROM korva_fis.conta_corrente_ciap c
                  WHERE c.id_bem = b.id_bem
                    AND c.data_referencia BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date))
     AND n.id_entidade IS NOT NULL
), participantes AS (
  SELECT p.fonte,
         CAST(p.id_entidade AS varchar) AS cod_part,
         p.id_entidade,
         substr(btrim(e.nome), 1, 100) AS nome,
         lpad(CAST(coalesce(e.codigo_pais, 1058) AS varchar), 5, '0') AS cod_pais,
         CASE WHEN p.fonte = 3 THEN '' ELSE ' ' END AS branco,
         e.tipo_pessoa AS tipo,
         btrim(translate(btrim(e.cgc), '.-/', '')) AS documento,
         CASE WHEN upper(btrim(coalesce(p.ie, ''))) = 'ISENTO' THEN NULL
              WHEN e.tipo_pessoa = 'J' THEN btrim(translate(btrim(p.ie), '.-/', ''))
         END AS ie,
         lpad(btrim(e.codigo_municipio), 7, '0') AS municipio,
         btrim(e.endereco) AS "END",
         substr(btrim(e.numero), 1, 10) AS num,
         coalesce(p.uf, e.uf) AS uf,
         p.origem,
         btrim(e.bairro) AS bairro,
         CAST(coalesce(p.codigo_cliente, cl.codigo_cliente) AS varchar) AS codigo_cliente,
         translate(btrim(e.cep), '.-', '') AS cep_dest,
         e.telefone AS fone
    FROM notas p
    JOIN korva_ven.entidade e ON e.id_entidade = p.id_entidade
    LEFT JOIN korva_fin.cliente cl ON cl.id_entidade = e.id_entidade
)
SELECT DISTINCT ON (p.cod_part)
       '0150' AS reg, p.cod_part, p.id_entidade, p.nome, p.cod_pais,
       CASE WHEN p.tipo = 'J' THEN p.documento ELSE p.branco END AS cnpj,
       CASE WHEN p.tipo = 'F' THEN p.documento ELSE p.branco END AS cpf,
       CASE WHEN p.fonte = 1 THEN coalesce(p.ie, '') ELSE coalesce(p.ie, p.branco) END AS ie,
       CASE WHEN p.tipo = 'E' THEN p.branco ELSE p.municipio END AS cod_mun,
       ' ' AS suframa, p."END", p.num, p.tipo, ' ' AS compl, p.uf, p.origem, p.bairro, p.codigo_cliente,
       p.cep_dest, p.fone
  FROM participantes p
 ORDER BY p.cod_part, p.fonte
