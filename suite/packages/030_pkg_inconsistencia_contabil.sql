-- Package pkg_inconsistencia_contabil: inconsistencies of the on-line accounting posting.
--   grava_inconsistencia()  records in korva_fis.inconsistencia_contabilizacao what the posting found
--                           (the stand-in copies korva_fis.inconsistencia_contabilizacao_teste)
--   zera_inconsistencia()   deletes every recorded inconsistency
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;

CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia()
  LANGUAGE plpgsql
  AS $$
BEGIN
  INSERT INTO korva_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT t.codigo_empresa, t.data, t.chave, t.especie, t.documento, t.descricao_erro
    FROM korva_fis.inconsistencia_contabilizacao_teste t
   ORDER BY t.id_inconsistencia;
END $$;

CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
  LANGUAGE plpgsql
  AS $$
BEGIN
  DELETE FROM korva_fis.inconsistencia_contabilizacao;
END $$;
