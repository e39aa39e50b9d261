-- Register C420, read in step with C405 by chave_reducao: the reduction's totalisers
-- (korva_fis.reducao_z_item) by code, in the order of the codes. COD_TOT_PAR the code (7 characters),
-- VLR_ACUM_TOT the summed accumulated value; NR_TOT the code's second character and DESCR_NR_TOT that
-- character, " - " and the totaliser's description, both blank for a totaliser without tax burden.
-- chave_reducao is read, never written.
SELECT 'C420' AS reg,
       substr(t.codigo_totalizador, 1, 7) AS cod_tot_par,
       korva.efd_valor(t.valor) AS vlr_acum_tot,
       CASE WHEN t.carga_tributaria = 1 THEN substr(t.codigo_totalizador, 2, 1) ELSE ' ' END AS nr_tot,
       CASE WHEN t.carga_tributaria = 1 THEN substr(t.codigo_totalizador, 2, 1) || ' - ' || coalesce(btrim(t.descricao), '')
            ELSE ' ' END AS descr_nr_tot,
       t.chave_reducao
  FROM (SELECT r.chave_reducao, btrim(i.codigo_totalizador) AS codigo_totalizador,
               max(i.carga_tributaria) AS carga_tributaria, min(i.descricao) AS descricao,
               sum(i.valor_acumulado) AS valor
          FROM korva_fis.efd_reducoes_c405(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                           CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) r
          JOIN korva_fis.reducao_z_item i ON i.id_reducao_z = r.id_reducao_z
         GROUP BY r.chave_reducao, btrim(i.codigo_totalizador)) t
 ORDER BY t.chave_reducao COLLATE "C", t.codigo_totalizador COLLATE "C"
