-- Package pkg_inconsistencia_fiscal.
--
-- ppl_inconsistencia_fiscal(p_codigo_empresa, p_data_inicial, p_data_final, p_consolidar_empresa_cnpj)
--   One row per inconsistent fiscal document of the period and per apuração it holds up, over the
--   documents of the company (p_consolidar_empresa_cnpj = 1, the default: of its company group):
--   outputs by issue date ('Saída'), entries by entry date ('Entrada').
--   - An own electronic note (emissao_propria 1, model 55 or 65) that is not authorized, cancelled,
--     denied or voided (situacao_nfe other than 'A', 'C', 'G', 'I'): a row for 'ICMS/IPI' and one for
--     'PIS/COFINS', described "Nota fiscal em digitação" ('D'), "Nota fiscal em processamento" ('P') or
--     "Nota fiscal não autorizada"; when it was issued in a contingency form ('Contigencia', 'SCAN',
--     'DPEC', 'FS-DA') the description is "Nota fiscal emitida em contingência não autorizada".
--   - A note of any other situation but 'C', 'G', 'I' with an item without CFOP: a row for 'ICMS/IPI',
--     "Item sem CFOP".
--   - Such a note with an item without CST of PIS or of COFINS: a row for 'PIS/COFINS',
--     "Item sem CST de PIS/COFINS".
--   Rows come in the order of date, kind and document.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal(
    p_codigo_empresa numeric, p_data_inicial timestamp, p_data_final timestamp,
    p_consolidar_empresa_cnpj numeric DEFAULT 1)
  RETURNS TABLE (
    tipo varchar, origem varchar, codigo_empresa integer, bloco_efd varchar, pdv varchar, modelo varchar,
    especie varchar, serie varchar, documento varchar, forma_emissao varchar, data_emissao date,
    data_saida_entrada date, situacao varchar, descricao_inconsistencia varchar, apuracao varchar)
  LANGUAGE plpgsql
  AS $$
#variable_conflict use_column
BEGIN
  CALL pkg_apuracao_icms.registra_chamada('pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal',
    format('p_codigo_empresa=%s, p_data_inicial=%s, p_data_final=%s, p_consolidar_empresa_cnpj=%s',
           p_codigo_empresa, p_data_inicial, p_data_final, p_consolidar_empresa_cnpj));
  RETURN QUERY
  WITH itens AS (
    SELECT 'Saída'::varchar AS k_tipo, 2 AS k_ordem, s.id_nota_fiscal, s.origem, s.codigo_empresa,
           s.registro_efd, s.id_pdv, s.modelo, s.especie, s.serie, s.documento, s.forma_emissao,
           s.data_emissao, s.data_saida_entrada, s.situacao_nfe, s.emissao_propria, s.cfop, s.cst_pis,
           s.cst_cofins, s.data_emissao AS k_data
      FROM korva_fis.v_nota_saida_icms s
     WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, coalesce(p_consolidar_empresa_cnpj, 1)))
       AND s.data_emissao BETWEEN p_data_inicial::date AND p_data_final::date
    UNION ALL
    SELECT 'Entrada'::varchar, 1, n.id_nota_fiscal, n.origem, n.codigo_empresa, n.registro_efd, NULL::integer,
           n.modelo, n.especie, n.serie, n.documento, n.forma_emissao, n.data_emissao, n.data_saida_entrada,
           n.situacao_nfe, n.emissao_propria, n.cfop, n.cst_pis, n.cst_cofins, n.data_saida_entrada
      FROM korva_fis.v_nota_entrada_icms n
     WHERE n.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, coalesce(p_consolidar_empresa_cnpj, 1)))
       AND n.data_saida_entrada BETWEEN p_data_inicial::date AND p_data_final::date
  ), notas AS (
    SELECT i.k_tipo, i.k_ordem, i.id_nota_fiscal, min(i.k_data) AS k_data,
           max(i.origem) AS origem, max(i.codigo_empresa) AS codigo_empresa, max(i.registro_efd) AS registro_efd,
           max(i.id_pdv)::varchar AS pdv, max(i.modelo) AS modelo, max(i.especie) AS especie,
           max(i.serie) AS serie, max(i.documento) AS documento, max(i.forma_emissao) AS forma_emissao,
           min(i.data_emissao) AS data_emissao, min(i.data_saida_entrada) AS data_saida_entrada,
           max(i.situacao_nfe) AS situacao_nfe, max(i.emissao_propria) AS emissao_propria,
           bool_or(i.cfop IS NULL) AS sem_cfop, bool_or(i.cst_pis IS NULL OR i.cst_cofins IS NULL) AS sem_cst_pis
      FROM itens i
     GROUP BY i.k_tipo, i.k_ordem, i.id_nota_fiscal
  ), achados AS (
    SELECT n.*, a.apuracao,
           CASE WHEN n.forma_emissao IN ('Contigencia', 'SCAN', 'DPEC', 'FS-DA')
                  THEN 'Nota fiscal emitida em contingência não autorizada'
                WHEN n.situacao_nfe = 'D' THEN 'Nota fiscal em digitação'
                WHEN n.situacao_nfe = 'P' THEN 'Nota fiscal em processamento'
                ELSE 'Nota fiscal não autorizada' END AS descricao, 1 AS k_regra
      FROM notas n
     CROSS JOIN (VALUES ('ICMS/IPI'), ('PIS/COFINS')) a(apuracao)
     WHERE n.emissao_propria = 1 AND n.modelo IN ('55', '65')
       AND coalesce(n.situacao_nfe, '?') NOT IN ('A', 'C', 'G', 'I')
    UNION ALL
    SELECT n.*, 'ICMS/IPI', 'Item sem CFOP', 2
      FROM notas n
     WHERE n.sem_cfop AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G', 'I')
       AND NOT (n.emissao_propria = 1 AND n.modelo IN ('55', '65') AND coalesce(n.situacao_nfe, '?') <> 'A')
    UNION ALL
    SELECT n.*, 'PIS/COFINS', 'Item sem CST de PIS/COFINS', 3
      FROM notas n
     WHERE n.sem_cst_pis AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G', 'I')
       AND NOT (n.emissao_propria = 1 AND n.modelo IN ('55', '65') AND coalesce(n.situacao_nfe, '?') <> 'A')
  )
  SELECT x.k_tipo, x.origem::varchar, x.codigo_empresa, x.registro_efd::varchar, x.pdv, x.modelo::varchar,
         x.especie::varchar, x.serie::varchar, x.documento::varchar, x.forma_emissao::varchar, x.data_emissao,
         x.data_saida_entrada,
         (CASE x.situacao_nfe WHEN 'A' THEN 'Autorizada' WHEN 'C' THEN 'Cancelada' WHEN 'G' THEN 'Denegada'
                              WHEN 'I' THEN 'Inutilizada' WHEN 'D' THEN 'Em Digitação'
                              WHEN 'P' THEN 'Em Processamento' ELSE x.situacao_nfe END)::varchar,
         x.descricao::varchar, x.apuracao::varchar
    FROM achados x
   ORDER BY x.k_data, x.k_ordem, x.documento, x.k_regra, x.apuracao;
END $$;
