-- Register 0500: the acquisition accounts of the categories of the assets of register 0300 (assets
-- with a CIAP installment in the period), by classification. DT_ALT the account's creation date (the
-- server's date when empty), COD_NAT_CC its group, IND_CTA "A" for an account without sub-accounts,
-- else "S", NIVEL the level of its classification, NOME_CTA its description without accents and
-- superfluous blanks (60 characters).
SELECT * FROM (
SELECT DISTINCT '0500' AS reg,
       to_char(coalesce(c.data_cadastro, korva.sysdate()), 'DDMMYYYY') AS dt_alt,
       coalesce(c.grupo_conta, ' ') AS cod_nat_cc,
       CASE WHEN korva_fis.conta_tem_subcontas(c.codigo_empresa, c.classificacao) = 0 THEN 'A' ELSE 'S' END AS ind_cta,
       CAST(korva_fis.nivel_conta(c.classificacao) AS varchar) AS nivel,
       c.classificacao AS cod_cta,
       substr(korva.retira_espacos(korva.retira_acentos(c.descricao)), 1, 60) AS nome_cta
  FROM korva_fis.bem b
  JOIN korva_fis.categoria cat ON cat.id_categoria = b.id_categoria
  JOIN korva_fis.conta_contabil c ON c.codigo_conta_contabil = cat.codigo_conta_contabil_aquisicao
 WHERE b.id_bem IN (SELECT korva_fis.efd_bens_0300(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                                   CAST(:data_final AS date), CAST(:escopo_empresas AS integer)))
) contas
 ORDER BY cod_cta COLLATE "C"
