#pragma once
// Values of fields and parameters. Null is an invalid variant or a typed null one.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>

using Variant = QVariant;

bool VarIsNull(const Variant& v);
inline Variant Null() { return Variant(); }
// Null gives ""; numbers and dates in the module's text form (decimal comma, dd/mm/yyyy).
QString VarToStr(const Variant& v);
// Text with any Null replaced by the given text.
QString VarToStrDef(const Variant& v, const QString& def);
bool VarIsStr(const Variant& v);
bool VarIsNumeric(const Variant& v);
bool VarIsDate(const Variant& v);
// Conversions as the module reads a variant: Null gives 0 (or an invalid date); text is read in the
// module's format and raises EConvertError when it is not a number or a date.
double VarToFloat(const Variant& v);
qint64 VarToInt(const Variant& v);
QDateTime VarToDateTime(const Variant& v);
// Several values, for a multi-field Locate.
inline Variant VarArrayOf(std::initializer_list<Variant> values) { return Variant(QVariantList(values)); }
