SELECT pkg_erro.mensagem_erro(:1) AS mensagem
  FROM dual
