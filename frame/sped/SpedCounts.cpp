#include "frame/sped/SpedCounts.h"

#include "frame/sped/SpedRun.h"
#include "platform/db/Query.h"

namespace korva::sped {

CountRows MemoryCounts::List(SpedRun&) {
  CountRows out;
  for (const auto& [code, n] : rows_)
    if (n > 0) out.emplace_back(code, n);
  return out;
}

void ScratchCounts::Store(SpedRun& run, const QString& code, qint64 count) {
  run.IncluirClausulaIN(key_, code, double(count));
}

CountRows ScratchCounts::List(SpedRun& run) {
  CountRows out;
  TQuery& q = run.OpenQuery(query_, {BindConstant(QStringLiteral("chave"), key_)});
  TField* codigo = q.FieldByName(QStringLiteral("REG_BLC"));
  TField* quantidade = q.FieldByName(QStringLiteral("QTD_REG_BLC"));
  while (!q.Eof()) {
    out.emplace_back(codigo->AsString().trimmed(), VarToInt(quantidade->Value()));
    q.Next();
  }
  q.Close();
  return out;
}

} // namespace korva::sped
