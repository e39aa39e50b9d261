DELETE FROM korva_fis.lancamento_extemporaneo WHERE id_apuracao_contabil = :id_apuracao_contabil;
DELETE FROM korva_fis.ecd_valor_eliminado WHERE id_apuracao_contabil = :id_apuracao_contabil;
DELETE FROM korva_fis.ecd_conta_consolidada WHERE id_apuracao_contabil = :id_apuracao_contabil;
DELETE FROM korva_fis.ecd_empresa_consolidada WHERE id_apuracao_contabil = :id_apuracao_contabil;
DELETE FROM korva_fis.apuracao_lalur_lanc_parteb
 WHERE id_apuracao_lalur IN (SELECT id_apuracao_lalur FROM korva_fis.apuracao_lalur
                              WHERE id_apuracao_contabil = :id_apuracao_contabil);
DELETE FROM korva_fis.apuracao_lalur WHERE id_apuracao_contabil = :id_apuracao_contabil;
DELETE FROM korva_fis.apuracao_lacs_lanc_parteb
 WHERE id_apuracao_lacs IN (SELECT id_apuracao_lacs FROM korva_fis.apuracao_lacs
                             WHERE id_apuracao_contabil = :id_apuracao_contabil);
DELETE FROM korva_fis.apuracao_lacs WHERE id_apuracao_contabil = :id_apuracao_contabil;
DELETE FROM korva_fis.apuracao_lalur_contas_parteb WHERE id_apuracao_contabil = :id_apuracao_contabil;
DELETE FROM korva_fis.apuracao_l210 WHERE id_apuracao_contabil = :id_apuracao_contabil;
