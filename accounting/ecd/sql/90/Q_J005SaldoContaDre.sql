CALL pkg_conta_contabil.saldo_conta_dre(CAST(:p_data_inicial AS timestamp), CAST(:p_data_final AS timestamp),
                                        CAST(:p_codigo_empresa AS numeric))
