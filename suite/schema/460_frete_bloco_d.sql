-- What block D of the EFD ICMS/IPI file reads of the freight records of the output transport notes
-- (korva_pec.frete_ctrc, 430): the route, the vehicle, who pays, the freight's values, the sender and
-- the recipient, and the sale note carried.
--
--   id_cidade_coleta (430), id_cidade_entrega   korva_fin.cidade codes of collection and delivery
--   placa, uf_placa                             the vehicle's plate and its state
--   codigo_pagador_frete                        0 the sender pays, otherwise another party
--   valor_frete, valor_sec_cat, valor_despacho, valor_pedagio, valor_outros   the freight's values
--   id_entidade_remetente, id_entidade_destinatario   korva_ven.entidade of sender and recipient
--   id_nota_fiscal_venda                        the output note (sale) the freight carries
ALTER TABLE korva_pec.frete_ctrc
  ADD COLUMN IF NOT EXISTS id_cidade_entrega        integer,
  ADD COLUMN IF NOT EXISTS placa                    varchar(8),
  ADD COLUMN IF NOT EXISTS uf_placa                 char(2),
  ADD COLUMN IF NOT EXISTS codigo_pagador_frete     numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_frete              numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_sec_cat            numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_despacho           numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_pedagio            numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_outros             numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_entidade_remetente    integer,
  ADD COLUMN IF NOT EXISTS id_entidade_destinatario integer,
  ADD COLUMN IF NOT EXISTS id_nota_fiscal_venda     integer;
