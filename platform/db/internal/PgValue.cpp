#include "platform/db/internal/PgValue.h"

#include <QTimeZone>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Format.h"

namespace korva::db {

TFieldType FieldTypeOfOid(PgOid oid) {
  switch (oid) {
    case 16: return ftBoolean;
    case 17: return ftBlob;
    case 20: return ftLargeint;
    case 21: return ftSmallint;
    case 23: return ftInteger;
    case 26: return ftLargeint;  // oid
    case 700: case 701: case 1700: case 790: return ftFloat;
    case 1082: return ftDate;
    case 1114: case 1184: return ftDateTime;
    default: return ftString;
  }
}

namespace {

inline int digits(const char*& p, const char* end, int maxCount) {
  int v = 0, n = 0;
  while (p < end && n < maxCount && *p >= '0' && *p <= '9') { v = v * 10 + (*p - '0'); ++p; ++n; }
  return v;
}

} // namespace

double PgToDouble(const char* data, int len) {
  double v = 0;
  auto r = std::from_chars(data, data + len, v);
  if (r.ec == std::errc()) return v;
  if (len >= 3 && (data[0] == 'N' || data[0] == 'n')) return std::numeric_limits<double>::quiet_NaN();
  if (len >= 8 && data[0] == 'I') return std::numeric_limits<double>::infinity();
  if (len >= 9 && data[0] == '-' && data[1] == 'I') return -std::numeric_limits<double>::infinity();
  // money and other forms: keep what reads
  QByteArray clean;
  for (int i = 0; i < len; ++i)
    if ((data[i] >= '0' && data[i] <= '9') || data[i] == '.' || data[i] == '-') clean += data[i];
  std::from_chars(clean.constData(), clean.constData() + clean.size(), v);
  return v;
}

qint64 PgToInt64(const char* data, int len) {
  qint64 v = 0;
  std::from_chars(data, data + len, v);
  return v;
}

// A date's local midnight costs a time-zone lookup, and a result's dates repeat (a month's documents share a
// few dozen days): the last ones are kept, per thread.
QDateTime LocalMidnight(const QDate& date) {
  if (!date.isValid()) return MakeDateTime(date);
  struct Entrada {
    qint64 Dia = std::numeric_limits<qint64>::min();
    QDateTime Valor;
  };
  thread_local std::array<Entrada, 64> guardadas;
  const qint64 dia = date.toJulianDay();
  Entrada& e = guardadas[static_cast<std::size_t>(dia & 63)];
  if (e.Dia != dia) {
    e.Dia = dia;
    e.Valor = MakeDateTime(date);
  }
  return e.Valor;
}

bool PgDateTimeParts(const char* data, int len, bool dateOnly, PgDateParts& out) {
  out = PgDateParts();
  const char* p = data;
  const char* end = data + len;
  if (len > 0 && (*p == 'i' || *p == '-')) {
    if (len >= 8 && (p[0] == 'i' || p[1] == 'i')) return false;  // +-infinity
  }
  const int y = digits(p, end, 7);
  if (p < end && *p == '-') ++p;
  const int m = digits(p, end, 2);
  if (p < end && *p == '-') ++p;
  const int d = digits(p, end, 2);
  out.Date = QDate(y, m, d);
  if (end - data >= 3 && end[-2] == 'B' && end[-1] == 'C') out.Date = QDate(-y, m, d);
  if (dateOnly || p >= end) return true;
  out.Timed = true;
  if (*p == ' ' || *p == 'T') ++p;
  const int hh = digits(p, end, 2);
  if (p < end && *p == ':') ++p;
  const int mi = digits(p, end, 2);
  if (p < end && *p == ':') ++p;
  const int ss = digits(p, end, 2);
  int ms = 0;
  if (p < end && *p == '.') {
    ++p;
    int n = 0;
    while (p < end && *p >= '0' && *p <= '9') {
      if (n < 3) ms = ms * 10 + (*p - '0');
      ++n;
      ++p;
    }
    for (; n < 3; ++n) ms *= 10;
  }
  out.Time = QTime(hh, mi, ss, ms);
  if (p < end && (*p == '+' || *p == '-')) {
    const int sign = *p == '-' ? -1 : 1;
    ++p;
    const int oh = digits(p, end, 2);
    int om = 0, os = 0;
    if (p < end && *p == ':') { ++p; om = digits(p, end, 2); }
    if (p < end && *p == ':') { ++p; os = digits(p, end, 2); }
    out.Zoned = true;
    out.OffsetSeconds = sign * (oh * 3600 + om * 60 + os);
  }
  return true;
}

QDateTime PgDateTimeOf(const PgDateParts& parts) {
  if (!parts.Timed) return LocalMidnight(parts.Date);
  if (parts.Zoned) return QDateTime(parts.Date, parts.Time, QTimeZone(parts.OffsetSeconds)).toLocalTime();
  return MakeDateTime(parts.Date, parts.Time);
}

QDateTime PgToDateTime(const char* data, int len, bool dateOnly) {
  PgDateParts parts;
  return PgDateTimeParts(data, len, dateOnly, parts) ? PgDateTimeOf(parts) : QDateTime();
}

QByteArray PgToBytes(const char* data, int len) {
  if (len >= 2 && data[0] == '\\' && data[1] == 'x') {
    QByteArray out;
    out.resize((len - 2) / 2);
    char* o = out.data();
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return 0;
    };
    for (int i = 2; i + 1 < len; i += 2) *o++ = char((hex(data[i]) << 4) | hex(data[i + 1]));
    return out;
  }
  // escape format
  QByteArray out;
  out.reserve(len);
  for (int i = 0; i < len; ++i) {
    if (data[i] == '\\' && i + 1 < len && data[i + 1] == '\\') { out += '\\'; ++i; }
    else if (data[i] == '\\' && i + 3 < len) {
      out += char(((data[i + 1] - '0') << 6) | ((data[i + 2] - '0') << 3) | (data[i + 3] - '0'));
      i += 3;
    } else out += data[i];
  }
  return out;
}

Variant PgToVariant(const char* data, int len, TFieldType type) {
  switch (type) {
    case ftString:
    case ftMemo:
      // An empty text is Null, as the system's database has it.
      return len == 0 ? Variant() : Variant(QString::fromUtf8(data, len));
    case ftInteger:
    case ftSmallint: return Variant(int(PgToInt64(data, len)));
    case ftLargeint: return Variant(qlonglong(PgToInt64(data, len)));
    case ftFloat:
    case ftBCD: return Variant(PgToDouble(data, len));
    case ftBoolean: return Variant(len > 0 && (data[0] == 't' || data[0] == '1'));
    case ftDate: {
      const QDateTime dt = PgToDateTime(data, len, true);
      return dt.isValid() ? Variant(dt) : Variant();
    }
    case ftDateTime: {
      const QDateTime dt = PgToDateTime(data, len, false);
      return dt.isValid() ? Variant(dt) : Variant();
    }
    case ftBlob: return Variant(PgToBytes(data, len));
    case ftUnknown: return Variant(QString::fromUtf8(data, len));
  }
  return Variant();
}

QString PgToString(const char* data, int len, TFieldType type) {
  switch (type) {
    case ftString:
    case ftMemo:
    case ftUnknown: return QString::fromUtf8(data, len);
    case ftInteger:
    case ftSmallint:
    case ftLargeint: return QString::fromLatin1(data, len);
    case ftFloat:
    case ftBCD: return FloatToStr(PgToDouble(data, len));
    case ftBoolean: return (len > 0 && (data[0] == 't' || data[0] == '1')) ? QStringLiteral("True") : QStringLiteral("False");
    case ftDate: return DateToStr(PgToDateTime(data, len, true));
    case ftDateTime: return DateTimeToStr(PgToDateTime(data, len, false));
    case ftBlob: return QString::fromLatin1(PgToBytes(data, len));
  }
  return QString();
}

} // namespace korva::db
