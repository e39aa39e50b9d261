-- Register C141: the installments of the bill of C140 (the note's first document), numbered from 1 by
-- due date: NUM_PARC, DT_VCTO, VL_PARC. By note, then number.
WITH titulos AS (
  SELECT n.id_nota_fiscal, t.documento, t.parcela, t.data_vencimento, t.valor
    FROM korva_fis.temp_notas_c100 n
    JOIN korva_fin.titulo_receber t ON t.id_nota_fiscal = n.id_nota_fiscal
   WHERE n.tipo_nota = 'S'
  UNION ALL
  SELECT n.id_nota_fiscal, t.documento, t.parcela, t.data_vencimento, t.valor
    FROM korva_fis.temp_notas_c100 n
    JOIN korva_fin.titulo_pagar t ON t.id_nota_fiscal = n.id_nota_fiscal
   WHERE n.tipo_nota = 'E'
), bill AS (
  SELECT t.*, dense_rank() OVER (PARTITION BY t.id_nota_fiscal ORDER BY t.documento) AS ordem
    FROM titulos t
)
SELECT 'C141' AS reg,
       lpad(CAST(row_number() OVER (PARTITION BY b.id_nota_fiscal ORDER BY b.data_vencimento, b.parcela) AS varchar),
            2, '0') AS num_parc,
       to_char(b.data_vencimento, 'DDMMYYYY') AS dt_vcto,
       korva.efd_valor(b.valor) AS vl_parc,
       b.id_nota_fiscal,
       b.data_vencimento, b.parcela
  FROM bill b
 WHERE b.ordem = 1
 ORDER BY b.id_nota_fiscal, b.data_vencimento, b.parcela
