SELECT id_historico_icms AS "Código", descricao AS "Descrição",
       descricao_fundamentacao_legal AS "Descrição Fundamentação Legal", codigo_subitem AS "Código SubItem"
  FROM korva_fis.historico_icms
 WHERE efd_gia = 1 AND tipo IN ('D', 'E') AND estorno = 0 AND COALESCE(extra_apuracao, 0) = 1
