#include "fiscal/state_returns/dief/ExecucaoDief.h"

#include <cmath>

#include "frame/sped/SpedTable.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace korva::retornos::dief {

using namespace korva::sped;

QString Valor(const Variant& valor) {
  const double v = VarIsNull(valor) ? 0.0 : VarToFloat(valor);
  const qint64 centavos = qint64(std::llround(v * 100.0));
  const QString digitos = QString::number(centavos < 0 ? -centavos : centavos);
  const QString texto = centavos < 0 ? QStringLiteral("-") + digitos : digitos;
  if (texto.size() > 14)
    throw EValorInvalido(QStringLiteral("DIEF: o valor %1 não cabe em 14 posições.").arg(v, 0, 'f', 2));
  return texto.rightJustified(14, u'0');
}

QString Linha(const QString& codigo, const std::function<Variant(const QString&)>& valor) {
  const RegistroFixo& r = CamposDief().Registro(codigo);
  QString linha;
  for (const Campo& c : r.Campos) {
    const Variant v = valor(c.Nome);
    linha += c.Tipo == Forma::Implicito ? Valor(v) : Formata(c, v, QStringLiteral("DIEF"));
  }
  return linha;
}

namespace {

const QString kZero = QString(14, u'0');
const QString kLinha = QStringLiteral("linha da DIEF");
const QString k12 = QStringLiteral("88-12 zerado");
const QString kAnoAnterior = QStringLiteral("ano anterior");

// A record written from its query, one line per row.
void linha(ContextoRetorno& c) {
  const QString codigo = c.InHand().Code;
  c.WriteLine(Linha(codigo, [&c](const QString& campo) { return c.Row(campo); }), codigo);
}

bool geraAnoAnterior(ContextoRetorno& c) {
  return c.HasValue(QStringLiteral("gera_dados_ano_anterior")) && VarToInt(c.Value(QStringLiteral("gera_dados_ano_anterior"))) == 1;
}

// What a previous-year record reads: the category query, its amount and total columns, and how many
// categories its zero form has.
struct AnoAnterior {
  const char* Consulta;
  const char* Coluna;
  const char* Total;
  int Categorias;
};

const AnoAnterior& anoAnterior(const QString& codigo) {
  static const QHash<QString, AnoAnterior> t = {
      {QStringLiteral("13"), {"Q_Despesas", "V_VALUE", "V_TOTAL", 10}},
      {QStringLiteral("14"), {"Q_Estoque", "INICIAL", "TOTAL_INICIAL", 3}},
      {QStringLiteral("15"), {"Q_Estoque", "FINAL", "TOTAL_FINAL", 3}},
  };
  const auto it = t.constFind(codigo);
  if (it == t.constEnd()) throw Exception(QStringLiteral("DIEF: o registro 88-%1 não é do ano anterior.").arg(codigo));
  return *it;
}

// 88-13 to 88-15: one amount per category of the query's column, then the total; zero forms with
// the categories + 1 zero amounts when the previous year is not asked for.
void linhaAnoAnterior(ContextoRetorno& c) {
  const QString codigo = c.InHand().Code;
  const AnoAnterior& a = anoAnterior(codigo);
  QString linha = QStringLiteral("88") + codigo;
  if (!geraAnoAnterior(c)) {
    linha += kZero.repeated(a.Categorias + 1);
  } else {
    TQuery& q = c.OpenQuery(QLatin1String(a.Consulta));
    Variant soma;
    for (q.First(); !q.Eof(); q.Next()) {
      linha += Valor(q.FieldByName(QLatin1String(a.Coluna))->Value());
      soma = q.FieldByName(QLatin1String(a.Total))->Value();
    }
    q.Close();
    linha += Valor(soma);
  }
  c.WriteLine(linha, codigo);
}

// The family's named hooks: the records from their queries, 88-12 and the previous-year records.
const GanchosRetorno& ganchos() {
  static const GanchosRetorno g = [] {
    GanchosRetorno h;
    h.Step(kLinha, linha)
        .Step(k12, [](ContextoRetorno& c) { c.WriteLine(QStringLiteral("8812") + QString(42, u'0'), QStringLiteral("12")); })
        .Step(kAnoAnterior, linhaAnoAnterior, {QStringLiteral("Q_Despesas"), QStringLiteral("Q_Estoque")});
    return h;
  }();
  return g;
}

Register registro(const QString& codigo, const QString& consulta) {
  return {.Code = codigo, .Fields = 0, .Line = ComposedLine(), .Query = consulta, .Hooks = {.Compose = {kLinha}}};
}

Register composto(const QString& codigo, const QString& gancho) {
  return {.Code = codigo, .Fields = 0, .Line = ComposedLine(), .NoQuery = true, .Hooks = {.Compose = {gancho}}};
}

SpedLayout monta() {
  SpedLayout l;
  l.Code = QStringLiteral("DIEF");
  l.SqlFolders = {QStringLiteral(":/state_returns/dief/sql")};
  SetRows(l, {
      SpedBlock{.Name = QStringLiteral("DIEF"), .CloserKind = SpedBlock::Closer::None},
      Reg(registro(QStringLiteral("10"), QStringLiteral("Q_88_Subtipo10"))),
      Reg(registro(QStringLiteral("11"), QStringLiteral("Q_88_Subtipo11"))),
      Reg(composto(QStringLiteral("12"), k12)),
      Reg(composto(QStringLiteral("13"), kAnoAnterior)),
      Reg(composto(QStringLiteral("14"), kAnoAnterior)),
      Reg(composto(QStringLiteral("15"), kAnoAnterior)),
      Reg(registro(QStringLiteral("18"), QStringLiteral("Q_88_Subtipo18"))),
      Reg(registro(QStringLiteral("19"), QStringLiteral("Q_88_Subtipo19"))),
      Reg(registro(QStringLiteral("20"), QStringLiteral("Q_88_Subtipo20"))),
      Reg(registro(QStringLiteral("21"), QStringLiteral("Q_88_Subtipo21_A3"))),
      Reg(registro(QStringLiteral("23"), QStringLiteral("Q_88_Subtipo23_A2"))),
  });
  return l;
}

}  // namespace

const SpedLayout& LeiauteDief() {
  static const SpedLayout l = monta();
  return l;
}

void RegistraLeiauteDief(korva::sped::SpedRegistry& registry) {
  registry.Add({.Family = QStringLiteral("DIEF"), .Code = LeiauteDief().Code, .Table = &LeiauteDief, .Hooks = ganchos().Catalog()});
}

const LeiauteFixo& CamposDief() {
  static const LeiauteFixo c =
      LeiauteFixo::Carrega(QStringLiteral("DIEF"), QStringLiteral(":/state_returns/dief/registros.campos"));
  return c;
}

ExecucaoDief::ExecucaoDief(const QString& path) : ExecucaoRetorno(LeiauteDief(), CamposDief(), path, ganchos()) {
  TextoConcluido.clear();
  FailureText.clear();
}

}  // namespace korva::retornos::dief
