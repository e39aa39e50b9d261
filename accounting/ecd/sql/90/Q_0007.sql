-- The company's registrations and those of the companies that share CNPJ and state registration
-- with a listed branch (scratch key 3), each (state, registration) once.
SELECT reg, cod_ent_ref, cod_inscr
  FROM (SELECT '0007' AS reg, e.uf AS cod_ent_ref,
               CASE WHEN trim(e.inscricao_estadual) = 'ISENTO' THEN e.inscricao_estadual
                    ELSE korva.so_numero(e.inscricao_estadual) END AS cod_inscr
          FROM korva_fis.empresa e
         WHERE e.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
        UNION ALL
        SELECT '0007', o.uf, korva.so_numero(o.inscricao_estadual)
          FROM korva_fis.empresa o
         WHERE EXISTS (SELECT 1
                         FROM korva_fis.filial f
                         JOIN korva_fis.empresa b ON b.codigo_empresa = f.codigo_empresa_filial
                        WHERE f.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
                          AND f.ativo = 1 AND f.coligada = 0
                          AND f.id_filial IN (SELECT c.numero FROM korva.clausula_in c WHERE c.chave = 3)
                          AND trim(b.cgc) = trim(o.cgc)
                          AND trim(b.inscricao_estadual) = trim(o.inscricao_estadual))) t
 GROUP BY reg, cod_ent_ref, cod_inscr
 ORDER BY cod_ent_ref, cod_inscr
