SELECT id_historico_ipi AS id_historico, descricao AS "Descrição", codigo_subitem AS "Código SubItem",
       descricao_fundamentacao_legal AS "Descrição Fundamentação Legal"
  FROM korva_fis.historico_ipi
 WHERE tipo = :tipo AND estorno = :estorno AND id_historico_ipi = :id_historico
