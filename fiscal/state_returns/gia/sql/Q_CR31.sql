-- Nova GIA record 31: the export registrations of the period's export invoices (the selection of the
-- EFD's register 1100), one line per registration number.
SELECT '31' AS cr,
       x.re,
       count(*) OVER () AS quantidade_registro
  FROM (SELECT DISTINCT coalesce(nullif(korva.so_numero(i.numero_declaracao), ''), '0') AS re
          FROM korva_fis.efd_exportacoes_1100(:codigo_empresa, CAST(:data_inicial AS date), CAST(:data_final AS date),
                                              :id_apuracao_icms) e
          JOIN korva_ven.invoice i ON i.id_invoice = e.id_invoice) x
 ORDER BY lpad(x.re, 15, '0')
