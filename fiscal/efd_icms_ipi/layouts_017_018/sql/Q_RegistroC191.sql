-- Register C191: the FCP of the items of one C190 group (note, CST, CFOP, rate) that carry FCP, once per
-- group: VL_FCP_OP for CST 000, 010, 020, 051 and 070, VL_FCP_ST for 030, 070, 090, 201, 202, 203 and
-- 900, VL_FCP_RET for 060 and 500, each summed and truncated to two decimals. Not for a note whose FCP
-- C101 declares (a partner in another state than the company's with the interstate shares; a note
-- without a state counts as of another state with sem_uf_outro_estado 1, as of the company's with 0). With
-- so_com_fcp 0 every group gets its line, with zeros where its items carry no FCP.
WITH empresa AS (
  SELECT e.uf FROM korva_fis.empresa e WHERE e.codigo_empresa = CAST(:codigo_empresa AS integer)
), c101 AS (
  SELECT n.id_nota_fiscal
    FROM korva_fis.temp_notas_c100 n
    JOIN korva_fis.v_item_nota_efd i ON i.id_nota_fiscal = n.id_nota_fiscal
   WHERE n.cod_sit NOT IN ('02', '03', '04', '05')
     AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G')
     AND n.uf IS DISTINCT FROM n.uf_empresa
     AND n.uf IS DISTINCT FROM (SELECT CAST(uf AS varchar) FROM empresa)
     AND (CAST(:sem_uf_outro_estado AS integer) = 1 OR nullif(btrim(n.uf), '') IS NOT NULL)
   GROUP BY n.id_nota_fiscal
  HAVING sum(i.vlr_icms_inter_uf_destino_tot) > 0 AND max(i.aliq_icms_interna_uf_destino) > 0
)
SELECT 'C191' AS reg,
       korva.efd_valor(sum(CASE WHEN i.cst_icms IN (0, 10, 20, 51, 70) THEN i.vlr_combate_pobreza_tot ELSE 0 END))
         AS vl_fcp_op,
       korva.efd_valor(sum(CASE WHEN i.cst_icms IN (30, 70, 90, 201, 202, 203, 900) THEN i.vlr_combate_pobreza_tot
                                ELSE 0 END)) AS vl_fcp_st,
       korva.efd_valor(sum(CASE WHEN i.cst_icms IN (60, 500) THEN i.vlr_combate_pobreza_tot ELSE 0 END)) AS vl_fcp_ret,
       CAST(lpad(CAST(i.id_nota_fiscal AS varchar), 10, '0') || lpad(CAST(coalesce(i.cst_icms, 0) AS varchar), 3, '0')
            || lpad(CAST(i.cfop AS varchar), 4, '0') || to_char(coalesce(i.aliquota_icms, 0), 'FM000.0000')
            AS varchar) COLLATE "C" AS grupo
  FROM korva_fis.v_item_nota_efd i
 WHERE i.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                    CAST(:escopo_empresas AS integer)))
   AND i.registro_efd = 'C100'
   AND i.data_periodo BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
   AND coalesce(i.cod_sit, '00') NOT IN ('02', '03', '04', '05')
   AND (CAST(:so_com_fcp AS integer) = 0 OR i.vlr_combate_pobreza_tot > 0)
   AND i.id_nota_fiscal NOT IN (SELECT id_nota_fiscal FROM c101)
 GROUP BY i.id_nota_fiscal, coalesce(i.cst_icms, 0), i.cfop, coalesce(i.aliquota_icms, 0)
 ORDER BY grupo
