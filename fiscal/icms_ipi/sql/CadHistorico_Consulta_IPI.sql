-- A lookup text: its parameters are written into it as literals before it is opened.
SELECT id_historico_ipi AS "Código", descricao AS "Descrição",
       descricao_fundamentacao_legal AS "Descrição Fundamentação Legal", codigo_subitem AS "Código SubItem"
  FROM korva_fis.historico_ipi
 WHERE tipo = :tipo AND estorno = :estorno
