#include "platform/db/Field.h"

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/core/Format.h"
#include "platform/db/internal/Connection.h"
#include "platform/db/internal/PgValue.h"

using namespace korva::db;

TField::TField(TDataSet* dataSet, const QString& fieldName, TFieldType type, int index, int size)
    : DisplayLabel(fieldName), dataSet_(dataSet), name_(fieldName), type_(type), index_(index), size_(size) {
  switch (type) {
    case ftString: DisplayWidth = size > 0 ? size : 20; break;
    case ftDate: DisplayWidth = 10; break;
    case ftDateTime: DisplayWidth = 18; break;
    case ftBoolean: DisplayWidth = 5; break;
    default: DisplayWidth = 10; break;
  }
}

void TField::reset(TFieldType type, int index, int size) {
  type_ = type;
  index_ = index;
  size_ = size;
}

bool TField::IsNumeric() const {
  return type_ == ftInteger || type_ == ftSmallint || type_ == ftLargeint || type_ == ftFloat || type_ == ftBCD;
}

namespace {

// The cell of a streaming data set's current row; false for Null.
inline bool rawCell(const TDataSet* ds, const DbCursor* c, int row, int col, const char*& data, int& len) {
  (void)ds;
  const PGresult* b = c->batch();
  if (c->rows() == 0 || PQgetisnull(b, row, col)) return false;
  data = PQgetvalue(b, row, col);
  len = PQgetlength(b, row, col);
  return true;
}

QString textOf(const Variant& v, TFieldType type) {
  if (VarIsNull(v)) return QString();
  if (v.typeId() == QMetaType::QString) return v.toString();
  switch (type) {
    case ftDate: return DateToStr(VarToDateTime(v));
    case ftDateTime: return DateTimeToStr(VarToDateTime(v));
    case ftBlob: return QString::fromLatin1(v.toByteArray());
    case ftMemo: return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : VarToStr(v);
    default: return VarToStr(v);
  }
}

} // namespace

// The value under the current record: a streamed row's cell or the record buffer.
#define KORVA_FIELD_RAW(ds, data, len, isNull)                                               \
  const char* data = nullptr;                                                                \
  int len = 0;                                                                               \
  const bool isNull = !rawCell(ds, ds->stream_.get(), ds->streamRow_, index_, data, len)

Variant TField::Value() const {
  const TDataSet* ds = dataSet_;
  if (ds->stream_) {
    KORVA_FIELD_RAW(ds, data, len, null);
    return null ? Variant() : PgToVariant(data, len, type_);
  }
  ds->CheckActive();
  return ds->bufferValue(index_);
}

bool TField::IsNull() const {
  const TDataSet* ds = dataSet_;
  if (ds->stream_) {
    KORVA_FIELD_RAW(ds, data, len, null);
    (void)data;
    return null || (len == 0 && (type_ == ftString || type_ == ftMemo));
  }
  ds->CheckActive();
  return ds->bufferIsNull(index_);
}

Variant TField::OldValue() const {
  const TDataSet* ds = dataSet_;
  if (ds->stream_) return Value();
  ds->CheckActive();
  return ds->oldValue(index_);
}

bool TField::Modified() const {
  const TDataSet* ds = dataSet_;
  if (ds->state_ != dsEdit && ds->state_ != dsInsert) return false;
  return ds->fieldModified_[size_t(index_)];
}

bool TField::CanModify() const { return !ReadOnly && dataSet_->CanModify(); }

QString TField::AsString() const {
  const TDataSet* ds = dataSet_;
  if (ds->stream_) {
    KORVA_FIELD_RAW(ds, data, len, null);
    return null ? QString() : PgToString(data, len, type_);
  }
  ds->CheckActive();
  return textOf(ds->bufferValue(index_), type_);
}

int TField::AsInteger() const {
  const qint64 v = AsLargeInt();
  if (v < INT_MIN || v > INT_MAX) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v));
  return int(v);
}

qint64 TField::AsLargeInt() const {
  const TDataSet* ds = dataSet_;
  if (ds->stream_) {
    KORVA_FIELD_RAW(ds, data, len, null);
    if (null) return 0;
    switch (type_) {
      case ftInteger: case ftSmallint: case ftLargeint: return PgToInt64(data, len);
      case ftFloat: case ftBCD: return qint64(std::nearbyint(PgToDouble(data, len)));
      default: break;
    }
    return VarToInt(PgToVariant(data, len, type_));
  }
  ds->CheckActive();
  const Variant v = ds->bufferValue(index_);
  if (VarIsNull(v)) return 0;
  if (type_ == ftDate || type_ == ftDateTime)
    throw EConvertError(QStringLiteral("Invalid type conversion for field '%1'").arg(name_));
  return VarToInt(v);
}

double TField::AsFloat() const {
  const TDataSet* ds = dataSet_;
  if (ds->stream_) {
    KORVA_FIELD_RAW(ds, data, len, null);
    if (null) return 0.0;
    if (IsNumeric()) return PgToDouble(data, len);
    return VarToFloat(PgToVariant(data, len, type_));
  }
  ds->CheckActive();
  return VarToFloat(ds->bufferValue(index_));
}

QDateTime TField::AsDateTime() const {
  const TDataSet* ds = dataSet_;
  if (ds->stream_) {
    KORVA_FIELD_RAW(ds, data, len, null);
    if (null) return QDateTime();
    if (type_ == ftDate || type_ == ftDateTime) return PgToDateTime(data, len, type_ == ftDate);
    return VarToDateTime(PgToVariant(data, len, type_));
  }
  ds->CheckActive();
  return VarToDateTime(ds->bufferValue(index_));
}

bool TField::AsBoolean() const {
  const Variant v = Value();
  if (VarIsNull(v)) return false;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (VarIsStr(v)) {
    const QString s = v.toString();
    return !s.isEmpty() && (s[0] == u'T' || s[0] == u't' || s[0] == u'Y' || s[0] == u'y');
  }
  return VarToFloat(v) != 0.0;
}

QByteArray TField::AsBlob() const {
  const Variant v = Value();
  if (VarIsNull(v)) return QByteArray();
  if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
  return VarToStr(v).toUtf8();
}

QString TField::DisplayText() const {
  if (IsNull()) return QString();
  if (!DisplayFormat.isEmpty()) {
    if (IsNumeric()) return FormatFloat(DisplayFormat, AsFloat());
    if (type_ == ftDate || type_ == ftDateTime) return FormatDateTime(DisplayFormat, AsDateTime());
  }
  return AsString();
}

QString TField::Text() const {
  if (IsNull()) return QString();
  if (IsNumeric() && !EditFormat.isEmpty())
    return FormatFloat(EditFormat, AsFloat());
  return AsString();
}

// ---- writing

Variant TField::convert(const Variant& v) const {
  if (VarIsNull(v)) return Variant();
  switch (type_) {
    case ftString:
    case ftUnknown: {
      const QString s = v.typeId() == QMetaType::QString ? v.toString() : VarToStr(v);
      return s.isEmpty() ? Variant() : Variant(s);
    }
    case ftMemo: {
      const QString s = v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : VarToStr(v);
      return s.isEmpty() ? Variant() : Variant(s);
    }
    case ftInteger:
    case ftSmallint: {
      if (VarIsStr(v) && v.toString().trimmed().isEmpty()) return Variant();
      const qint64 i = VarToInt(v);
      if (i < INT_MIN || i > INT_MAX) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(i));
      return Variant(int(i));
    }
    case ftLargeint:
      if (VarIsStr(v) && v.toString().trimmed().isEmpty()) return Variant();
      return Variant(qlonglong(VarToInt(v)));
    case ftFloat:
    case ftBCD:
      if (VarIsStr(v) && v.toString().trimmed().isEmpty()) return Variant();
      return Variant(VarToFloat(v));
    case ftBoolean:
      if (v.typeId() == QMetaType::Bool) return v;
      if (VarIsStr(v)) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return Variant();
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0)
          return Variant(true);
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
          return Variant(false);
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(s));
      }
      return Variant(VarToFloat(v) != 0.0);
    case ftDate: {
      if (VarIsStr(v) && v.toString().trimmed().isEmpty()) return Variant();
      const QDateTime dt = VarIsStr(v) ? MakeDateTime(StrToDate(v.toString())) : VarToDateTime(v);
      return dt.isValid() ? Variant(MakeDateTime(dt.date())) : Variant();
    }
    case ftDateTime: {
      if (VarIsStr(v) && v.toString().trimmed().isEmpty()) return Variant();
      const QDateTime dt = VarToDateTime(v);
      return dt.isValid() ? Variant(dt) : Variant();
    }
    case ftBlob: {
      const QByteArray b = v.typeId() == QMetaType::QString ? v.toString().toLatin1() : v.toByteArray();
      return b.isEmpty() ? Variant() : Variant(b);
    }
  }
  return v;
}

void TField::SetValue(const Variant& value) {
  TDataSet* ds = dataSet_;
  ds->checkEditable(this);
  Variant next = convert(value);
  Variant& slot = ds->editValue(index_);
  Variant previous = std::exchange(slot, std::move(next));
  if (OnValidate) {
    try {
      OnValidate(this);
    } catch (...) {
      ds->editValue(index_) = std::move(previous);
      throw;
    }
  }
  ds->fieldChanged(this);
}

void TField::SetAsString(const QString& value) {
  if (value.isEmpty()) SetValue(Variant());
  else if (type_ == ftBlob) SetValue(Variant(value.toLatin1()));
  else SetValue(Variant(value));
}

void TField::SetAsInteger(int value) { SetValue(Variant(value)); }
void TField::SetAsLargeInt(qint64 value) { SetValue(Variant(qlonglong(value))); }
void TField::SetAsFloat(double value) { SetValue(Variant(value)); }
void TField::SetAsDateTime(const QDateTime& value) { SetValue(value.isValid() ? Variant(value) : Variant()); }
void TField::SetAsDate(const QDate& value) { SetValue(value.isValid() ? Variant(MakeDateTime(value)) : Variant()); }
void TField::SetAsBoolean(bool value) { SetValue(Variant(value)); }
void TField::SetAsBlob(const QByteArray& value) { SetValue(Variant(value)); }
