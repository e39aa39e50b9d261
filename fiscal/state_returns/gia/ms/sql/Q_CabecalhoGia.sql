-- MS line 00: the header from the company's row and the window's inputs; CHAVE, its first five
-- fields, begins every later line. The type "3" fields are zeros and blanks for any other type.
SELECT h.*,
       h.contrib_inscestad || h.gia_anoref || h.gia_mesiref || h.gia_mesfref || h.tipogia_codigo AS chave
  FROM (SELECT lpad(btrim(translate(coalesce(e.inscricao_estadual, ''), '.-', '')), 9, '0') AS contrib_inscestad,
               to_char(CAST(:data_inicial AS date), 'YYYY') AS gia_anoref,
               CASE WHEN left(CAST(:Gia_FormaEntrSubstituida AS text), 1) = '2'
                    THEN to_char(CAST(:data_inicial AS date), 'MM') ELSE '00' END AS gia_mesiref,
               to_char(CAST(:data_final AS date), 'MM') AS gia_mesfref,
               left(CAST(:TipoGia_Codigo AS text), 1) AS tipogia_codigo,
               '00' AS gia_tiponumero,
               CASE WHEN r.retifica THEN left(CAST(:Gia_TipoGiaSubstituta AS text), 1) ELSE '0' END AS gia_tipogiasubstituta,
               CASE WHEN r.retifica THEN CAST(:Gia_AnoSubstituida AS text) END AS gia_anosubstituida,
               CASE WHEN r.retifica THEN CAST(:Gia_MesISubstituida AS text) END AS gia_mesisubstituida,
               CASE WHEN r.retifica THEN CAST(:Gia_MesFSubstituida AS text) END AS gia_mesfsubstituida,
               CASE WHEN r.retifica THEN left(CAST(:Gia_TipoGiaSubstituida AS text), 1) ELSE '0' END AS gia_tipogiasubstituida,
               left(CAST(:Gia_FormaEntrSubstituida AS text), 1) AS gia_formaentrsubstituida,
               CASE WHEN r.retifica THEN CAST(:Gia_AnoMudanca AS text) END AS gia_anomudanca,
               CASE WHEN r.retifica THEN CAST(:Gia_MesMudanca AS text) END AS gia_mesmudanca,
               CASE WHEN r.retifica THEN left(CAST(:Justif_Codigo AS text), 1) ELSE '0' END AS justif_codigo
          FROM korva_fis.empresa e
          CROSS JOIN (SELECT left(CAST(:TipoGia_Codigo AS text), 1) = '3' AS retifica) r
         WHERE e.codigo_empresa = :codigo_empresa) h
