-- Routines of the korva schema itself. plpgsql only, so that the file loads before or after the
-- tables it names.
CREATE SCHEMA IF NOT EXISTS korva;

-- Session settings the module's SQL expects: dates read and shown day first, the suite's time zone.
-- Also clears the scratch and work-table rows that ended sessions left behind.
CREATE OR REPLACE PROCEDURE korva.set_nls_parameters()
  LANGUAGE plpgsql
  AS $$
BEGIN
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
  PERFORM set_config('TimeZone', 'America/Sao_Paulo', false);
  PERFORM korva.limpa_clausula_in();
  PERFORM korva_nfe.limpa_temp_inscricao_estadual();
END $$;

-- One audit row of the module, in the session user's name and at the server's clock. Every error of
-- the insert is swallowed (inside its own subtransaction, so the caller's work is not lost).
CREATE OR REPLACE PROCEDURE korva.grava_log_auditoria(p_form text, p_action text, p_observacao text)
  LANGUAGE plpgsql
  AS $$
BEGIN
  BEGIN
    INSERT INTO korva.log_korva (usuario, data, form, action, observacao)
    VALUES (session_user, korva.sysdate(), p_form, p_action, p_observacao);
  EXCEPTION WHEN OTHERS THEN
    NULL;
  END;
END $$;
