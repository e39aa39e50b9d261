#include "frame/sped/SpedTable.h"

namespace korva::sped {

void SetRows(SpedLayout& layout, std::vector<SpedRow> rows) {
  layout.Start.clear();
  layout.Blocks.clear();
  for (SpedRow& r : rows) {
    if (r.IsBlock) layout.Blocks.push_back(std::move(r.Block));
    else if (layout.Blocks.empty()) layout.Start.push_back(std::move(r.Step));
    else layout.Blocks.back().Steps.push_back(std::move(r.Step));
  }
}

} // namespace korva::sped
