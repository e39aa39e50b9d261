-- Schemas of the suite, the Oracle compatibility layer and the roles the modules meet.
-- Roles are cluster-wide: created once, kept across template rebuilds.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'KORVA') THEN
    CREATE ROLE "KORVA" LOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'KORVA_USER') THEN
    CREATE ROLE "KORVA_USER" NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'DEMO') THEN
    CREATE ROLE "DEMO" LOGIN;
  END IF;
END $$;
GRANT "KORVA_USER" TO "DEMO";

CREATE EXTENSION IF NOT EXISTS orafce;

CREATE SCHEMA IF NOT EXISTS korva;
CREATE SCHEMA IF NOT EXISTS korva_fis;
CREATE SCHEMA IF NOT EXISTS korva_fin;
CREATE SCHEMA IF NOT EXISTS korva_mat;
CREATE SCHEMA IF NOT EXISTS korva_nfe;
CREATE SCHEMA IF NOT EXISTS korva_ven;
CREATE SCHEMA IF NOT EXISTS korva_ctb;
CREATE SCHEMA IF NOT EXISTS korva_est;
CREATE SCHEMA IF NOT EXISTS korva_pcp;
-- Stored packages: one schema each, holding the package's routines.
CREATE SCHEMA IF NOT EXISTS pkg_korva;
CREATE SCHEMA IF NOT EXISTS pkg_erro;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;

-- The suite's schema owner works with the application role's rights.
GRANT "KORVA_USER" TO "KORVA";

-- The application role reaches every suite schema; tables, views and sequences created later by the
-- loader are granted to it as they come. The oracle schema is orafce's.
DO $$
DECLARE
  s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['korva', 'korva_fis', 'korva_fin', 'korva_mat', 'korva_nfe', 'korva_ven',
                           'korva_ctb', 'korva_est', 'korva_pcp', 'pkg_korva', 'pkg_erro',
                           'pkg_inconsistencia_contabil', 'oracle'] LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO "KORVA_USER"', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO "KORVA_USER"', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO "KORVA_USER"', s);
  END LOOP;
END $$;
