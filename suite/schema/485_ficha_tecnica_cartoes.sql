-- Stand-ins of the older EFD ICMS/IPI layouts. What register 0210 reads of a technical sheet: each item's quantity per
-- unit of the product, its kind ('G' a by-product, left out of the file) and, for an item that is a
-- material rather than a product, its material; the product's net weight, which converts the
-- quantity when the units differ.
ALTER TABLE korva_pcp.ficha_tecnica_item
  ADD COLUMN IF NOT EXISTS quantidade      numeric(17,6) NOT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS tipo            char(1),
  ADD COLUMN IF NOT EXISTS codigo_material integer;
ALTER TABLE korva_pcp.ficha_tecnica_item ALTER COLUMN codigo_produto DROP NOT NULL;

ALTER TABLE korva_ven.produto ADD COLUMN IF NOT EXISTS peso_liquido numeric(17,3);

-- Register 1600 of the older layouts sums a card receipt as credit ('C') or debit ('D').
ALTER TABLE korva_pdv.cupom_recebimento ADD COLUMN IF NOT EXISTS tipo_cartao char(1) NOT NULL DEFAULT 'C';
