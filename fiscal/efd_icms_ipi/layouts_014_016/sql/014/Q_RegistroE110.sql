-- Register E110: the own ICMS apuração, one line always (the period row, when it is a principal
-- period, summed with a row of zeros). The totals come from the closed period row; the adjustment
-- totals from its entries by the history's type (debits and credits usable in the EFD, not reversals,
-- of no fund origin 'F' or 'U'; a missing origin counts as 'M'); VL_AJ_DEBITOS 0; VL_AJ_CREDITOS the
-- rate difference of the company's own entry notes reported as other values ('O') in C197 (C100 notes)
-- or D197 (D100 notes); DEB_ESP the fund entries (origin 'F' debits, any 'U') and the rate difference
-- reported as ICMS ('I') under an adjustment code whose third and fourth characters are '7' and '0'.
-- The rate difference takes the entry category's adjustment code, as C197 and D197 do.
-- With ajustes_difal 0 the rate difference is left out of both totals; with fundersul_deb_esp 0 the
-- 'U' entries are in neither DEB_ESP nor the adjustment totals.
WITH periodo AS (
  SELECT a.*, coalesce(e.gerar_registro_c197, 0) AS gerar_c197, coalesce(e.cons_dif_aliquota_c197, 'I') AS cons_c197,
         coalesce(e.gerar_registro_d197, 0) AS gerar_d197, coalesce(e.cons_dif_aliquota_d197, 'I') AS cons_d197
    FROM korva_fis.apuracao_icms a
    JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
   WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
     AND a.tipo = 'P'
), lancamentos AS (
  SELECT coalesce(i.origem, 'M') AS origem, i.valor, h.tipo, h.estorno, h.efd_gia
    FROM korva_fis.apuracao_icms_item i
    JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
   WHERE i.id_apuracao_icms IN (SELECT id_apuracao_icms FROM periodo)
     AND h.efd_gia = 1
     AND h.estorno = 0
), difal AS (
  SELECT CASE WHEN n.registro_efd = 'C100' THEN p.gerar_c197 ELSE p.gerar_d197 END AS gerar,
         CASE WHEN n.registro_efd = 'C100' THEN p.cons_c197 ELSE p.cons_d197 END AS cons,
         trunc(n.valor_icms_diferencial, 2) AS valor,
         substr(btrim(c.codigo_ajuste_dif_aliquota), 3, 2) AS c34
    FROM korva_fis.v_nota_entrada_icms n
    JOIN periodo p ON p.codigo_empresa = n.codigo_empresa
    JOIN korva_mat.categoria_nota_entrada c ON c.id_categoria_nota_entrada = n.id_categoria_nota_entrada
   WHERE n.registro_efd IN ('C100', 'D100')
     AND n.data_saida_entrada BETWEEN p.data_inicial AND p.data_final
     AND coalesce(n.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND n.diferencial_aliquota_icms > 0
     AND c.codigo_ajuste_dif_aliquota IS NOT NULL
     AND CAST(:ajustes_difal AS integer) = 1
), valores AS (
  SELECT p.valor_saida AS tot_debitos,
         (SELECT coalesce(sum(l.valor), 0) FROM lancamentos l
           WHERE l.tipo = 'D' AND l.origem NOT IN ('F', 'U')) AS tot_aj_debitos,
         p.estorno_credito AS estornos_cred,
         p.valor_entrada AS tot_creditos,
         (SELECT coalesce(sum(d.valor), 0) FROM difal d WHERE d.gerar = 1 AND d.cons = 'O') AS aj_creditos,
         (SELECT coalesce(sum(l.valor), 0) FROM lancamentos l
           WHERE l.tipo = 'C' AND l.origem NOT IN ('F', 'U')) AS tot_aj_creditos,
         p.estorno_debito AS estornos_deb,
         p.saldo_credor_periodo_anterior AS sld_credor_ant,
         p.saldo_devedor AS sld_apurado,
         p.deducao AS tot_ded,
         p.imposto_recolher AS icms_recolher,
         p.saldo_credor_transportar AS sld_credor_transportar,
         (SELECT coalesce(sum(l.valor), 0) FROM lancamentos l
           WHERE (l.origem = 'F' AND l.tipo = 'D') OR (l.origem = 'U' AND CAST(:fundersul_deb_esp AS integer) = 1))
         + (SELECT coalesce(sum(d.valor), 0) FROM difal d WHERE d.gerar = 1 AND d.cons = 'I' AND d.c34 = '70')
           AS deb_esp
    FROM periodo p
  UNION ALL
  SELECT 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
)
SELECT 'E110' AS reg,
       korva.efd_valor(coalesce(sum(v.tot_debitos), 0)) AS vl_tot_debitos,
       korva.efd_valor(0) AS vl_aj_debitos,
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
