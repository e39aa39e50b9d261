#include "fiscal/state_returns/dime/ExecucaoDime.h"

#include "fiscal/state_returns/dime/LeiauteDime.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace korva::retornos::dime {

ExecucaoDime::ExecucaoDime(Tabelas tabelas, const QString& path)
    : ExecucaoRetorno(LeiauteDime(), CamposDime(), path), tabelas_(std::move(tabelas)) {}

ExecucaoDime& ExecucaoDime::Of(korva::sped::SpedRun& run) {
  auto* r = dynamic_cast<ExecucaoDime*>(&run);
  if (!r) throw Exception(QStringLiteral("O leiaute %1 não é o da DIME.").arg(run.Layout().Code));
  return *r;
}

QDate ExecucaoDime::Vencimento(TDataSet* quadro12) {
  TField* f = quadro12->FindField(QStringLiteral("DATA"));
  if (!f || f->IsNull()) return {};
  const Variant v = f->Value();
  if (VarIsDate(v)) return VarToDateTime(v).date();
  return QDate::fromString(VarToStr(v).trimmed(), QStringLiteral("dd/MM/yyyy"));
}

}  // namespace korva::retornos::dime
