#pragma once
// Display formats of report items, with the module's Brazilian settings whatever the machine's locale:
// decimal comma, thousands point, short date "dd/mm/yyyy".
//
// Number and date pictures are those of FormatFloat and FormatDateTime (platform/core/Format.h).
#include <QDateTime>
#include <QString>
#include <QVariant>

// The text a report shows for a value: empty for Null; numbers through FormatFloat (without a
// format: FloatToStr); dates "dd/mm/yyyy" and
// date-times "dd/mm/yyyy hh:nn:ss" unless a format is given (a date-time at midnight shows the date
// alone); texts as they are.
QString FormatarValorRelatorio(const QVariant& valor, const QString& formato = QString());
