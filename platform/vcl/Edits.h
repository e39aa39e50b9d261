#pragma once
// Date and number edit boxes, in the module's formats whatever the machine's locale: dates
// "dd/mm/yyyy", numbers with decimal comma and thousands point.
#include <QDate>

#include "platform/vcl/StdCtrls.h"

class QAction;

// FormatNumber(1234.5, 2, true) = "1.234,50"; FormatNumber(-3, 0, false) = "-3".
QString FormatNumber(double value, int decimals, bool thousands);
// A number picture ("#,##0.00", ",0.00", "0.00", "#,##0"): decimals are the digits
// after the point, a comma turns the thousands point on.
QString FormatNumber(double value, const QString& format);
// Reads "1.234,56", "1234,56", "-3", "1234.5" (a lone point with no comma is the decimal point).
// False when the text is not a number.
bool ParseNumber(const QString& text, double& value);

class TDateEdit : public TCustomEdit {
  Q_OBJECT

public:
  explicit TDateEdit(QWidget* parent, const QString& name = {});

  // The date shown; null when the box is empty or its text is not a date.
  QDate Date() const;
  // Null empties the box. OnChange runs (as code) when the text changed.
  void SetDate(const QDate& d);
  // Nothing typed (only the blanks of the mask).
  bool IsEmpty() const;
  // EConvertError "'31/02/2024' não é uma data válida" when the text is neither empty nor a date.
  void CheckValidDate() const;
  // The calendar button beside the text.
  void SetShowButton(bool show);
  // Opens the calendar under the box; a click on a day takes it.
  void ShowCalendar();

  void DoExit() override;

protected:
  // A date the user picked in the calendar.
  virtual void UserPickedDate(const QDate& d);

private:
  QAction* button_;
};

class TNumEdit : public TCustomEdit {
  Q_OBJECT

public:
  explicit TNumEdit(QWidget* parent, const QString& name = {});

  // 0 when the box is empty.
  double Value() const { return value_; }
  void SetValue(double v);
  int AsInteger() const { return int(qRound64(value_)); }
  // Nothing in the box.
  bool IsNull() const { return null_; }
  void SetNull();
  // Decimals shown (2 by default); with a DisplayFormat the format decides the shown text.
  int Decimals() const { return decimals_; }
  void SetDecimals(int d);
  QString DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const QString& f);
  bool ThousandSeparator() const { return thousands_; }
  void SetThousandSeparator(bool t);

  // EConvertError when the text is neither empty nor a number.
  void CheckValidNumber() const;

  // Digits, one decimal comma (a point becomes the comma) and a leading minus; other characters are
  // refused.
  void KeyPress(QChar& key) override;
  void DoExit() override;

protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void UserChanged() override;
  // Shows the value for reading or for typing.
  void ShowValue();
  QString DisplayText() const;
  QString EditText() const;
  // Sets the value without OnChange.
  void SetValueQuietly(double v, bool null);

private:
  double value_ = 0;
  bool null_ = false;
  int decimals_ = 2;
  QString displayFormat_;
  bool thousands_ = true;
  bool editing_ = false;
};
