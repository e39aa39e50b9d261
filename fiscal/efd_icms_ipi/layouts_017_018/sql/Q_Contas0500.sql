-- The ledger accounts that the file's registers name, as they write them, each with the register
-- (fonte): 1 the acquisition accounts of the assets of 0300 (those of a period with CIAP
-- installments, korva_fis.efd_bens_0300, none in a period without); 2 the item accounts of C170 (the
-- items Q_RegistroC170 selects: the flagged items of the notes of C100, main products only, of every
-- model but the consumer note 65 unless c170_todo_modelo is 1); 3 the highest item account of each
-- D100 document not cancelled ('02', '03'); 4 that of each D500 document; 5 the account of the
-- inventory lines of H010 (the one bound, else "246"), when block H writes them (com_inventario 1).
-- Register 0500 and the inconsistency report read them from scratch key 17.
WITH grupo AS (
  SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer),
                                          CAST(:escopo_empresas AS integer)) AS codigo_empresa
), contas AS (
  SELECT cc.classificacao AS cod_cta, 1 AS fonte
    FROM korva_fis.bem b
    JOIN korva_fis.categoria cat ON cat.id_categoria = b.id_categoria
    JOIN korva_fis.conta_contabil cc ON cc.codigo_conta_contabil = cat.codigo_conta_contabil_aquisicao
   WHERE b.id_bem IN (SELECT korva_fis.efd_bens_0300(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                                     CAST(:data_final AS date), CAST(:escopo_empresas AS integer)))
  UNION ALL
  SELECT i.cod_cta_item, 2
    FROM korva_fis.v_item_nota_efd i
    LEFT JOIN korva_ven.produto p ON p.codigo_produto = i.codigo_produto
   WHERE i.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND i.registro_efd = 'C100'
     AND i.data_periodo BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(i.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND i.geraregistroitem = 1
     AND i.quantidade > 0
     AND coalesce(p.principal, 1) = 1
     AND (coalesce(i.modelo, ' ') <> '65' OR CAST(:c170_todo_modelo AS integer) = 1)
  UNION ALL
  SELECT max(x.cod_cta_item), n.fonte
    FROM (SELECT d.id_nota_fiscal, d.tipo_nota, 3 AS fonte
            FROM korva_fis.efd_notas_d100(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                          CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) d
           WHERE d.cod_sit NOT IN ('02', '03')
          UNION ALL
          SELECT d.id_nota_fiscal, d.tipo_nota, 4
            FROM korva_fis.efd_notas_d500(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                          CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) d) n
    CROSS JOIN LATERAL (SELECT s.cod_cta_item FROM korva_fis.v_nota_saida_icms s
                         WHERE n.tipo_nota = 'S' AND s.id_nota_fiscal = n.id_nota_fiscal
                        UNION ALL
                        SELECT e.cod_cta_item FROM korva_fis.v_nota_entrada_icms e
                         WHERE n.tipo_nota = 'E' AND e.id_nota_fiscal = n.id_nota_fiscal) x
   GROUP BY n.id_nota_fiscal, n.tipo_nota, n.fonte
  UNION ALL
  SELECT coalesce(nullif(btrim(CAST(:codigo_conta_contabil AS varchar)), ''), '246'), 5
   WHERE CAST(:com_inventario AS integer) = 1
)
SELECT DISTINCT btrim(c.cod_cta) AS cod_cta, c.fonte
  FROM contas c
 WHERE nullif(btrim(c.cod_cta), '') IS NOT NULL
 ORDER BY 1, 2
