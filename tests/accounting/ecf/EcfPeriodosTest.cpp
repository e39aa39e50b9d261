// The period rows of K030, L030 and M030 and the quarter and month texts of 0010: the C++ rules give
// the stated rows, and the SQL twins the queries use give the same.
#include "accounting/ecf/EcfPeriodos.h"
#include "support/Fixtures.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace korva::ecf;

namespace {

QString texto(const std::vector<PeriodoEcf>& ps) {
  QStringList out;
  for (const PeriodoEcf& p : ps)
    out << p.PerApur + u' ' + p.Inicio.toString(Qt::ISODate) + u' ' + p.Fim.toString(Qt::ISODate);
  return out.join(u';');
}

QString sql(const QDate& i, const QDate& f, const char* tipo) {
  return fixture::Executa(QStringLiteral("SELECT coalesce(string_agg(per_apur || ' ' || dt_ini || ' ' || dt_fim, ';' "
                                         "ORDER BY per_apur), '') FROM korva_fis.ecf_periodos(%1, %2, '%3')")
                              .arg(fixture::Data(i), fixture::Data(f), QLatin1String(tipo)))
      .trimmed();
}

struct Caso {
  QDate Inicio, Fim;
  const char* Tipo;
  QString Esperado;
};

} // namespace

TEST(EcfPeriodos, RowsOfTheStatedPeriodsAndTheirSqlTwin) {
  const QDate mar1(2022, 3, 1), dez31(2022, 12, 31), out1(2022, 10, 1), jan1(2022, 1, 1), jun30(2022, 6, 30);
  const Caso casos[] = {
      // 1 March to 31 December, quarterly: "T01" from 1 March to 31 March, whole quarters after, "T04" to the end.
      {mar1, dez31, "T",
       "T01 2022-03-01 2022-03-31;T02 2022-04-01 2022-06-30;T03 2022-07-01 2022-09-30;T04 2022-10-01 2022-12-31"},
      // 1 October to 31 December, annual: only "A10" to "A12", each from the period's start.
      {out1, dez31, "M", "A10 2022-10-01 2022-10-31;A11 2022-10-01 2022-11-30;A12 2022-10-01 2022-12-31"},
      // A period ending on 30 June: no "T03"/"T04", "T02" ends on the period's end. A month ends on its last
      // day in the end year (February by the calendar), even past the period's end.
      {jan1, jun30, "T", "T01 2022-01-01 2022-03-31;T02 2022-04-01 2022-06-30"},
      {jan1, QDate(2024, 2, 20), "M", "A01 2022-01-01 2024-01-31;A02 2022-01-01 2024-02-29"},
      // Block M: every quarter and every month whatever the period's months.
      {out1, dez31, "TT",
       "T01 2022-01-01 2022-03-31;T02 2022-04-01 2022-06-30;T03 2022-07-01 2022-09-30;T04 2022-10-01 2022-12-31"},
      {out1, dez31, "A", "A00 2022-10-01 2022-12-31"},
      // Layout "0004", a period ending on 30 June: "T01" and "T02", "A01" to "A06", from the calendar start.
      {QDate(2022, 2, 1), jun30, "T4", "T01 2022-01-01 2022-03-31;T02 2022-04-01 2022-06-30"},
      {QDate(2022, 5, 1), jun30, "M4",
       "A01 2022-01-01 2022-01-31;A02 2022-01-01 2022-02-28;A03 2022-01-01 2022-03-31;A04 2022-01-01 2022-04-30;"
       "A05 2022-01-01 2022-05-31;A06 2022-01-01 2022-06-30"},
      // Layouts "0001" to "0003", a period ending on 30 June: all four quarters and all twelve months with
      // calendar bounds, "T04" and "A12" to 31 December; a period over two years ends them in the end year.
      {QDate(2022, 2, 1), jun30, "T3",
       "T01 2022-01-01 2022-03-31;T02 2022-04-01 2022-06-30;T03 2022-07-01 2022-09-30;T04 2022-10-01 2022-12-31"},
      {QDate(2022, 5, 1), QDate(2023, 3, 31), "M3",
       "A01 2022-01-01 2023-01-31;A02 2022-01-01 2023-02-28;A03 2022-01-01 2023-03-31;A04 2022-01-01 2023-04-30;"
       "A05 2022-01-01 2023-05-31;A06 2022-01-01 2023-06-30;A07 2022-01-01 2023-07-31;A08 2022-01-01 2023-08-31;"
       "A09 2022-01-01 2023-09-30;A10 2022-01-01 2023-10-31;A11 2022-01-01 2023-11-30;A12 2022-01-01 2023-12-31"},
  };
  for (const Caso& c : casos) {
    const QString tipo = QLatin1String(c.Tipo);
    const std::vector<PeriodoEcf> ps = tipo == u"T3" ? Trimestres0003(c.Inicio, c.Fim)
                                       : tipo == u"M3" ? Meses0003(c.Inicio, c.Fim)
                                       : tipo == u"T4" ? Trimestres0004(c.Inicio, c.Fim)
                                       : tipo == u"M4" ? Meses0004(c.Inicio, c.Fim)
                                       : tipo == u"T" ? Trimestres(c.Inicio, c.Fim)
                                       : tipo == u"M" ? Meses(c.Inicio, c.Fim)
                                       : tipo == u"TT" ? TodosTrimestres(c.Inicio, c.Fim)
                                                       : std::vector<PeriodoEcf>{{QStringLiteral("A00"), c.Inicio, c.Fim}};
    EXPECT_EQ(texto(ps).toStdString(), c.Esperado.toStdString()) << c.Tipo << ' ' << c.Inicio.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(sql(c.Inicio, c.Fim, c.Tipo).toStdString(), c.Esperado.toStdString()) << "SQL " << c.Tipo;
  }
  // "A00" and the twelve months of block M, "A12" ending on the period's end.
  const std::vector<PeriodoEcf> m = TodosMeses(out1, dez31);
  ASSERT_EQ(m.size(), 13u);
  EXPECT_EQ(m.front(), (PeriodoEcf{QStringLiteral("A00"), out1, dez31}));
  EXPECT_EQ(m[2], (PeriodoEcf{QStringLiteral("A02"), jan1, QDate(2022, 2, 28)}));
  EXPECT_EQ(texto(m).toStdString(), sql(out1, dez31, "MM").toStdString());
}

TEST(EcfPeriodos, QuarterAndMonthTextsOf0010AndTheirSqlTwin) {
  struct Texto {
    QDate Inicio, Fim;
    QString Valor;
    bool Meses;
    QString Esperado;
    bool Sempre = false;  // layouts "0006" and "0007"
    Regra0010 Regra = Regra0010::Periodo;
  };
  const QDate jan1(2022, 1, 1), set30(2022, 9, 30), jul1(2022, 7, 1);
  const QDate abr1(2022, 4, 1), dez31(2022, 12, 31), mar1(2022, 3, 1);
  const Texto casos[] = {
      {abr1, dez31, QStringLiteral("B"), true, QStringLiteral("000BBBBBBBBB")},
      {abr1, dez31, QString(), true, QString()},
      {abr1, dez31, QStringLiteral(" "), true, QString()},
      {abr1, dez31, QStringLiteral("R"), false, QStringLiteral("0RRR")},
      {mar1, QDate(2022, 9, 30), QStringLiteral("P"), false, QStringLiteral("PPP0")},
      {abr1, dez31, QString(), true, QStringLiteral("000"), true},
      {abr1, dez31, QStringLiteral("B"), true, QStringLiteral("000BBBBBBBBB"), true},
      // Layout "0004", a period ending in September: by the end month alone, whatever the start.
      {jul1, set30, QStringLiteral("R"), false, QStringLiteral("RRR0"), false, Regra0010::FimDoPeriodo},
      {jul1, set30, QStringLiteral("B"), true, QStringLiteral("BBBBBBBBB000"), true, Regra0010::FimDoPeriodo},
      {jan1, set30, QString(), true, QStringLiteral("000"), true, Regra0010::FimDoPeriodo},
      // Layouts "0001" to "0003": the value in every position; nothing at all when it is not set.
      {jul1, set30, QStringLiteral("R"), false, QStringLiteral("RRRR"), false, Regra0010::Todas},
      {jul1, set30, QStringLiteral("B"), true, QStringLiteral("BBBBBBBBBBBB"), true, Regra0010::Todas},
      {jul1, set30, QString(), true, QString(), true, Regra0010::Todas},
      {jul1, set30, QString(), false, QString(), false, Regra0010::Todas},
  };
  for (const Texto& c : casos) {
    const QString cpp =
        c.Meses ? MesesBalanco(c.Inicio, c.Fim, c.Valor, c.Sempre, c.Regra) : TrimestresTributacao(c.Inicio, c.Fim, c.Valor, c.Regra);
    EXPECT_EQ(cpp.toStdString(), c.Esperado.toStdString());
    const QString regra = QStringLiteral(", '%1'").arg(QChar(char(c.Regra)));
    const QString f = c.Meses ? QStringLiteral("ecf_meses_0010") : QStringLiteral("ecf_trimestres_0010");
    const QString v = c.Valor.isNull() ? QStringLiteral("NULL") : fixture::Texto(c.Valor);
    const QString sempre = c.Meses ? (c.Sempre ? QStringLiteral(", true") : QStringLiteral(", false")) : QString();
    EXPECT_EQ(fixture::Executa(QStringLiteral("SELECT '[' || korva_fis.%1(%2, %3, %4%5%6) || ']'")
                                   .arg(f, fixture::Data(c.Inicio), fixture::Data(c.Fim), v, sempre, regra))
                  .trimmed()
                  .toStdString(),
              (u'[' + c.Esperado + u']').toStdString());
  }
}
