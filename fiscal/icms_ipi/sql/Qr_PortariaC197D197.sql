-- The C197/D197 adjustments of one note, CFOP and CST of an apuração, with the note's number from the
-- entries (:SAIDAS 0) or the outputs (:SAIDAS 1).
SELECT a.id_nota_fiscal_ajuste, a.id_apuracao_icms, a.id_nota_fiscal, a.cfop, a.cst, a.tipo_ajuste, a.cod_ajuste,
       a.decricao, a.aliquota_icms, a.base_calculo_icms, a.valor_icms, a.outros_valores, a.id_observacao_livro,
       v.documento, v.serie
  FROM korva_nfe.nota_fiscal_ajuste a
  JOIN (SELECT e.id_nota_fiscal, e.documento, e.serie FROM korva_fis.v_nota_entrada_icms e
         WHERE CAST(:SAIDAS AS integer) = 0
        UNION ALL
        SELECT o.id_nota_fiscal, o.documento, o.serie FROM korva_fis.v_nota_saida_icms o
         WHERE CAST(:SAIDAS AS integer) = 1) v ON v.id_nota_fiscal = a.id_nota_fiscal
 WHERE a.cfop = CAST(:cfop AS integer)
   AND a.cst = CAST(:cst AS numeric)
   AND a.id_nota_fiscal = :id_nota_fiscal
   AND a.id_apuracao_icms = :id_apuracao_icms
 GROUP BY a.id_nota_fiscal_ajuste, a.id_apuracao_icms, a.id_nota_fiscal, a.cfop, a.cst, a.tipo_ajuste,
          a.cod_ajuste, a.decricao, a.aliquota_icms, a.base_calculo_icms, a.valor_icms, a.outros_valores,
          a.id_observacao_livro, v.documento, v.serie
 ORDER BY a.id_nota_fiscal_ajuste
