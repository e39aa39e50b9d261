-- Locks every period row of the company, principal and partial, in the order of their ids, until the
-- transaction ends: closing and reopening check the other periods and write theirs under this lock, and
-- two users taking it in the same order wait for each other instead of deadlocking.
SELECT count(*) AS periodos
  FROM (SELECT a.id_apuracao_icms
          FROM korva_fis.apuracao_icms a
         WHERE a.codigo_empresa = :codigo_empresa
         ORDER BY a.id_apuracao_icms
           FOR UPDATE) t
