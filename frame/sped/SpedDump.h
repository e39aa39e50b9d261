#pragma once
// A layout's derived tree as text, for the golden file of every registered layout and for comparing a
// derived layout with its base: one line for the layout's code and base, its folder chain, start keys,
// line mode and speed policy, then the start steps and each block (opener, movement, closer, run-ahead
// list) with its steps in file order, a register indented by its depth:
//
//   C170 | pai C100 | campos 38 | linha contagem | cada linha | consulta Q_RegistroC170 @ :/efd/sql
//        | chave id_nota_fiscal = pai.id_nota_fiscal | condição cod_mod in (01, 55) | sessão própria
//
// and last the differences of a derived layout, one per line with its reason. A register line names
// only what differs from the defaults past its first parts (a pre-pass has no fields or line form); a
// hook given as code reads "(código)".
#include <QString>

#include "frame/sped/SpedLayout.h"

namespace korva::sped {

QString DumpLayout(const SpedLayout& layout);

} // namespace korva::sped
