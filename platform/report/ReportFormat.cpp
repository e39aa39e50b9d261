#include "platform/report/ReportFormat.h"

#include "platform/core/Format.h"

QString FormatarValorRelatorio(const QVariant& valor, const QString& formato) {
  if (!valor.isValid() || valor.isNull()) return QString();
  switch (valor.metaType().id()) {
  case QMetaType::Double:
  case QMetaType::Float: {
    const double v = valor.toDouble();
    if (!formato.isEmpty()) return FormatFloat(formato, v);
    return FloatToStr(v);
  }
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Long:
  case QMetaType::ULong:
  case QMetaType::Short:
  case QMetaType::UShort:
    if (!formato.isEmpty()) return FormatFloat(formato, valor.toDouble());
    return valor.toString();
  case QMetaType::QDate:
    return FormatDateTime(formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : formato,
                            QDateTime(valor.toDate(), QTime(0, 0)));
  case QMetaType::QDateTime: {
    const QDateTime dt = valor.toDateTime();
    if (!formato.isEmpty()) return FormatDateTime(formato, dt);
    return FormatDateTime(dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                     : QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                            dt);
  }
  case QMetaType::QTime:
    return FormatDateTime(formato.isEmpty() ? QStringLiteral("hh:nn:ss") : formato,
                            QDateTime(QDate(1899, 12, 30), valor.toTime()));
  case QMetaType::Bool:
    return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  default:
    return valor.toString();
  }
}
