#include "fiscal/state_returns/dief/ExecucaoDief.h"

#include <cmath>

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

// A record written from its query, one line per row.
Register registro(const QString& codigo, const QString& consulta) {
  Register r{.Code = codigo, .Fields = 0, .Query = consulta};
  r.Compose = [codigo](SpedRun& run) {
    run.WriteLine(Linha(codigo, [&](const QString& c) { return run.Row(c); }), codigo);
  };
  return r;
}

bool geraAnoAnterior(SpedRun& run) {
  return run.HasValue(QStringLiteral("gera_dados_ano_anterior")) &&
         VarToInt(run.Value(QStringLiteral("gera_dados_ano_anterior"))) == 1;
}

// 88-13 to 88-15: one amount per category of the query's column, then the total; zero forms with
// `categorias` + 1 zero amounts when the previous year is not asked for.
Register anoAnterior(const QString& codigo, const QString& consulta, const QString& coluna, const QString& total,
                     int categorias) {
  Register r{.Code = codigo, .Fields = 0, .NoQuery = true};
  r.Compose = [=](SpedRun& run) {
    QString linha = QStringLiteral("88") + codigo;
    if (!geraAnoAnterior(run)) {
      linha += kZero.repeated(categorias + 1);
    } else {
      TQuery& q = run.OpenQuery(consulta);
      Variant soma;
      for (q.First(); !q.Eof(); q.Next()) {
        linha += Valor(q.FieldByName(coluna)->Value());
        soma = q.FieldByName(total)->Value();
      }
      q.Close();
      linha += Valor(soma);
    }
    run.WriteLine(linha, codigo);
  };
  return r;
}

SpedLayout monta() {
  SpedLayout l;
  l.Code = QStringLiteral("DIEF");
  l.SqlFolders = {QStringLiteral(":/state_returns/dief/sql")};
  SpedBlock b;
  b.Name = QStringLiteral("DIEF");
  b.CloserKind = SpedBlock::Closer::None;
  b.Steps.push_back(Reg(registro(QStringLiteral("10"), QStringLiteral("Q_88_Subtipo10"))));
  b.Steps.push_back(Reg(registro(QStringLiteral("11"), QStringLiteral("Q_88_Subtipo11"))));
  Register r12{.Code = QStringLiteral("12"), .Fields = 0, .NoQuery = true};
  r12.Compose = [](SpedRun& run) { run.WriteLine(QStringLiteral("8812") + QString(42, u'0'), QStringLiteral("12")); };
  b.Steps.push_back(Reg(r12));
  b.Steps.push_back(Reg(anoAnterior(QStringLiteral("13"), QStringLiteral("Q_Despesas"), QStringLiteral("V_VALUE"),
                                    QStringLiteral("V_TOTAL"), 10)));
  b.Steps.push_back(Reg(anoAnterior(QStringLiteral("14"), QStringLiteral("Q_Estoque"), QStringLiteral("INICIAL"),
                                    QStringLiteral("TOTAL_INICIAL"), 3)));
  b.Steps.push_back(Reg(anoAnterior(QStringLiteral("15"), QStringLiteral("Q_Estoque"), QStringLiteral("FINAL"),
                                    QStringLiteral("TOTAL_FINAL"), 3)));
  b.Steps.push_back(Reg(registro(QStringLiteral("18"), QStringLiteral("Q_88_Subtipo18"))));
  b.Steps.push_back(Reg(registro(QStringLiteral("19"), QStringLiteral("Q_88_Subtipo19"))));
  b.Steps.push_back(Reg(registro(QStringLiteral("20"), QStringLiteral("Q_88_Subtipo20"))));
  b.Steps.push_back(Reg(registro(QStringLiteral("21"), QStringLiteral("Q_88_Subtipo21_A3"))));
  b.Steps.push_back(Reg(registro(QStringLiteral("23"), QStringLiteral("Q_88_Subtipo23_A2"))));
  l.Blocks.push_back(b);
  return l;
}

}  // namespace

const SpedLayout& LeiauteDief() {
  static const SpedLayout l = monta();
  return l;
}

const LeiauteFixo& CamposDief() {
  static const LeiauteFixo c =
      LeiauteFixo::Carrega(QStringLiteral("DIEF"), QStringLiteral(":/state_returns/dief/registros.campos"));
  return c;
}

ExecucaoDief::ExecucaoDief(const QString& path) : ExecucaoRetorno(LeiauteDief(), CamposDief(), path) {
  TextoConcluido.clear();
  FailureText.clear();
}

}  // namespace korva::retornos::dief
