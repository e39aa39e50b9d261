SELECT a.data_inicial, a.atividade_preponderante, a.nome_contador, a.cpf_contador, a.crc_contador,
       a.id_entidade_escritorio, a.gera_registro_c197, a.saida_credito_registro_e110, a.saida_registro_e111,
       a.devolucao_saida_debito_e110, a.devolucao_saida_credito_e110, a.id_historico_icms, a.devolucao_saida_e111
  FROM korva_fis.apuracao_icms a
 WHERE a.codigo_empresa = :codigo_empresa
   AND a.tipo = 'P'
   AND NOT EXISTS (SELECT 1 FROM korva_fis.relacionamento_apuracao_icms r
                    WHERE r.id_apuracao_icms_parcial = a.id_apuracao_icms)
 ORDER BY a.data_inicial DESC, a.id_apuracao_icms DESC
 LIMIT 1
