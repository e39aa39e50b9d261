#pragma once
// Values as the server sends them (text format) turned into the layer's values.
#include <QDateTime>
#include <QString>

#include "platform/db/Field.h"
#include "platform/db/Variant.h"

namespace korva::db {

using PgOid = unsigned int;

// The field type of a column of the given server type.
TFieldType FieldTypeOfOid(PgOid oid);
// The value of one cell; `data` is the server's text, `len` its length.
Variant PgToVariant(const char* data, int len, TFieldType type);
// The cell as AsString gives it, without the variant in between.
QString PgToString(const char* data, int len, TFieldType type);
double PgToDouble(const char* data, int len);
qint64 PgToInt64(const char* data, int len);
QDateTime PgToDateTime(const char* data, int len, bool dateOnly);
// A date or timestamp as the server writes it, in parts: its date, and its time and offset when it has them.
struct PgDateParts {
  QDate Date;
  QTime Time;
  bool Timed = false;  // a time of day was written
  bool Zoned = false;  // and an offset from UTC
  int OffsetSeconds = 0;
};
// False for +-infinity (no value).
bool PgDateTimeParts(const char* data, int len, bool dateOnly, PgDateParts& out);
// The value PgToDateTime gives for those parts.
QDateTime PgDateTimeOf(const PgDateParts& parts);
// MakeDateTime(date), kept for the dates read last.
QDateTime LocalMidnight(const QDate& date);
QByteArray PgToBytes(const char* data, int len);

} // namespace korva::db
