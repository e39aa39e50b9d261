#include "platform/core/Format.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/Exceptions.h"

TFormatSettings::TFormatSettings() {
  ShortMonthNames = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
  LongMonthNames = {"janeiro", "fevereiro", QString::fromUtf8("março"), "abril", "maio", "junho", "julho",
                    "agosto", "setembro", "outubro", "novembro", "dezembro"};
  ShortDayNames = {"dom", "seg", "ter", "qua", "qui", "sex", QString::fromUtf8("sáb")};
  LongDayNames = {"domingo", "segunda-feira", QString::fromUtf8("terça-feira"), "quarta-feira",
                  "quinta-feira", "sexta-feira", QString::fromUtf8("sábado")};
}

TFormatSettings FormatSettings;

namespace {

// A positive decimal number: digits d1 d2 ... (no leading zero) with value d1.d2d3... x 10^exp.
struct Decimal {
  std::string digits;  // empty for zero
  int exp = 0;
};

Decimal shortest(double v) {
  Decimal d;
  v = std::fabs(v);
  if (v == 0.0) return d;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const char* p = buf;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  if (p < r.ptr) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, d.exp);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps `count` significant digits, halves away from zero.
void roundSignificant(Decimal& d, int count) {
  if (d.digits.empty() || int(d.digits.size()) <= count) return;
  if (count < 0) { d.digits.clear(); return; }
  const bool up = d.digits[size_t(count)] >= '5';
  d.digits.resize(size_t(count));
  if (up) {
    int i = count - 1;
    for (; i >= 0; --i) {
      if (d.digits[size_t(i)] == '9') d.digits[size_t(i)] = '0';
      else { ++d.digits[size_t(i)]; break; }
    }
    if (i < 0) { d.digits.insert(d.digits.begin(), '1'); ++d.exp; }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Rounds to `decimals` places and splits into integer digits (no leading zeros, "" for zero)
// and exactly `decimals` fraction digits.
void fixedParts(double v, int decimals, std::string& intPart, std::string& fracPart) {
  Decimal d = shortest(v);
  roundSignificant(d, d.exp + 1 + decimals);
  intPart.clear();
  fracPart.assign(size_t(decimals), '0');
  if (d.digits.empty()) return;
  for (int i = 0; i < int(d.digits.size()); ++i) {
    const int pos = d.exp - i;  // power of ten of this digit
    if (pos >= 0) {
      if (intPart.empty()) intPart.assign(size_t(pos + 1), '0');
      intPart[size_t(int(intPart.size()) - 1 - pos)] = d.digits[size_t(i)];
    } else if (-pos <= decimals) {
      fracPart[size_t(-pos - 1)] = d.digits[size_t(i)];
    }
  }
  if (intPart.empty() && d.exp >= 0) intPart.assign(size_t(d.exp + 1), '0');
}

QString groupThousands(const std::string& digits) {
  QString out;
  const int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += FormatSettings.ThousandSeparator;
    out += QChar(digits[size_t(i)]);
  }
  return out;
}

// Splits a number picture into its sections, keeping quoted text whole.
QStringList floatSections(const QString& format) {
  QStringList out;
  QString cur;
  QChar quote;
  for (QChar c : format) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      cur += c;
    } else if (c == u'"' || c == u'\'') {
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

QString formatSection(const QString& fmt, double value) {
  // Scan the picture.
  struct Item { bool literal; QString text; QChar ph; };  // ph: '0' '#' '.' 'E'
  QList<Item> items;
  bool thousands = false;
  int expDigits = 0;
  bool expPlus = false;
  bool sawExp = false;
  for (int i = 0; i < fmt.size(); ++i) {
    const QChar c = fmt[i];
    if (c == u'"' || c == u'\'') {
      const int end = fmt.indexOf(c, i + 1);
      const QString lit = fmt.mid(i + 1, end < 0 ? -1 : end - i - 1);
      items.append({true, lit, QChar()});
      i = end < 0 ? int(fmt.size()) : end;
    } else if (!sawExp && (c == u'E' || c == u'e') && i + 1 < fmt.size() &&
               (fmt[i + 1] == u'+' || fmt[i + 1] == u'-')) {
      sawExp = true;
      expPlus = fmt[i + 1] == u'+';
      int j = i + 2;
      while (j < fmt.size() && fmt[j] == u'0') { ++expDigits; ++j; }
      items.append({false, QString(c), u'E'});
      i = j - 1;
    } else if (!sawExp && (c == u'0' || c == u'#' || c == u'.')) {
      items.append({false, QString(), c});
    } else if (!sawExp && c == u',') {
      thousands = true;
    } else {
      items.append({true, QString(c), QChar()});
    }
  }
  int firstPh = -1, lastPh = -1, point = -1;
  for (int i = 0; i < items.size(); ++i) {
    if (items[i].literal) continue;
    if (items[i].ph == u'E') break;
    if (firstPh < 0) firstPh = i;
    lastPh = i;
    if (items[i].ph == u'.' && point < 0) point = i;
  }
  if (firstPh < 0) {  // no digit placeholders: the picture is text
    QString out;
    for (const Item& it : items) out += it.literal ? it.text : QString(it.ph);
    return out;
  }
  const int intEnd = point < 0 ? lastPh + 1 : point;
  int intPh = 0, minInt = 0, maxDec = 0, minDec = 0;
  bool zeroSeen = false;
  for (int i = firstPh; i < intEnd; ++i) {
    if (items[i].literal) continue;
    ++intPh;
    if (items[i].ph == u'0') zeroSeen = true;
    if (zeroSeen) ++minInt;
  }
  if (point >= 0) {
    for (int i = point + 1; i <= lastPh; ++i) {
      if (items[i].literal || items[i].ph == u'.') continue;
      ++maxDec;
      if (items[i].ph == u'0') minDec = maxDec;
    }
  }

  std::string ip, fp;
  QString expText;
  if (sawExp) {
    Decimal d = shortest(value);
    const int ni = std::max(1, intPh);
    roundSignificant(d, ni + maxDec);
    int e = d.digits.empty() ? 0 : d.exp - (ni - 1);
    std::string all = d.digits;
    all.resize(size_t(ni + maxDec), '0');
    ip = all.substr(0, size_t(ni));
    fp = all.substr(size_t(ni));
    while (ip.size() > 1 && ip[0] == '0') ip.erase(0, 1);
    QString ed = QString::number(std::abs(e)).rightJustified(std::max(1, expDigits), u'0');
    expText = (e < 0 ? QStringLiteral("-") : (expPlus ? QStringLiteral("+") : QString())) + ed;
  } else {
    fixedParts(value, maxDec, ip, fp);
  }
  if (int(ip.size()) < minInt) ip.insert(0, size_t(minInt - int(ip.size())), '0');
  int decCount = maxDec;
  while (decCount > minDec && fp[size_t(decCount - 1)] == '0') --decCount;
  fp.resize(size_t(decCount));

  QString out;
  for (int i = 0; i < firstPh; ++i) out += items[i].text;
  // Integer part: digits fill the placeholders from the right; surplus digits go in front;
  // a literal between placeholders shows only while digits remain on its left.
  if (thousands) {
    out += groupThousands(ip);
  } else {
    QString part;
    int remaining = int(ip.size());
    for (int i = intEnd - 1; i >= firstPh; --i) {
      const Item& it = items[i];
      if (it.literal) {
        if (remaining > 0) part.prepend(it.text);
        continue;
      }
      if (remaining > 0) part.prepend(QChar(ip[size_t(--remaining)]));
    }
    if (remaining > 0) part.prepend(QString::fromLatin1(ip.data(), remaining));
    out += part;
  }
  if (point >= 0) {
    int used = 0;
    QString frac;
    for (int i = point + 1; i <= lastPh; ++i) {
      const Item& it = items[i];
      if (it.literal) { if (used < decCount) frac += it.text; continue; }
      if (it.ph == u'.') continue;
      if (used < decCount) frac += QChar(fp[size_t(used++)]);
    }
    if (decCount > 0) out += FormatSettings.DecimalSeparator + frac;
  }
  for (int i = lastPh + 1; i < items.size(); ++i) {
    if (!items[i].literal && items[i].ph == u'E') out += items[i].text + expText;
    else if (items[i].literal) out += items[i].text;
  }
  return out;
}

} // namespace

QString FloatToStr(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  if (value == 0.0) return QStringLiteral("0");
  // Fifteen significant digits, as the module has always written numbers (0.1 + 0.2 gives "0,3").
  Decimal d = shortest(value);
  roundSignificant(d, 15);
  QString out;
  if (value < 0) out += u'-';
  const QString digits = QString::fromLatin1(d.digits.data(), qsizetype(d.digits.size()));
  if (d.exp < -4 || d.exp >= 15) {
    out += digits[0];
    if (digits.size() > 1) out += FormatSettings.DecimalSeparator + digits.mid(1);
    out += u'E' + QString::number(d.exp);
    return out;
  }
  if (d.exp >= 0) {
    if (digits.size() <= d.exp + 1) {
      out += digits + QString(d.exp + 1 - digits.size(), u'0');
    } else {
      out += digits.left(d.exp + 1) + FormatSettings.DecimalSeparator + digits.mid(d.exp + 1);
    }
  } else {
    out += u'0' + QString(FormatSettings.DecimalSeparator) + QString(-d.exp - 1, u'0') + digits;
  }
  return out;
}

QString FormatFloat(const QString& format, double value) {
  if (format.isEmpty()) return FloatToStr(value);
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  const QStringList sections = floatSections(format);
  QString pos = sections.value(0);
  QString neg = sections.size() > 1 && !sections[1].isEmpty() ? sections[1] : QString();
  QString zero = sections.size() > 2 && !sections[2].isEmpty() ? sections[2] : QString();
  const QString shownPositive = formatSection(pos, std::fabs(value));
  // A value whose digits all round away shows as zero, without a sign.
  bool showsZero = true;
  for (QChar c : shownPositive)
    if (c.isDigit() && c != u'0') { showsZero = false; break; }
  if (showsZero) return zero.isEmpty() ? shownPositive : formatSection(zero, 0.0);
  if (value < 0) {
    if (!neg.isEmpty()) return formatSection(neg, std::fabs(value));
    return u'-' + shownPositive;
  }
  return shownPositive;
}

QString IntToStr(qint64 value) { return QString::number(value); }

// ---- dates

namespace {

QString pad(int v, int width) { return QString::number(v).rightJustified(width, u'0'); }

void formatDateTimeInto(QString& out, const QString& fmt, const QDateTime& dt, int depth) {
  const QDate date = dt.date();
  const QTime time = dt.time().isValid() ? dt.time() : QTime(0, 0);
  bool lastWasHour = false;
  bool twelveHour = false;
  {
    const QString low = fmt.toLower();
    twelveHour = low.contains(QLatin1String("am/pm")) || low.contains(QLatin1String("a/p")) ||
                 low.contains(QLatin1String("ampm"));
  }
  const int n = int(fmt.size());
  for (int i = 0; i < n;) {
    const QChar c = fmt[i];
    const QChar lc = c.toLower();
    int run = 1;
    while (i + run < n && fmt[i + run].toLower() == lc) ++run;
    if (c == u'"' || c == u'\'') {
      int end = int(fmt.indexOf(c, i + 1));
      if (end < 0) end = n;
      out += fmt.mid(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    if (lc == u'a') {
      const QString rest = fmt.mid(i, 5).toLower();
      if (rest.startsWith(QLatin1String("am/pm"))) {
        out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
        if (fmt[i] == u'A') out = out.left(out.size() - 2) + (time.hour() < 12 ? "AM" : "PM");
        i += 5;
        continue;
      }
      if (rest.startsWith(QLatin1String("a/p"))) {
        QString m = time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
        out += fmt[i] == u'A' ? m.toUpper() : m;
        i += 3;
        continue;
      }
      if (rest.startsWith(QLatin1String("ampm"))) {
        out += time.hour() < 12 ? FormatSettings.TimeAMString : FormatSettings.TimePMString;
        i += 4;
        continue;
      }
      out += c;
      ++i;
      continue;
    }
    switch (lc.unicode()) {
      case u'd':
        if (run == 1) out += QString::number(date.day());
        else if (run == 2) out += pad(date.day(), 2);
        else if (run == 3) out += FormatSettings.ShortDayNames.value(date.dayOfWeek() % 7);
        else if (run == 4) out += FormatSettings.LongDayNames.value(date.dayOfWeek() % 7);
        else if (run == 5 && depth == 0) formatDateTimeInto(out, FormatSettings.ShortDateFormat, dt, 1);
        else if (depth == 0) formatDateTimeInto(out, FormatSettings.LongDateFormat, dt, 1);
        lastWasHour = false;
        break;
      case u'm':
        if (lastWasHour && run <= 2) {
          out += run == 1 ? QString::number(time.minute()) : pad(time.minute(), 2);
        } else if (run == 1) out += QString::number(date.month());
        else if (run == 2) out += pad(date.month(), 2);
        else if (run == 3) out += FormatSettings.ShortMonthNames.value(date.month() - 1);
        else out += FormatSettings.LongMonthNames.value(date.month() - 1);
        lastWasHour = false;
        break;
      case u'y':
        out += run <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
        lastWasHour = false;
        break;
      case u'h': {
        int h = time.hour();
        if (twelveHour) { h %= 12; if (h == 0) h = 12; }
        out += run == 1 ? QString::number(h) : pad(h, 2);
        lastWasHour = true;
        i += run;
        continue;
      }
      case u'n':
        out += run == 1 ? QString::number(time.minute()) : pad(time.minute(), 2);
        lastWasHour = false;
        break;
      case u's':
        out += run == 1 ? QString::number(time.second()) : pad(time.second(), 2);
        lastWasHour = false;
        break;
      case u'z':
        out += run >= 3 ? pad(time.msec(), 3) : QString::number(time.msec());
        lastWasHour = false;
        break;
      case u't':
        if (depth == 0)
          formatDateTimeInto(out, run == 1 ? FormatSettings.ShortTimeFormat : FormatSettings.LongTimeFormat, dt, 1);
        lastWasHour = false;
        break;
      case u'c':
        if (depth == 0) {
          formatDateTimeInto(out, FormatSettings.ShortDateFormat, dt, 1);
          if (time != QTime(0, 0)) {
            out += u' ';
            formatDateTimeInto(out, FormatSettings.LongTimeFormat, dt, 1);
          }
        }
        lastWasHour = false;
        break;
      case u'/':
        out += QString(run, FormatSettings.DateSeparator);
        break;
      case u':':
        out += QString(run, FormatSettings.TimeSeparator);
        break;
      default:
        out += fmt.mid(i, run);
        break;
    }
    i += run;
  }
}

[[noreturn]] void badFloat(const QString& text) {
  throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

bool parseUInt(QStringView s, int& v) {
  if (s.isEmpty() || s.size() > 9) return false;
  v = 0;
  for (QChar c : s) {
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c.unicode() - u'0');
  }
  return true;
}

int expandYear(int yy, int digits) {
  if (digits > 2) return yy;
  const int current = QDate::currentDate().year();
  const int threshold = current - FormatSettings.TwoDigitYearCenturyWindow;
  int year = (threshold / 100) * 100 + yy;
  if (year < threshold) year += 100;
  return year;
}

bool parseDate(QStringView s, QDate& out) {
  s = s.trimmed();
  const QChar sep = FormatSettings.DateSeparator;
  const auto parts = s.split(sep);
  if (parts.size() < 2 || parts.size() > 3) return false;
  int d = 0, m = 0, y = 0;
  if (!parseUInt(parts[0].trimmed(), d) || !parseUInt(parts[1].trimmed(), m)) return false;
  if (parts.size() == 3) {
    const QStringView ys = parts[2].trimmed();
    if (!parseUInt(ys, y) || ys.size() > 4) return false;
    y = expandYear(y, int(ys.size()));
  } else {
    y = QDate::currentDate().year();
  }
  // The picture may put the month first.
  const QString f = FormatSettings.ShortDateFormat.toLower();
  if (f.indexOf(u'm') >= 0 && f.indexOf(u'd') >= 0 && f.indexOf(u'm') < f.indexOf(u'd')) std::swap(d, m);
  const QDate date(y, m, d);
  if (!date.isValid()) return false;
  out = date;
  return true;
}

bool parseTime(QStringView s, QTime& out) {
  s = s.trimmed();
  bool pm = false, am = false;
  if (s.endsWith(QLatin1String("pm"), Qt::CaseInsensitive)) { pm = true; s.chop(2); s = s.trimmed(); }
  else if (s.endsWith(QLatin1String("am"), Qt::CaseInsensitive)) { am = true; s.chop(2); s = s.trimmed(); }
  const auto parts = s.split(FormatSettings.TimeSeparator);
  if (parts.size() < 2 || parts.size() > 3) return false;
  int h = 0, m = 0, sec = 0, ms = 0;
  if (!parseUInt(parts[0].trimmed(), h) || !parseUInt(parts[1].trimmed(), m)) return false;
  if (parts.size() == 3) {
    QStringView sv = parts[2].trimmed();
    const qsizetype dot = sv.indexOf(u'.');
    if (dot >= 0) {
      const QStringView msv = sv.mid(dot + 1).left(3);
      if (!parseUInt(msv, ms)) return false;
      for (qsizetype k = msv.size(); k < 3; ++k) ms *= 10;
      sv = sv.left(dot);
    }
    if (!parseUInt(sv, sec)) return false;
  }
  if (pm && h < 12) h += 12;
  if (am && h == 12) h = 0;
  const QTime t(h, m, sec, ms);
  if (!t.isValid()) return false;
  out = t;
  return true;
}

} // namespace

QString FormatDateTime(const QString& format, const QDateTime& value) {
  QString out;
  formatDateTimeInto(out, format, value, 0);
  return out;
}

QString DateToStr(const QDate& value) {
  if (!value.isValid()) return QString();
  return FormatDateTime(FormatSettings.ShortDateFormat, MakeDateTime(value));
}

QString DateToStr(const QDateTime& value) { return value.isValid() ? DateToStr(value.date()) : QString(); }

QString TimeToStr(const QTime& value) {
  return FormatDateTime(FormatSettings.LongTimeFormat, MakeDateTime(QDate(1899, 12, 30), value));
}

QString DateTimeToStr(const QDateTime& value) {
  if (!value.isValid()) return QString();
  const QTime t = value.time();
  if (t.hour() == 0 && t.minute() == 0 && t.second() == 0) return DateToStr(value.date());
  return DateToStr(value.date()) + u' ' + FormatDateTime(FormatSettings.LongTimeFormat, value);
}

bool TryStrToFloat(const QString& text, double& value) {
  const QString s = text.trimmed();
  if (s.isEmpty()) return false;
  // Only the module's decimal separator: sign, digits, separator, digits, exponent.
  QByteArray b;
  b.reserve(s.size());
  int i = 0;
  const int n = int(s.size());
  if (s[i] == u'+' || s[i] == u'-') b += char(s[i++].unicode());
  int digits = 0;
  while (i < n && s[i].isDigit() && s[i].unicode() < 128) { b += char(s[i++].unicode()); ++digits; }
  if (i < n && s[i] == FormatSettings.DecimalSeparator) {
    b += '.';
    ++i;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) { b += char(s[i++].unicode()); ++digits; }
  }
  if (digits == 0) return false;
  if (i < n && (s[i] == u'e' || s[i] == u'E')) {
    b += 'e';
    ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) b += char(s[i++].unicode());
    int ed = 0;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) { b += char(s[i++].unicode()); ++ed; }
    if (ed == 0) return false;
  }
  if (i != n) return false;
  const char* begin = b.constData();
  if (*begin == '+') ++begin;
  double v = 0;
  auto r = std::from_chars(begin, b.constData() + b.size(), v);
  if (r.ec != std::errc() || r.ptr != b.constData() + b.size()) return false;
  value = v;
  return true;
}

double StrToFloat(const QString& text) {
  double v = 0;
  if (!TryStrToFloat(text, v)) badFloat(text);
  return v;
}

double StrToFloatDef(const QString& text, double def) {
  double v = 0;
  return TryStrToFloat(text, v) ? v : def;
}

bool TryStrToInt64(const QString& text, qint64& value) {
  const QString s = text.trimmed();
  bool ok = false;
  qint64 v = 0;
  if (s.startsWith(u'$')) v = s.mid(1).toLongLong(&ok, 16);
  else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) v = s.mid(2).toLongLong(&ok, 16);
  else v = s.toLongLong(&ok, 10);
  if (!ok) return false;
  value = v;
  return true;
}

qint64 StrToInt64(const QString& text) {
  qint64 v = 0;
  if (!TryStrToInt64(text, v))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return v;
}

int StrToInt(const QString& text) {
  qint64 v = 0;
  if (!TryStrToInt64(text, v) || v < INT_MIN || v > INT_MAX)
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return int(v);
}

int StrToIntDef(const QString& text, int def) {
  qint64 v = 0;
  if (!TryStrToInt64(text, v) || v < INT_MIN || v > INT_MAX) return def;
  return int(v);
}

bool TryStrToDate(const QString& text, QDate& value) { return parseDate(text, value); }

QDate StrToDate(const QString& text) {
  QDate d;
  if (!parseDate(text, d)) throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
  return d;
}

QTime StrToTime(const QString& text) {
  QTime t;
  if (!parseTime(text, t)) throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
  return t;
}

bool TryStrToDateTime(const QString& text, QDateTime& value) {
  const QString s = text.trimmed();
  const qsizetype space = s.indexOf(u' ');
  QDate d;
  QTime t(0, 0);
  if (space < 0) {
    if (parseDate(s, d)) { value = MakeDateTime(d, t); return true; }
    if (parseTime(s, t)) { value = MakeDateTime(QDate(1899, 12, 30), t); return true; }
    return false;
  }
  if (!parseDate(QStringView(s).left(space), d) || !parseTime(QStringView(s).mid(space + 1), t)) return false;
  value = MakeDateTime(d, t);
  return true;
}

QDateTime StrToDateTime(const QString& text) {
  QDateTime v;
  if (!TryStrToDateTime(text, v))
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
  return v;
}

QDateTime MakeDateTime(const QDate& date, const QTime& time) {
  QDateTime dt(date, time);
  if (dt.isValid() || !date.isValid() || !time.isValid()) return dt;
  const int offset = QDateTime(date.addDays(-1), QTime(12, 0)).offsetFromUtc();
  return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

double DateTimeToDouble(const QDateTime& value) {
  if (!value.isValid()) return 0.0;
  static const QDate base(1899, 12, 30);
  const double days = double(base.daysTo(value.date()));
  const double frac = value.time().msecsSinceStartOfDay() / 86400000.0;
  return days >= 0 ? days + frac : days - frac;
}

QDateTime DoubleToDateTime(double value) {
  static const QDate base(1899, 12, 30);
  const double whole = std::trunc(value);
  const double frac = std::fabs(value - whole);
  qint64 ms = qint64(std::llround(frac * 86400000.0));
  qint64 days = qint64(whole);
  if (ms >= 86400000) { ms -= 86400000; days += value >= 0 ? 1 : -1; }
  return MakeDateTime(base.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}
