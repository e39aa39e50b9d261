-- The ECD of the demo company's 2022 books: the companies keep a general diary (form 'G', as their
-- 2022 period says), so the writer window leaves every nature box cleared and disabled.
UPDATE korva_fis.empresa
   SET forma_escrituracao_sped = 'G'
 WHERE codigo_empresa IN (1, 3)
   AND forma_escrituracao_sped IS NULL;
