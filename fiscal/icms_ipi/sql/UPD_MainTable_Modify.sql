UPDATE korva_fis.apuracao_icms
   SET ano = :ano, atividade_preponderante = :atividade_preponderante, codigo_empresa = :codigo_empresa,
       codigo_receita_efd = :codigo_receita_efd, cpf_contador = :cpf_contador, crc_contador = :crc_contador,
       data_apuracao = :data_apuracao, data_fechamento = :data_fechamento, data_final = :data_final,
       data_inicial = :data_inicial, data_vencimento_recolher = :data_vencimento_recolher, deducao = :deducao,
       estorno_debito = :estorno_debito, estorno_credito = :estorno_credito, id_apuracao_icms = :id_apuracao_icms,
       id_entidade_escritorio = :id_entidade_escritorio, id_tabela_obrigacao_icms = :id_tabela_obrigacao_icms,
       imposto_recolher = :imposto_recolher, mes = :mes, nome_contador = :nome_contador,
       numero_recibo_anterior = :numero_recibo_anterior,
       saldo_credor_periodo_anterior = :saldo_credor_periodo_anterior,
       saldo_credor_transportar = :saldo_credor_transportar, saldo_devedor = :saldo_devedor, tipo = :tipo,
       tipo_escrituracao = :tipo_escrituracao, total_credito = :total_credito, total_debito = :total_debito,
       uf = :uf, usuario_apuracao = :usuario_apuracao,
       apuracao_incompleta = :apuracao_incompleta, usuario_fechamento = :usuario_fechamento,
       valor_entrada = :valor_entrada, valor_saida_subst = :valor_saida_subst,
       valor_entrada_subst = :valor_entrada_subst, valor_saida = :valor_saida,
       codigo_conta_contabil = :codigo_conta_contabil,
       utiliza_data_averbacao_1100 = :utiliza_data_averbacao_1100, gera_bloco_1400 = :gera_bloco_1400,
       gera_bloco_k = :gera_bloco_k, tipo_doc_bloco_k = :tipo_doc_bloco_k, bloco_k_completo = :bloco_k_completo,
       efd_clas_estab_ind = :efd_clas_estab_ind, considera_nota_cancelada_1100 = :considera_nota_cancelada_1100,
       gera_registro_c197 = :gera_registro_c197, saida_credito_registro_e110 = :saida_credito_registro_e110,
       saida_registro_e111 = :saida_registro_e111, devolucao_saida_debito_e110 = :devolucao_saida_debito_e110,
       devolucao_saida_credito_e110 = :devolucao_saida_credito_e110, id_historico_icms = :id_historico_icms,
       devolucao_saida_e111 = :devolucao_saida_e111,
       data_geracao_efd = :data_geracao_efd, usuario_geracao_efd = :usuario_geracao_efd,
       data_geracao_sintegra = :data_geracao_sintegra, usuario_geracao_sintegra = :usuario_geracao_sintegra,
       data_geracao_gia = :data_geracao_gia, usuario_geracao_gia = :usuario_geracao_gia,
       data_geracao_dma = :data_geracao_dma, usuario_geracao_dma = :usuario_geracao_dma,
       data_geracao_dime = :data_geracao_dime, usuario_geracao_dime = :usuario_geracao_dime,
       data_geracao_pgvat = :data_geracao_pgvat, usuario_geracao_pgvat = :usuario_geracao_pgvat,
       data_geracao_dief = :data_geracao_dief, usuario_geracao_dief = :usuario_geracao_dief
 WHERE id_apuracao_icms = :old_id_apuracao_icms
   -- A row another user changed since it was read is not written: each column must still hold the value
   -- read, or already the value written (as after the window's own reopening of the period).
   -- Values are compared as the column stores them; an empty text is no value.
   AND (ano IS NOT DISTINCT FROM CAST(:old_ano AS integer)
        OR ano IS NOT DISTINCT FROM CAST(:ano AS integer))
   AND (atividade_preponderante IS NOT DISTINCT FROM CAST(:old_atividade_preponderante AS numeric(1))
        OR atividade_preponderante IS NOT DISTINCT FROM CAST(:atividade_preponderante AS numeric(1)))
   AND (codigo_empresa IS NOT DISTINCT FROM CAST(:old_codigo_empresa AS integer)
        OR codigo_empresa IS NOT DISTINCT FROM CAST(:codigo_empresa AS integer))
   AND (nullif(codigo_receita_efd, '') IS NOT DISTINCT FROM CAST(:old_codigo_receita_efd AS varchar(20))
        OR nullif(codigo_receita_efd, '') IS NOT DISTINCT FROM CAST(:codigo_receita_efd AS varchar(20)))
   AND (nullif(cpf_contador, '') IS NOT DISTINCT FROM CAST(:old_cpf_contador AS varchar(14))
        OR nullif(cpf_contador, '') IS NOT DISTINCT FROM CAST(:cpf_contador AS varchar(14)))
   AND (nullif(crc_contador, '') IS NOT DISTINCT FROM CAST(:old_crc_contador AS varchar(20))
        OR nullif(crc_contador, '') IS NOT DISTINCT FROM CAST(:crc_contador AS varchar(20)))
   AND (data_apuracao IS NOT DISTINCT FROM CAST(:old_data_apuracao AS timestamp(0))
        OR data_apuracao IS NOT DISTINCT FROM CAST(:data_apuracao AS timestamp(0)))
   AND (data_fechamento IS NOT DISTINCT FROM CAST(:old_data_fechamento AS timestamp(0))
        OR data_fechamento IS NOT DISTINCT FROM CAST(:data_fechamento AS timestamp(0)))
   AND (data_final IS NOT DISTINCT FROM CAST(:old_data_final AS date)
        OR data_final IS NOT DISTINCT FROM CAST(:data_final AS date))
   AND (data_inicial IS NOT DISTINCT FROM CAST(:old_data_inicial AS date)
        OR data_inicial IS NOT DISTINCT FROM CAST(:data_inicial AS date))
   AND (data_vencimento_recolher IS NOT DISTINCT FROM CAST(:old_data_vencimento_recolher AS date)
        OR data_vencimento_recolher IS NOT DISTINCT FROM CAST(:data_vencimento_recolher AS date))
   AND (deducao IS NOT DISTINCT FROM CAST(:old_deducao AS numeric(15,2))
        OR deducao IS NOT DISTINCT FROM CAST(:deducao AS numeric(15,2)))
   AND (estorno_debito IS NOT DISTINCT FROM CAST(:old_estorno_debito AS numeric(15,2))
        OR estorno_debito IS NOT DISTINCT FROM CAST(:estorno_debito AS numeric(15,2)))
   AND (estorno_credito IS NOT DISTINCT FROM CAST(:old_estorno_credito AS numeric(15,2))
        OR estorno_credito IS NOT DISTINCT FROM CAST(:estorno_credito AS numeric(15,2)))
   AND (id_entidade_escritorio IS NOT DISTINCT FROM CAST(:old_id_entidade_escritorio AS integer)
        OR id_entidade_escritorio IS NOT DISTINCT FROM CAST(:id_entidade_escritorio AS integer))
   AND (id_tabela_obrigacao_icms IS NOT DISTINCT FROM CAST(:old_id_tabela_obrigacao_icms AS integer)
        OR id_tabela_obrigacao_icms IS NOT DISTINCT FROM CAST(:id_tabela_obrigacao_icms AS integer))
   AND (imposto_recolher IS NOT DISTINCT FROM CAST(:old_imposto_recolher AS numeric(15,2))
        OR imposto_recolher IS NOT DISTINCT FROM CAST(:imposto_recolher AS numeric(15,2)))
   AND (mes IS NOT DISTINCT FROM CAST(:old_mes AS integer)
        OR mes IS NOT DISTINCT FROM CAST(:mes AS integer))
   AND (nullif(nome_contador, '') IS NOT DISTINCT FROM CAST(:old_nome_contador AS varchar(100))
        OR nullif(nome_contador, '') IS NOT DISTINCT FROM CAST(:nome_contador AS varchar(100)))
   AND (nullif(numero_recibo_anterior, '') IS NOT DISTINCT FROM CAST(:old_numero_recibo_anterior AS varchar(50))
        OR nullif(numero_recibo_anterior, '') IS NOT DISTINCT FROM CAST(:numero_recibo_anterior AS varchar(50)))
   AND (saldo_credor_periodo_anterior IS NOT DISTINCT FROM CAST(:old_saldo_credor_periodo_anterior AS numeric(15,2))
        OR saldo_credor_periodo_anterior IS NOT DISTINCT FROM CAST(:saldo_credor_periodo_anterior AS numeric(15,2)))
   AND (saldo_credor_transportar IS NOT DISTINCT FROM CAST(:old_saldo_credor_transportar AS numeric(15,2))
        OR saldo_credor_transportar IS NOT DISTINCT FROM CAST(:saldo_credor_transportar AS numeric(15,2)))
   AND (saldo_devedor IS NOT DISTINCT FROM CAST(:old_saldo_devedor AS numeric(15,2))
        OR saldo_devedor IS NOT DISTINCT FROM CAST(:saldo_devedor AS numeric(15,2)))
   AND (nullif(tipo, '') IS NOT DISTINCT FROM CAST(:old_tipo AS char(1))
        OR nullif(tipo, '') IS NOT DISTINCT FROM CAST(:tipo AS char(1)))
   AND (tipo_escrituracao IS NOT DISTINCT FROM CAST(:old_tipo_escrituracao AS numeric(1))
        OR tipo_escrituracao IS NOT DISTINCT FROM CAST(:tipo_escrituracao AS numeric(1)))
   AND (total_credito IS NOT DISTINCT FROM CAST(:old_total_credito AS numeric(15,2))
        OR total_credito IS NOT DISTINCT FROM CAST(:total_credito AS numeric(15,2)))
   AND (total_debito IS NOT DISTINCT FROM CAST(:old_total_debito AS numeric(15,2))
        OR total_debito IS NOT DISTINCT FROM CAST(:total_debito AS numeric(15,2)))
   AND (nullif(uf, '') IS NOT DISTINCT FROM CAST(:old_uf AS char(2))
        OR nullif(uf, '') IS NOT DISTINCT FROM CAST(:uf AS char(2)))
   AND (nullif(usuario_apuracao, '') IS NOT DISTINCT FROM CAST(:old_usuario_apuracao AS varchar(128))
        OR nullif(usuario_apuracao, '') IS NOT DISTINCT FROM CAST(:usuario_apuracao AS varchar(128)))
   AND (apuracao_incompleta IS NOT DISTINCT FROM CAST(:old_apuracao_incompleta AS numeric(1))
        OR apuracao_incompleta IS NOT DISTINCT FROM CAST(:apuracao_incompleta AS numeric(1)))
   AND (nullif(usuario_fechamento, '') IS NOT DISTINCT FROM CAST(:old_usuario_fechamento AS varchar(128))
        OR nullif(usuario_fechamento, '') IS NOT DISTINCT FROM CAST(:usuario_fechamento AS varchar(128)))
   AND (valor_entrada IS NOT DISTINCT FROM CAST(:old_valor_entrada AS numeric(15,2))
        OR valor_entrada IS NOT DISTINCT FROM CAST(:valor_entrada AS numeric(15,2)))
   AND (valor_saida_subst IS NOT DISTINCT FROM CAST(:old_valor_saida_subst AS numeric(15,2))
        OR valor_saida_subst IS NOT DISTINCT FROM CAST(:valor_saida_subst AS numeric(15,2)))
   AND (valor_entrada_subst IS NOT DISTINCT FROM CAST(:old_valor_entrada_subst AS numeric(15,2))
        OR valor_entrada_subst IS NOT DISTINCT FROM CAST(:valor_entrada_subst AS numeric(15,2)))
   AND (valor_saida IS NOT DISTINCT FROM CAST(:old_valor_saida AS numeric(15,2))
        OR valor_saida IS NOT DISTINCT FROM CAST(:valor_saida AS numeric(15,2)))
   AND (codigo_conta_contabil IS NOT DISTINCT FROM CAST(:old_codigo_conta_contabil AS integer)
        OR codigo_conta_contabil IS NOT DISTINCT FROM CAST(:codigo_conta_contabil AS integer))
   AND (utiliza_data_averbacao_1100 IS NOT DISTINCT FROM CAST(:old_utiliza_data_averbacao_1100 AS numeric(1))
        OR utiliza_data_averbacao_1100 IS NOT DISTINCT FROM CAST(:utiliza_data_averbacao_1100 AS numeric(1)))
   AND (gera_bloco_1400 IS NOT DISTINCT FROM CAST(:old_gera_bloco_1400 AS numeric(1))
        OR gera_bloco_1400 IS NOT DISTINCT FROM CAST(:gera_bloco_1400 AS numeric(1)))
   AND (gera_bloco_k IS NOT DISTINCT FROM CAST(:old_gera_bloco_k AS numeric(1))
        OR gera_bloco_k IS NOT DISTINCT FROM CAST(:gera_bloco_k AS numeric(1)))
   AND (tipo_doc_bloco_k IS NOT DISTINCT FROM CAST(:old_tipo_doc_bloco_k AS numeric(1))
        OR tipo_doc_bloco_k IS NOT DISTINCT FROM CAST(:tipo_doc_bloco_k AS numeric(1)))
   AND (bloco_k_completo IS NOT DISTINCT FROM CAST(:old_bloco_k_completo AS numeric(1))
        OR bloco_k_completo IS NOT DISTINCT FROM CAST(:bloco_k_completo AS numeric(1)))
   AND (nullif(efd_clas_estab_ind, '') IS NOT DISTINCT FROM CAST(:old_efd_clas_estab_ind AS varchar(2))
        OR nullif(efd_clas_estab_ind, '') IS NOT DISTINCT FROM CAST(:efd_clas_estab_ind AS varchar(2)))
   AND (considera_nota_cancelada_1100 IS NOT DISTINCT FROM CAST(:old_considera_nota_cancelada_1100 AS numeric(1))
        OR considera_nota_cancelada_1100 IS NOT DISTINCT FROM CAST(:considera_nota_cancelada_1100 AS numeric(1)))
   AND (gera_registro_c197 IS NOT DISTINCT FROM CAST(:old_gera_registro_c197 AS numeric(1))
        OR gera_registro_c197 IS NOT DISTINCT FROM CAST(:gera_registro_c197 AS numeric(1)))
   AND (saida_credito_registro_e110 IS NOT DISTINCT FROM CAST(:old_saida_credito_registro_e110 AS numeric(1))
        OR saida_credito_registro_e110 IS NOT DISTINCT FROM CAST(:saida_credito_registro_e110 AS numeric(1)))
   AND (saida_registro_e111 IS NOT DISTINCT FROM CAST(:old_saida_registro_e111 AS numeric(1))
        OR saida_registro_e111 IS NOT DISTINCT FROM CAST(:saida_registro_e111 AS numeric(1)))
   AND (devolucao_saida_debito_e110 IS NOT DISTINCT FROM CAST(:old_devolucao_saida_debito_e110 AS numeric(1))
        OR devolucao_saida_debito_e110 IS NOT DISTINCT FROM CAST(:devolucao_saida_debito_e110 AS numeric(1)))
   AND (devolucao_saida_credito_e110 IS NOT DISTINCT FROM CAST(:old_devolucao_saida_credito_e110 AS numeric(1))
        OR devolucao_saida_credito_e110 IS NOT DISTINCT FROM CAST(:devolucao_saida_credito_e110 AS numeric(1)))
   AND (id_historico_icms IS NOT DISTINCT FROM CAST(:old_id_historico_icms AS integer)
        OR id_historico_icms IS NOT DISTINCT FROM CAST(:id_historico_icms AS integer))
   AND (devolucao_saida_e111 IS NOT DISTINCT FROM CAST(:old_devolucao_saida_e111 AS numeric(1))
        OR devolucao_saida_e111 IS NOT DISTINCT FROM CAST(:devolucao_saida_e111 AS numeric(1)))
   AND (data_geracao_efd IS NOT DISTINCT FROM CAST(:old_data_geracao_efd AS timestamp(0))
        OR data_geracao_efd IS NOT DISTINCT FROM CAST(:data_geracao_efd AS timestamp(0)))
   AND (nullif(usuario_geracao_efd, '') IS NOT DISTINCT FROM CAST(:old_usuario_geracao_efd AS varchar(128))
        OR nullif(usuario_geracao_efd, '') IS NOT DISTINCT FROM CAST(:usuario_geracao_efd AS varchar(128)))
   AND (data_geracao_sintegra IS NOT DISTINCT FROM CAST(:old_data_geracao_sintegra AS timestamp(0))
        OR data_geracao_sintegra IS NOT DISTINCT FROM CAST(:data_geracao_sintegra AS timestamp(0)))
   AND (nullif(usuario_geracao_sintegra, '') IS NOT DISTINCT FROM CAST(:old_usuario_geracao_sintegra AS varchar(128))
        OR nullif(usuario_geracao_sintegra, '') IS NOT DISTINCT FROM CAST(:usuario_geracao_sintegra AS varchar(128)))
   AND (data_geracao_gia IS NOT DISTINCT FROM CAST(:old_data_geracao_gia AS timestamp(0))
        OR data_geracao_gia IS NOT DISTINCT FROM CAST(:data_geracao_gia AS timestamp(0)))
   AND (nullif(usuario_geracao_gia, '') IS NOT DISTINCT FROM CAST(:old_usuario_geracao_gia AS varchar(128))
        OR nullif(usuario_geracao_gia, '') IS NOT DISTINCT FROM CAST(:usuario_geracao_gia AS varchar(128)))
   AND (data_geracao_dma IS NOT DISTINCT FROM CAST(:old_data_geracao_dma AS timestamp(0))
        OR data_geracao_dma IS NOT DISTINCT FROM CAST(:data_geracao_dma AS timestamp(0)))
   AND (nullif(usuario_geracao_dma, '') IS NOT DISTINCT FROM CAST(:old_usuario_geracao_dma AS varchar(128))
        OR nullif(usuario_geracao_dma, '') IS NOT DISTINCT FROM CAST(:usuario_geracao_dma AS varchar(128)))
   AND (data_geracao_dime IS NOT DISTINCT FROM CAST(:old_data_geracao_dime AS timestamp(0))
        OR data_geracao_dime IS NOT DISTINCT FROM CAST(:data_geracao_dime AS timestamp(0)))
   AND (nullif(usuario_geracao_dime, '') IS NOT DISTINCT FROM CAST(:old_usuario_geracao_dime AS varchar(128))
        OR nullif(usuario_geracao_dime, '') IS NOT DISTINCT FROM CAST(:usuario_geracao_dime AS varchar(128)))
   AND (data_geracao_pgvat IS NOT DISTINCT FROM CAST(:old_data_geracao_pgvat AS timestamp(0))
        OR data_geracao_pgvat IS NOT DISTINCT FROM CAST(:data_geracao_pgvat AS timestamp(0)))
   AND (nullif(usuario_geracao_pgvat, '') IS NOT DISTINCT FROM CAST(:old_usuario_geracao_pgvat AS varchar(128))
        OR nullif(usuario_geracao_pgvat, '') IS NOT DISTINCT FROM CAST(:usuario_geracao_pgvat AS varchar(128)))
   AND (data_geracao_dief IS NOT DISTINCT FROM CAST(:old_data_geracao_dief AS timestamp(0))
        OR data_geracao_dief IS NOT DISTINCT FROM CAST(:data_geracao_dief AS timestamp(0)))
   AND (nullif(usuario_geracao_dief, '') IS NOT DISTINCT FROM CAST(:old_usuario_geracao_dief AS varchar(128))
        OR nullif(usuario_geracao_dief, '') IS NOT DISTINCT FROM CAST(:usuario_geracao_dief AS varchar(128)))
