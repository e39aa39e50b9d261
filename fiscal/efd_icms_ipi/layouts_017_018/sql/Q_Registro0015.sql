-- Register 0015: the substitute registrations of the work table, one line per distinct pair.
SELECT DISTINCT '0015' AS reg,
       t.uf_dest AS uf_st,
       t.inscricao_estadual_dest AS ie_st
  FROM korva_nfe.temp_inscricao_estadual_0015 t
 ORDER BY 2, 3
