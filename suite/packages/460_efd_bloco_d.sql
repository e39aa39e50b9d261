-- The documents of block D of the EFD ICMS/IPI file, so that every child query selects among the
-- documents its parent lists, in the parent's order.
--
-- korva_fis.efd_notas_d100(codigo_empresa, data_inicial, data_final): one row per transport document
--   of register D100 of the company group (the outputs issued in the period, the entries whose later
--   date of entry and issue lies in it), not of situations '04' and '05': its id, tipo_nota, model,
--   situation, electronic situation and chave_d100, the text that orders D100 by the document number
--   (then by id) and binds its children.
-- korva_fis.efd_notas_d500(codigo_empresa, data_inicial, data_final): the same for the communication
--   documents of register D500 (outputs only when the company's profile is not 'B'), ordered by id.
-- The functions that read the company's documents take escopo last (default 1): the companies they
-- read, as pkg_apuracao_icms.empresas_grupo's second argument (the file's run value escopo_empresas).
DROP FUNCTION IF EXISTS korva_fis.efd_notas_d100(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_notas_d100(p_codigo_empresa numeric, p_data_inicial date, p_data_final date,
                                                    p_escopo numeric DEFAULT 1)
  RETURNS TABLE (id_nota_fiscal integer, tipo_nota char(1), modelo varchar, cod_sit varchar, situacao_nfe char(1),
                 chave_d100 varchar)
  LANGUAGE sql STABLE
  AS $$
    SELECT n.id_nota_fiscal, n.tipo_nota, n.modelo, n.cod_sit, n.situacao_nfe,
           CAST(rpad(coalesce(btrim(n.documento), ''), 20) || lpad(CAST(n.id_nota_fiscal AS varchar), 10, '0') AS varchar)
             COLLATE "C"
      FROM (SELECT DISTINCT ON (s.id_nota_fiscal) s.id_nota_fiscal, 'S'::char(1) AS tipo_nota, s.modelo,
                   coalesce(s.cod_sit, '00') AS cod_sit, s.situacao_nfe, s.documento
              FROM korva_fis.v_nota_saida_icms s
             WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
               AND s.registro_efd = 'D100'
               AND coalesce(s.cod_sit, '00') NOT IN ('04', '05')
               AND s.data_emissao BETWEEN p_data_inicial AND p_data_final
             ORDER BY s.id_nota_fiscal, s.id_item_nota) n
    UNION ALL
    SELECT n.id_nota_fiscal, n.tipo_nota, n.modelo, n.cod_sit, n.situacao_nfe,
           CAST(rpad(coalesce(btrim(n.documento), ''), 20) || lpad(CAST(n.id_nota_fiscal AS varchar), 10, '0') AS varchar)
             COLLATE "C"
      FROM (SELECT DISTINCT ON (e.id_nota_fiscal) e.id_nota_fiscal, 'E'::char(1) AS tipo_nota, e.modelo,
                   coalesce(e.cod_sit, '00') AS cod_sit, e.situacao_nfe, e.documento
              FROM korva_fis.v_nota_entrada_icms e
             WHERE e.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
               AND e.registro_efd = 'D100'
               AND coalesce(e.cod_sit, '00') NOT IN ('04', '05')
               AND greatest(e.data_saida_entrada, coalesce(e.data_emissao, e.data_saida_entrada))
                   BETWEEN p_data_inicial AND p_data_final
             ORDER BY e.id_nota_fiscal, e.id_item_nota) n
  $$;

DROP FUNCTION IF EXISTS korva_fis.efd_notas_d500(numeric, date, date);
CREATE OR REPLACE FUNCTION korva_fis.efd_notas_d500(p_codigo_empresa numeric, p_data_inicial date, p_data_final date,
                                                    p_escopo numeric DEFAULT 1)
  RETURNS TABLE (id_nota_fiscal integer, tipo_nota char(1), modelo varchar, cod_sit varchar, situacao_nfe char(1))
  LANGUAGE sql STABLE
  AS $$
    SELECT DISTINCT s.id_nota_fiscal, 'S'::char(1), s.modelo, coalesce(s.cod_sit, '00'), s.situacao_nfe
      FROM korva_fis.v_nota_saida_icms s
      JOIN korva_fis.empresa c ON c.codigo_empresa = p_codigo_empresa
     WHERE s.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
       AND s.registro_efd = 'D500'
       AND coalesce(s.cod_sit, '00') NOT IN ('04', '05')
       AND s.data_emissao BETWEEN p_data_inicial AND p_data_final
       AND coalesce(c.perfil_efd, 'A') <> 'B'
    UNION
    SELECT DISTINCT e.id_nota_fiscal, 'E'::char(1), e.modelo, coalesce(e.cod_sit, '00'), e.situacao_nfe
      FROM korva_fis.v_nota_entrada_icms e
     WHERE e.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(p_codigo_empresa, p_escopo))
       AND e.registro_efd = 'D500'
       AND coalesce(e.cod_sit, '00') NOT IN ('04', '05')
       AND greatest(e.data_saida_entrada, coalesce(e.data_emissao, e.data_saida_entrada))
           BETWEEN p_data_inicial AND p_data_final
  $$;
