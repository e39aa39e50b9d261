-- The newest declaration of the company's group with every choice and the accountant filled.
SELECT max(a.id_apuracao_icms) AS id_apuracao_icms
  FROM korva_fis.apuracao_icms a
 WHERE a.codigo_empresa IN (SELECT korva_fis.empresas_grupo(:codigo_empresa))
   AND nullif(btrim(a.tipo_declaracao_dief), '') IS NOT NULL
   AND nullif(btrim(a.tipo_tributacao_imposto_dief), '') IS NOT NULL
   AND nullif(btrim(a.forma_tributacao_imposto_dief), '') IS NOT NULL
   AND nullif(btrim(a.tipo_contribuinte_dief), '') IS NOT NULL
   AND nullif(btrim(a.nome_contador_dief), '') IS NOT NULL
HAVING max(a.id_apuracao_icms) IS NOT NULL
