SELECT e.id_apuracao_contabil
  FROM korva_fis.lancamento_extemporaneo e
 WHERE e.id_lancamento_contabil = :id_lancamento_contabil
