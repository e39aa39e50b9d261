-- Register C101: the FCP and the interstate ICMS shares of the destination and of the origin state of
-- a note to or from a final consumer in another state: output notes not cancelled or denied
-- (situacao_nfe 'C', 'G') with an interstate destination ICMS and a destination internal rate above 0
-- and a partner in another state; for input notes the destination and origin shares swap. By note.
SELECT 'C101' AS reg,
       korva.efd_valor(sum(i.vlr_combate_pobreza_tot)) AS vl_fcp_uf_dest,
       korva.efd_valor(sum(CASE WHEN n.tipo_nota = 'S' THEN i.vlr_icms_inter_uf_destino_tot
                                ELSE i.vlr_icms_inter_uf_rem_tot END)) AS vl_icms_uf_dest,
       korva.efd_valor(sum(CASE WHEN n.tipo_nota = 'S' THEN i.vlr_icms_inter_uf_rem_tot
                                ELSE i.vlr_icms_inter_uf_destino_tot END)) AS vl_icms_uf_rem,
       n.id_nota_fiscal
  FROM korva_fis.temp_notas_c100 n
  JOIN korva_fis.v_item_nota_efd i ON i.id_nota_fiscal = n.id_nota_fiscal
 WHERE n.cod_sit NOT IN ('02', '03', '04', '05')
   AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G')
   AND n.uf IS DISTINCT FROM n.uf_empresa
 GROUP BY n.id_nota_fiscal
HAVING sum(i.vlr_icms_inter_uf_destino_tot) > 0 AND max(i.aliq_icms_interna_uf_destino) > 0
 ORDER BY n.id_nota_fiscal
