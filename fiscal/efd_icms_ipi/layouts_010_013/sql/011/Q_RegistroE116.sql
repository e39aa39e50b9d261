-- Register E116: the obligation of the own ICMS apuração: the ICMS to pay, when above 0, with the
-- payment data of the period.
WITH periodo AS (
  SELECT a.*,
         to_char(a.data_final, 'MMYYYY') AS mes_ref
    FROM korva_fis.apuracao_icms a
    JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
   WHERE a.id_apuracao_icms = CAST(:id_apuracao_icms AS integer)
), obrigacoes AS (
  SELECT 1 AS ordem, coalesce(o.codigo_obrigacao, ' ') AS cod_or, p.imposto_recolher AS valor,
         coalesce(to_char(p.data_vencimento_recolher, 'DDMMYYYY'), ' ') AS dt_vcto,
         coalesce(nullif(btrim(p.codigo_receita_efd), ''), ' ') AS cod_rec, ' ' AS txt_compl, p.mes_ref
    FROM periodo p
    LEFT JOIN korva_fis.tabela_obrigacao_icms o ON o.id_tabela_obrigacao_icms = p.id_tabela_obrigacao_icms
   WHERE p.imposto_recolher > 0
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
