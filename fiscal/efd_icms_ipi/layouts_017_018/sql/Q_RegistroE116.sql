-- Register E116: the obligations of the own ICMS apuração, in this order: the ICMS to pay with the
-- payment data of the period; FEEF (the sum of its entries); FUNDERSUL (its entries summed per due
-- date); the rate difference of the company's entry notes, when the company asks for it. The codes of
-- the funds and of the rate difference come from the company's book parameters, else their defaults.
-- Only the first obrigacoes_e116 of these four (an older layout lists fewer).
WITH periodo AS (
  SELECT a.*, e.gera_registro_e116_difal, e.gerar_registro_c197,
         to_char(a.data_final, 'MMYYYY') AS mes_ref,
         to_char(a.data_final + interval '1 month', 'MMYYYY') AS mes_seguinte
    FROM korva_fis.apuracao_icms a
    JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
   WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
), parametros AS (
  SELECT p.codigo_empresa,
         coalesce(ofe.codigo_obrigacao, '090') AS cod_or_feef, coalesce(nullif(btrim(pl.codigo_receita_feef), ''), '9800') AS cod_rec_feef,
         coalesce(ofu.codigo_obrigacao, '090') AS cod_or_fundersul,
         coalesce(nullif(btrim(pl.codigo_receita_fundersul), ''), '910') AS cod_rec_fundersul,
         coalesce(odi.codigo_obrigacao, '090') AS cod_or_difal, coalesce(nullif(btrim(pl.codigo_receita_difal), ''), '1141') AS cod_rec_difal
    FROM periodo p
    LEFT JOIN korva_fis.parametro_livros pl ON pl.codigo_empresa = p.codigo_empresa
    LEFT JOIN korva_fis.tabela_obrigacao_icms ofe ON ofe.id_tabela_obrigacao_icms = pl.id_tabela_obrigacao_feef
    LEFT JOIN korva_fis.tabela_obrigacao_icms ofu ON ofu.id_tabela_obrigacao_icms = pl.id_tabela_obrigacao_fundersul
    LEFT JOIN korva_fis.tabela_obrigacao_icms odi ON odi.id_tabela_obrigacao_icms = pl.id_tabela_obrigacao_difal
), obrigacoes AS (
  SELECT 1 AS ordem, coalesce(o.codigo_obrigacao, ' ') AS cod_or, p.imposto_recolher AS valor,
         coalesce(to_char(p.data_vencimento_recolher, 'DDMMYYYY'), ' ') AS dt_vcto,
         coalesce(nullif(btrim(p.codigo_receita_efd), ''), ' ') AS cod_rec, ' ' AS txt_compl, p.mes_ref
    FROM periodo p
    LEFT JOIN korva_fis.tabela_obrigacao_icms o ON o.id_tabela_obrigacao_icms = p.id_tabela_obrigacao_icms
   WHERE p.imposto_recolher > 0
  UNION ALL
  SELECT 2, pr.cod_or_feef, sum(i.valor), '05' || p.mes_seguinte, pr.cod_rec_feef,
         'Fundo Estadual de Equilíbrio Fiscal de Mato Grosso - FEEF/MT', p.mes_ref
    FROM periodo p
    JOIN parametros pr ON pr.codigo_empresa = p.codigo_empresa
    JOIN korva_fis.apuracao_icms_item i ON i.id_apuracao_icms = p.id_apuracao_icms AND i.origem = 'F'
    JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms AND h.efd_gia = 1
   WHERE CAST(:obrigacoes_e116 AS integer) >= 2
   GROUP BY pr.cod_or_feef, p.mes_seguinte, pr.cod_rec_feef, p.mes_ref
  UNION ALL
  SELECT 3, pr.cod_or_fundersul, sum(i.valor), coalesce(to_char(i.data_vencimento, 'DDMMYYYY'), ' '),
         pr.cod_rec_fundersul, 'Recolhimento da contribuição destinada ao FUNDERSUL', p.mes_ref
    FROM periodo p
    JOIN parametros pr ON pr.codigo_empresa = p.codigo_empresa
    JOIN korva_fis.apuracao_icms_item i ON i.id_apuracao_icms = p.id_apuracao_icms AND i.origem = 'U'
   WHERE CAST(:obrigacoes_e116 AS integer) >= 3
   GROUP BY pr.cod_or_fundersul, i.data_vencimento, pr.cod_rec_fundersul, p.mes_ref
  UNION ALL
  SELECT 4, pr.cod_or_difal, sum(trunc(n.valor_icms_diferencial, 2)), '10' || p.mes_seguinte, pr.cod_rec_difal,
         'Diferencial de Aliquota', p.mes_ref
    FROM periodo p
    JOIN parametros pr ON pr.codigo_empresa = p.codigo_empresa
    JOIN korva_fis.v_nota_entrada_icms n ON n.codigo_empresa = p.codigo_empresa
    LEFT JOIN korva_mat.categoria_nota_entrada c ON c.id_categoria_nota_entrada = n.id_categoria_nota_entrada
   WHERE CAST(:obrigacoes_e116 AS integer) >= 4
     AND p.gera_registro_e116_difal = 1 AND p.gerar_registro_c197 = 1
     AND n.data_saida_entrada BETWEEN p.data_inicial AND p.data_final
     AND coalesce(n.cod_sit, '00') NOT IN ('02', '03', '04', '05')
     AND n.diferencial_aliquota_icms > 0
     AND substr(btrim(coalesce(n.cod_ajuste_difal, c.codigo_ajuste_dif_aliquota)), 3, 2) = '70'
   GROUP BY pr.cod_or_difal, p.mes_seguinte, pr.cod_rec_difal, p.mes_ref
)
SELECT 'E116' AS reg,
       o.cod_or,
       korva.efd_numero(o.valor) AS vl_or,
       o.dt_vcto,
       o.cod_rec,
       ' ' AS num_proc,
       ' ' AS ind_proc,
       ' ' AS proc,
       o.txt_compl,
       o.mes_ref,
       CAST(:id_apuracao_icms AS integer) AS id_apuracao_icms
  FROM obrigacoes o
 ORDER BY id_apuracao_icms, o.ordem, o.dt_vcto
