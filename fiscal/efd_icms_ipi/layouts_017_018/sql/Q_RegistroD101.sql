-- Register D101: the DIFAL shares of an interstate transport document of model 07 or 57 to another
-- state, neither cancelled nor denied: the poverty fund, the destination's and the origin's share (an
-- entry's two shares exchanged).
SELECT 'D101' AS reg,
       korva.efd_valor(sum(i.vlr_combate_pobreza_tot)) AS vl_fcp_uf_dest,
       korva.efd_valor(sum(CASE WHEN n.tipo_nota = 'S' THEN i.vlr_icms_inter_uf_destino_tot ELSE i.vlr_icms_inter_uf_rem_tot END))
         AS vl_icms_uf_dest,
       korva.efd_valor(sum(CASE WHEN n.tipo_nota = 'S' THEN i.vlr_icms_inter_uf_rem_tot ELSE i.vlr_icms_inter_uf_destino_tot END))
         AS vl_icms_uf_rem,
       n.chave_d100
  FROM korva_fis.efd_notas_d100(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                CAST(:escopo_empresas AS integer)) n
  JOIN korva_fis.v_item_nota_efd i ON i.id_nota_fiscal = n.id_nota_fiscal AND i.tipo_nota = n.tipo_nota
  JOIN korva_fis.empresa e ON e.codigo_empresa = CAST(:codigo_empresa AS integer)
 WHERE n.modelo IN ('07', '57')
   AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G')
   AND i.vlr_icms_inter_uf_destino_tot > 0 AND i.aliq_icms_interna_uf_destino > 0
   AND i.uf <> e.uf
 GROUP BY n.chave_d100
 ORDER BY n.chave_d100 COLLATE "C"
