#include "accounting/ecf/GanchosEcf.h"

#include "accounting/ecf/EcfRun.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace korva::ecf {

using namespace korva::sped;

namespace {

const QString kEncerramento = QStringLiteral("Q_ENCERRAMENTO");
const QString kDataEncerramento = QStringLiteral("DATA_ENCERRAMENTO");

// The apuração values of 0000's row, as run values of the same names.
const char* const kValores[] = {"DATA_INICIAL", "DATA_FINAL", "ECF_FORMA_APURACAO", "ECF_MES_BAL_RED",
                                "ECF_FORMA_TRIB_PER", "ECF_FORMA_TRIBUTACAO", "ECF_TIP_ESC_PRE",
                                "JUSTITICATIVA_K915_K935"};

void valoresApuracao(EcfContexto& c) {
  for (const char* nome : kValores) {
    const QString n = QLatin1String(nome);
    c.SetValue(n, c.Field(QStringLiteral("0000"), n));
  }
}

Variant movimentoBlocoL(EcfContexto& c) {
  TQuery& q = c.OpenQuery(QStringLiteral("Q_L100"));
  const bool tem = !q.Eof();
  q.Close();
  return Variant(tem ? 0 : 1);
}

// The first closing of the company within the bound dates: its exercise end as DATA_ENCERRAMENTO
// (Null without one) and, with `base`, its base date as DATA_BASE_ENCERRAMENTO.
void encerramento(EcfContexto& c, Binding inicio, Binding fim, bool base) {
  TQuery& q = c.OpenQuery(kEncerramento, {BindRun(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("codigo_empresa"), As::Integer),
                                          std::move(inicio), std::move(fim)});
  c.SetValue(kDataEncerramento, q.Eof() ? Variant() : q.FieldByName(QStringLiteral("DATA_FINAL"))->Value());
  if (base)
    c.SetValue(QStringLiteral("DATA_BASE_ENCERRAMENTO"), q.Eof() ? Variant() : q.FieldByName(QStringLiteral("DATA_BASE"))->Value());
  q.Close();
}

// The K030 row's dates.
void encerramentoK030(EcfContexto& c) {
  encerramento(c, BindParent(QStringLiteral("DATA_INICIAL"), QStringLiteral("DATA_INICIAL"), As::Date),
               BindParent(QStringLiteral("DATA_FINAL"), QStringLiteral("DATA_FINAL"), As::Date), false);
}

// The whole period's dates; the base date is L300's closing date in "0001" to "0003".
void encerramentoPeriodo(EcfContexto& c) {
  encerramento(c, BindRun(QStringLiteral("DATA_INICIAL"), QStringLiteral("DATA_INICIAL"), As::Date),
               BindRun(QStringLiteral("DATA_FINAL"), QStringLiteral("DATA_FINAL"), As::Date), true);
}

EcfHooks monta() {
  using namespace gancho;
  const QString porConta = QStringLiteral("POR_CONTA");
  EcfHooks h;
  h.Step(ValoresApuracao, valoresApuracao)
      .Value(MovimentoBlocoL, movimentoBlocoL, {QStringLiteral("Q_L100")})
      .Step(EncerramentoK030, encerramentoK030, {kEncerramento})
      .Step(EncerramentoPeriodo, encerramentoPeriodo, {kEncerramento})
      .Step(L100PorCodigo, [porConta](EcfContexto& c) { c.SetValue(porConta, Variant(0)); })
      .Step(L100PorConta, [porConta](EcfContexto& c) { c.SetValue(porConta, Variant(1)); })
      .Step(FechoBlocoM, [](EcfContexto& c) { c.EscreveFecho(QStringLiteral("M990")); });
  return h;
}

} // namespace

const EcfHooks& GanchosEcf() {
  static const EcfHooks h = monta();
  return h;
}

} // namespace korva::ecf
