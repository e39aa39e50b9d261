-- Register E110: the own ICMS apuração, one line always (the period row, when it is a principal
-- period, summed with a row of zeros). The totals come from the closed period row; the adjustment
-- columns from its entries by the history's type and the third and fourth characters of the trimmed
-- adjustment code, and from the rate difference of the company's own entry notes (C100 notes under the
-- C197 settings, D100 notes under the D197 ones). A missing origin counts as 'M'.
WITH periodo AS (
  SELECT a.*, e.uf, coalesce(e.gerar_registro_c197, 0) AS gerar_c197,
         coalesce(e.cons_dif_aliquota_c197, 'I') AS cons_c197, coalesce(e.gerar_registro_d197, 0) AS gerar_d197,
         coalesce(e.cons_dif_aliquota_d197, 'I') AS cons_d197, coalesce(e.gera_ajuste_difal_e110, 0) AS ajuste_difal,
         coalesce(e.gera_extra_apuracao_difal_e110, 0) AS extra_difal
    FROM korva_fis.apuracao_icms a
    JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
   WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
     AND a.tipo = 'P'
), lancamentos AS (
  SELECT coalesce(i.origem, 'M') AS origem, i.tipo_ajuste, i.valor, h.tipo, h.estorno,
         coalesce(h.extra_apuracao, 0) AS extra, h.efd_gia,
         substr(btrim(i.codigo_ajuste), 3, 1) AS c3, substr(btrim(i.codigo_ajuste), 4, 1) AS c4
    FROM korva_fis.apuracao_icms_item i
    JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
   WHERE i.id_apuracao_icms IN (SELECT id_apuracao_icms FROM periodo)
), difal AS (
  SELECT n.registro_efd, trunc(n.valor_icms_diferencial, 2) AS valor,
         substr(btrim(coalesce(n.cod_ajuste_difal, c.codigo_ajuste_dif_aliquota)), 3, 1) AS c3,
         substr(btrim(coalesce(n.cod_ajuste_difal, c.codigo_ajuste_dif_aliquota)), 4, 1) AS c4
    FROM korva_fis.v_nota_entrada_icms n
    JOIN periodo p ON p.codigo_empresa = n.codigo_empresa
    LEFT JOIN korva_mat.categoria_nota_entrada c ON c.id_categoria_nota_entrada = n.id_categoria_nota_entrada
   WHERE n.data_saida_entrada BETWEEN p.data_inicial AND p.data_final
     AND coalesce(n.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND n.diferencial_aliquota_icms > 0
     AND coalesce(n.cod_ajuste_difal, c.codigo_ajuste_dif_aliquota) IS NOT NULL
), valores AS (
  SELECT p.valor_saida AS tot_debitos,
         (SELECT coalesce(sum(l.valor), 0) FROM lancamentos l
           WHERE l.origem <> 'F' AND l.tipo = 'D' AND l.efd_gia = 1 AND l.estorno = 0
             AND l.c3 IN ('3', '4', '5') AND l.c4 IN ('0', '3', '4', '5', '6', '7', '8')) AS aj_debitos,
         (SELECT coalesce(sum(l.valor), 0) FROM lancamentos l
           WHERE l.origem <> 'F' AND l.tipo = 'D' AND l.efd_gia = 1 AND l.estorno = 0 AND l.extra = 0
             AND l.c3 = '0' AND l.c4 = '0') AS tot_aj_debitos,
         p.estorno_credito AS estornos_cred,
         p.valor_entrada AS tot_creditos,
         (SELECT coalesce(sum(d.valor), 0) FROM difal d
           WHERE d.registro_efd = 'C100' AND p.gerar_c197 = 1 AND p.cons_c197 = 'O' AND p.ajuste_difal = 0)
         + (SELECT coalesce(sum(d.valor), 0) FROM difal d
             WHERE d.registro_efd = 'D100' AND p.gerar_d197 = 1 AND p.cons_d197 = 'O' AND p.ajuste_difal = 0)
         + (SELECT coalesce(sum(l.valor), 0) FROM lancamentos l
             WHERE p.ajuste_difal = 1 AND l.tipo_ajuste = 'DA' AND l.tipo = 'C' AND l.estorno = 0 AND l.extra = 0
               AND l.c3 IN ('0', '1', '2') AND l.c4 IN ('0', '3', '4', '5', '6', '7', '8'))
         + (SELECT coalesce(sum(l.valor), 0) FROM lancamentos l
             WHERE l.tipo = 'C' AND l.efd_gia = 1 AND l.estorno = 0
               AND l.c3 IN ('0', '1', '2') AND l.c4 IN ('0', '3', '4', '5', '6', '7', '8')) AS aj_creditos,
         (SELECT coalesce(sum(l.valor), 0) FROM lancamentos l
           WHERE l.tipo = 'C' AND l.efd_gia = 1 AND l.estorno = 0 AND l.c3 = '0' AND l.c4 = '2') AS tot_aj_creditos,
         p.estorno_debito AS estornos_deb,
         p.saldo_credor_periodo_anterior AS sld_credor_ant,
         p.saldo_devedor AS sld_apurado,
         p.deducao AS tot_ded,
         p.imposto_recolher AS icms_recolher,
         p.saldo_credor_transportar AS sld_credor_transportar,
         (SELECT coalesce(sum(l.valor), 0) FROM lancamentos l
           WHERE l.origem IN ('F', 'U') AND (l.tipo = 'D' OR l.origem = 'U') AND l.efd_gia = 1 AND l.estorno = 0)
         + (SELECT coalesce(sum(d.valor), 0) FROM difal d
             WHERE d.registro_efd = 'C100' AND d.c3 = '7' AND d.c4 = '0' AND p.gerar_c197 = 1 AND p.cons_c197 = 'I'
               AND p.extra_difal = 0 AND p.ajuste_difal = 0)
         + (SELECT coalesce(sum(d.valor), 0) FROM difal d
             WHERE d.registro_efd = 'D100' AND d.c3 = '7' AND d.c4 = '0' AND p.gerar_d197 = 1 AND p.cons_d197 = 'I'
               AND p.extra_difal = 0 AND p.ajuste_difal = 0)
         + (SELECT coalesce(sum(l.valor), 0) FROM lancamentos l
             WHERE p.extra_difal = 1 AND l.tipo = 'D' AND l.efd_gia = 1 AND l.extra = 1 AND l.estorno = 0) AS deb_esp
    FROM periodo p
  UNION ALL
  SELECT 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
)
SELECT 'E110' AS reg,
       korva.efd_valor(coalesce(sum(v.tot_debitos), 0)) AS vl_tot_debitos,
       korva.efd_valor(coalesce(sum(v.aj_debitos), 0)) AS vl_aj_debitos,
       korva.efd_valor(coalesce(sum(v.tot_aj_debitos), 0)) AS vl_tot_aj_debitos,
       korva.efd_valor(coalesce(sum(v.estornos_cred), 0)) AS vl_estornos_cred,
       korva.efd_valor(coalesce(sum(v.tot_creditos), 0)) AS vl_tot_creditos,
       korva.efd_valor(coalesce(sum(v.aj_creditos), 0)) AS vl_aj_creditos,
       korva.efd_valor(coalesce(sum(v.tot_aj_creditos), 0)) AS vl_tot_aj_creditos,
       korva.efd_valor(coalesce(sum(v.estornos_deb), 0)) AS vl_estornos_deb,
       korva.efd_valor(coalesce(sum(v.sld_credor_ant), 0)) AS vl_sld_credor_ant,
       korva.efd_valor(coalesce(sum(v.sld_apurado), 0)) AS vl_sld_apurado,
       korva.efd_valor(coalesce(sum(v.tot_ded), 0)) AS vl_tot_ded,
       korva.efd_valor(coalesce(sum(v.icms_recolher), 0)) AS vl_icms_recolher,
       korva.efd_valor(coalesce(sum(v.sld_credor_transportar), 0)) AS vl_sld_credor_transportar,
       korva.efd_valor(coalesce(sum(v.deb_esp), 0)) AS deb_esp,
       CAST(:id_apuracao_icms AS integer) AS id_apuracao_icms
  FROM valores v
 ORDER BY id_apuracao_icms
