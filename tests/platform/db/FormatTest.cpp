// The module's Brazilian number and date formats and the variant helpers.
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Variant.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(Format, FloatToStrHasFifteenDigitsAndDecimalComma) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));  // the machine's locale plays no part
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1234.5, "1234,5"}, {3, "3"}, {0, "0"}, {-0.0, "0"}, {-0.5, "-0,5"}, {0.1, "0,1"},
      {0.1 + 0.2, "0,3"}, {1.0 / 3, "0,333333333333333"}, {2.0 / 3, "0,666666666666667"}, {1234567.891, "1234567,891"}, {100, "100"},
      {123456789012345.0, "123456789012345"}, {1e15, "1E15"}, {-2.5e20, "-2,5E20"}, {0.0001, "0,0001"},
      {0.00001, "1E-5"}, {1.5e-7, "1,5E-7"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"}, {std::numeric_limits<double>::infinity(), "INF"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(Format, FormatFloatPictures) {
  struct Case {
    const char* format;
    double value;
    const char* text;
  } cases[] = {
      {"#,##0.00", 1234567.891, "1.234.567,89"},
      {"#,##0.00", -1234.5, "-1.234,50"},
      {"#,##0.00", 0, "0,00"},
      {"#,##0.00", 0.5, "0,50"},
      {"#,##0", 999.5, "1.000"},
      {"0.00", 2.675, "2,68"},
      {"0.00", 1.005, "1,01"},
      {"0.00", -0.001, "0,00"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"#.##", 1, "1"},
      {"#.##", 1.5, "1,5"},
      {"0.0#", 1.5, "1,5"},
      {"0.0#", 1.567, "1,57"},
      {"000000", 42, "000042"},
      {"00-00", 1234, "12-34"},
      {"R$ #,##0.00", 10, "R$ 10,00"},
      {"#,##0.00 'kg'", 1.25, "1,25 kg"},
      {"#,##0.00;(#,##0.00)", -5, "(5,00)"},
      {"#,##0.00;(#,##0.00)", 5, "5,00"},
      {"0.00;-0.00;'zero'", 0, "zero"},
      {"0.00E+00", 12345, "1,23E+04"},
      {"0.0E-0", 0.00125, "1,3E-3"},
      {"", 1.5, "1,5"},
      {"#", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST(Format, DatesAndTimes) {
  const QDateTime dt(QDate(2024, 1, 5), QTime(9, 7, 3, 45));
  EXPECT_EQ(DateToStr(QDate(2024, 1, 5)), "05/01/2024");
  EXPECT_EQ(DateToStr(dt), "05/01/2024");
  EXPECT_EQ(DateTimeToStr(dt), "05/01/2024 09:07:03");
  EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2024, 1, 5), QTime(0, 0))), "05/01/2024");
  EXPECT_EQ(DateToStr(QDate()), "");
  struct Case {
    const char* format;
    const char* text;
  } cases[] = {
      {"dd/mm/yyyy hh:nn:ss", "05/01/2024 09:07:03"},
      {"d/m/yy", "5/1/24"},
      {"yyyymmdd", "20240105"},
      {"mmmm/yyyy", "janeiro/2024"},
      {"mmm", "jan"},
      {"ddd dddd", "sex sexta-feira"},
      {"hh:mm", "09:07"},
      {"h:n:s.zzz", "9:7:3.045"},
      {"hh:nn am/pm", "09:07 am"},
      {"'dia' dd", "dia 05"},
      {"c", "05/01/2024 09:07:03"},
      {"ddddd", "05/01/2024"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.format, dt), c.text) << c.format;
}

TEST(Format, TextToNumbersAndDates) {
  EXPECT_DOUBLE_EQ(StrToFloat("1234,5"), 1234.5);
  EXPECT_DOUBLE_EQ(StrToFloat(" -3 "), -3);
  EXPECT_DOUBLE_EQ(StrToFloat("1,5E3"), 1500);
  EXPECT_DOUBLE_EQ(StrToFloat(",5"), 0.5);
  for (const char* bad : {"1.5", "1.234,5", "", "abc", "1,2,3", "1e", "- 1"}) {
    try {
      StrToFloat(bad);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid floating point value").arg(bad));
    }
  }
  EXPECT_EQ(StrToFloatDef("x", 7), 7);
  EXPECT_EQ(StrToInt(" 42 "), 42);
  EXPECT_THROW(StrToInt("4,2"), EConvertError);
  EXPECT_EQ(StrToIntDef("", -1), -1);

  EXPECT_EQ(StrToDate("05/01/2024"), QDate(2024, 1, 5));
  EXPECT_EQ(StrToDate("5/1/2024"), QDate(2024, 1, 5));
  EXPECT_EQ(StrToDate("5/1/24"), QDate(2024, 1, 5));
  EXPECT_EQ(StrToDate("5/1"), QDate(QDate::currentDate().year(), 1, 5));
  for (const char* bad : {"31/02/2024", "2024-01-05", "", "05/13/2024", "a/b/c"}) {
    try {
      StrToDate(bad);
      ADD_FAILURE() << bad;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid date").arg(bad));
    }
  }
  EXPECT_EQ(StrToDateTime("05/01/2024 10:20"), QDateTime(QDate(2024, 1, 5), QTime(10, 20)));
  EXPECT_EQ(StrToDateTime("05/01/2024 10:20:30.5"), QDateTime(QDate(2024, 1, 5), QTime(10, 20, 30, 500)));
  EXPECT_EQ(StrToDateTime("05/01/2024"), QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
  EXPECT_THROW(StrToDateTime("05/01/2024 25:00"), EConvertError);
  EXPECT_DOUBLE_EQ(DateTimeToDouble(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
  EXPECT_EQ(DoubleToDateTime(45296.75), QDateTime(QDate(2024, 1, 5), QTime(18, 0)));
}

TEST(Format, VariantsAsText) {
  EXPECT_TRUE(VarIsNull(Null()));
  EXPECT_TRUE(VarIsNull(Variant(QMetaType(QMetaType::QString))));
  EXPECT_FALSE(VarIsNull(Variant(QString(""))));
  EXPECT_EQ(VarToStr(Null()), "");
  EXPECT_EQ(VarToStr(1.5), "1,5");
  EXPECT_EQ(VarToStr(7), "7");
  EXPECT_EQ(VarToStr(qlonglong(9000000000LL)), "9000000000");
  EXPECT_EQ(VarToStr(true), "True");
  EXPECT_EQ(VarToStr(QDate(2024, 1, 5)), "05/01/2024");
  EXPECT_EQ(VarToStr(QDateTime(QDate(2024, 1, 5), QTime(8, 0))), "05/01/2024 08:00:00");
  EXPECT_EQ(VarToStr(QString("abc")), "abc");
  EXPECT_DOUBLE_EQ(VarToFloat(QString("2,5")), 2.5);
  EXPECT_EQ(VarToInt(2.5), 2);  // half to even
  EXPECT_EQ(VarToInt(3.5), 4);
  EXPECT_EQ(VarToDateTime(QDate(2024, 1, 5)), QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
  EXPECT_THROW(VarToFloat(QString("x")), EConvertError);
}

} // namespace
