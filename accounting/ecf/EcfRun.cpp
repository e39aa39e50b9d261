#include "accounting/ecf/EcfRun.h"

#include "accounting/ecf/GanchosEcf.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace korva::ecf {

using namespace korva::sped;

EcfContexto::EcfContexto(EcfRun& run) : SpedContext(run), ecf_(run) {}

void EcfContexto::EscreveFecho(const QString& code) {
  ecf_.WriteLine(QStringLiteral("|%1|%2|").arg(code).arg(ecf_.BlockLines() + 1), code, false);
}

EcfRun::EcfRun(const SpedLayout& layout, const EcfParams& params)
    : SpedRun(layout, params.Caminho), params_(params), contexto_(*this) {
  SetCountStore(std::make_unique<EcfCounts>());
  SetHooks(GanchosEcf().Caller(contexto_));
}

void EcfRun::Begin() {
  SetValue(QStringLiteral("codigo_empresa"), qint64(params_.CodigoEmpresa));
  SetValue(QStringLiteral("id_apuracao_contabil"), qint64(params_.IdApuracao));
  SetValue(QStringLiteral("cod_ver"), Layout().Code);
  // The branch list of the J, K and L balances.
  ApagaClausulaIn(3);
  TQuery& q = OpenQuery(QStringLiteral("Q_Filial"), {BindRun(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("codigo_empresa"), As::Integer)});
  std::vector<double> filiais;
  for (; !q.Eof(); q.Next()) filiais.push_back(VarToFloat(q.Fields(0)->Value()));
  q.Close();
  for (double f : filiais) InsereValorClausulaIn(3, Variant(f));
}

CountRows EcfCounts::List(SpedRun& run) {
  TQuery& q = run.Query(QStringLiteral("Q_9900"), false);
  q.Close();
  for (int i = 0; i < q.ParamCount(); ++i) {
    TParam& p = q.Params()[i];
    p.SetAsLargeInt(counts_.value(p.Name().toUpper(), 0));
  }
  q.Open();
  CountRows out;
  for (; !q.Eof(); q.Next())
    out.emplace_back(q.FieldByName(QStringLiteral("REG_BLC"))->AsString().trimmed(),
                     VarToInt(q.FieldByName(QStringLiteral("QTD_REG_BLC"))->Value()));
  q.Close();
  return out;
}

} // namespace korva::ecf
