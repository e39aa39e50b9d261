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
QByteArray PgToBytes(const char* data, int len);

} // namespace korva::db
