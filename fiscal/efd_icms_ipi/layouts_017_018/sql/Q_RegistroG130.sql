-- Register G130: the entry document of the asset of a G125 line of type 'SI', 'IM', 'IA', 'MC', 'AT',
-- 'PE' or 'OT': the note whose item line is the asset's entry item (sequencial_item_entrada), of
-- registers C100, C400, C500, D100 or D500. Read in step with G125 by its ordem; the note's and
-- item's ids after NUM_DA are read, never written.
SELECT 'G130' AS reg,
       '1' AS ind_emit,
       coalesce(CAST(v.id_entidade AS varchar), ' ') AS cod_part,
       coalesce(v.modelo, ' ') AS cod_mod,
       coalesce(substr(btrim(v.serie), 1, 3), ' ') AS ser,
       coalesce(substr(v.documento, 1, 9), ' ') AS num_doc,
       coalesce(v.chave_nfe, ' ') AS chv_nfe_cte,
       coalesce(to_char(v.data_emissao, 'DDMMYYYY'), ' ') AS dt_doc,
       ' ' AS num_da,
       g.ordem,
       v.id_nota_fiscal,
       v.id_item_nota
  FROM korva_fis.efd_ciap_g125(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                               CAST(:data_final AS date), CAST(:escopo_empresas AS integer)) g
  JOIN korva_fis.bem b ON b.id_bem = g.id_bem
  JOIN korva_fis.v_nota_entrada_icms v ON v.id_item_nota = b.sequencial_item_entrada
 WHERE g.tipo_mov IN ('SI', 'IM', 'IA', 'MC', 'AT', 'PE', 'OT')
   AND coalesce(v.registro_efd, 'C100') IN ('C100', 'C400', 'C500', 'D100', 'D500')
 ORDER BY g.ordem
