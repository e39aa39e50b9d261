-- Register G125: the CIAP movements of the period (korva_fis.efd_ciap_g125) by asset code and
-- installment. Read in step with G110 by chave_g110; ordem (the key of its G130 line), id_bem and
-- tipo_mov after VL_PARC_PASS are read, never written. Every row also carries the sums that the G110
-- line takes from the first one: SALDO_IN_ICMS (the four ICMS values of the 'SI' and 'CI' lines) and
-- SOM_PARC (every installment passed). VL_PARC_PASS cut to two decimals, or rounded with
-- parcela_arredondada 1.
SELECT 'G125' AS reg,
       g.cod_ind_bem,
       to_char(g.dt_mov, 'DDMMYYYY') AS dt_mov,
       g.tipo_mov,
       replace(to_char(trunc(g.vl_imob_icms_op, 2), 'FM9999999999999990.00'), '.', ',') AS vl_imob_icms_op,
       replace(to_char(trunc(g.vl_imob_icms_st, 2), 'FM9999999999999990.00'), '.', ',') AS vl_imob_icms_st,
       replace(to_char(trunc(g.vl_imob_icms_frt, 2), 'FM9999999999999990.00'), '.', ',') AS vl_imob_icms_frt,
       replace(to_char(trunc(g.vl_imob_icms_dif, 2), 'FM9999999999999990.00'), '.', ',') AS vl_imob_icms_dif,
       lpad(CAST(g.num_parc AS varchar), 3, '0') AS num_parc,
       replace(to_char(CASE WHEN CAST(:parcela_arredondada AS integer) = 1 THEN round(g.vl_parc_pass, 2)
                            ELSE trunc(g.vl_parc_pass, 2) END, 'FM9999999999999990.00'), '.', ',') AS vl_parc_pass,
       1 AS chave_g110,
       g.ordem,
       g.id_bem,
       replace(to_char(trunc(coalesce(sum(CASE WHEN g.tipo_mov IN ('SI', 'CI')
                                               THEN g.vl_imob_icms_op + g.vl_imob_icms_st + g.vl_imob_icms_frt
                                                    + g.vl_imob_icms_dif END) OVER (), 0), 2),
                       'FM9999999999999990.00'), '.', ',') AS saldo_in_icms,
       replace(to_char(trunc(coalesce(sum(g.vl_parc_pass) OVER (), 0), 2), 'FM9999999999999990.00'), '.', ',')
         AS som_parc
  FROM korva_fis.efd_ciap_g125(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                               CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) g
 ORDER BY chave_g110, g.ordem
