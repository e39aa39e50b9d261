#pragma once
// The register tree of a layout, built from the parent codes of its table and checked: codes are
// unique, a parent is declared before its children in the same block, a child with a query is
// merged (Key and ParentKey) or declared PerParent, a merged child's parent has a query. A table
// that breaks a rule raises an Exception naming the layout and the register.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "frame/sped/SpedLayout.h"

namespace korva::sped {

struct SpedNode {
  const Register* R = nullptr;
  const SpedNode* Parent = nullptr;
  std::vector<const SpedNode*> Children;  // in file order
  const SpedBlock* Block = nullptr;       // null for the steps before the first block
  bool FeedsOnly = false;                 // in a pre-pass tree
  QString Query;                          // empty: no query
  int Fields = 0;
  int Depth = 0;                          // 0 at the top of its block

  bool Top() const { return Parent == nullptr; }
  const QString& Code() const { return R->Code; }
};

class SpedTree {
public:
  explicit SpedTree(const SpedLayout& layout);
  SpedTree(const SpedTree&) = delete;
  SpedTree& operator=(const SpedTree&) = delete;

  // The node of a Register or PrePass step, or null.
  const SpedNode* NodeOf(const SpedStep& step) const { return bySteps_.value(&step, nullptr); }
  // The node of a register code (in any letter case), or null.
  const SpedNode* Find(const QString& code) const { return byCode_.value(code.toUpper(), nullptr); }
  // Every node, in declaration order.
  const std::vector<std::unique_ptr<SpedNode>>& Nodes() const { return nodes_; }

private:
  void add(const SpedLayout& layout, const SpedBlock* block, const std::vector<SpedStep>& steps);

  std::vector<std::unique_ptr<SpedNode>> nodes_;
  QHash<const SpedStep*, const SpedNode*> bySteps_;
  QHash<QString, const SpedNode*> byCode_;
};

// The merged registers of a layout whose query (through its folder chain) does not order its rows by
// the key first, ascending, or that no folder has: one text per register, empty when all do.
QStringList UnorderedMerges(const SpedLayout& layout);

} // namespace korva::sped
