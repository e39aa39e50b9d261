-- Register C160: the carrier of an output note of model 01 or 04 not cancelled: its entity as
-- COD_PART (CODIGO_PARTICIPANTE feeds the participants of block 0), the vehicle's plate and state,
-- volumes and weights. By note.
SELECT 'C160' AS reg,
       CAST(t.id_transportador AS varchar) AS cod_part,
       coalesce(t.placa, ' ') AS veic_id,
       CAST(coalesce(t.quantidade_volumes, 0) AS varchar) AS qtd_vol,
       korva.efd_valor(coalesce(t.peso_bruto, 0)) AS peso_brt,
       korva.efd_valor(coalesce(t.peso_liquido, 0)) AS peso_liq,
       coalesce(CAST(t.uf_placa AS varchar), ' ') AS uf_id,
       n.id_nota_fiscal,
       t.id_transportador AS codigo_participante
  FROM korva_fis.temp_notas_c100 n
  JOIN korva_nfe.nota_fiscal_transporte t ON t.id_nota_fiscal = n.id_nota_fiscal
 WHERE n.tipo_nota = 'S'
   AND n.modelo IN ('01', '04')
   AND n.cod_sit NOT IN ('02', '03', '04', '05')
 ORDER BY n.id_nota_fiscal
