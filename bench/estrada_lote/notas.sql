-- The demo company's December 2024 enlarged for the batch road's measure: :notas more output NF-e of
-- one item each, copies of the first item of note 1007 (goods already taxed by substitution, CFOP
-- 5405, CST 60: they carry no ICMS to the ledger, so the road's figures and checks stay those of the
-- demo), spread over the month, each with a number and an access key of its own.
--
-- Note ids from 2000001, item ids from 3000001, numbers from 100001.
\set ON_ERROR_STOP on
SET synchronous_commit = off;

-- The access key's check digit: modulo 11 with the weights 2 to 9 from the right.
CREATE TEMP TABLE nova_nota AS
SELECT n, 2000000 + n AS id_nota_fiscal, 3000000 + n AS id_item_nota, (100000 + n)::text AS documento,
       DATE '2024-12-01' + (n % 31) AS dia,
       k.chave43 || (CASE WHEN 11 - d.s % 11 >= 10 THEN 0 ELSE 11 - d.s % 11 END)::text AS chave_nfe
  FROM generate_series(1, :notas) n
 CROSS JOIN LATERAL (SELECT '3524124731829500010255001' || lpad((100000 + n)::text, 9, '0') || '1' ||
                            lpad(n::text, 8, '0') AS chave43) k
 CROSS JOIN LATERAL (SELECT sum(substr(k.chave43, 44 - i, 1)::int * (2 + (i - 1) % 8)) AS s
                       FROM generate_series(1, 43) i) d;

CREATE TEMP TABLE modelo AS SELECT * FROM korva_fis.v_nota_saida_icms WHERE id_item_nota = 2101;
ALTER TABLE modelo DROP COLUMN id_item_nota, DROP COLUMN id_nota_fiscal, DROP COLUMN documento,
  DROP COLUMN chave_nfe, DROP COLUMN data_emissao, DROP COLUMN data_saida_entrada;

INSERT INTO korva_fis.v_nota_saida_icms
SELECT r.*
  FROM nova_nota x
 CROSS JOIN modelo m
 CROSS JOIN LATERAL jsonb_populate_record(NULL::korva_fis.v_nota_saida_icms,
          to_jsonb(m) || jsonb_build_object('id_item_nota', x.id_item_nota, 'id_nota_fiscal', x.id_nota_fiscal,
                                            'documento', x.documento, 'chave_nfe', x.chave_nfe,
                                            'data_emissao', x.dia, 'data_saida_entrada', x.dia)) r;

ANALYZE korva_fis.v_nota_saida_icms;
