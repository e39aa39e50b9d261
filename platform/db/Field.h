#pragma once
// A column of a data set, read and written in the record the data set is on.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

#include "platform/db/Variant.h"

enum TFieldType {
  ftUnknown, ftString, ftInteger, ftSmallint, ftLargeint, ftFloat, ftBCD, ftBoolean, ftDate, ftDateTime,
  ftMemo, ftBlob
};

class TDataSet;
class TField;

using TFieldNotifyEvent = std::function<void(TField*)>;

class TField {
public:
  TField(TDataSet* dataSet, const QString& fieldName, TFieldType type, int index, int size = 0);
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  const QString& FieldName() const { return name_; }
  TFieldType DataType() const { return type_; }
  int Index() const { return index_; }
  // Declared length of a text column (0 when unbounded).
  int Size() const { return size_; }
  TDataSet* DataSet() const { return dataSet_; }
  bool IsBlob() const { return type_ == ftBlob || type_ == ftMemo; }
  bool IsNumeric() const;

  Variant Value() const;
  void SetValue(const Variant& value);
  // The value before the changes not yet applied to the database (Null for a new record).
  Variant OldValue() const;
  bool IsNull() const;
  void Clear() { SetValue(Null()); }

  // Numbers as FloatToStr, dates as DateToStr / DateTimeToStr, Null as "".
  QString AsString() const;
  void SetAsString(const QString& value);  // "" is Null
  int AsInteger() const;
  void SetAsInteger(int value);
  qint64 AsLargeInt() const;
  void SetAsLargeInt(qint64 value);
  double AsFloat() const;
  void SetAsFloat(double value);
  QDateTime AsDateTime() const;  // invalid for Null
  void SetAsDateTime(const QDateTime& value);
  void SetAsDate(const QDate& value);
  bool AsBoolean() const;
  void SetAsBoolean(bool value);
  QByteArray AsBlob() const;
  void SetAsBlob(const QByteArray& value);

  // The text shown: DisplayFormat applied to numbers (FormatFloat) and dates (FormatDateTime).
  QString DisplayText() const;
  // The text edited: EditFormat applied to numbers, else AsString.
  QString Text() const;
  void SetText(const QString& text) { SetAsString(text); }

  // Changed in the current edit of the record.
  bool Modified() const;
  bool CanModify() const;

  QString DisplayLabel;
  int DisplayWidth = 10;
  bool Visible = true;
  bool ReadOnly = false;
  bool Required = false;
  QString DisplayFormat;
  QString EditFormat;
  QString EditMask;

  TFieldNotifyEvent OnChange;
  TFieldNotifyEvent OnValidate;

private:
  friend class TDataSet;
  Variant convert(const Variant& v) const;
  void reset(TFieldType type, int index, int size);

  TDataSet* dataSet_;
  QString name_;
  TFieldType type_;
  int index_;
  int size_;
};
