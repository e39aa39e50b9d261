-- The state ICMS returns (GIA, DMA): what their queries read beyond the ledger and the notes.
--
-- Keys chosen here:
--   korva_pec.parametros        codigo_empresa; imprime_imposto_livros the own-issue switch (no row: 1)
--   korva_pec.ctrc              id_ctrc; numero_ctrc, data_emissao, id_cidade_coleta, valor; the freight
--                               notes linked to it are korva_pec.frete_ctrc rows (id_ctrc)
--
-- Columns added:
--   korva_fis.empresa           versao_front_end (the Nova GIA program's version, "0.0.0.4")
--   korva_fin.cidade            codigo_gia (the São Paulo municipality code of the GIA and DIPAM)
--   korva_mat.estado            codigo_regiao_uf (the DMA's region; 'DE' for the declarant's own state)
--   notes of both tables        codigo_domicilio_tributario (free-trade area code), sequencial_nota
--                               (the note's sequence in the suite's note tables; the note id here),
--                               imprime_nota_devolucao (entries: 1 a return note printed by the company)
--   korva_pec.frete_ctrc        id_ctrc, the CTRC of the freight note
ALTER TABLE korva_fis.empresa
  ADD COLUMN IF NOT EXISTS versao_front_end varchar(10);

ALTER TABLE korva_fin.cidade
  ADD COLUMN IF NOT EXISTS codigo_gia varchar(5);

ALTER TABLE korva_mat.estado
  ADD COLUMN IF NOT EXISTS codigo_regiao_uf varchar(2);
UPDATE korva_mat.estado SET codigo_regiao_uf = CASE uf WHEN 'BA' THEN 'DE' WHEN 'EX' THEN 'EX' ELSE 'OU' END;

ALTER TABLE korva_fis.v_nota_saida_icms
  ADD COLUMN IF NOT EXISTS codigo_domicilio_tributario integer,
  ADD COLUMN IF NOT EXISTS sequencial_nota             integer;
ALTER TABLE korva_fis.v_nota_entrada_icms
  ADD COLUMN IF NOT EXISTS codigo_domicilio_tributario integer,
  ADD COLUMN IF NOT EXISTS sequencial_nota             integer,
  ADD COLUMN IF NOT EXISTS imprime_nota_devolucao      numeric(1) DEFAULT 0;

CREATE TABLE korva_pec.parametros (
  codigo_empresa         integer PRIMARY KEY,
  imprime_imposto_livros numeric(1) NOT NULL DEFAULT 1
);

CREATE TABLE korva_pec.ctrc (
  id_ctrc          integer PRIMARY KEY,
  codigo_empresa   integer NOT NULL,
  numero_ctrc      varchar(20) NOT NULL,
  data_emissao     date NOT NULL,
  id_cidade_coleta integer,
  valor            numeric(15,2)
);
ALTER TABLE korva_pec.frete_ctrc
  ADD COLUMN IF NOT EXISTS id_ctrc integer;


-- The DMA's detail types of a CFOP (records 10, 11 and 13): movimento 'E' entries or 'S' exits, a range
-- of whole CFOPs and its type; listado 1 the CFOPs the return lists, 0 the default of what is left
-- (the narrowest range wins); outras_13 1 the listed CFOPs that record 13 sums as "others".
ALTER TABLE korva_fis.v_nota_entrada_icms
  ADD COLUMN IF NOT EXISTS isenta_valor_contabil numeric(1) DEFAULT 0;

CREATE TABLE korva_fis.dma_tipo_cfop (
  movimento    char(1) NOT NULL CHECK (movimento IN ('E', 'S')),
  cfop_inicial integer NOT NULL,
  cfop_final   integer NOT NULL,
  tipo         varchar(2) NOT NULL,
  listado      numeric(1) NOT NULL DEFAULT 1,
  outras_13    numeric(1) NOT NULL DEFAULT 0,
  CHECK (cfop_final >= cfop_inicial)
);
INSERT INTO korva_fis.dma_tipo_cfop (movimento, cfop_inicial, cfop_final, tipo, listado, outras_13)
SELECT m, i, coalesce(f, i), t, l, o
  FROM (VALUES
    -- entries
    ('E', 1101, 1102, '01', 1, 0), ('E', 1111, NULL, '01', 1, 0), ('E', 1113, NULL, '01', 1, 0),
    ('E', 1116, 1118, '01', 1, 0), ('E', 1120, 1122, '01', 1, 0), ('E', 1124, 1126, '01', 1, 0),
    ('E', 1401, NULL, '01', 1, 0), ('E', 1403, NULL, '01', 1, 0), ('E', 1501, NULL, '01', 1, 0),
    ('E', 2101, 2102, '01', 1, 0), ('E', 2111, NULL, '01', 1, 0), ('E', 2113, NULL, '01', 1, 0),
    ('E', 2116, 2118, '01', 1, 0), ('E', 2120, 2122, '01', 1, 0), ('E', 2124, 2126, '01', 1, 0),
    ('E', 2401, NULL, '01', 1, 0), ('E', 2403, NULL, '01', 1, 0), ('E', 2501, NULL, '01', 1, 0),
    ('E', 1151, 1154, '02', 1, 0), ('E', 1408, 1409, '02', 1, 0), ('E', 2151, 2154, '02', 1, 0),
    ('E', 2408, 2409, '02', 1, 0),
    ('E', 1201, 1209, '03', 1, 0), ('E', 1410, 1411, '03', 1, 0), ('E', 1503, 1504, '03', 1, 0),
    ('E', 2201, 2209, '03', 1, 0), ('E', 2410, 2411, '03', 1, 0), ('E', 2503, 2504, '03', 1, 0),
    ('E', 1251, 1257, '04', 1, 0), ('E', 2251, 2257, '04', 1, 0),
    ('E', 1301, 1306, '05', 1, 0), ('E', 2301, 2306, '05', 1, 0),
    ('E', 1351, 1356, '06', 1, 0), ('E', 2351, 2356, '06', 1, 0),
    ('E', 1406, NULL, '07', 1, 0), ('E', 1551, 1552, '07', 1, 0), ('E', 2406, NULL, '07', 1, 0),
    ('E', 2551, 2552, '07', 1, 0),
    ('E', 1407, NULL, '08', 1, 0), ('E', 1556, 1557, '08', 1, 0), ('E', 2407, NULL, '08', 1, 0),
    ('E', 2556, 2557, '08', 1, 0),
    ('E', 1414, 1415, '09', 1, 1), ('E', 1451, 1452, '09', 1, 1), ('E', 1553, 1555, '09', 1, 1),
    ('E', 1901, 1926, '09', 1, 1), ('E', 1949, NULL, '09', 1, 1),
    ('E', 2414, 2415, '09', 1, 1), ('E', 2451, 2452, '09', 1, 1), ('E', 2553, 2555, '09', 1, 1),
    ('E', 2901, 2926, '09', 1, 1), ('E', 2949, NULL, '09', 1, 1),
    ('E', 3101, 3102, '01', 1, 0), ('E', 3126, 3127, '01', 1, 0),
    ('E', 3201, 3202, '02', 1, 0), ('E', 3205, 3207, '02', 1, 0), ('E', 3211, NULL, '02', 1, 0),
    ('E', 3503, NULL, '02', 1, 0),
    ('E', 3251, NULL, '03', 1, 0), ('E', 3301, NULL, '03', 1, 0), ('E', 3351, 3356, '03', 1, 0),
    ('E', 3551, NULL, '04', 1, 0), ('E', 3556, NULL, '05', 1, 0),
    ('E', 3553, NULL, '06', 1, 1), ('E', 3930, NULL, '06', 1, 1), ('E', 3949, NULL, '06', 1, 1),
    ('E', 3000, 3999, '06', 0, 0), ('E', 0, 9999, '09', 0, 0),
    -- exits
    ('S', 5101, 5106, '01', 1, 0), ('S', 5109, 5120, '01', 1, 0), ('S', 5122, 5125, '01', 1, 0),
    ('S', 5401, 5403, '01', 1, 0), ('S', 5405, NULL, '01', 1, 0), ('S', 5501, 5502, '01', 1, 0),
    ('S', 6101, 6120, '01', 1, 0), ('S', 6122, 6125, '01', 1, 0), ('S', 6401, 6404, '01', 1, 0),
    ('S', 6501, 6502, '01', 1, 0),
    ('S', 5151, 5153, '02', 1, 0), ('S', 5155, 5156, '02', 1, 0), ('S', 5408, 5409, '02', 1, 0),
    ('S', 6151, 6153, '02', 1, 0), ('S', 6155, 6156, '02', 1, 0), ('S', 6408, 6409, '02', 1, 0),
    ('S', 5201, 5202, '03', 1, 0), ('S', 5205, 5210, '03', 1, 0), ('S', 5410, 5411, '03', 1, 0),
    ('S', 5503, NULL, '03', 1, 0), ('S', 6201, 6202, '03', 1, 0), ('S', 6205, 6210, '03', 1, 0),
    ('S', 6410, 6411, '03', 1, 0), ('S', 6503, NULL, '03', 1, 0),
    ('S', 5251, 5258, '04', 1, 0), ('S', 6251, 6258, '04', 1, 0),
    ('S', 5301, 5307, '05', 1, 0), ('S', 6301, 6307, '05', 1, 0),
    ('S', 5351, 5357, '06', 1, 0), ('S', 6351, 6357, '06', 1, 0),
    ('S', 5412, 5415, '07', 1, 1), ('S', 5451, NULL, '07', 1, 1), ('S', 5551, 5557, '07', 1, 1),
    ('S', 5901, 5929, '07', 1, 1), ('S', 5931, 5932, '07', 1, 1), ('S', 5949, NULL, '07', 1, 1),
    ('S', 6412, 6415, '07', 1, 1), ('S', 6551, 6554, '07', 1, 1), ('S', 6556, 6557, '07', 1, 1),
    ('S', 6901, 6925, '07', 1, 1), ('S', 6929, NULL, '07', 1, 1), ('S', 6931, 6932, '07', 1, 1),
    ('S', 6949, NULL, '07', 1, 1),
    ('S', 7101, 7102, '01', 1, 0), ('S', 7105, 7106, '01', 1, 0), ('S', 7127, NULL, '01', 1, 0),
    ('S', 7501, NULL, '01', 1, 0),
    ('S', 7201, 7202, '02', 1, 0), ('S', 7205, 7207, '02', 1, 0), ('S', 7210, 7211, '02', 1, 0),
    ('S', 7251, NULL, '03', 1, 0), ('S', 7301, NULL, '03', 1, 0), ('S', 7358, NULL, '03', 1, 0),
    ('S', 7551, NULL, '04', 1, 1), ('S', 7553, NULL, '04', 1, 1), ('S', 7556, NULL, '04', 1, 1),
    ('S', 7930, NULL, '04', 1, 1), ('S', 7949, NULL, '04', 1, 1),
    ('S', 7000, 7999, '04', 0, 0), ('S', 0, 9999, '07', 0, 0)
  ) AS v(m, i, f, t, l, o);
