-- Register C172: one line of zeros (VL_BC_ISSQN, ALIQ_ISSQN, VL_ISSQN) for each item of C170 of a
-- model 01 output note, read in step with C170 by the item's key (note, item number, item).
SELECT 'C172' AS reg, '0' AS vl_bc_issqn, '0' AS aliq_issqn, '0' AS vl_issqn,
       CAST(lpad(CAST(i.id_nota_fiscal AS varchar), 10, '0') || lpad(CAST(coalesce(i.numero_item, 0) AS varchar), 6, '0')
            || lpad(CAST(i.id_item_nota AS varchar), 10, '0') AS varchar) COLLATE "C" AS chave_item
  FROM korva_fis.v_item_nota_efd i
  LEFT JOIN korva_ven.produto p ON p.codigo_produto = i.codigo_produto
 WHERE i.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                    CAST(:escopo_empresas AS integer)))
   AND i.registro_efd = 'C100' AND i.tipo_nota = 'S' AND i.modelo = '01'
   AND i.data_periodo BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
   AND coalesce(i.cod_sit, '00') NOT IN ('02', '03', '04', '05')
   AND i.geraregistroitem = 1 AND i.quantidade > 0 AND coalesce(p.principal, 1) = 1
 ORDER BY chave_item
