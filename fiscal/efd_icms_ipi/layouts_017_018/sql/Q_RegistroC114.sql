-- Register C114: the fiscal coupons a note with observation refers to (not of model 65): the printer's
-- model, serial number (21) and cashier (3), the coupon's number (6) and date. By note, date, number.
SELECT 'C114' AS reg,
       coalesce(nullif(btrim(p.modelo_documento_efd), ''), '2D') AS cod_mod,
       coalesce(substr(p.numero_serie, 1, 21), ' ') AS ecf_fab,
       coalesce(substr(p.codigo_caixa, 1, 3), ' ') AS ecf_cx,
       substr(f.numero, 1, 6) AS num_doc,
       to_char(f.data_emissao, 'DDMMYYYY') AS dt_doc,
       n.id_nota_fiscal
  FROM korva_fis.temp_notas_c110 n
  JOIN korva_nfe.nota_fiscal_referencia f ON f.id_nota_fiscal = n.id_nota_fiscal AND f.modelo NOT IN ('59', '65')
  JOIN korva_fin.pdv p ON p.id_pdv = f.id_pdv
 WHERE coalesce(p.modelo_documento_efd, '2D') <> '65'
 ORDER BY n.id_nota_fiscal, f.data_emissao, f.numero
