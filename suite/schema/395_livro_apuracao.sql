-- The printed apuração books: the page numbering of the books, from the suite's configuration row.
--   numero_pagina_livro_entrada   pages per book; 0 or empty: the book number never changes
--   pagina_inicial_livro_entrada  the page a new book starts at
ALTER TABLE korva.config_korva
  ADD COLUMN IF NOT EXISTS numero_pagina_livro_entrada  numeric(6),
  ADD COLUMN IF NOT EXISTS pagina_inicial_livro_entrada numeric(6);
