#include "frame/sped/SpedDump.h"

#include "frame/sped/SpedTree.h"

namespace korva::sped {

namespace {

const QString kSep = QStringLiteral(" | ");

QString consulta(const SpedLayout& l, const QString& nome) {
  const QString pasta = l.SqlFolderOf(nome);
  return nome + QStringLiteral(" @ ") + (pasta.isNull() ? QStringLiteral("(não encontrada)") : pasta);
}

QString ganchos(const QString& slot, const QStringList& nomes, bool codigo) {
  QStringList todos = nomes;
  if (codigo) todos.prepend(QStringLiteral("(código)"));
  return todos.isEmpty() ? QString() : slot + QStringLiteral(": ") + todos.join(QStringLiteral(", "));
}

QString registro(const SpedLayout& l, const SpedTree& t, const SpedStep& s) {
  const Register& r = s.Reg;
  const SpedNode* n = t.NodeOf(s);
  QStringList p;
  const QString recuo(2 * (1 + (n ? n->Depth : 0)), u' ');
  p << recuo + (s.Type == SpedStep::Kind::PrePass ? QStringLiteral("pré ") : QString()) + r.Code;
  if (!r.Parent.isEmpty()) p << QStringLiteral("pai ") + r.Parent;
  if (s.Type == SpedStep::Kind::Register) {
    const int campos = l.WrittenFields(r);
    p << (campos < 0 ? QStringLiteral("campos ?") : QStringLiteral("campos %1").arg(campos));
    p << QStringLiteral("linha ") + r.Line.Describe();
  }
  if (r.Each == Lines::FirstRow) p << QStringLiteral("primeira linha");
  const QString q = r.QueryName();
  p << (q.isEmpty() ? QStringLiteral("sem consulta") : QStringLiteral("consulta ") + consulta(l, q));
  if (r.Merged()) p << QStringLiteral("chave %1 = pai.%2").arg(r.Key, r.ParentKey);
  if (r.PerParent) p << QStringLiteral("por linha do pai");
  if (!r.Counter.isEmpty()) p << QStringLiteral("contador ") + r.Counter;
  if (!r.When.IsAlways()) p << QStringLiteral("condição ") + r.When.Describe();
  QStringList vs, fs;
  for (const Binding& b : r.Bindings) vs << b.Describe();
  for (const Feed& f : r.Feeds) fs << f.Describe();
  if (!vs.isEmpty()) p << QStringLiteral("vínculos ") + vs.join(QStringLiteral("; "));
  if (!fs.isEmpty()) p << QStringLiteral("alimenta ") + fs.join(QStringLiteral("; "));
  for (const QString& g : {ganchos(SlotName(HookSlot::BeforeOpen), r.Hooks.BeforeOpen, bool(r.BeforeOpen)),
                           ganchos(SlotName(HookSlot::WhenEmpty), r.Hooks.WhenEmpty, bool(r.WhenEmpty)),
                           ganchos(SlotName(HookSlot::Compose), r.Hooks.Compose, bool(r.Compose)),
                           ganchos(SlotName(HookSlot::AfterRow), r.Hooks.AfterRow, bool(r.AfterRow))})
    if (!g.isEmpty()) p << g;
  if (r.LineWithoutRow) p << QStringLiteral("linha mesmo sem linha da consulta");
  if (r.Mode == Rows::Hold) p << QStringLiteral("linhas retidas");
  if (r.Mode == Rows::Stream) p << QStringLiteral("linhas em fluxo");
  if (r.KeepOpen) p << QStringLiteral("mantida aberta");
  if (r.OwnSession) p << QStringLiteral("sessão própria");
  if (!r.InBlock) p << QStringLiteral("fora da contagem do bloco");
  if (!r.StoreCount) p << QStringLiteral("sem contagem");
  else if (!r.StoreWhenEmpty) p << QStringLiteral("sem contagem quando vazio");
  return p.join(kSep);
}

QString passo(const SpedLayout& l, const SpedTree& t, const SpedStep& s) {
  QString linha;
  switch (s.Type) {
  case SpedStep::Kind::Register:
  case SpedStep::Kind::PrePass:
    return registro(l, t, s);
  case SpedStep::Kind::Action:
    linha = QStringLiteral("  passo ") + s.Name +
            (s.Run ? QStringLiteral(": (código)") : QStringLiteral(": ") + s.Hooks.join(QStringLiteral(", ")));
    break;
  case SpedStep::Kind::Exec:
    linha = QStringLiteral("  executa ") + consulta(l, s.Name);
    break;
  case SpedStep::Kind::ClearKeys: {
    QStringList ks;
    for (int k : s.Keys) ks << QString::number(k);
    linha = QStringLiteral("  apaga as chaves ") + ks.join(u' ');
    break;
  }
  case SpedStep::Kind::Opener:
    return QStringLiteral("  abertura aqui");
  }
  if (!s.When.IsAlways()) linha += kSep + QStringLiteral("condição ") + s.When.Describe();
  return linha;
}

QString bloco(const SpedLayout& l, const SpedBlock& b) {
  QStringList p{QStringLiteral("bloco ") + b.Name};
  if (b.Opener.isEmpty()) p << QStringLiteral("sem abertura");
  else
    p << QStringLiteral("abertura %1 da consulta %2 (%3 campos)")
             .arg(b.Opener, consulta(l, QStringLiteral("Q_Registro") + b.Opener))
             .arg(l.FieldCounts.value(b.Opener, b.OpenerFields));
  p << QStringLiteral("movimento ") + b.Moves.Describe();
  if (b.Nine) p << QStringLiteral("contagens, 9990 e 9999");
  switch (b.CloserKind) {
  case SpedBlock::Closer::Composed:
    p << QStringLiteral("fecho %1 composto").arg(b.CloserCode);
    break;
  case SpedBlock::Closer::FromQuery:
    p << QStringLiteral("fecho %1 da consulta %2 (%3, %4 campos)")
             .arg(b.CloserCode, consulta(l, QStringLiteral("Q_Registro") + b.CloserCode), b.CloserParam)
             .arg(l.FieldCounts.value(b.CloserCode, b.CloserFields));
    break;
  case SpedBlock::Closer::None:
    if (!b.Nine) p << QStringLiteral("sem fecho");
    break;
  }
  if (!b.Ahead.isEmpty()) p << QStringLiteral("adiante ") + b.Ahead.join(u' ');
  return p.join(kSep);
}

} // namespace

QString DumpLayout(const SpedLayout& l) {
  const SpedTree t(l);
  QStringList out;
  out << QStringLiteral("leiaute ") + l.Code + (l.Base.isEmpty() ? QString() : QStringLiteral(" (de %1)").arg(l.Base));
  for (const QString& pasta : l.SqlFolders) {
    const auto so = l.SqlOnly.constFind(pasta);
    out << QStringLiteral("pasta ") + pasta +
               (so == l.SqlOnly.constEnd() ? QString() : QStringLiteral(" (só %1)").arg(so->join(QStringLiteral(", "))));
  }
  QStringList ks;
  for (int k : l.StartKeys) ks << QString::number(k);
  out << QStringLiteral("chaves iniciais ") + ks.join(u' ');
  out << QStringLiteral("linhas no modo %1, separador \"%2\", %3 campos a mais no 9900, movimento %4 = %5 ou %6")
             .arg(l.LineMode)
             .arg(l.Separator)
             .arg(l.Block9ExtraFields)
             .arg(l.Moves.Param, VarToStr(l.Moves.WithData), VarToStr(l.Moves.WithoutData));
  const SpeedPolicy& p = l.Policy;
  if (!p.OwnSessions.isEmpty()) out << QStringLiteral("política: sessões próprias ") + p.OwnSessions.join(u' ');
  if (!p.AheadAtStart.isEmpty()) out << QStringLiteral("política: adiante no início ") + p.AheadAtStart.join(u' ');
  for (const auto& [b, codes] : p.AheadWithBlock)
    out << QStringLiteral("política: adiante com o bloco %1 ").arg(b) + codes.join(u' ');
  if (p.BatchPrePassFeeds) out << QStringLiteral("política: alimentações das pré-leituras em lotes");
  if (!l.Ahead.isEmpty()) out << QStringLiteral("adiante no início ") + l.Ahead.join(u' ');
  out << QStringLiteral("início");
  for (const SpedStep& s : l.Start) out << passo(l, t, s);
  for (const SpedBlock& b : l.Blocks) {
    out << bloco(l, b);
    for (const SpedStep& s : b.Steps) out << passo(l, t, s);
  }
  for (const SpedDifference& d : l.Differences) out << QStringLiteral("diferença ") + d.Describe();
  return out.join(u'\n') + u'\n';
}

} // namespace korva::sped
