-- Register D120: the routes of an output transport note of model 07, neither cancelled nor denied,
-- from its freight records: the distinct collection and delivery municipalities, plate and plate
-- state, written after the note's last D110 line (chave_d110 of that line).
SELECT *
  FROM (SELECT DISTINCT 'D120' AS reg,
               coalesce(lpad(CAST(co.codigo_ibge AS varchar), 7, '0'), ' ') AS cod_mun_orig,
               coalesce(lpad(CAST(en.codigo_ibge AS varchar), 7, '0'), ' ') AS cod_mun_dest,
               coalesce(nullif(substr(btrim(f.placa), 1, 7), ''), ' ') AS veic_id,
               coalesce(f.uf_placa, ' ') AS uf_id,
               CAST(n.chave_d100 || lpad(CAST((SELECT count(*) FROM korva_fis.v_nota_saida_icms i
                                                 WHERE i.id_nota_fiscal = n.id_nota_fiscal) AS varchar), 6, '0')
                    AS varchar) AS chave_d110
          FROM korva_fis.efd_notas_d100(CAST(:codigo_empresa AS integer), CAST(:data_inicial AS date), CAST(:data_final AS date),
                                        CAST(:escopo_empresas AS integer)) n
          JOIN korva_pec.frete_ctrc f ON f.id_nota_fiscal = n.id_nota_fiscal
          LEFT JOIN korva_fin.cidade co ON co.codigo_cidade = f.id_cidade_coleta
          LEFT JOIN korva_fin.cidade en ON en.codigo_cidade = f.id_cidade_entrega
         WHERE n.tipo_nota = 'S' AND n.modelo = '07'
           AND coalesce(n.situacao_nfe, 'A') NOT IN ('C', 'G')) r
 ORDER BY chave_d110 COLLATE "C", 2, 3, 4, 5
