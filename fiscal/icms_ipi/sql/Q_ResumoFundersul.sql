SELECT i.data_vencimento, i.valor, i.id_apuracao_icms_item, 0 AS zero,
       nvl(p.id_tabela_obrigacao_fundersul, 90) AS id_tabela_obrigacao_icms,
       nvl(p.codigo_receita_fundersul, '910') AS codigo_receita_efd
  FROM korva_fis.apuracao_icms_item i
  JOIN korva_fis.historico_icms h ON h.id_historico_icms = i.id_historico_icms
  JOIN korva_fis.apuracao_icms a ON a.id_apuracao_icms = i.id_apuracao_icms
  LEFT JOIN korva_fis.parametro_livros p ON p.codigo_empresa = a.codigo_empresa
 WHERE i.id_apuracao_icms = :id_apuracao_icms
   AND i.origem = 'U'
   AND h.efd_gia = 1
 ORDER BY i.id_apuracao_icms_item
