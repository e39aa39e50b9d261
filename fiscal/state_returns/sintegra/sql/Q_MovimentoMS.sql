-- Whether the company group had entries (by entry date, "entrada" = "S") and exits (by issue date,
-- "saida" = "S") in the period: records 88 SME and SMS are written when it had none.
SELECT CASE WHEN CAST(:entrada AS text) = 'S' AND EXISTS (
              SELECT 1 FROM korva_fis.v_nota_entrada_icms n
               WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)))
                 AND n.data_saida_entrada BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date))
            THEN 1 ELSE 0 END AS tem_entradas,
       CASE WHEN CAST(:saida AS text) = 'S' AND EXISTS (
              SELECT 1 FROM korva_fis.v_nota_saida_icms n
               WHERE n.codigo_empresa IN (SELECT korva_fis.empresas_grupo(CAST(:codigo_empresa AS integer)))
                 AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date))
            THEN 1 ELSE 0 END AS tem_saidas
