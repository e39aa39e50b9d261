-- Register 0500: every ledger account that a register of the file names (scratch key 17, filled from
-- Q_Contas0500), as that register writes it: the account of the company group's chart whose
-- classification is that code, else whose number is (the inventory's account is written by its
-- number), the period's company's first. An account the chart lacks is left out here and listed by the
-- inconsistency report. DT_ALT the account's creation date (the server's date when empty), COD_NAT_CC
-- its group, IND_CTA "A" for an account without sub-accounts, else "S", NIVEL the level of its
-- classification, NOME_CTA its description without accents and superfluous blanks (60 characters);
-- ordered by classification.
WITH nomeadas AS (
  SELECT DISTINCT btrim(k.caracter) AS cod_cta FROM korva.clausula_in k WHERE k.chave = 17
), contas AS (
  SELECT n.cod_cta, c.*
    FROM nomeadas n
    CROSS JOIN LATERAL (
      SELECT c.*
        FROM korva_fis.conta_contabil c
       WHERE (c.classificacao = n.cod_cta OR c.conta = n.cod_cta)
         AND c.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                          CAST(:escopo_empresas AS integer)))
       ORDER BY (c.classificacao = n.cod_cta) DESC, (c.codigo_empresa = CAST(:codigo_empresa AS integer)) DESC,
                c.codigo_empresa
       LIMIT 1) c
)
SELECT '0500' AS reg,
       to_char(coalesce(c.data_cadastro, korva.sysdate()), 'DDMMYYYY') AS dt_alt,
       coalesce(c.grupo_conta, ' ') AS cod_nat_cc,
       CASE WHEN korva_fis.conta_tem_subcontas(c.codigo_empresa, c.classificacao) = 0 THEN 'A' ELSE 'S' END AS ind_cta,
       CAST(korva_fis.nivel_conta(c.classificacao) AS varchar) AS nivel,
       c.cod_cta,
       substr(korva.retira_espacos(korva.retira_acentos(c.descricao)), 1, 60) AS nome_cta
  FROM contas c
 ORDER BY c.classificacao COLLATE "C", c.cod_cta COLLATE "C"
