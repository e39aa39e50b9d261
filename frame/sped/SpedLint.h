#pragma once
// The checks every layout on the engine must pass, run by one test over the registry of layouts
// (SpedRegistry.h): each answers one text per fault, none when the layout is sound.
//
//   MissingFolders      a folder of the chain that does not exist (a misspelt name)
//   UnresolvedQueries   a query the layout reads (registers, openers, closers from a query,
//                       statements, the queries of the hooks it calls, the family's) that no folder of
//                       its chain gives
//   UnknownHooks        a named hook the layout calls that its family lacks (or has of another kind)
//   ShadowlessFiles     a file of a derived layout's own folders that shadows no query of its base
//                       and that no register or step of its own reads
//   UnorderedMerges     a merged child whose query does not order its rows by its key (SpedTree.h)
//   UnknownRegisters    a run-ahead list, movement list, gate, binding or feed that names a register
//                       the layout lacks (a base layout's speed policy too)
//   FieldCountsOff      a field count off the published layouts
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "frame/sped/SpedHooks.h"
#include "frame/sped/SpedLayout.h"
#include "frame/sped/SpedRegistry.h"

namespace korva::sped {

QStringList MissingFolders(const SpedLayout& layout);
// Every query the layout reads: its registers', openers', closers', statements' and those of the
// hooks of `hooks` it calls, then `more`.
QStringList QueriesRead(const SpedLayout& layout, const std::vector<HookInfo>& hooks, const QStringList& more = {});
QStringList UnresolvedQueries(const SpedLayout& layout, const std::vector<HookInfo>& hooks, const QStringList& more = {});
QStringList UnknownHooks(const SpedLayout& layout, const std::vector<HookInfo>& hooks);
QStringList ShadowlessFiles(const SpedLayout& derived, const SpedLayout& base, const std::vector<HookInfo>& hooks);
// With `policy`, the names of the layout's speed policy too (for a base layout, whose policy names
// only its own registers).
QStringList UnknownRegisters(const SpedLayout& layout, bool policy);
// `published` holds one table per published version of the file (register code -> its fields, REG
// included). A register a published table has takes the count they agree on, or one of theirs where
// they differ; one none of them has is reported. Nothing is checked without tables.
QStringList FieldCountsOff(const SpedLayout& layout, const std::vector<QHash<QString, int>>& published);

// Every check for a registered layout (the tree built first), each fault prefixed by the family and
// the code.
QStringList Lint(const SpedRegistry& registry, const SpedRegisteredLayout& entry,
                 const std::vector<QHash<QString, int>>& published = {});

} // namespace korva::sped
