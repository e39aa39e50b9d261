-- Register C130: the ISSQN, IRRF and social-security bases and values of an output note (tax types
-- 11, 5 and 6 of korva_nfe.nota_fiscal_imposto), not of consumer notes (model 65) nor cancelled ones;
-- VL_SERV_NT the services outside the ICMS of the ISSQN line.
SELECT 'C130' AS reg,
       korva.efd_valor(sum(CASE WHEN t.tipo_imposto = 11 THEN t.valor_servico ELSE 0 END)) AS vl_serv_nt,
       korva.efd_valor(sum(CASE WHEN t.tipo_imposto = 11 THEN t.base_calculo ELSE 0 END)) AS vl_bc_issqn,
       korva.efd_valor(sum(CASE WHEN t.tipo_imposto = 11 THEN t.valor ELSE 0 END)) AS vl_issqn,
       korva.efd_valor(sum(CASE WHEN t.tipo_imposto = 5 THEN t.base_calculo ELSE 0 END)) AS vl_bc_irrf,
       korva.efd_valor(sum(CASE WHEN t.tipo_imposto = 5 THEN t.valor ELSE 0 END)) AS vl_irrf,
       korva.efd_valor(sum(CASE WHEN t.tipo_imposto = 6 THEN t.base_calculo ELSE 0 END)) AS vl_bc_prev,
       korva.efd_valor(sum(CASE WHEN t.tipo_imposto = 6 THEN t.valor ELSE 0 END)) AS vl_prev,
       n.id_nota_fiscal
  FROM korva_fis.temp_notas_c100 n
  JOIN korva_nfe.nota_fiscal_imposto t ON t.id_nota_fiscal = n.id_nota_fiscal AND t.tipo_imposto IN (11, 5, 6)
 WHERE n.tipo_nota = 'S'
   AND coalesce(n.modelo, ' ') <> '65'
   AND n.cod_sit NOT IN ('02', '03', '04', '05')
 GROUP BY n.id_nota_fiscal
 ORDER BY n.id_nota_fiscal
