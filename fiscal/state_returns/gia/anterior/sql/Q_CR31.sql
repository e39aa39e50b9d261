-- Nova GIA record 31, layouts before 0210: the export registrations of the company's exit notes of the
-- period (not in situation 'C' or 'R'), reached through the container products of the note's order
-- (a product without an order of its own: its container's order); the container not in situation 'C'
-- or 'D', its invoice's sales order with a known currency and billing company. The number is the
-- product's, else the container's, else the invoice's: its digits when it holds no letters, else the
-- digits before its letters. One line per distinct number.
WITH numeros AS (
  SELECT DISTINCT coalesce(nullif(btrim(cp.numero_re), ''), nullif(btrim(c.numero_re), ''),
                           nullif(btrim(i.numero_re), '')) AS numero
    FROM korva_mat.nota_saida n
    JOIN korva_ven.container_produto cp
    JOIN korva_ven.container c ON c.id_container = cp.id_container
      ON coalesce(cp.id_ordem_venda, c.id_ordem_venda) = n.id_ordem_venda
    JOIN korva_ven.invoice i ON i.id_invoice = c.id_invoice
    JOIN korva_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda
   WHERE n.codigo_empresa = :codigo_empresa
     AND n.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
     AND coalesce(n.situacao, ' ') NOT IN ('C', 'R')
     AND coalesce(c.situacao, ' ') NOT IN ('C', 'D')
     AND EXISTS (SELECT 1 FROM korva_fin.indice x WHERE x.id_indice = ov.id_indice)
     AND EXISTS (SELECT 1 FROM korva_fis.empresa e WHERE e.codigo_empresa = ov.codigo_empresa_faturamento)
),
digitos AS (
  SELECT DISTINCT
         CASE WHEN korva.so_caracter(translate(x.numero, '/-.', '')) = '' THEN korva.so_numero(x.numero)
              ELSE korva.so_numero(left(x.numero,
                     CASE WHEN strpos(x.numero, korva.so_caracter(x.numero)) > 0
                          THEN strpos(x.numero, korva.so_caracter(x.numero))
                          ELSE strpos(x.numero, left(korva.so_caracter(x.numero), 1)) END - 1)) END AS re
    FROM numeros x
   WHERE x.numero IS NOT NULL
)
SELECT '31' AS cr,
       d.re,
       count(*) OVER () AS quantidade_registro
  FROM digitos d
 WHERE d.re <> ''
 ORDER BY lpad(d.re, 15, '0')
