-- One generated row of the saved inventory.
INSERT INTO korva_fis.inventario_efd (id_inventario_efd, empresa, data_inicial, data_final, data_base, cod_item,
                                      descricao, unid, qtd, vl_unit, vl_item, ind_prop, cod_part, codigo_almoxarifado)
VALUES (nextval('korva_fis.sq_inventario_efd'), CAST(:empresa AS varchar), CAST(:data_inicial AS date),
        CAST(:data_final AS date), CAST(:data_base AS date), CAST(:cod_item AS varchar), CAST(:descricao AS varchar),
        CAST(:unid AS varchar), CAST(:qtd AS numeric), CAST(:vl_unit AS numeric), CAST(:vl_item AS numeric),
        CAST(:ind_prop AS numeric), CAST(:cod_part AS varchar), CAST(:codigo_almoxarifado AS varchar))
