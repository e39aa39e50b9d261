#pragma once
// A layout's table written as one list of rows in file order: the steps before the first block row
// are the run's start (checks, validation pre-passes); each block row opens a block, and the steps
// after it, up to the next block row, are that block's.
//
//   SetRows(l, {
//       PrePass({.Code = "C400:validacao", .Query = "Q_ValidaRegistroC400", .Feeds = {...}}),
//       Action("Configuração do Exercício"),
//       SpedBlock::Of("0"),
//       Reg({.Code = "0000", .Fields = 15, .Each = Lines::FirstRow}),
//       OpenerHere(),
//       Reg({.Code = "0005", .Fields = 10, .Each = Lines::FirstRow}),
//       SpedBlock::Block9(),
//   });
#include <vector>

#include "frame/sped/SpedLayout.h"

namespace korva::sped {

struct SpedRow {
  SpedRow(SpedStep step) : Step(std::move(step)) {}
  SpedRow(SpedBlock block) : IsBlock(true), Block(std::move(block)) {}

  bool IsBlock = false;
  SpedStep Step{};
  SpedBlock Block{};
};

// The layout's start steps and blocks from `rows` (what it had before is replaced).
void SetRows(SpedLayout& layout, std::vector<SpedRow> rows);

} // namespace korva::sped
