#include "frame/sped/SpedDifference.h"

#include "platform/core/Exceptions.h"

namespace korva::sped {

namespace {

using Op = SpedDifference::Op;

SpedDifference linha(Op op, const QString& target, const QString& reason) {
  SpedDifference d;
  d.Operation = op;
  d.Target = target;
  d.Reason = reason;
  return d;
}

SpedDifference comPasso(Op op, const QString& target, SpedStep step, const QString& reason) {
  SpedDifference d = linha(op, target, reason);
  d.Steps.push_back(std::move(step));
  return d;
}

SpedDifference gancho(Op op, const QString& id, HookSlot slot, const QString& hook, const QString& reason) {
  SpedDifference d = linha(op, id, reason);
  d.Slot = slot;
  d.Name = hook;
  return d;
}

QString nomeInherit(SqlInherit i) {
  static const char* const kNomes[] = {"herda todas", "não herda", "herda só", "herda todas e mais"};
  return QString::fromUtf8(kNomes[int(i)]);
}

QString codigos(const std::vector<SpedStep>& steps) {
  QStringList out;
  for (const SpedStep& s : steps) out << s.Id();
  return out.join(QStringLiteral(", "));
}

} // namespace

namespace diff {

SpedDifference Remove(const QString& id, const QString& reason) { return linha(Op::Remove, id, reason); }

SpedDifference InsertBefore(const QString& before, SpedStep step, const QString& reason) {
  return comPasso(Op::InsertBefore, before, std::move(step), reason);
}

SpedDifference InsertAfter(const QString& after, SpedStep step, const QString& reason) {
  return comPasso(Op::InsertAfter, after, std::move(step), reason);
}

SpedDifference InsertLastChild(const QString& parent, SpedStep step, const QString& reason) {
  return comPasso(Op::InsertLastChild, parent, std::move(step), reason);
}

SpedDifference SetFields(const QString& code, int fields, const QString& reason) {
  SpedDifference d = linha(Op::Fields, code, reason);
  d.Number = fields;
  return d;
}

SpedDifference SetLine(const QString& code, LineForm line, const QString& reason) {
  SpedDifference d = linha(Op::Line, code, reason);
  d.Form = std::move(line);
  return d;
}

SpedDifference SetEach(const QString& code, Lines each, const QString& reason) {
  SpedDifference d = linha(Op::Each, code, reason);
  d.Each = each;
  return d;
}

SpedDifference LineWithoutRow(const QString& code, const QString& reason) {
  SpedDifference d = linha(Op::LineWithoutRow, code, reason);
  d.On = true;
  return d;
}

SpedDifference SetMerged(const QString& code, const QString& key, const QString& parentKey, const QString& reason) {
  SpedDifference d = linha(Op::Merged, code, reason);
  d.Name = key;
  d.Other = parentKey;
  return d;
}

SpedDifference SetPerParent(const QString& code, std::vector<Binding> bindings, const QString& reason) {
  SpedDifference d = linha(Op::PerParent, code, reason);
  d.Bindings = std::move(bindings);
  return d;
}

SpedDifference SetQuery(const QString& code, const QString& query, const QString& reason) {
  SpedDifference d = linha(Op::Query, code, reason);
  d.Name = query;
  return d;
}

SpedDifference SetGate(const QString& code, Gate gate, const QString& reason) {
  SpedDifference d = linha(Op::Gate, code, reason);
  d.When = std::move(gate);
  return d;
}

SpedDifference SetBinding(const QString& code, Binding binding, const QString& reason) {
  SpedDifference d = linha(Op::Binding, code, reason);
  d.Bindings.push_back(std::move(binding));
  return d;
}

SpedDifference WrapBefore(const QString& id, HookSlot slot, const QString& hook, const QString& reason) {
  return gancho(Op::HookBefore, id, slot, hook, reason);
}

SpedDifference WrapAfter(const QString& id, HookSlot slot, const QString& hook, const QString& reason) {
  return gancho(Op::HookAfter, id, slot, hook, reason);
}

SpedDifference ReplaceHook(const QString& id, HookSlot slot, const QString& hook, const QString& reason) {
  return gancho(Op::HookReplace, id, slot, hook, reason);
}

SpedDifference RemoveBlock(const QString& block, const QString& reason) { return linha(Op::RemoveBlock, block, reason); }

SpedDifference InsertBlock(const QString& after, SpedBlock block, const QString& reason) {
  SpedDifference d = linha(Op::InsertBlock, after, reason);
  d.Blocks.push_back(std::move(block));
  return d;
}

SpedDifference SetMovement(const QString& block, Movement moves, const QString& reason) {
  SpedDifference d = linha(Op::Movement, block, reason);
  d.Moves = std::move(moves);
  return d;
}

SpedDifference SetFraming(const QString& block, bool opener, bool closer, const QString& reason) {
  SpedDifference d = linha(Op::Framing, block, reason);
  d.On = opener;
  d.Also = closer;
  return d;
}

SpedDifference SetFolders(const QStringList& own, SqlInherit inherit, const QStringList& only, const QString& reason) {
  SpedDifference d = linha(Op::Folders, QString(), reason);
  d.Names = own;
  d.Inherit = inherit;
  d.Others = only;
  return d;
}

SpedDifference SetStartKeys(std::vector<int> keys, const QString& reason) {
  SpedDifference d = linha(Op::StartKeys, QString(), reason);
  d.Keys = std::move(keys);
  return d;
}

} // namespace diff

QString SpedDifference::Describe() const {
  QString o;
  switch (Operation) {
  case Op::Remove:
    o = QStringLiteral("removido");
    break;
  case Op::InsertBefore:
    o = QStringLiteral("antes dele: ") + codigos(Steps);
    break;
  case Op::InsertAfter:
    o = QStringLiteral("depois dele: ") + codigos(Steps);
    break;
  case Op::InsertLastChild:
    o = QStringLiteral("último filho: ") + codigos(Steps);
    break;
  case Op::Fields:
    o = QStringLiteral("campos %1").arg(Number);
    break;
  case Op::Line:
    o = QStringLiteral("linha ") + Form.Describe();
    break;
  case Op::Each:
    o = Each == Lines::FirstRow ? QStringLiteral("só a primeira linha") : QStringLiteral("uma linha por linha");
    break;
  case Op::LineWithoutRow:
    o = QStringLiteral("linha mesmo sem linha da consulta");
    break;
  case Op::Merged:
    o = QStringLiteral("lido pela chave %1 = pai.%2").arg(Name, Other);
    break;
  case Op::PerParent: {
    QStringList bs;
    for (const Binding& b : Bindings) bs << b.Describe();
    o = QStringLiteral("por linha do pai (%1)").arg(bs.join(QStringLiteral("; ")));
    break;
  }
  case Op::Query:
    o = Name.isEmpty() ? QStringLiteral("sem consulta") : QStringLiteral("consulta ") + Name;
    break;
  case Op::Gate:
    o = QStringLiteral("condição ") + When.Describe();
    break;
  case Op::Binding:
    o = QStringLiteral("vínculo ") + Bindings.front().Describe();
    break;
  case Op::HookBefore:
    o = QStringLiteral("%1 antes de %2").arg(Name, SlotName(Slot));
    break;
  case Op::HookAfter:
    o = QStringLiteral("%1 depois de %2").arg(Name, SlotName(Slot));
    break;
  case Op::HookReplace:
    o = QStringLiteral("%1 no lugar de %2").arg(Name, SlotName(Slot));
    break;
  case Op::RemoveBlock:
    o = QStringLiteral("bloco removido");
    break;
  case Op::InsertBlock:
    o = QStringLiteral("bloco %1 depois dele").arg(Blocks.front().Name);
    break;
  case Op::Movement:
    o = QStringLiteral("movimento ") + Moves.Describe();
    break;
  case Op::Framing:
    o = QStringLiteral("%1 abertura, %2 fecho").arg(On ? QStringLiteral("com") : QStringLiteral("sem"),
                                                     Also ? QStringLiteral("com") : QStringLiteral("sem"));
    break;
  case Op::Folders:
    o = QStringLiteral("pastas %1, %2").arg(Names.join(QStringLiteral(", ")), nomeInherit(Inherit));
    if (Inherit == SqlInherit::Only || Inherit == SqlInherit::AllAnd)
      o += QStringLiteral(" ") + Others.join(QStringLiteral(", "));
    break;
  case Op::StartKeys: {
    QStringList ks;
    for (int k : Keys) ks << QString::number(k);
    o = QStringLiteral("chaves iniciais ") + ks.join(u' ');
    break;
  }
  }
  const QString alvo = Target.isEmpty() ? QStringLiteral("leiaute") : Target;
  return QStringLiteral("%1: %2 (%3)").arg(alvo, o, Reason);
}

QStringList SpedDifference::Touches() const {
  QStringList out;
  if (!Target.isEmpty() && Operation != Op::InsertBefore && Operation != Op::InsertAfter) out << Target;
  for (const SpedStep& s : Steps) out << s.Id();
  for (const SpedBlock& b : Blocks)
    for (const SpedStep& s : b.Steps) out << s.Id();
  return out;
}

void Apply(SpedLayout& l, const SpedDifference& d) {
  const QString& t = d.Target;
  switch (d.Operation) {
  case Op::Remove:
    l.Remove(t);
    break;
  case Op::InsertBefore:
    for (const SpedStep& s : d.Steps) l.InsertBefore(t, s);
    break;
  case Op::InsertAfter: {
    QString depois = t;
    for (const SpedStep& s : d.Steps) {
      l.InsertAfter(depois, s);
      if (!s.Id().isEmpty()) depois = s.Id();
    }
    break;
  }
  case Op::InsertLastChild:
    for (const SpedStep& s : d.Steps) l.InsertLastChild(t, s);
    break;
  case Op::Fields:
    l.SetFields(t, d.Number);
    break;
  case Op::Line:
    l.SetLine(t, d.Form);
    break;
  case Op::Each:
    l.SetEach(t, d.Each);
    break;
  case Op::LineWithoutRow:
    l.SetLineWithoutRow(t, d.On);
    break;
  case Op::Merged:
    l.SetMerged(t, d.Name, d.Other);
    break;
  case Op::PerParent:
    l.SetPerParent(t, d.Bindings);
    break;
  case Op::Query:
    l.SetQuery(t, d.Name);
    break;
  case Op::Gate:
    l.SetGate(t, d.When);
    break;
  case Op::Binding:
    l.SetBinding(t, d.Bindings.front());
    break;
  case Op::HookBefore:
  case Op::HookAfter:
    l.WrapHook(t, d.Slot, d.Name, d.Operation == Op::HookBefore);
    break;
  case Op::HookReplace:
    l.ReplaceHook(t, d.Slot, d.Name);
    break;
  case Op::RemoveBlock:
    l.RemoveBlock(t);
    break;
  case Op::InsertBlock:
    l.InsertBlock(t, d.Blocks.front());
    break;
  case Op::Movement:
    l.SetMovement(t, d.Moves);
    break;
  case Op::Framing:
    l.SetFraming(t, d.On, d.Also);
    break;
  case Op::Folders:
    l.SetFolders(d.Names, d.Inherit, d.Others);
    break;
  case Op::StartKeys:
    l.SetStartKeys(d.Keys);
    break;
  }
}

SpedLayout Derive(const SpedLayout& base, const QString& code, const SpedDifferences& differences) {
  SpedLayout l = base;
  l.Code = code;
  l.Base = base.Code;
  l.Differences.clear();
  for (const SpedDifference& d : differences) {
    if (d.Reason.trimmed().isEmpty())
      throw Exception(QStringLiteral("Leiaute %1: a diferença %2 não diz o seu motivo.").arg(code, d.Describe()));
    Apply(l, d);
    l.Differences.push_back(d);
  }
  ApplyPolicy(l);
  return l;
}

} // namespace korva::sped
