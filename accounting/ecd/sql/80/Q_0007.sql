-- The company's registrations, then those of the listed branch companies themselves (scratch key 3);
-- equal lines may repeat.
SELECT reg, cod_ent_ref, cod_inscr
  FROM (SELECT '0007' AS reg, e.uf AS cod_ent_ref,
               CASE WHEN trim(e.inscricao_estadual) = 'ISENTO' THEN e.inscricao_estadual
                    ELSE korva.so_numero(e.inscricao_estadual) END AS cod_inscr,
               0 AS ordem, 0 AS id_filial
          FROM korva_fis.empresa e
         WHERE e.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
        UNION ALL
        SELECT '0007', b.uf, korva.so_numero(b.inscricao_estadual), 1, f.id_filial
          FROM korva_fis.filial f
          JOIN korva_fis.empresa b ON b.codigo_empresa = f.codigo_empresa_filial
         WHERE f.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
           AND f.ativo = 1 AND f.coligada = 0
           AND f.id_filial IN (SELECT c.numero FROM korva.clausula_in c WHERE c.chave = 3)) t
 ORDER BY ordem, id_filial
