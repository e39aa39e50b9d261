-- A lookup text: its parameters are written into it as literals before it is opened.
SELECT id_historico_icms AS "Código", descricao AS "Descrição",
       descricao_fundamentacao_legal AS "Descrição Fundamentação Legal", codigo_subitem AS "Código SubItem"
  FROM korva_fis.historico_icms
 WHERE efd_gia = 1 AND tipo = :tipo AND estorno = :estorno
