#include "platform/report/ReportFormat.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {

const QChar kDecimal = u',';
const QChar kThousands = u'.';

// Splits at ';' outside quotes.
QStringList sections(const QString& format) {
  QStringList out;
  QString cur;
  QChar quote;
  for (QChar c : format) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      cur += c;
    } else if (c == u'\'' || c == u'"') {
      quote = c;
      cur += c;
    } else if (c == u';') {
      out << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  out << cur;
  return out;
}

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }

// Formats the absolute value with one section.
QString formatSection(const QString& section, double absValue) {
  // Literal text before and after the digits; the digit pattern is everything from the first to the
  // last placeholder outside quotes.
  QString prefix, pattern, suffix;
  int state = 0; // 0 prefix, 1 pattern, 2 suffix
  QChar quote;
  QString pendingLiteral;
  for (QChar c : section) {
    if (!quote.isNull()) {
      if (c == quote) {
        quote = QChar();
      } else {
        (state == 0 ? prefix : pendingLiteral) += c;
      }
      continue;
    }
    if (c == u'\'' || c == u'"') {
      quote = c;
      continue;
    }
    if (isPlaceholder(c) && state != 2) {
      if (state == 1 && !pendingLiteral.isEmpty()) {
        // A literal inside the digits: kept after the number.
        suffix += pendingLiteral;
        pendingLiteral.clear();
      }
      state = 1;
      pattern += c;
    } else if (state == 0) {
      prefix += c;
    } else {
      pendingLiteral += c;
    }
  }
  suffix += pendingLiteral;
  if (pattern.isEmpty()) return prefix + suffix;

  const int point = pattern.indexOf(u'.');
  const QString intPart = point < 0 ? pattern : pattern.left(point);
  const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
  const bool grouping = pattern.contains(u',');
  const int minInt = int(intPart.count(u'0'));
  const int minFrac = int(fracPart.count(u'0'));
  const int maxFrac = int(fracPart.count(u'0') + fracPart.count(u'#'));

  QString digits = QString::number(absValue, 'f', maxFrac);
  QString intDigits = digits, fracDigits;
  const int dot = digits.indexOf(u'.');
  if (dot >= 0) {
    intDigits = digits.left(dot);
    fracDigits = digits.mid(dot + 1);
  }
  while (fracDigits.size() > minFrac && fracDigits.endsWith(u'0')) fracDigits.chop(1);
  if (intDigits == QLatin1String("0")) intDigits.clear();
  while (intDigits.size() < minInt) intDigits.prepend(u'0');
  if (grouping && intDigits.size() > 3) {
    QString grouped;
    const int n = int(intDigits.size());
    for (int i = 0; i < n; ++i) {
      if (i > 0 && (n - i) % 3 == 0) grouped += kThousands;
      grouped += intDigits[i];
    }
    intDigits = grouped;
  }
  QString number = intDigits;
  if (!fracDigits.isEmpty()) number += kDecimal + fracDigits;
  return prefix + number + suffix;
}

const char* const kMonthShort[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                   "jul", "ago", "set", "out", "nov", "dez"};
const char* const kMonthLong[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                  "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const kDayShort[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};
const char* const kDayLong[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                "sexta-feira",   "sábado",      "domingo"};

QString pad(int v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); }

} // namespace

QString FormatarNumero(const QString& formato, double valor) {
  if (std::isnan(valor)) return QStringLiteral("NAN");
  if (std::isinf(valor)) return valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (formato.isEmpty()) return FormatarValorRelatorio(valor);
  const QStringList secs = sections(formato);
  const QString& positive = secs[0];
  if (valor == 0.0 && secs.size() >= 3 && !secs[2].isEmpty()) return formatSection(secs[2], 0.0);
  if (valor < 0) {
    if (secs.size() >= 2 && !secs[1].isEmpty()) return formatSection(secs[1], -valor);
    const QString text = formatSection(positive, -valor);
    // A value that rounds to zero shows without a sign.
    if (!text.contains(QRegularExpression(QStringLiteral("[1-9]")))) return text;
    return QStringLiteral("-") + text;
  }
  return formatSection(positive, valor);
}

QString FormatarDataHora(const QString& formato, const QDateTime& valor) {
  const QDate d = valor.date();
  const QTime t = valor.time();
  QString out;
  const QString f = formato;
  const int n = int(f.size());
  bool lastWasHour = false;
  auto run = [&](int i, QChar c) {
    int k = i;
    while (k < n && f[k].toLower() == c) ++k;
    return k - i;
  };
  for (int i = 0; i < n;) {
    const QChar c = f[i];
    const QChar lc = c.toLower();
    if (c == u'\'' || c == u'"') {
      const int end = int(f.indexOf(c, i + 1));
      out += f.mid(i + 1, end < 0 ? -1 : end - i - 1);
      i = end < 0 ? n : end + 1;
      continue;
    }
    if (lc == u'd') {
      const int len = run(i, u'd');
      if (len == 1) out += QString::number(d.day());
      else if (len == 2) out += pad(d.day(), 2);
      else if (len == 3) out += QString::fromUtf8(kDayShort[d.dayOfWeek() - 1]);
      else out += QString::fromUtf8(kDayLong[d.dayOfWeek() - 1]);
      i += len;
      lastWasHour = false;
    } else if (lc == u'm') {
      const int len = run(i, u'm');
      if (lastWasHour && len <= 2) {
        out += len == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
      } else if (len == 1) {
        out += QString::number(d.month());
      } else if (len == 2) {
        out += pad(d.month(), 2);
      } else if (len == 3) {
        out += QString::fromUtf8(kMonthShort[d.month() - 1]);
      } else {
        out += QString::fromUtf8(kMonthLong[d.month() - 1]);
      }
      i += len;
      lastWasHour = false;
    } else if (lc == u'y') {
      const int len = run(i, u'y');
      out += len <= 2 ? pad(d.year() % 100, 2) : pad(d.year(), 4);
      i += len;
      lastWasHour = false;
    } else if (lc == u'h') {
      const int len = run(i, u'h');
      out += len == 1 ? QString::number(t.hour()) : pad(t.hour(), 2);
      i += len;
      lastWasHour = true;
    } else if (lc == u'n') {
      const int len = run(i, u'n');
      out += len == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
      i += len;
      lastWasHour = false;
    } else if (lc == u's') {
      const int len = run(i, u's');
      out += len == 1 ? QString::number(t.second()) : pad(t.second(), 2);
      i += len;
      lastWasHour = false;
    } else if (lc == u'z') {
      const int len = run(i, u'z');
      out += len >= 3 ? pad(t.msec(), 3) : QString::number(t.msec());
      i += len;
      lastWasHour = false;
    } else {
      out += c;
      ++i;
      // A separator keeps "hh:mm" reading minutes.
      if (c != u':' && c != u' ') lastWasHour = false;
    }
  }
  return out;
}

QString FormatarValorRelatorio(const QVariant& valor, const QString& formato) {
  if (!valor.isValid() || valor.isNull()) return QString();
  switch (valor.metaType().id()) {
  case QMetaType::Double:
  case QMetaType::Float: {
    const double v = valor.toDouble();
    if (!formato.isEmpty()) return FormatarNumero(formato, v);
    QString s = QString::number(v, 'g', 15);
    if (s.contains(u'e')) s = QString::number(v, 'f', 15).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return s.replace(u'.', kDecimal);
  }
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Long:
  case QMetaType::ULong:
  case QMetaType::Short:
  case QMetaType::UShort:
    if (!formato.isEmpty()) return FormatarNumero(formato, valor.toDouble());
    return valor.toString();
  case QMetaType::QDate:
    return FormatarDataHora(formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : formato,
                            QDateTime(valor.toDate(), QTime(0, 0)));
  case QMetaType::QDateTime: {
    const QDateTime dt = valor.toDateTime();
    if (!formato.isEmpty()) return FormatarDataHora(formato, dt);
    return FormatarDataHora(dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                     : QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                            dt);
  }
  case QMetaType::QTime:
    return FormatarDataHora(formato.isEmpty() ? QStringLiteral("hh:nn:ss") : formato,
                            QDateTime(QDate(1899, 12, 30), valor.toTime()));
  case QMetaType::Bool:
    return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  default:
    return valor.toString();
  }
}
