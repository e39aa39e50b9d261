#pragma once
// The layouts on the SPED engine, each with what its lints need: its family, its code, its table,
// the layout of the same family it derives from, the family's named hooks and the queries the family's
// run reads besides its table's (the count list of block 9, the inconsistency report). Each family
// adds its own layouts (a function of the family), and one test runs the lints over all of them
// (SpedLint.h).
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "frame/sped/SpedHooks.h"
#include "frame/sped/SpedLayout.h"

namespace korva::sped {

struct SpedRegisteredLayout {
  QString Family{};                          // "EFD ICMS/IPI"
  QString Code{};                            // "017"
  std::function<const SpedLayout&()> Table{};
  QString Base{};                            // the code of its base in the family; empty: none
  std::vector<HookInfo> Hooks{};             // the family's named hooks
  QStringList Queries{};                     // queries of the family's run besides the table's
};

class SpedRegistry {
public:
  // Raises when the family already has a layout of that code.
  void Add(SpedRegisteredLayout layout);
  // In the order added.
  const std::vector<SpedRegisteredLayout>& Layouts() const { return layouts_; }
  const SpedRegisteredLayout* Find(const QString& family, const QString& code) const;

private:
  std::vector<SpedRegisteredLayout> layouts_;
};

} // namespace korva::sped
