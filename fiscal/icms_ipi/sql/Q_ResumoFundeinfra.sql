SELECT c.idx, c.data_vencimento, c.valor, 0 AS zero
  FROM (SELECT 1 AS idx,
               nvl(i.data_vencimento,
                   pkg_apuracao_icms.calcula_vencimento_fundeinfra(:codigo_empresa, CAST(:data_final AS date)))
                 AS data_vencimento,
               sum(nvl(i.valor, 0)) AS valor
          FROM korva_fis.apuracao_icms_item i
          JOIN korva_fis.empresa e ON e.codigo_empresa = :codigo_empresa
          JOIN korva_ven.parametros p ON p.codigo_empresa = e.codigo_empresa
                                     AND p.recolhimento_fundeinfra = 'A'
                                     AND p.gerar_contribuicao_fundeinfra = 1
         WHERE i.id_apuracao_icms = :id_apuracao_icms
           AND i.origem = 'I'
           AND EXISTS (SELECT 1
                         FROM korva_fis.v_nota_saida_icms s
                         JOIN korva_ven.categoria_ajustes_efd c ON c.id_categoria_pedido = s.id_categoria_pedido
                        WHERE s.codigo_empresa = e.codigo_empresa
                          AND s.data_emissao BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
                          AND nvl(s.situacao_nfe, 'A') NOT IN ('C', 'G')
                          AND c.uf = e.uf
                          AND c.finalidade = 'FI'
                          AND c.id_historico_icms = i.id_historico_icms
                          AND c.codigo_ajuste_doc_fiscal = i.codigo_ajuste)
         GROUP BY i.data_vencimento
        UNION ALL
        SELECT 2, pkg_apuracao_icms.calcula_vencimento_fundeinfra(:codigo_empresa, CAST(:data_final AS date)),
               CAST(NULL AS numeric)
          FROM dual) c
 ORDER BY c.idx
 LIMIT 1
