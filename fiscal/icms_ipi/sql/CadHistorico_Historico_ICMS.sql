SELECT id_historico_icms AS id_historico, descricao AS "Descrição", codigo_subitem AS "Código SubItem",
       descricao_fundamentacao_legal AS "Descrição Fundamentação Legal", efd_gia, dief
  FROM korva_fis.historico_icms
 WHERE tipo = :tipo AND estorno = :estorno AND efd_gia = 1 AND id_historico_icms = :id_historico
