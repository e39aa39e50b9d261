-- MT block GERAL: the company's row, the city of its postal code, the first accounting-year
-- configuration of its head company (the CODIGO_EMPRESA of its FILIAL rows with COLIGADA 0; a
-- company that is no company's branch is its own head) and the window's inputs. The left joins keep
-- the row when something is missing: tem_cep, empresa_cabeca and tem_exercicio say what.
WITH cab AS (
  SELECT CASE WHEN EXISTS (SELECT 1 FROM korva_fis.filial f WHERE f.codigo_empresa_filial = :codigo_empresa)
              THEN (SELECT min(f.codigo_empresa) FROM korva_fis.filial f
                     WHERE f.codigo_empresa_filial = :codigo_empresa AND f.coligada = 0)
              ELSE CAST(:codigo_empresa AS integer) END AS empresa
)
SELECT c.cep IS NOT NULL AS tem_cep,
       cab.empresa AS empresa_cabeca,
       x.codigo_empresa IS NOT NULL AS tem_exercicio,
       e.cep AS cep_empresa,
       CAST(CAST(nullif(regexp_replace(coalesce(e.inscricao_estadual, ''), '[^0-9]', '', 'g'), '') AS numeric) AS text) AS ie,
       to_char(CAST(:data_inicial AS date), 'DD/MM/YYYY') AS perini,
       to_char(CAST(:data_final AS date), 'DD/MM/YYYY') AS perfin,
       left(CAST(:tipo AS text), 1) AS tipo,
       left(CAST(:motivo AS text), 1) AS motivo,
       e.tipo_contribuinte AS tipocont,
       e.razao_social AS razaosocial,
       '(0XX)' || replace(replace(coalesce(e.fone, ''), '(', ''), ')', '-') AS fone,
       e.escrita_contabil_regular AS escrtcontabil,
       to_char(e.data_jucemat, 'DD/MM/YYYY') AS datajucemat,
       to_char(e.data_sefaz, 'DD/MM/YYYY') AS datasefaz,
       left(CAST(:periodicidade AS text), 1) AS periodicidade,
       ci.codigo_gia AS municipioorigem,
       nullif(translate(coalesce(e.cnae, ''), ' .-', ''), '') AS cnaefiscal,
       CAST(:caixa_inicio AS numeric) AS caixainicio,
       CAST(:caixa_final AS numeric) AS caixafinal,
       coalesce(round(CAST(:funcionarios_inicio AS numeric)), 0) AS funcionariosinicio,
       coalesce(round(CAST(:funcionarios_final AS numeric)), 0) AS funcionariosfinal,
       left(CAST(:tipo_contabilista AS text), 1) AS tipocontabilista,
       left(translate(coalesce(x.contador_crc, ''), '/-', ''), 11) AS crccontabilista,
       to_char(korva.sysdate(), 'DD/MM/YYYY') AS datageracaoarquivo,
       CAST(:movimentacao_periodo AS text) AS movimentacaoperiodo,
       CAST(:movimentacao_exercicio AS text) AS movimentacaoexercicio,
       e.versao_front_end AS versaoprog
  FROM korva_fis.empresa e
  CROSS JOIN cab
  LEFT JOIN korva_fin.cep c ON c.cep = replace(e.cep, '-', '')
  LEFT JOIN korva_fin.cidade ci ON ci.codigo_cidade = c.codigo_cidade
  LEFT JOIN LATERAL (SELECT * FROM korva_fis.configuracao_exercicio k
                      WHERE k.codigo_empresa = cab.empresa
                      ORDER BY k.data_inicio, k.id_configuracao_exercicio LIMIT 1) x ON true
 WHERE e.codigo_empresa = :codigo_empresa
