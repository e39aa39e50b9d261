#include "platform/db/Variant.h"

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

bool VarIsNull(const Variant& v) { return !v.isValid() || v.isNull(); }

bool VarIsStr(const Variant& v) {
  const int t = v.typeId();
  return t == QMetaType::QString || t == QMetaType::QChar || t == QMetaType::QByteArray;
}

bool VarIsNumeric(const Variant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::Long: case QMetaType::ULong: case QMetaType::Double:
    case QMetaType::Float:
      return true;
    default:
      return false;
  }
}

bool VarIsDate(const Variant& v) {
  const int t = v.typeId();
  return t == QMetaType::QDate || t == QMetaType::QDateTime;
}

QString VarToStr(const Variant& v) {
  if (VarIsNull(v)) return QString();
  switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Double: return FloatToStr(v.toDouble());
    case QMetaType::Float: return FloatToStr(double(v.toFloat()));
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return DateToStr(v.toDate());
    case QMetaType::QDateTime: return DateTimeToStr(v.toDateTime());
    case QMetaType::QTime: return TimeToStr(v.toTime());
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray());
    case QMetaType::QVariantList: return QString();
    default: return v.toString();
  }
}

QString VarToStrDef(const Variant& v, const QString& def) { return VarIsNull(v) ? def : VarToStr(v); }

double VarToFloat(const Variant& v) {
  if (VarIsNull(v)) return 0.0;
  switch (v.typeId()) {
    case QMetaType::QString: return StrToFloat(v.toString());
    case QMetaType::QDate:
    case QMetaType::QDateTime: return DateTimeToDouble(VarToDateTime(v));
    case QMetaType::Bool: return v.toBool() ? 1.0 : 0.0;
    default: {
      bool ok = false;
      const double d = v.toDouble(&ok);
      if (!ok) throw EVariantError(QStringLiteral("Could not convert variant to type (Double)"));
      return d;
    }
  }
}

qint64 VarToInt(const Variant& v) {
  if (VarIsNull(v)) return 0;
  switch (v.typeId()) {
    case QMetaType::QString: return StrToInt64(v.toString());
    case QMetaType::Double:
    case QMetaType::Float: return qint64(std::nearbyint(v.toDouble()));
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: {
      bool ok = false;
      const qint64 i = v.toLongLong(&ok);
      if (!ok) throw EVariantError(QStringLiteral("Could not convert variant to type (Integer)"));
      return i;
    }
  }
}

QDateTime VarToDateTime(const Variant& v) {
  if (VarIsNull(v)) return QDateTime();
  switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return MakeDateTime(v.toDate());
    case QMetaType::QString: return StrToDateTime(v.toString());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong: return DoubleToDateTime(v.toDouble());
    default: throw EVariantError(QStringLiteral("Could not convert variant to type (Date)"));
  }
}
