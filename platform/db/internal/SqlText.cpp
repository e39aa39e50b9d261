#include "platform/db/internal/SqlText.h"

#include <charconv>
#include <cmath>

#include "platform/core/Exceptions.h"

namespace korva::db {

namespace {

inline bool identChar(QChar c) {
  const char16_t u = c.unicode();
  if (u < 128)
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
           u == u'$';
  return c.isLetterOrNumber();
}

inline bool nameChar(QChar c) {
  const char16_t u = c.unicode();
  if (u < 128)
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
  return c.isLetterOrNumber();
}

// Skips a comment, a quoted literal or name, or a dollar-quoted text starting at i; returns the
// index after it, or i when none starts there.
int skipNonCode(const QString& s, int i) {
  const int n = int(s.size());
  const QChar c = s[i];
  if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
    int j = i + 2;
    while (j < n && s[j] != u'\n' && s[j] != u'\r') ++j;
    return j;
  }
  if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
    int depth = 1, j = i + 2;
    while (j < n && depth > 0) {
      if (s[j] == u'/' && j + 1 < n && s[j + 1] == u'*') { ++depth; j += 2; }
      else if (s[j] == u'*' && j + 1 < n && s[j + 1] == u'/') { --depth; j += 2; }
      else ++j;
    }
    return j;
  }
  if (c == u'\'') {
    const bool backslash = i > 0 && (s[i - 1] == u'E' || s[i - 1] == u'e') && (i < 2 || !identChar(s[i - 2]));
    int j = i + 1;
    while (j < n) {
      if (backslash && s[j] == u'\\') { j += 2; continue; }
      if (s[j] == u'\'') {
        if (j + 1 < n && s[j + 1] == u'\'') { j += 2; continue; }
        return j + 1;
      }
      ++j;
    }
    return n;
  }
  if (c == u'"') {
    int j = i + 1;
    while (j < n) {
      if (s[j] == u'"') {
        if (j + 1 < n && s[j + 1] == u'"') { j += 2; continue; }
        return j + 1;
      }
      ++j;
    }
    return n;
  }
  if (c == u'$' && (i == 0 || !identChar(s[i - 1]))) {
    int j = i + 1;
    if (j < n && s[j].isDigit()) return i;  // $1: a positional parameter
    while (j < n && s[j] != u'$' && nameChar(s[j])) ++j;
    if (j >= n || s[j] != u'$') return i;
    const QString tag = s.mid(i, j - i + 1);
    const qsizetype end = s.indexOf(tag, j + 1);
    return end < 0 ? n : int(end + tag.size());
  }
  return i;
}

} // namespace

bool ParsedSql::isQuery() const {
  return firstWord == u"SELECT" || firstWord == u"WITH" || firstWord == u"VALUES" || firstWord == u"TABLE";
}

bool ParsedSql::preparable() const {
  return isQuery() || firstWord == u"INSERT" || firstWord == u"UPDATE" || firstWord == u"DELETE" ||
         firstWord == u"MERGE";
}

namespace {

QString numbered(const ParsedSql& p) {
  const QString& text = p.text;
  const auto& refs = p.refs;
  QString out;
  out.reserve(text.size() + int(refs.size()) * 3);
  int at = 0, n = 0;
  for (const SqlParamRef& r : refs) {
    out += QStringView(text).mid(at, r.pos - at);
    out += u'$';
    out += QString::number(++n);
    at = r.pos + r.len;
  }
  out += QStringView(text).mid(at);
  return out;
}

} // namespace

std::vector<ParamValue> ValuesInOrder(const ParsedSql& p, const std::vector<ParamValue>& byName) {
  std::vector<ParamValue> out;
  out.reserve(p.refs.size());
  for (const SqlParamRef& r : p.refs) out.push_back(byName.at(size_t(r.index)));
  return out;
}

ParsedSql ParseSql(const QString& sql) {
  ParsedSql p;
  p.text = sql;
  const int n = int(sql.size());
  bool firstFound = false;
  for (int i = 0; i < n;) {
    const int skipped = skipNonCode(sql, i);
    if (skipped != i) { i = skipped; continue; }
    const QChar c = sql[i];
    if (!firstFound) {
      if (c.isLetter()) {
        int j = i;
        while (j < n && nameChar(sql[j])) ++j;
        p.firstWord = sql.mid(i, j - i).toUpper();
        firstFound = true;
        i = j;
        continue;
      }
      if (!c.isSpace() && c != u'(') firstFound = true;
    }
    if (c != u':') { ++i; continue; }
    if (i + 1 >= n) break;
    const QChar next = sql[i + 1];
    if (next == u':') { i += 2; continue; }  // a cast
    QString name;
    int end = i + 1;
    if (next == u'"') {
      const qsizetype close = sql.indexOf(u'"', i + 2);
      if (close < 0) { ++i; continue; }
      name = sql.mid(i + 2, close - i - 2);
      end = int(close) + 1;
    } else if (nameChar(next)) {
      while (end < n && nameChar(sql[end])) ++end;
      name = sql.mid(i + 1, end - i - 1);
    } else {
      ++i;
      continue;
    }
    int index = -1;
    for (int k = 0; k < p.names.size(); ++k)
      if (p.names[k].compare(name, Qt::CaseInsensitive) == 0) { index = k; break; }
    if (index < 0) { index = int(p.names.size()); p.names << name; }
    p.refs.push_back({i, end - i, index});
    i = end;
  }
  p.server = p.refs.empty() ? p.text : numbered(p);
  return p;
}

namespace {

ParamValue textValue(const QString& s) {
  if (s.contains(QChar(0)))
    throw EDatabaseError(QStringLiteral("invalid byte sequence for encoding \"UTF8\": 0x00"));
  return {false, s.toUtf8()};
}

ParamValue latin(const QString& s) { return {false, s.toLatin1()}; }

ParamValue doubleText(double d) {
  if (std::isnan(d)) return {false, QByteArrayLiteral("NaN")};
  if (std::isinf(d)) return {false, d < 0 ? QByteArrayLiteral("-Infinity") : QByteArrayLiteral("Infinity")};
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  return {false, QByteArray(buf, int(r.ptr - buf))};
}

ParamValue dateTimeText(const QDateTime& dt) {
  const QTime t = dt.time();
  if (t == QTime(0, 0)) return latin(dt.date().toString(Qt::ISODate));
  return latin(dt.date().toString(Qt::ISODate) + u' ' +
               t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss")));
}

} // namespace

ParamValue ParamText(const Variant& v, TFieldType hint) {
  if (VarIsNull(v)) return {};
  switch (v.typeId()) {
    case QMetaType::QString: {
      const QString s = v.toString();
      return s.isEmpty() ? ParamValue{} : textValue(s);
    }
    case QMetaType::QChar: return textValue(QString(v.toChar()));
    case QMetaType::Int: case QMetaType::Short: case QMetaType::Long: case QMetaType::LongLong:
    case QMetaType::SChar: case QMetaType::Char:
      return {false, QByteArray::number(v.toLongLong())};
    case QMetaType::UInt: case QMetaType::UShort: case QMetaType::ULong: case QMetaType::ULongLong:
    case QMetaType::UChar:
      return {false, QByteArray::number(v.toULongLong())};
    case QMetaType::Double: case QMetaType::Float: return doubleText(v.toDouble());
    case QMetaType::Bool: return {false, v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0")};
    case QMetaType::QDate: return latin(v.toDate().toString(Qt::ISODate));
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      if (!dt.isValid()) return {};
      // The wall time: as it is for local values and those made for a skipped local time.
      const bool wall = dt.timeSpec() == Qt::LocalTime || dt.timeSpec() == Qt::OffsetFromUTC;
      return dateTimeText(wall ? dt : dt.toLocalTime());
    }
    case QMetaType::QTime: return latin(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")));
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      if (b.isEmpty()) return {};
      if (hint == ftString || hint == ftMemo) return textValue(QString::fromUtf8(b));
      return {false, QByteArrayLiteral("\\x") + b.toHex()};
    }
    case QMetaType::QVariantList:
      throw EDatabaseError(QStringLiteral("Tipo de valor não aceito como parâmetro"));
    default: {
      const QString s = v.toString();
      return s.isEmpty() ? ParamValue{} : textValue(s);
    }
  }
}

} // namespace korva::db
