#include "fiscal/state_returns/dime/ExecucaoDime.h"

#include "fiscal/state_returns/dime/LeiauteDime.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace korva::retornos::dime {

ContextoDime::ContextoDime(ExecucaoDime& run) : ContextoRetorno(run), dime_(run) {}

TDataSet* ContextoDime::Tabela(const QString& registro) const { return dime_.Tabela(registro); }

void ContextoDime::Progresso() {
  if (!dime_.Progresso) return;
  TQuery& q = Consulta();
  dime_.Progresso(q.RecNo(), q.RecordCount());
}

ExecucaoDime::ExecucaoDime(Tabelas tabelas, const QString& path)
    : ExecucaoRetorno(LeiauteDime(), CamposDime(), path), tabelas_(std::move(tabelas)) {
  UsaGanchos(GanchosDaDime(), std::make_unique<ContextoDime>(*this));
}

QDate ExecucaoDime::Vencimento(TDataSet* quadro12) {
  TField* f = quadro12->FindField(QStringLiteral("DATA"));
  if (!f || f->IsNull()) return {};
  const Variant v = f->Value();
  if (VarIsDate(v)) return VarToDateTime(v).date();
  return QDate::fromString(VarToStr(v).trimmed(), QStringLiteral("dd/MM/yyyy"));
}

}  // namespace korva::retornos::dime
