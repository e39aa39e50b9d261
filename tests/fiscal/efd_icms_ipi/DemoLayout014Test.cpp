// The demo company's closed December 2020 written by layout 014: COD_VER "014", the sale and the
// purchase of the month with their analytic lines, and the ledger as the period was closed. The file
// passes the structural check and its cross-references.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/layouts_014_016/Layout014.h"

using namespace korva::efd;
using namespace efdteste;

TEST(DemoLayout014, December2020IsWrittenByLayout014) {
  ASSERT_NO_FATAL_FAILURE(carregaDemo());
  const auto db = conecta();
  const QStringList ls = linhas(rodaPeriodo(Layout014(), 1, 20, QDate(2020, 12, 1)));
  ASSERT_FALSE(ls.isEmpty());
  EXPECT_TRUE(ls.first().startsWith(u"|0000|014|0|01122020|31122020|")) << ls.first().toStdString();
  const QStringList c100 = doRegistro(ls, {QStringLiteral("C100")});
  ASSERT_EQ(c100.size(), 2) << c100.join(u'\n').toStdString();
  EXPECT_TRUE(c100[0].startsWith(u"|C100|1|0|201|55|00|1|701|35201247318295000102550010000007011000007010|"))
      << c100[0].toStdString();
  EXPECT_TRUE(c100[1].startsWith(u"|C100|0|1|301|55|00|1|7202|35201260746948000112550010000072021000072020|"))
      << c100[1].toStdString();
  // 180,00 of debits, 144,00 of credits.
  const QStringList e110 = doRegistro(ls, {QStringLiteral("E110")});
  ASSERT_EQ(e110.size(), 1);
  EXPECT_TRUE(e110[0].startsWith(u"|E110|180,00|")) << e110[0].toStdString();
}
