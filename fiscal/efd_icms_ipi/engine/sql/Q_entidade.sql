-- An entity's own state registration (a blank for "ISENTO", else without '.', '-' and '/') and state.
SELECT CASE WHEN upper(btrim(e.rg_inscricao)) = 'ISENTO' THEN ' '
            ELSE translate(btrim(e.rg_inscricao), '.-/', '')
       END AS rg_inscricao,
       e.uf AS uf
  FROM korva_ven.entidade e
 WHERE e.id_entidade = CAST(:id_entidade AS integer)
