#pragma once
// Display formats of report items, with the module's Brazilian settings whatever the machine's locale:
// decimal comma, thousands point, short date "dd/mm/yyyy".
//
// Number formats: sections "positive;negative;zero"; '0' a digit always shown, '#' a digit shown when
// significant, '.' the decimal separator, ',' anywhere among the digits turns thousands grouping on;
// text in single or double quotes and any other character is copied as it stands.
//   FormatarNumero("#,0.00", 1234.5)  -> "1.234,50"
//   FormatarNumero("###,000", 5)      -> "005"
// Date formats: d dd ddd dddd, m mm mmm mmmm (minutes right after h or hh), yy yyyy, h hh, n nn,
// s ss, z zzz, '/' and ':' as they stand, quoted text copied; case does not matter.
#include <QDateTime>
#include <QString>
#include <QVariant>

QString FormatarNumero(const QString& formato, double valor);
QString FormatarDataHora(const QString& formato, const QDateTime& valor);

// The text a report shows for a value: empty for Null; numbers through FormatarNumero (without a
// format: integers plainly, fractions with up to 15 significant digits); dates "dd/mm/yyyy" and
// date-times "dd/mm/yyyy hh:nn:ss" unless a format is given (a date-time at midnight shows the date
// alone); texts as they are.
QString FormatarValorRelatorio(const QVariant& valor, const QString& formato = QString());
