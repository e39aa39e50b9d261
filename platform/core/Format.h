#pragma once
// The module's number and date formats: Brazilian whatever the machine's locale.
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

struct TFormatSettings {
  QChar DecimalSeparator = u',';
  QChar ThousandSeparator = u'.';
  QChar DateSeparator = u'/';
  QChar TimeSeparator = u':';
  QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
  QString LongDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
  QString ShortTimeFormat = QStringLiteral("hh:nn");
  QString LongTimeFormat = QStringLiteral("hh:nn:ss");
  QString TimeAMString = QStringLiteral("AM");
  QString TimePMString = QStringLiteral("PM");
  // Index 0 is January / Sunday.
  QStringList ShortMonthNames, LongMonthNames, ShortDayNames, LongDayNames;
  // A two-digit year is taken within this many years before the current one.
  int TwoDigitYearCenturyWindow = 50;
  TFormatSettings();
};

extern TFormatSettings FormatSettings;

// Fifteen significant digits, decimal comma, no thousands ("1234,5", "3", "0,3" for 0.1 + 0.2,
// "1E15" from 1e15 on, "1E-5" below 0,0001).
QString FloatToStr(double value);
// Number pictures: "0" digit, "#" optional digit, "." decimal point, "," thousands, "E+00"
// exponent, quoted text, and up to three sections "positive;negative;zero". Halves round away
// from zero on the decimal value.
QString FormatFloat(const QString& format, double value);
QString IntToStr(qint64 value);

// Date and time pictures: d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz
// t tt c am/pm a/p, "/" and ":" as the separators, quoted text; "m" right after an hour is minutes.
QString FormatDateTime(const QString& format, const QDateTime& value);
QString DateToStr(const QDate& value);
QString DateToStr(const QDateTime& value);
QString TimeToStr(const QTime& value);
// Date and time; the date only when the time is 00:00:00.
QString DateTimeToStr(const QDateTime& value);

// Text to values; EConvertError on a text that is not one. Blanks around the text are ignored.
double StrToFloat(const QString& text);
bool TryStrToFloat(const QString& text, double& value);
double StrToFloatDef(const QString& text, double def);
int StrToInt(const QString& text);
qint64 StrToInt64(const QString& text);
bool TryStrToInt64(const QString& text, qint64& value);
int StrToIntDef(const QString& text, int def);
// "d/m/yyyy", "d/m/yy" or "d/m" (current year).
QDate StrToDate(const QString& text);
bool TryStrToDate(const QString& text, QDate& value);
QTime StrToTime(const QString& text);
// A date, optionally followed by a time "hh:nn[:ss[.zzz]]".
QDateTime StrToDateTime(const QString& text);
bool TryStrToDateTime(const QString& text, QDateTime& value);

// A local date and time that always exists: a wall time the local clock skips when daylight saving
// starts (midnight of such a day in Brazil until 2018) keeps its date and time with the offset before.
QDateTime MakeDateTime(const QDate& date, const QTime& time = QTime(0, 0));

// The module's day count: days since 30/12/1899 with the time as the fraction.
double DateTimeToDouble(const QDateTime& value);
QDateTime DoubleToDateTime(double value);
