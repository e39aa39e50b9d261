#include "accounting/ecd/BlocoI.h"

#include "frame/sped/SpedRun.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace korva::ecd {

using namespace korva::sped;

namespace {

const QString kBase = QStringLiteral("Data_Base");

} // namespace

void PreparaBlocoI(SpedRun& run, const EcdEntrada& e) {
  for (int n = 1; n <= 12; ++n)
    run.SetValue(QStringLiteral("natureza_livro%1").arg(n), e.Naturezas[n - 1] ? QStringLiteral("S") : QStringLiteral("N"));
  bool ok = false;
  const double ordem = e.Ordem.trimmed().toDouble(&ok);
  run.SetValue(QStringLiteral("num_ord"), ok ? Variant(ordem) : Variant());
}

std::optional<EcdRecusa> ChecaNaturezas(const EcdEntrada& e) {
  TQuery q;
  q.DatabaseName = kBase;
  q.SQL.SetText(QStringLiteral("SELECT forma_escrituracao_sped FROM korva_fis.empresa"
                               " WHERE codigo_empresa = CAST(:codigo_empresa AS integer)"));
  q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(e.CodigoEmpresa);
  q.Open();
  const QString forma = q.Eof() ? QString() : q.Fields(0)->AsString();
  auto algum = [&e](int de, int ate) {
    for (int i = de; i <= ate; ++i)
      if (e.Naturezas[i - 1]) return true;
    return false;
  };
  const bool recusa = ((forma == QLatin1String("R") || forma == QLatin1String("B")) && !algum(1, 10)) ||
                      ((forma == QLatin1String("A") || forma == QLatin1String("Z")) && !algum(11, 12));
  if (recusa) return EcdRecusa{msg::NaturezaLivro, mtError, QString()};
  return std::nullopt;
}

} // namespace korva::ecd
