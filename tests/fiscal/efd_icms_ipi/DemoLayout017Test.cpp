// The demo company's closed December 2023 written by the layout-017 window: COD_VER "017", the
// purchase without observation that settles supplies listed in 0450 and C110 with
// "NOTA SUPRIMENTOS REFERENCIADA" and the sale and the purchase it names in C113, and the consumer
// note (model 65) with its items and analytic line. The file passes the structural check.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"

using namespace korva::efd;
using namespace efdteste;

TEST(DemoLayout017, December2023IsWrittenByLayout017) {
  ASSERT_NO_FATAL_FAILURE(carregaDemo());
  const auto db = conecta();
  const QStringList ls = linhas(rodaPeriodo(Layout017(), 1, 13, QDate(2023, 12, 1)));
  ASSERT_FALSE(ls.isEmpty());
  EXPECT_TRUE(ls.first().startsWith(u"|0000|017|0|01122023|31122023|")) << ls.first().toStdString();
  // The purchase 7304 settles supplies of the sale 901 and of the purchase 7303.
  EXPECT_EQ(doRegistro(ls, {QStringLiteral("0450"), QStringLiteral("C110"), QStringLiteral("C113")}),
            (QStringList{QStringLiteral("|0450|007304|NOTA SUPRIMENTOS REFERENCIADA|"),
                         QStringLiteral("|C110|007304|NOTA SUPRIMENTOS REFERENCIADA|"),
                         QStringLiteral("|C113|1|0|201|55|1||901|05122023|35231247318295000102550010000009011000009010|"),
                         QStringLiteral("|C113|0|1|301|55|1||7303|06122023|35231260746948000112550010000073031000073030|")}));
  // The consumer note with its item and analytic line.
  const qsizetype c65 = ls.indexOf(QStringLiteral(
      "|C100|1|0||65|00|2|45|35231247318295000102650020000000451000000450|12122023|12122023|300,00|0|0,00|0|300,00|9|"
      "0,00|0|0,00|300,00|54,00||||||||"));
  ASSERT_GE(c65, 0);
  ASSERT_LT(c65 + 2, ls.size());
  EXPECT_TRUE(ls[c65 + 1].startsWith(u"|C170|1|CEL-5G|Telefone celular 5G|3,00000|UN|300,00|")) << ls[c65 + 1].toStdString();
  EXPECT_EQ(ls[c65 + 2], QStringLiteral("|C190|000|5102|18,00|300,00|300,00|54,00|0,00|0,00|0,00|0,00||"));
  // The ledger as the period was closed: 414,00 of debits, 306,00 of credits, 108,00 to pay.
  const QStringList e110 = doRegistro(ls, {QStringLiteral("E110")});
  ASSERT_EQ(e110.size(), 1);
  EXPECT_TRUE(e110[0].startsWith(u"|E110|414,00|")) << e110[0].toStdString();
}
