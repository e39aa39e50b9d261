-- Inconsistencies found by the run, one row per offending record, ordered by section title:
--   entities whose state registration was refused (scratch key 7);
--   output notes of register C400 whose series has no fiscal-printer equipment (key 12);
--   input notes with a rate difference whose category has no adjustment code (key 16);
--   accounts that a register names (key 17) and the company group's chart lacks, so that register
--   0500 cannot declare them (by classification or number, as 0500 finds them);
--   card-paid consumer coupons of the company group in the period (situation 'A', or 'D' not issued
--   in contingency) whose sale category names an intermediary CNPJ that no entity has;
--   bank agencies of the credit movements of origin 'R' of the company group in the period whose bank
--   history counts for the EFD, of a company that writes register 1601, without a CNPJ or with one that
--   korva.cnpj_valido refuses.
-- QUANTIDADE counts the key rows (the registers naming an account, a coupon's card receipts, an
-- agency's movements) of each record.
WITH grupo AS (
  SELECT pkg_apuracao_icms.empresas_grupo(CAST(:codigo_empresa AS integer)) AS codigo_empresa
), agencias AS (
  SELECT ag.codigo_agencia, ag.nome, ag.cnpj, regexp_replace(coalesce(ag.cnpj, ''), '[^0-9]', '', 'g') AS digitos,
         count(*) AS quantidade
    FROM korva_fin.movimento_bancario m
    JOIN korva_fis.empresa e ON e.codigo_empresa = CAST(:codigo_empresa AS integer) AND coalesce(e.gerar_registro_1601, 0) = 1
    JOIN korva_fin.especie_movimento es ON es.id_especie_movimento = m.id_especie_movimento AND es.tipo = 'C'
    JOIN korva_fin.conta_corrente cc ON cc.id_conta_corrente = m.id_conta_corrente
    JOIN korva_fin.agencia ag ON ag.id_agencia = cc.id_agencia
   WHERE m.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
     AND m.data_movimento BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND m.origem = 'R'
     AND EXISTS (SELECT 1 FROM korva_fis.empresa_historico_bancario_efd h
                  WHERE h.codigo_empresa = e.codigo_empresa AND h.codigo_historico = m.codigo_historico)
   GROUP BY ag.id_agencia, ag.codigo_agencia, ag.nome, ag.cnpj
)
SELECT 1 AS ordem,
       'Inconsistências Inscrição Estadual' AS secao,
       'Código' AS titulo_codigo, 'Nome' AS titulo_nome, 'Inscrição' AS titulo_detalhe, 'UF' AS titulo_uf,
       CAST(e.id_entidade AS varchar) AS codigo, e.nome AS nome, e.rg_inscricao AS detalhe, e.uf AS uf,
       count(*) AS quantidade
  FROM korva.clausula_in c
  JOIN korva_ven.entidade e ON e.id_entidade = c.numero
 WHERE c.chave = 7
 GROUP BY e.id_entidade, e.nome, e.rg_inscricao, e.uf
UNION ALL
SELECT 2,
       'Notas de Saída do Tipo ECF com Série não Parametrizada no Cadastro de Equipamento ECF',
       'Número Nota Saída', 'Serie Nota ', ' ', ' ',
       n.documento, n.serie, ' ', ' ',
       count(*)
  FROM korva.clausula_in c
  JOIN (SELECT DISTINCT id_nota_fiscal, documento, serie FROM korva_fis.v_nota_saida_icms) n
    ON n.id_nota_fiscal = c.numero
 WHERE c.chave = 12
 GROUP BY n.id_nota_fiscal, n.documento, n.serie
UNION ALL
SELECT 3,
       'Notas de Entrada com Diferencial de Alíquota aonde na Categoria não está Parametrizado o Código de Ajuste',
       'Nota Entrada', 'Serie Nota', 'Categoria Entrada', ' ',
       n.documento, n.serie, n.categoria, ' ',
       count(*)
  FROM korva.clausula_in c
  JOIN (SELECT DISTINCT id_nota_fiscal, documento, serie, categoria FROM korva_fis.v_nota_entrada_icms) n
    ON n.id_nota_fiscal = c.numero
 WHERE c.chave = 16
 GROUP BY n.id_nota_fiscal, n.documento, n.serie, n.categoria
UNION ALL
SELECT 4,
       'Contas Contábeis sem Cadastro no Plano de Contas',
       'Conta', 'Registros', ' ', ' ',
       btrim(k.caracter),
       string_agg(DISTINCT CASE CAST(k.numero AS integer) WHEN 1 THEN '0300' WHEN 2 THEN 'C170' WHEN 3 THEN 'D100'
                                                          WHEN 4 THEN 'D500' WHEN 5 THEN 'H010' END, ', '),
       ' ', ' ',
       count(*)
  FROM korva.clausula_in k
 WHERE k.chave = 17
   AND NOT EXISTS (SELECT 1 FROM korva_fis.conta_contabil c
                    WHERE (c.classificacao = btrim(k.caracter) OR c.conta = btrim(k.caracter))
                      AND c.codigo_empresa IN (SELECT codigo_empresa FROM grupo))
 GROUP BY btrim(k.caracter)
UNION ALL
SELECT 5,
       'CNPJ do Intermediador sem Cadastro de Entidade',
       'Cupom', 'CNPJ', 'Categoria Saída', ' ',
       CAST(c.id_cupom AS varchar), cp.cnpj_intermediador, cp.descricao, ' ',
       count(*)
  FROM korva_pdv.cupom c
  JOIN korva_pdv.cupom_recebimento r ON r.id_cupom = c.id_cupom AND r.forma = 'C'
  JOIN korva_ven.categoria_pedido cp ON cp.id_categoria_pedido = c.id_categoria_pedido
 WHERE c.codigo_empresa IN (SELECT codigo_empresa FROM grupo)
   AND c.data_emissao >= CAST(:data_inicial AS date) AND c.data_emissao < CAST(:data_final AS date) + 1
   AND (c.situacao = 'A' OR (c.situacao = 'D' AND coalesce(c.tipo_emissao_nfce, 1) <> 1))
   AND nullif(regexp_replace(cp.cnpj_intermediador, '[^0-9]', '', 'g'), '') IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM korva_ven.entidade en
                    WHERE regexp_replace(en.cgc, '[^0-9]', '', 'g') = regexp_replace(cp.cnpj_intermediador, '[^0-9]', '', 'g'))
 GROUP BY c.id_cupom, cp.cnpj_intermediador, cp.descricao
UNION ALL
SELECT 6,
       CASE WHEN a.digitos = '' THEN 'Agência do Intermediador sem Cadastro de CNPJ '
            ELSE 'Agência do Intermediador com CNPJ inválido ' END,
       'Código', 'Nome', CASE WHEN a.digitos = '' THEN ' ' ELSE 'CNPJ' END, ' ',
       a.codigo_agencia, a.nome, CASE WHEN a.digitos = '' THEN ' ' ELSE a.cnpj END, ' ',
       a.quantidade
  FROM agencias a
 WHERE a.digitos = '' OR korva.cnpj_valido(a.digitos) = 0
 ORDER BY 2, 7
