-- Register C400: the fiscal printers of the period (korva_fis.efd_ecf_c400), in the order of their
-- ids. COD_MOD the printer's EFD document model, "2D" when it has none; ECF_MOD the model (20
-- characters), ECF_FAB the serial number (21), ECF_CX the cashier (3). id_pdv is read, never written.
SELECT 'C400' AS reg,
       coalesce(nullif(btrim(p.modelo_documento_efd), ''), '2D') AS cod_mod,
       coalesce(substr(btrim(p.modelo_ecf), 1, 20), ' ') AS ecf_mod,
       coalesce(substr(btrim(p.numero_serie), 1, 21), ' ') AS ecf_fab,
       coalesce(substr(btrim(p.codigo_caixa), 1, 3), ' ') AS ecf_cx,
       p.id_pdv
  FROM korva_fin.pdv p
 WHERE p.id_pdv IN (SELECT korva_fis.efd_ecf_c400(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date),
                                                  CAST(:data_final AS date), CAST(:escopo_empresas AS integer)))
 ORDER BY p.id_pdv
