#include "frame/Rotinas.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Variant.h"

#include <QTime>
#include <algorithm>
#include <cmath>

namespace {

// Blanks and control characters (everything up to the space).
inline bool isBlankOrControl(QChar c) { return c.unicode() <= u' '; }

QStringView trimBlanksAndControls(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && isBlankOrControl(s[b])) ++b;
  while (e > b && isBlankOrControl(s[e - 1])) --e;
  return s.sliced(b, e - b);
}

qsizetype leadingBlanks(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  return i;
}

qsizetype trailingBlanks(const QString& s, qsizetype from) {
  qsizetype i = s.size();
  while (i > from && s[i - 1] == u' ') --i;
  return s.size() - i;
}

bool isNullVariant(const QVariant& v) { return VarIsNull(v); }

// Name of a variant's type in the run-time's conversion messages.
QString variantTypeName(const QVariant& v) {
  if (isNullVariant(v)) return QStringLiteral("Null");
  switch (v.metaType().id()) {
  case QMetaType::Bool: return QStringLiteral("Boolean");
  case QMetaType::Short: return QStringLiteral("SmallInt");
  case QMetaType::Int: return QStringLiteral("Integer");
  case QMetaType::Float: return QStringLiteral("Single");
  case QMetaType::Double: return QStringLiteral("Double");
  case QMetaType::QDate:
  case QMetaType::QDateTime: return QStringLiteral("Date");
  case QMetaType::QString: return QStringLiteral("UnicodeString");
  case QMetaType::QByteArray: return QStringLiteral("String");
  case QMetaType::LongLong:
  case QMetaType::Long: return QStringLiteral("Int64");
  case QMetaType::ULongLong:
  case QMetaType::ULong: return QStringLiteral("UInt64");
  case QMetaType::UChar: return QStringLiteral("Byte");
  case QMetaType::UShort: return QStringLiteral("Word");
  case QMetaType::UInt: return QStringLiteral("Cardinal");
  case QMetaType::Char:
  case QMetaType::SChar: return QStringLiteral("ShortInt");
  default: return QString::fromLatin1(v.metaType().name());
  }
}

[[noreturn]] void raiseNoBoolean(const QVariant& v) {
  throw EVariantError(QStringLiteral("Could not convert variant of type (%1) into type (Boolean)")
                          .arg(variantTypeName(v)));
}

bool textToBoolean(const QVariant& v) {
  const QString t = v.toString().trimmed();
  if (t.compare(u"true", Qt::CaseInsensitive) == 0) return true;
  if (t.compare(u"false", Qt::CaseInsensitive) == 0) return false;
  // A number in the module's format (decimal comma): true when not zero.
  double d = 0;
  if (TryStrToFloat(t, d)) return d != 0.0;
  raiseNoBoolean(v);
}

bool variantToBoolean(const QVariant& v) {
  if (isNullVariant(v)) raiseNoBoolean(v);
  switch (v.metaType().id()) {
  case QMetaType::Bool: return v.toBool();
  case QMetaType::Short:
  case QMetaType::Int:
  case QMetaType::Long:
  case QMetaType::LongLong:
  case QMetaType::UChar:
  case QMetaType::UShort:
  case QMetaType::UInt:
  case QMetaType::ULong:
  case QMetaType::ULongLong:
  case QMetaType::Char:
  case QMetaType::SChar: return v.toLongLong() != 0;
  case QMetaType::Float:
  case QMetaType::Double: return v.toDouble() != 0.0;
  case QMetaType::QDate: return DateTimeToDouble(QDateTime(v.toDate(), QTime(0, 0))) != 0.0;
  case QMetaType::QDateTime: return DateTimeToDouble(v.toDateTime()) != 0.0;
  case QMetaType::QString:
  case QMetaType::QByteArray: return textToBoolean(v);
  default: raiseNoBoolean(v);
  }
}

} // namespace

QString TrimTotal(const QString& texto) {
  const qsizetype b = leadingBlanks(texto);
  const qsizetype e = trailingBlanks(texto, b);
  if (b == 0 && e == 0) return texto;
  return texto.mid(b, texto.size() - b - e);
}

QString TiraEspacosEsquerda(const QString& texto) {
  const qsizetype b = leadingBlanks(texto);
  return b == 0 ? texto : texto.mid(b);
}

QString TiraEspacosDireita(const QString& texto) {
  const qsizetype e = trailingBlanks(texto, 0);
  return e == 0 ? texto : texto.left(texto.size() - e);
}

QString AlinhaEsquerda(const QString& texto, int largura) {
  const qsizetype b = leadingBlanks(texto);
  const qsizetype e = trailingBlanks(texto, b);
  const qsizetype n = texto.size() - b - e;
  if (n >= largura) return b == 0 && e == 0 ? texto : texto.mid(b, n);
  QString r;
  r.reserve(largura);
  r.append(QStringView(texto).sliced(b, n));
  r.append(QString(largura - n, u' '));
  return r;
}

QString Replica(QChar caractere, int quantidade) {
  return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString Espacos(int quantidade) { return Replica(u' ', quantidade); }

TDataHoraDecodificada DecodificaDataHora(const QDateTime& dataHora) {
  TDataHoraDecodificada r;
  if (!dataHora.isValid()) return r;
  const QDate d = dataHora.date();
  const QTime t = dataHora.time();
  r.Ano = quint16(d.year());
  r.Mes = quint16(d.month());
  r.Dia = quint16(d.day());
  r.Hora = quint16(t.hour());
  r.Minuto = quint16(t.minute());
  r.Segundo = quint16(t.second());
  r.Milissegundo = quint16(t.msec());
  return r;
}

double Arredonda(double valor, int casas) {
  casas = std::clamp(casas, 0, 255);
  // Powers of ten up to 10^27 are exact in extended precision.
  long double potencia = 1.0L;
  if (casas <= 27) {
    for (int i = 0; i < casas; ++i) potencia *= 10.0L;
  } else {
    potencia = std::pow(10.0L, static_cast<long double>(casas));
  }
  // rintl rounds in the current mode, which is to nearest with halves to even.
  const long double inteiro = std::rint(static_cast<long double>(valor) * potencia);
  return static_cast<double>(inteiro / potencia);
}

QDateTime PrimeiroDiaMes(const QDateTime& data) {
  QDateTime r(data);
  r.setDate(PrimeiroDiaMes(data.date()));
  r.setTime(QTime(0, 0));
  return r;
}

QDateTime UltimoDiaMes(const QDateTime& data) {
  QDateTime r(data);
  r.setDate(UltimoDiaMes(data.date()));
  r.setTime(QTime(0, 0));
  return r;
}

QDate PrimeiroDiaMes(QDate data) { return QDate(data.year(), data.month(), 1); }

QDate UltimoDiaMes(QDate data) {
  // One month on (the day kept where that month has it), its first day, one day back.
  return PrimeiroDiaMes(data.addMonths(1)).addDays(-1);
}

QVariant Nvl(const QVariant& valor, const QVariant& substituto) {
  return isNullVariant(valor) ? substituto : valor;
}

QVariant Iif(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso) {
  return variantToBoolean(condicao) ? seVerdadeiro : seFalso;
}

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo) {
  if (antigo.isEmpty()) return texto;
  qsizetype at = texto.indexOf(antigo, 0, Qt::CaseSensitive);
  if (at < 0) return texto;
  QString r;
  r.reserve(texto.size());
  qsizetype from = 0;
  while (at >= 0) {
    r.append(QStringView(texto).sliced(from, at - from));
    r.append(novo);
    from = at + antigo.size();
    at = texto.indexOf(antigo, from, Qt::CaseSensitive);
  }
  r.append(QStringView(texto).sliced(from));
  return r;
}

QString JuntaLinhas(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  const QStringView s(texto);
  qsizetype start = 0;
  const qsizetype n = s.size();
  while (start < n) {
    qsizetype end = start;
    while (end < n && s[end] != u'\r' && s[end] != u'\n') ++end;
    r.append(trimBlanksAndControls(s.sliced(start, end - start)));
    r.append(u' ');
    if (end < n && s[end] == u'\r' && end + 1 < n && s[end + 1] == u'\n') ++end;
    start = end + 1;
  }
  return trimBlanksAndControls(r).toString();
}
