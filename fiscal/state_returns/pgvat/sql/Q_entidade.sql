-- An entity's own state registration (without '.', '-' and '/', trimmed; a blank for "ISENTO" or none)
-- and state.
SELECT CASE WHEN upper(btrim(coalesce(e.rg_inscricao, ''))) IN ('ISENTO', '') THEN ' '
            ELSE btrim(translate(btrim(e.rg_inscricao), '.-/', ''))
       END AS rg_inscricao,
       e.uf AS uf
  FROM korva_ven.entidade e
 WHERE e.id_entidade = CAST(:id_entidade AS integer)
