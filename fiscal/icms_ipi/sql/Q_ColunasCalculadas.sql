SELECT substr(pkg_apuracao_icms.buscaversaoefdfiscal(CAST(:data_inicial AS timestamp)), 1, 3) AS versao_efd,
       substr(pkg_apuracao_icms.buscaversaopgvat(CAST(:data_inicial AS timestamp)), 1, 3) AS versao_pgvat,
       substr(pkg_apuracao_icms.buscaversaodief(CAST(CAST(:data_inicial AS date) AS timestamp)), 1, 8) AS versao_dief,
       e.perfil_efd, e.gera_bloco_1010_efd_fiscal,
       CASE WHEN e.gera_bloco_1010 = 1 THEN 'Sim' ELSE 'Não' END AS gera_bloco_1010,
       nvl(e.gera_registro_c197_pcat66, 0) AS gera_registro_c197_pcat66,
       nvl(e.gera_registro_d197_pcat66, 0) AS gera_registro_d197_pcat66
  FROM korva_fis.empresa e
 WHERE e.codigo_empresa = :codigo_empresa
