#include "accounting/ecf/EcfPeriodos.h"

#include <algorithm>

namespace korva::ecf {

namespace {

QDate ultimoDia(int ano, int mes) { return QDate(ano, mes, 1).addMonths(1).addDays(-1); }
QString codigo(char letra, int n) { return QString(QLatin1Char(letra)) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

std::vector<PeriodoEcf> Trimestres(const QDate& inicio, const QDate& fim) {
  std::vector<PeriodoEcf> out;
  const int mi = inicio.month(), mf = fim.month();
  for (int q = 1; q <= 4; ++q) {
    const int primeiro = 3 * q - 2, ultimo = 3 * q;
    if (mi > ultimo || mf < primeiro) continue;
    const QDate de = mi <= primeiro ? QDate(inicio.year(), primeiro, 1) : inicio;
    const QDate ate = q == 4 || mf < ultimo ? fim : ultimoDia(fim.year(), ultimo);
    out.push_back({codigo('T', q), de, ate});
  }
  return out;
}

std::vector<PeriodoEcf> Meses(const QDate& inicio, const QDate& fim) {
  std::vector<PeriodoEcf> out;
  for (int m = inicio.month(); m <= fim.month(); ++m)
    out.push_back({codigo('A', m), m == 1 ? QDate(inicio.year(), 1, 1) : inicio, m == 12 ? fim : ultimoDia(fim.year(), m)});
  return out;
}

std::vector<PeriodoEcf> TodosTrimestres(const QDate& inicio, const QDate& fim) {
  std::vector<PeriodoEcf> out;
  for (int q = 1; q <= 4; ++q)
    out.push_back({codigo('T', q), QDate(inicio.year(), 3 * q - 2, 1), q == 4 ? fim : ultimoDia(fim.year(), 3 * q)});
  return out;
}

std::vector<PeriodoEcf> TodosMeses(const QDate& inicio, const QDate& fim) {
  std::vector<PeriodoEcf> out = {{QStringLiteral("A00"), inicio, fim}};
  for (int m = 1; m <= 12; ++m)
    out.push_back({codigo('A', m), QDate(inicio.year(), 1, 1), m == 12 ? fim : ultimoDia(fim.year(), m)});
  return out;
}

std::vector<PeriodoEcf> Trimestres0004(const QDate& inicio, const QDate& fim) {
  std::vector<PeriodoEcf> out = TodosTrimestres(inicio, fim);
  std::erase_if(out, [&](const PeriodoEcf& p) { return fim.month() < p.Inicio.month(); });
  return out;
}

std::vector<PeriodoEcf> Meses0004(const QDate& inicio, const QDate& fim) {
  std::vector<PeriodoEcf> out = TodosMeses(inicio, fim);
  out.erase(out.begin());  // "A00"
  std::erase_if(out, [&](const PeriodoEcf& p) { return fim.month() < p.PerApur.mid(1).toInt(); });
  return out;
}

std::vector<PeriodoEcf> Trimestres0003(const QDate& inicio, const QDate& fim) {
  std::vector<PeriodoEcf> out;
  for (int q = 1; q <= 4; ++q) out.push_back({codigo('T', q), QDate(inicio.year(), 3 * q - 2, 1), ultimoDia(fim.year(), 3 * q)});
  return out;
}

std::vector<PeriodoEcf> Meses0003(const QDate& inicio, const QDate& fim) {
  std::vector<PeriodoEcf> out;
  for (int m = 1; m <= 12; ++m) out.push_back({codigo('A', m), QDate(inicio.year(), 1, 1), ultimoDia(fim.year(), m)});
  return out;
}

namespace {

// The position from month `primeiro` to month `ultimo` takes the value.
bool tomaValor(const QDate& inicio, const QDate& fim, int primeiro, int ultimo, Regra0010 regra) {
  switch (regra) {
  case Regra0010::Todas:
    return true;
  case Regra0010::FimDoPeriodo:
    return fim.month() >= primeiro;
  case Regra0010::Periodo:
    break;
  }
  return inicio.month() <= ultimo && fim.month() >= primeiro;
}

} // namespace

QString TrimestresTributacao(const QDate& inicio, const QDate& fim, const QString& formaTribPer, Regra0010 regra) {
  QString out;
  for (int q = 1; q <= 4; ++q) out += tomaValor(inicio, fim, 3 * q - 2, 3 * q, regra) ? formaTribPer : QStringLiteral("0");
  return out;
}

QString MesesBalanco(const QDate& inicio, const QDate& fim, const QString& mesBalRed, bool sempre, Regra0010 regra) {
  const QString v = mesBalRed.trimmed();
  if (v.isEmpty() && !sempre) return QString();
  QString out;
  for (int m = 1; m <= 12; ++m) out += tomaValor(inicio, fim, m, m, regra) ? v : QStringLiteral("0");
  return out;
}

} // namespace korva::ecf
