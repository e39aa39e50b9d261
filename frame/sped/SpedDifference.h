#pragma once
// The one vocabulary of a derived layout's differences, as data: a derived layout is its base plus one
// list of rows, each an operation on a register, a step, a block or the layout's folders, with a short
// reason in the system's own words. Derive applies them in order to a copy of the base, then the
// layout's speed policy (so that what the rows removed drops out of it).
//
//   using namespace korva::sped::diff;
//   const SpedDifferences k017 = {
//       SetFolders({":/efd_icms_ipi/layouts_017_018/sql017"}, SqlInherit::All, {}, "as consultas que mudam"),
//       SetGate("C110", Gate(), "aberto para toda nota do C100"),
//       SetBinding("C191", BindConstant("so_com_fcp", 0), "todo grupo do C190"),
//   };
//   SpedLayout l017 = Derive(l018, "017", k017);
#include "frame/sped/SpedLayout.h"

namespace korva::sped {

struct SpedDifference {
  enum class Op {
    Remove,           // a register with its subtree, or a step
    InsertBefore,     // Steps before Target
    InsertAfter,      // Steps after Target
    InsertLastChild,  // Steps as the last children of Target
    Fields,           // Number
    Line,             // Form
    Each,             // Each
    LineWithoutRow,   // On
    Merged,           // by Name (its key) and Other (the parent's)
    PerParent,        // with Bindings
    Query,            // Name (empty: no query)
    Gate,             // When
    Binding,          // Bindings[0]
    HookBefore,       // Name before the hooks of Slot
    HookAfter,        // Name after them
    HookReplace,      // Name in place of them
    RemoveBlock,
    InsertBlock,      // Blocks[0] after Target (empty: first)
    Movement,         // Moves
    Framing,          // On: with its opener, Also: with its closer
    Folders,          // Names (its own), Inherit, Others (the queries of SqlInherit::Only, AllAnd)
    StartKeys,        // Keys
  };
  Op Operation = Op::Remove;
  QString Target{};  // register code, step name or block name; empty for the layout's folders and keys
  QString Reason{};  // what the derived layout does in place of its base, in a few words
  int Number = 0;
  bool On = false;
  bool Also = false;
  QString Name{};
  QString Other{};
  QStringList Names{};
  QStringList Others{};
  korva::sped::Gate When{};
  std::vector<korva::sped::Binding> Bindings{};
  LineForm Form{};
  Lines Each = Lines::EachRow;
  HookSlot Slot = HookSlot::Step;
  korva::sped::Movement Moves{};
  std::vector<SpedStep> Steps{};
  std::vector<SpedBlock> Blocks{};
  SqlInherit Inherit = SqlInherit::All;
  std::vector<int> Keys{};

  // "C191: removido (motivo)".
  QString Describe() const;
  // What it touches: its target and the register codes and step names it inserts.
  QStringList Touches() const;
};

using SpedDifferences = std::vector<SpedDifference>;

namespace diff {
SpedDifference Remove(const QString& id, const QString& reason);
SpedDifference InsertBefore(const QString& before, SpedStep step, const QString& reason);
SpedDifference InsertAfter(const QString& after, SpedStep step, const QString& reason);
SpedDifference InsertLastChild(const QString& parent, SpedStep step, const QString& reason);
SpedDifference SetFields(const QString& code, int fields, const QString& reason);
SpedDifference SetLine(const QString& code, LineForm line, const QString& reason);
SpedDifference SetEach(const QString& code, Lines each, const QString& reason);
SpedDifference LineWithoutRow(const QString& code, const QString& reason);
SpedDifference SetMerged(const QString& code, const QString& key, const QString& parentKey, const QString& reason);
SpedDifference SetPerParent(const QString& code, std::vector<Binding> bindings, const QString& reason);
SpedDifference SetQuery(const QString& code, const QString& query, const QString& reason);
SpedDifference SetGate(const QString& code, Gate gate, const QString& reason);
SpedDifference SetBinding(const QString& code, Binding binding, const QString& reason);
SpedDifference WrapBefore(const QString& id, HookSlot slot, const QString& hook, const QString& reason);
SpedDifference WrapAfter(const QString& id, HookSlot slot, const QString& hook, const QString& reason);
SpedDifference ReplaceHook(const QString& id, HookSlot slot, const QString& hook, const QString& reason);
SpedDifference RemoveBlock(const QString& block, const QString& reason);
SpedDifference InsertBlock(const QString& after, SpedBlock block, const QString& reason);
SpedDifference SetMovement(const QString& block, Movement moves, const QString& reason);
SpedDifference SetFraming(const QString& block, bool opener, bool closer, const QString& reason);
SpedDifference SetFolders(const QStringList& own, SqlInherit inherit, const QStringList& only, const QString& reason);
SpedDifference SetStartKeys(std::vector<int> keys, const QString& reason);
} // namespace diff

// Applies one difference; raises naming the layout, the operation and what is missing.
void Apply(SpedLayout& layout, const SpedDifference& d);

// `base` plus `differences`: its own code, the differences applied in order (each must give its
// reason), the base's speed policy applied again. The result keeps its base's code and its rows.
SpedLayout Derive(const SpedLayout& base, const QString& code, const SpedDifferences& differences);

} // namespace korva::sped
