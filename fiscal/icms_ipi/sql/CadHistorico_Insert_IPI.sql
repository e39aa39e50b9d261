INSERT INTO korva_fis.apuracao_ipi_item (id_historico_ipi, observacao, valor, id_apuracao_ipi_item, id_apuracao_ipi)
VALUES (:"Código", :"Observação", :"Valor", :id_apuracao_ipi_item, :id_apuracao_ipi)
