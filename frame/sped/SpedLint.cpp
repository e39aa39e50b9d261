#include "frame/sped/SpedLint.h"

#include <QDir>
#include <QSet>

#include "frame/PastaSql.h"
#include "frame/sped/SpedTree.h"
#include "platform/core/Exceptions.h"

namespace korva::sped {

namespace {

const HookInfo* hook(const std::vector<HookInfo>& hooks, const QString& name) {
  for (const HookInfo& h : hooks)
    if (h.Name == name) return &h;
  return nullptr;
}

template <typename F>
void cadaPasso(const SpedLayout& l, F&& f) {
  for (const SpedStep& s : l.Start) f(s, nullptr);
  for (const SpedBlock& b : l.Blocks)
    for (const SpedStep& s : b.Steps) f(s, &b);
}

QSet<QString> codigos(const SpedLayout& l) {
  QSet<QString> out;
  for (const Register* r : l.Registers()) out.insert(r->Code.toUpper());
  return out;
}

} // namespace

QStringList MissingFolders(const SpedLayout& l) {
  QStringList out;
  for (const QString& pasta : l.SqlFolders)
    if (!QDir(pasta).exists()) out << QStringLiteral("a pasta %1 não existe").arg(pasta);
  return out;
}

QStringList QueriesRead(const SpedLayout& l, const std::vector<HookInfo>& hooks, const QStringList& more) {
  QStringList out;
  auto poe = [&](const QString& q) {
    if (!q.isEmpty() && !out.contains(q, Qt::CaseInsensitive)) out << q;
  };
  cadaPasso(l, [&](const SpedStep& s, const SpedBlock*) {
    if (s.IsRegister()) poe(s.Reg.QueryName());
    if (s.Type == SpedStep::Kind::Exec) poe(s.Name);
  });
  for (const SpedBlock& b : l.Blocks) {
    if (!b.Opener.isEmpty()) poe(QStringLiteral("Q_Registro") + b.Opener);
    if (b.CloserKind == SpedBlock::Closer::FromQuery) poe(QStringLiteral("Q_Registro") + b.CloserCode);
  }
  for (const HookInfo& usado : HooksUsed(l))
    if (const HookInfo* h = hook(hooks, usado.Name))
      for (const QString& q : h->Queries) poe(q);
  for (const QString& q : more) poe(q);
  return out;
}

QStringList UnresolvedQueries(const SpedLayout& l, const std::vector<HookInfo>& hooks, const QStringList& more) {
  QStringList out;
  for (const QString& q : QueriesRead(l, hooks, more))
    if (l.SqlFolderOf(q).isNull()) out << QStringLiteral("a consulta %1 não está em pasta alguma da cadeia").arg(q);
  return out;
}

QStringList UnknownHooks(const SpedLayout& l, const std::vector<HookInfo>& hooks) {
  QStringList out;
  for (const HookInfo& usado : HooksUsed(l)) {
    const HookInfo* h = hook(hooks, usado.Name);
    if (!h) out << QStringLiteral("o gancho %1 não é da família").arg(usado.Name);
    else if (h->Kind != usado.Kind)
      out << QStringLiteral("o gancho %1 é de %2, usado como %3").arg(usado.Name, HookKindName(h->Kind), HookKindName(usado.Kind));
  }
  out.removeDuplicates();
  return out;
}

QStringList ShadowlessFiles(const SpedLayout& derived, const SpedLayout& base, const std::vector<HookInfo>& hooks) {
  const QStringList lidas = QueriesRead(derived, hooks);
  QStringList out;
  for (const QString& pasta : derived.SqlFolders) {
    if (base.SqlFolders.contains(pasta)) continue;
    for (const QString& nome : TPastaSql(pasta).Nomes()) {
      if (!base.SqlFolderOf(nome).isNull()) continue;
      if (lidas.contains(nome, Qt::CaseInsensitive)) continue;  // a query of its own registers or steps
      out << QStringLiteral("o arquivo %1 de %2 não faz sombra a consulta alguma de %3").arg(nome, pasta, base.Code);
    }
  }
  return out;
}

QStringList UnknownRegisters(const SpedLayout& l, bool policy) {
  const QSet<QString> tem = codigos(l);
  QStringList out;
  auto confere = [&](const QStringList& codes, const QString& onde) {
    for (const QString& c : codes)
      if (!tem.contains(c.toUpper())) out << QStringLiteral("%1 nomeia o registro %2, que o leiaute não tem").arg(onde, c);
  };
  confere(l.Ahead, QStringLiteral("a lista adiante do início"));
  for (const SpedBlock& b : l.Blocks) {
    confere(b.Ahead, QStringLiteral("a lista adiante do bloco ") + b.Name);
    confere(b.Moves.AnyRows + b.Moves.If.Registers(), QStringLiteral("o movimento do bloco ") + b.Name);
  }
  cadaPasso(l, [&](const SpedStep& s, const SpedBlock*) {
    confere(s.When.Registers(), QStringLiteral("a condição de ") + s.Id());
    if (s.IsRegister()) confere(s.Reg.Reads(), QStringLiteral("o registro ") + s.Reg.Code);
  });
  if (policy) confere(l.Policy.Codes(), QStringLiteral("a política de velocidade"));
  out.removeDuplicates();
  return out;
}

QStringList FieldCountsOff(const SpedLayout& l, const std::vector<QHash<QString, int>>& published) {
  QStringList out;
  if (published.empty()) return out;
  auto confere = [&](const QString& code, int campos) {
    QList<int> deles;
    for (const QHash<QString, int>& t : published)
      if (t.contains(code)) deles << t.value(code);
    if (deles.isEmpty()) {
      out << QStringLiteral("o registro %1 não está nos leiautes publicados").arg(code);
      return;
    }
    if (!deles.contains(campos)) {
      QStringList ns;
      for (int n : deles) ns << QString::number(n);
      out << QStringLiteral("o registro %1 tem %2 campos; publicados: %3").arg(code).arg(campos).arg(ns.join(u'/'));
    }
  };
  QSet<QString> vistos;
  cadaPasso(l, [&](const SpedStep& s, const SpedBlock*) {
    if (s.Type != SpedStep::Kind::Register) return;
    const QString code = s.Reg.Code.section(u':', 0, 0);
    if (vistos.contains(code)) return;
    vistos.insert(code);
    confere(code, l.WrittenFields(s.Reg));
  });
  for (const SpedBlock& b : l.Blocks) {
    if (!b.Opener.isEmpty()) confere(b.Opener, l.FieldCounts.value(b.Opener, b.OpenerFields));
    if (b.CloserKind == SpedBlock::Closer::FromQuery) confere(b.CloserCode, l.FieldCounts.value(b.CloserCode, b.CloserFields));
  }
  return out;
}

QStringList Lint(const SpedRegistry& registry, const SpedRegisteredLayout& entry,
                 const std::vector<QHash<QString, int>>& published) {
  QStringList faltas;
  const SpedLayout& l = entry.Table();
  try {
    const SpedTree arvore(l);
  } catch (const Exception& e) {
    faltas << e.Message();
  }
  faltas << MissingFolders(l) << UnresolvedQueries(l, entry.Hooks, entry.Queries) << UnknownHooks(l, entry.Hooks)
         << UnorderedMerges(l) << UnknownRegisters(l, entry.Base.isEmpty()) << FieldCountsOff(l, published);
  if (!entry.Base.isEmpty()) {
    const SpedRegisteredLayout* base = registry.Find(entry.Family, entry.Base);
    if (!base) faltas << QStringLiteral("a base %1 não está registrada").arg(entry.Base);
    else faltas << ShadowlessFiles(l, base->Table(), entry.Hooks);
  }
  for (QString& f : faltas) f = QStringLiteral("%1 %2: %3").arg(entry.Family, entry.Code, f);
  return faltas;
}

} // namespace korva::sped
