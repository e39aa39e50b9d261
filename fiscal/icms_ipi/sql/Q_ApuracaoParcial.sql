SELECT p.*, p.valor_entrada + p.valor_outros_creditos + p.estorno_debito AS subtotal_credito
  FROM (
       SELECT r.id_apuracao_icms_principal, a.*,
              nvl(btrim(a.uf), ' <Todos>') AS "Estado",
              (SELECT sum(i.valor)
                 FROM korva_fis.apuracao_icms_item i
                 JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
                WHERE i.id_apuracao_icms = a.id_apuracao_icms AND h.tipo = 'D' AND h.estorno = 0) AS valor_outros_debitos,
              (SELECT sum(i.valor)
                 FROM korva_fis.apuracao_icms_item i
                 JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
                WHERE i.id_apuracao_icms = a.id_apuracao_icms AND h.tipo = 'C' AND h.estorno = 0) AS valor_outros_creditos,
              CASE a.tipo WHEN 'P' THEN 'Operações Próprias' WHEN 'S' THEN 'Substituição Tributária' END AS desc_tipo
         FROM korva_fis.relacionamento_apuracao_icms r
         JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = r.id_apuracao_icms_parcial
         JOIN korva_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
        WHERE r.id_apuracao_icms_principal = :id_apuracao_icms_principal) p
 ORDER BY p.codigo_empresa, p.ano, p.mes
