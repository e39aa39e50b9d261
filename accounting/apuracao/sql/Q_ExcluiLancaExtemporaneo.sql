DELETE FROM korva_fis.lancamento_extemporaneo
 WHERE id_lancamento_contabil = :id_lancamento_contabil
   AND id_apuracao_contabil = :id_apuracao_contabil
