-- Register D100: the transport documents of the company group (korva_fis.efd_notas_d100), one row per
-- document with its lines summed, ordered by the document number. A cancelled document ('02', '03')
-- keeps its identification and key only. The access key goes with models 55, 57 and 67: an output's
-- from its transport document (none for a cancelled or denied note of another model), an entry's
-- own for models 57 and 67. The route goes with models 57, 63 and 67 and with every output: an
-- output's from its transport document, else the company's city and the partner's; an entry's from
-- the note. COD_INF the code of the document's observation in register 0450 (the last six digits of
-- its id), when it has one. chave_d100 binds the children; id_entidade feeds the participants of block 0.
WITH notas AS (
  -- Each document's lines read through the note index, whatever the planner expects of the list;
  -- the first line's fields are read by its key.
  SELECT n.id_nota_fiscal, n.tipo_nota, n.modelo, n.cod_sit, n.situacao_nfe, n.chave_d100, i.*,
         f.id_entidade, f.serie, f.documento, f.chave_nfe
    FROM korva_fis.efd_notas_d100(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                  CAST(:escopo_empresas AS integer)) n
   CROSS JOIN LATERAL (
     SELECT count(*) AS linhas, min(x.id_item_nota) AS primeira,
            min(x.data_emissao) AS data_emissao, min(x.data_a_p) AS data_a_p,
            max(x.valor_total_nota) AS valor_total, sum(x.valor_desconto) AS desconto, sum(x.base_calculo_icms) AS base,
            sum(x.valor_icms) AS icms, sum(x.valor_nt) AS nt, max(x.modalidade_frete) AS modalidade_frete,
            max(x.cod_cta_item) AS cod_cta, max(x.codigo_municipio) AS municipio, max(x.mun_orig) AS mun_orig,
            max(x.mun_dest) AS mun_dest, max(x.emissao_propria) AS emissao_propria,
            max(nullif(btrim(x.observacoes), '')) AS observacoes
       FROM (SELECT s.data_emissao, s.data_saida_entrada AS data_a_p,
                    s.valor_total_nota, s.valor_desconto, s.base_calculo_icms, s.valor_icms,
                    s.valor_icms_isentas AS valor_nt, s.modalidade_frete, s.cod_cta_item, s.codigo_municipio,
                    NULL::varchar AS mun_orig, NULL::varchar AS mun_dest, 1 AS emissao_propria, s.id_item_nota,
                    s.observacoes
               FROM korva_fis.v_nota_saida_icms s
              WHERE n.tipo_nota = 'S' AND s.id_nota_fiscal = n.id_nota_fiscal
             UNION ALL
             SELECT e.data_emissao,
                    greatest(e.data_saida_entrada, coalesce(e.data_emissao, e.data_saida_entrada)), e.valor_total_nota,
                    e.valor_desconto, e.base_calculo_icms, e.valor_icms, 0, e.modalidade_frete, e.cod_cta_item,
                    e.codigo_municipio, e.codigo_municipio_origem, e.codigo_municipio_destino,
                    coalesce(e.emissao_propria, 0), e.id_item_nota, e.observacoes
               FROM korva_fis.v_nota_entrada_icms e
              WHERE n.tipo_nota = 'E' AND e.id_nota_fiscal = n.id_nota_fiscal) x) i
    JOIN korva_fis.v_item_nota_efd f ON f.tipo_nota = n.tipo_nota AND f.id_item_nota = i.primeira
   WHERE i.linhas > 0
), documentos AS (
  SELECT t.*,
         t.cod_sit IN ('02', '03') AS cancelado,
         coalesce(t.situacao_nfe, 'A') IN ('C', 'G') AS sem_autorizacao,
         (SELECT c.chave_cte FROM korva_fis.cte c WHERE c.id_nota_fiscal = t.id_nota_fiscal ORDER BY c.id_cte LIMIT 1) AS chave_cte,
         (SELECT lpad(CAST(ci.codigo_ibge AS varchar), 7, '0') FROM korva_fis.cte c
            JOIN korva_fin.cidade ci ON ci.codigo_cidade = c.codigo_cidade_inicio
           WHERE c.id_nota_fiscal = t.id_nota_fiscal ORDER BY c.id_cte LIMIT 1) AS cte_orig,
         (SELECT lpad(CAST(ci.codigo_ibge AS varchar), 7, '0') FROM korva_fis.cte c
            JOIN korva_fin.cidade ci ON ci.codigo_cidade = c.codigo_cidade_fim
           WHERE c.id_nota_fiscal = t.id_nota_fiscal ORDER BY c.id_cte LIMIT 1) AS cte_dest,
         (SELECT lpad(CAST(ci.codigo_ibge AS varchar), 7, '0') FROM korva_fis.empresa em
            JOIN korva_fin.cep ce ON ce.cep = translate(btrim(em.cep), '.-', '')
            JOIN korva_fin.cidade ci ON ci.codigo_cidade = ce.codigo_cidade
           WHERE em.codigo_empresa = CAST(:codigo_empresa AS integer)) AS mun_empresa
    FROM notas t
), linhas AS (
  SELECT d.*,
         CASE WHEN d.modelo NOT IN ('55', '57', '67') THEN NULL
              WHEN d.tipo_nota = 'S' THEN CASE WHEN d.sem_autorizacao AND d.modelo NOT IN ('57', '67') THEN NULL
                                               ELSE d.chave_cte END
              WHEN d.modelo IN ('57', '67') AND NOT d.sem_autorizacao THEN d.chave_nfe END AS chave
    FROM documentos d
)
SELECT 'D100' AS reg,
       CASE WHEN l.tipo_nota = 'S' THEN '1' ELSE '0' END AS ind_oper,
       CASE WHEN l.tipo_nota = 'S' OR l.emissao_propria = 1 THEN '0' ELSE '1' END AS ind_emit,
       CASE WHEN l.cancelado THEN ' ' ELSE coalesce(CAST(l.id_entidade AS varchar), ' ') END AS cod_part,
       l.modelo AS cod_mod,
       l.cod_sit,
       coalesce(nullif(substr(btrim(l.serie), 1, 3), ''), ' ') AS ser,
       ' ' AS sub,
       substr(btrim(l.documento), 1, 9) AS num_doc,
       coalesce(nullif(btrim(l.chave), ''), ' ') AS chv_cte,
       CASE WHEN l.cancelado THEN ' ' ELSE to_char(l.data_emissao, 'DDMMYYYY') END AS dt_doc,
       CASE WHEN l.cancelado THEN ' ' ELSE coalesce(to_char(l.data_a_p, 'DDMMYYYY'), ' ') END AS dt_a_p,
       CASE WHEN l.cancelado OR nullif(btrim(l.chave), '') IS NULL THEN ' ' ELSE '0' END AS tp_cte,
       ' ' AS chv_cte_ref,
       CASE WHEN l.cancelado THEN ' ' ELSE korva.efd_valor(coalesce(l.valor_total, 0)) END AS vl_doc,
       CASE WHEN l.cancelado THEN ' ' ELSE korva.efd_valor(coalesce(l.desconto, 0)) END AS vl_desc,
       CASE WHEN l.cancelado THEN ' '
            ELSE CASE coalesce(l.modalidade_frete, 9) WHEN 0 THEN '1' WHEN 1 THEN '2' WHEN 2 THEN '0'
                      ELSE CAST(coalesce(l.modalidade_frete, 9) AS varchar) END END AS ind_frt,
       CASE WHEN l.cancelado THEN ' ' ELSE korva.efd_valor(coalesce(l.valor_total, 0)) END AS vl_serv,
       CASE WHEN l.cancelado THEN ' ' ELSE korva.efd_valor(coalesce(l.base, 0)) END AS vl_bc_icms,
       CASE WHEN l.cancelado THEN ' ' ELSE korva.efd_valor(coalesce(l.icms, 0)) END AS vl_icms,
       CASE WHEN l.cancelado THEN ' ' ELSE korva.efd_valor(coalesce(l.nt, 0)) END AS vl_nt,
       CASE WHEN l.cancelado OR l.observacoes IS NULL THEN ' '
            ELSE right(lpad(CAST(l.id_nota_fiscal AS varchar), 6, '0'), 6) END AS cod_inf,
       CASE WHEN l.cancelado THEN ' ' ELSE coalesce(nullif(btrim(l.cod_cta), ''), ' ') END AS cod_cta,
       CASE WHEN l.cancelado OR NOT (l.modelo IN ('57', '63', '67') OR l.tipo_nota = 'S') THEN ' '
            WHEN l.tipo_nota = 'S' THEN coalesce(l.cte_orig, l.mun_empresa, ' ')
            ELSE coalesce(l.mun_orig, ' ') END AS cod_mun_orig,
       CASE WHEN l.cancelado OR NOT (l.modelo IN ('57', '63', '67') OR l.tipo_nota = 'S') THEN ' '
            WHEN l.tipo_nota = 'S' THEN coalesce(l.cte_dest, l.municipio, ' ')
            ELSE coalesce(l.mun_dest, ' ') END AS cod_mun_dest,
       l.id_nota_fiscal,
       l.chave_d100,
       CASE WHEN l.cancelado THEN NULL ELSE l.id_entidade END AS id_entidade
  FROM linhas l
 ORDER BY l.chave_d100 COLLATE "C"
