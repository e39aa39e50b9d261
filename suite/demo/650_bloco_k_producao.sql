-- Block K of December: a second production order of kits, programmed on the 23rd and still open at the
-- period's end (four kits made on the 27th, their notebooks and backpacks served on the 23rd); its
-- production ends and the plan is closed on 8 January.

INSERT INTO korva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao, situacao, data_fechamento,
                                  id_familia, data_encerramento, operacao, producao_conjunta, origem) VALUES
  (2, 1, '2024-12-23', 'F', TIMESTAMP '2025-01-08 17:30:00', 1, TIMESTAMP '2025-01-08 16:00:00', 'P', 0, 'P');
INSERT INTO korva_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_produto, quantidade_programada) VALUES
  (2, 2, 'KIT-NB', 6);
INSERT INTO korva_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, codigo_produto, data_producao, tipo_movimento,
                                    quantidade, peso, id_almoxarifado) VALUES
  (2, 2, 'KIT-NB', TIMESTAMP '2024-12-27 15:00:00', 'PRD', 4, 0, 1);
INSERT INTO korva_mat.requisicao (id_requisicao, codigo_empresa, id_tabela_pcp, codigo_produto, id_almoxarifado,
                                  data_atendimento) VALUES
  (2, 1, 2, 'KIT-NB', 1, TIMESTAMP '2024-12-23 08:30:00');
INSERT INTO korva_mat.item_requisicao (id_item_requisicao, id_requisicao, codigo_material, quantidade) VALUES
  (3, 2, 5001, 4),
  (4, 2, 5010, 4);
