-- Register 1601: the card and intermediary receipts of korva_fis.efd_cartoes_1601 (por_origem 1: bank
-- movements of the origins the company's switches choose), ordered by participant. COD_PART and COD_PART2 feed the
-- participants of block 0.
SELECT '1601' AS reg,
       CAST(c.cod_part AS varchar) AS cod_part_ip,
       coalesce(CAST(c.cod_part2 AS varchar), ' ') AS cod_part_it,
       korva.efd_numero(c.total) AS tot_vs,
       '0' AS tot_iss,
       korva.efd_numero(c.total) AS tot_outros,
       c.cod_part AS cod_part,
       c.cod_part2 AS cod_part2
  FROM korva_fis.efd_cartoes_1601(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                  CAST(:data_final AS date), CAST(:por_origem AS integer),
                                  CAST(:escopo_empresas AS integer)) c
 ORDER BY c.cod_part, c.cod_part2 NULLS FIRST
