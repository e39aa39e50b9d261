-- Register C116: the CF-e SAT (model 59) a note with observation refers to: the equipment's serial
-- number, the document's key, number and date. By note, date, number.
SELECT 'C116' AS reg,
       '59' AS cod_mod,
       coalesce(p.sat_numero_serie_equipamento, ' ') AS nr_sat,
       coalesce(f.chave, ' ') AS chv_cfe,
       substr(f.numero, 1, 9) AS num_cfe,
       to_char(f.data_emissao, 'DDMMYYYY') AS dt_doc,
       n.id_nota_fiscal
  FROM korva_fis.temp_notas_c110 n
  JOIN korva_nfe.nota_fiscal_referencia f ON f.id_nota_fiscal = n.id_nota_fiscal AND f.modelo = '59'
  LEFT JOIN korva_fin.pdv p ON p.id_pdv = f.id_pdv
 ORDER BY n.id_nota_fiscal, f.data_emissao, f.numero
