// Display formats of report values, with the module's Brazilian settings.
#include <gtest/gtest.h>

#include "platform/core/Format.h"
#include "platform/report/ReportFormat.h"

namespace {

TEST(ReportFormatTest, Numbers) {
  struct Case {
    const char* format;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {"#,0.00", 1234.5, "1.234,50"},
      {"#,0.00", 0, "0,00"},
      {"#,0.00", -1234567.891, "-1.234.567,89"},
      {"#,0.00", 0.005, "0,01"},
      {"#,0.00", -0.001, "0,00"},
      {"#,0.00", 999.999, "1.000,00"},
      {"###,000", 5, "005"},
      {"###,000", 299, "299"},
      {"###,000", 1234, "1.234"},
      {"0", 12.5, "13"}, // a half goes away from zero
      {"0", 13.7, "14"},
      {"0.##", 2.5, "2,5"},
      {"0.##", 2, "2"},
      {"#.##", 0.5, ",5"},
      {"#,0.00;(#,0.00)", -12.3, "(12,30)"},
      {"#,0.00;-#,0.00;zero", 0, "zero"},
      {"Total:,0", 1500, "Total:1.500"},
      {"'R$ '#,0.00", 10, "R$ 10,00"},
      {"0.00 %", 12.345, "12,35 %"},
      {"000000", 42, "000042"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected))
        << c.format << " " << c.value;
}

TEST(ReportFormatTest, DatesAndTimes) {
  const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {"dd/mm/yyyy", "05/03/2024"},
      {"DD/MM/YYYY", "05/03/2024"},
      {"d/m/yy", "5/3/24"},
      {"hh:mm:ss", "14:07:09"},
      {"hh:nn", "14:07"},
      {"dd/mm/yyyy hh:mm", "05/03/2024 14:07"},
      {"mmmm 'de' yyyy", "março de 2024"},
      {"ddd, d mmm", "ter, 5 mar"},
      {"dddd", "terça-feira"},
      {"hh:nn:ss.zzz", "14:07:09.045"},
      {"yyyymmdd", "20240305"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.format), dt), QString::fromUtf8(c.expected)) << c.format;
}

TEST(ReportFormatTest, ValuesByType) {
  EXPECT_EQ(FormatarValorRelatorio(QVariant()), "");
  EXPECT_EQ(FormatarValorRelatorio(QVariant(QMetaType(QMetaType::Double))), "");
  EXPECT_EQ(FormatarValorRelatorio(42), "42");
  EXPECT_EQ(FormatarValorRelatorio(qlonglong(1234567890123)), "1234567890123");
  EXPECT_EQ(FormatarValorRelatorio(1234.5), "1234,5");
  EXPECT_EQ(FormatarValorRelatorio(0.1 + 0.2), "0,3");
  EXPECT_EQ(FormatarValorRelatorio(1234.5, "#,0.00"), "1.234,50");
  EXPECT_EQ(FormatarValorRelatorio(7, "000"), "007");
  EXPECT_EQ(FormatarValorRelatorio(QDate(2024, 2, 29)), "29/02/2024");
  EXPECT_EQ(FormatarValorRelatorio(QDateTime(QDate(2024, 2, 29), QTime(0, 0))), "29/02/2024");
  EXPECT_EQ(FormatarValorRelatorio(QDateTime(QDate(2024, 2, 29), QTime(8, 1, 2))), "29/02/2024 08:01:02");
  EXPECT_EQ(FormatarValorRelatorio(QDate(2024, 2, 29), "mm/yyyy"), "02/2024");
  EXPECT_EQ(FormatarValorRelatorio(QStringLiteral("Texto  com brancos ")), "Texto  com brancos ");
}

} // namespace
