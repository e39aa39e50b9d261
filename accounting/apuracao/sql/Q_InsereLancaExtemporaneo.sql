INSERT INTO korva_fis.lancamento_extemporaneo (id_lancamento_contabil, id_apuracao_contabil, motivo)
VALUES (:id_lancamento_contabil, :id_apuracao_contabil, :motivo)
