-- Register C172: the ISSQN base, rate and value of an item of a model 01 note, read in step with the
-- items of C170 by their key (note, item number, item).
SELECT 'C172' AS reg,
       korva.efd_valor(i.base_calculo_issqn) AS vl_bc_issqn,
       korva.efd_valor(i.aliquota_issqn) AS aliq_issqn,
       korva.efd_valor(i.valor_issqn) AS vl_issqn,
       CAST(lpad(CAST(i.id_nota_fiscal AS varchar), 10, '0') || lpad(CAST(coalesce(i.numero_item, 0) AS varchar), 6, '0')
            || lpad(CAST(i.id_item_nota AS varchar), 10, '0') AS varchar) COLLATE "C" AS chave_item
  FROM korva_fis.v_item_nota_efd i
  LEFT JOIN korva_ven.produto p ON p.codigo_produto = i.codigo_produto
 WHERE i.codigo_empresa IN (SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                                                    CAST(:escopo_empresas AS integer)))
   AND i.registro_efd = 'C100'
   AND i.data_periodo BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
   AND coalesce(i.cod_sit, '00') NOT IN ('02', '03', '04', '05')
   AND i.modelo = '01'
   AND i.geraregistroitem = 1
   AND i.quantidade > 0
   AND coalesce(p.principal, 1) = 1
   AND i.base_calculo_issqn > 0
 ORDER BY chave_item
