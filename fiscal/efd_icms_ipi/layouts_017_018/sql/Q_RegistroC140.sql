-- Register C140: the bill of a note: its receivable titles for an output, its payable titles for an
-- entry (also those settled by an advance payment); a bill is the note's titles of one document, the
-- first document of the note when it has several. IND_TIT "00" for species 'DUP', "01" for 'CHQ', else
-- "99" (then described by its species); QTD_PARC 1; VL_TIT the sum of the bill's installments.
-- CHAVE (the bill's document) binds its installments in C141. By note.
WITH titulos AS (
  SELECT n.id_nota_fiscal, n.emissao_propria, t.especie, t.documento, t.valor
    FROM korva_fis.temp_notas_c100 n
    JOIN korva_fin.titulo_receber t ON t.id_nota_fiscal = n.id_nota_fiscal
   WHERE n.tipo_nota = 'S'
  UNION ALL
  SELECT n.id_nota_fiscal, n.emissao_propria, t.especie, t.documento, t.valor
    FROM korva_fis.temp_notas_c100 n
    JOIN korva_fin.titulo_pagar t ON t.id_nota_fiscal = n.id_nota_fiscal
   WHERE n.tipo_nota = 'E'
), bills AS (
  SELECT t.id_nota_fiscal, min(t.emissao_propria) AS emissao_propria, min(t.especie) AS especie, t.documento,
         sum(t.valor) AS valor,
         row_number() OVER (PARTITION BY t.id_nota_fiscal ORDER BY t.documento) AS ordem
    FROM titulos t
   GROUP BY t.id_nota_fiscal, t.documento
)
SELECT 'C140' AS reg,
       CASE WHEN b.emissao_propria = 1 THEN '0' ELSE '1' END AS ind_emit,
       CASE b.especie WHEN 'DUP' THEN '00' WHEN 'CHQ' THEN '01' ELSE '99' END AS ind_tit,
       CASE WHEN b.especie IN ('DUP', 'CHQ') THEN ' ' ELSE coalesce(b.especie, ' ') END AS desc_tit,
       b.documento AS num_tit,
       '1' AS qtd_parc,
       korva.efd_valor(b.valor) AS vl_tit,
       b.id_nota_fiscal,
       b.documento AS chave
  FROM bills b
 WHERE b.ordem = 1
 ORDER BY b.id_nota_fiscal
