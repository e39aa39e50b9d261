-- The printed apuração books of the demo company: 300 pages a book, a new book from page 2.
UPDATE korva.config_korva SET numero_pagina_livro_entrada = 300, pagina_inicial_livro_entrada = 2;
