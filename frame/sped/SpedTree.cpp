#include "frame/sped/SpedTree.h"

#include "frame/sped/SpedSql.h"
#include "platform/core/Exceptions.h"

namespace korva::sped {

SpedTree::SpedTree(const SpedLayout& layout) {
  add(layout, nullptr, layout.Start);
  for (const SpedBlock& b : layout.Blocks) add(layout, &b, b.Steps);
}

void SpedTree::add(const SpedLayout& layout, const SpedBlock* block, const std::vector<SpedStep>& steps) {
  const QString bloco = block ? block->Name : QStringLiteral("inicial");
  auto falha = [&](const QString& texto) {
    throw Exception(QStringLiteral("Leiaute %1, bloco %2: %3").arg(layout.Code, bloco, texto));
  };
  QHash<QString, SpedNode*> doBloco;
  for (const SpedStep& s : steps) {
    if (s.Type != SpedStep::Kind::Register && s.Type != SpedStep::Kind::PrePass) continue;
    const Register& r = s.Reg;
    const QString code = r.Code.toUpper();
    if (code.isEmpty()) falha(QStringLiteral("registro sem código."));
    if (byCode_.contains(code)) falha(QStringLiteral("o registro %1 está declarado duas vezes.").arg(r.Code));

    auto n = std::make_unique<SpedNode>();
    n->R = &r;
    n->Block = block;
    n->Query = r.QueryName();
    n->FeedsOnly = s.Type == SpedStep::Kind::PrePass;
    if (!r.Parent.isEmpty()) {
      SpedNode* pai = doBloco.value(r.Parent.toUpper(), nullptr);
      if (!pai)
        falha(QStringLiteral("o pai %1 do registro %2 não foi declarado antes dele neste bloco.")
                  .arg(r.Parent, r.Code));
      if (s.Type == SpedStep::Kind::PrePass && !pai->FeedsOnly)
        falha(QStringLiteral("a pré-leitura %1 está sob o registro gravado %2.").arg(r.Code, r.Parent));
      n->Parent = pai;
      n->Depth = pai->Depth + 1;
      n->FeedsOnly = pai->FeedsOnly;
      if (!n->Query.isEmpty()) {
        if (r.Merged() && r.PerParent)
          falha(QStringLiteral("o registro %1 tem chave e forma por linha do pai ao mesmo tempo.").arg(r.Code));
        if (!r.Merged() && !r.PerParent)
          falha(QStringLiteral("o registro %1, filho de %2, não tem chave (Key e ParentKey) nem a forma por "
                               "linha do pai (PerParent).")
                    .arg(r.Code, r.Parent));
        if (r.Merged() && r.ParentKey.isEmpty())
          falha(QStringLiteral("o registro %1 tem chave %2 sem o campo do pai (ParentKey).").arg(r.Code, r.Key));
        if (r.Merged() && pai->Query.isEmpty())
          falha(QStringLiteral("o registro %1 lê pela chave um pai sem consulta (%2).").arg(r.Code, r.Parent));
      }
      pai->Children.push_back(n.get());
    } else if (r.Merged() || r.PerParent) {
      falha(QStringLiteral("o registro %1 no topo do bloco não tem pai para a chave.").arg(r.Code));
    }
    const bool composta = r.Line.Type == LineForm::Kind::Composed;
    if (composta && !r.Compose && r.Hooks.Compose.isEmpty())
      falha(QStringLiteral("o registro %1 tem linha composta sem gancho que a componha.").arg(r.Code));
    if (!composta && !r.Hooks.Compose.isEmpty())
      falha(QStringLiteral("o registro %1 tem gancho de composição sem linha composta.").arg(r.Code));
    if (r.Line.Type == LineForm::Kind::Columns && r.Line.Columns.isEmpty())
      falha(QStringLiteral("o registro %1 tem linha de colunas sem colunas.").arg(r.Code));
    n->Fields = n->FeedsOnly || n->Query.isEmpty() || r.Composes() ? std::max(0, r.Fields) : layout.FieldsOf(r);
    doBloco.insert(code, n.get());
    byCode_.insert(code, n.get());
    bySteps_.insert(&s, n.get());
    nodes_.push_back(std::move(n));
  }
}

QStringList UnorderedMerges(const SpedLayout& layout) {
  QStringList out;
  for (const Register* r : layout.Registers()) {
    if (!r->Merged()) continue;
    const QString nome = r->QueryName();
    const QString sql = layout.Sql(nome);
    if (sql.isNull()) {
      out << QStringLiteral("%1: consulta %2 não encontrada").arg(r->Code, nome);
      continue;
    }
    const OrderColumn o = FirstOrderBy(sql);
    if (!OrdersBy(sql, r->Key))
      out << QStringLiteral("%1: %2 ordena por \"%3\"%4, não pela chave %5")
                 .arg(r->Code, nome, o.Column, o.Descending ? QStringLiteral(" DESC") : QString(), r->Key);
  }
  return out;
}

} // namespace korva::sped
