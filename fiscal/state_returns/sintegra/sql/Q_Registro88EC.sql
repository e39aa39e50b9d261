-- Record 88EC (Mato Grosso do Sul): the accountant of the exercise, covering the period's last day, of
-- the company the run's company is a branch of; phone, e-mail and document from the entity of the
-- accountant's name. No line for a company that is nobody's branch.
SELECT DISTINCT '88' AS tipo, 'EC' AS subtipo, c.contador_nome AS nome, e.cgc AS cpf, c.contador_crc AS crc,
       e.telefone AS fone, e.email, '1' AS alteracao
  FROM korva_fis.filial f
  JOIN korva_fis.configuracao_exercicio c ON c.codigo_empresa = f.codigo_empresa
  LEFT JOIN LATERAL (SELECT x.cgc, x.telefone, x.email FROM korva_ven.entidade x
                      WHERE x.nome = c.contador_nome ORDER BY x.id_entidade LIMIT 1) e ON true
 WHERE f.codigo_empresa_filial = CAST(:codigo_empresa AS integer)
   AND CAST(:data_final AS date) BETWEEN c.data_inicio AND c.data_final
 ORDER BY nome, crc
