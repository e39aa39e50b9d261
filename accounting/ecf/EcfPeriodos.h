#pragma once
// The ECF's period rules as pure functions, with the same results as their SQL twins in the suite
// (korva_fis.ecf_periodos, ecf_trimestres_0010, ecf_meses_0010). Months compare by their numbers only.
//
//   Trimestres(inicio, fim)   "T01" to "T04" the period touches: a quarter starts on its first day in
//                             the start year unless the period starts later in it, ends on its last day
//                             in the end year unless the period ends earlier in it; "T04" ends on the end
//   Meses(inicio, fim)        "A01" to "A12" the period touches: "A01" from 1 January of the start year,
//                             the others from the period's start; each to its month's last day in the end
//                             year, "A12" to the period's end
//   TodosTrimestres, TodosMeses   block M's form: every quarter, or "A00" and every month, each from the
//                             first day of the quarter (1 January for the months) in the start year
#include <QDate>
#include <QString>
#include <vector>

namespace korva::ecf {

struct PeriodoEcf {
  QString PerApur;
  QDate Inicio;
  QDate Fim;
  bool operator==(const PeriodoEcf&) const = default;
};

std::vector<PeriodoEcf> Trimestres(const QDate& inicio, const QDate& fim);
std::vector<PeriodoEcf> Meses(const QDate& inicio, const QDate& fim);
std::vector<PeriodoEcf> TodosTrimestres(const QDate& inicio, const QDate& fim);
std::vector<PeriodoEcf> TodosMeses(const QDate& inicio, const QDate& fim);
// Layout "0004": the quarters and months up to the end month, from their first day (1 January for the
// months) in the start year to their last day in the end year, "T04" and "A12" to the period's end.
std::vector<PeriodoEcf> Trimestres0004(const QDate& inicio, const QDate& fim);
std::vector<PeriodoEcf> Meses0004(const QDate& inicio, const QDate& fim);

// Layouts "0001" to "0003": every quarter and every month, from their first day (1 January for the
// months) in the start year to their last day in the end year.
std::vector<PeriodoEcf> Trimestres0003(const QDate& inicio, const QDate& fim);
std::vector<PeriodoEcf> Meses0003(const QDate& inicio, const QDate& fim);

// Which positions of 0010's quarter and month texts take the value: 'P' those the period touches, 'F'
// (layout "0004") those up to the end month, 'A' (layouts "0001" to "0003") all of them.
enum class Regra0010 : char { Periodo = 'P', FimDoPeriodo = 'F', Todas = 'A' };

// 0010: one character per quarter, `formaTribPer` where the rule takes it, else "0".
QString TrimestresTributacao(const QDate& inicio, const QDate& fim, const QString& formaTribPer,
                             Regra0010 regra = Regra0010::Periodo);
// 0010: one character per month, `mesBalRed` where the rule takes it, else "0"; empty when `mesBalRed`
// is blank, unless `sempre` (layouts "0006" and "0007": the months then stay empty).
QString MesesBalanco(const QDate& inicio, const QDate& fim, const QString& mesBalRed, bool sempre = false,
                     Regra0010 regra = Regra0010::Periodo);

} // namespace korva::ecf
