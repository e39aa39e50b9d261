// The demo company's December 2024 file: block 1 as its documents give it (the export with its
// notes, the card coupons and the bank receivables); the closed December 2023 written by the
// layout-017 window. Every line of both passes the structural check.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

using namespace korva::efd;
using namespace efdteste;

namespace {

// The demo company's file of period `id` (its month from `inicio`) over `layout`.
QByteArray arquivoDemo(const EfdLayout& layout, int id, const QDate& inicio) {
  return rodaPeriodo(layout, 1, id, inicio);
}

} // namespace

TEST(DemoBloco1, DecemberWritesBlock1) {
  ASSERT_NO_FATAL_FAILURE(carregaDemo());
  fechaDezembroDemo();
  const auto db = conecta();
  const QByteArray bytes = arquivoDemo(Layout018(), 12, QDate(2024, 12, 1));
  QStringList bloco1;
  for (const QString& l : linhas(bytes))
    if (l.startsWith(u"|1")) bloco1 << l;
  // The DU-E export to Paraguay with the order's two items; the coupons paid by card (49 + 17) and
  // the receivables collected at the bank, by the agency's CNPJ.
  EXPECT_EQ(bloco1,
            (QStringList{QStringLiteral("|1001|0|"), QStringLiteral("|1010|S|N|N|N|N|N|S|N|N|N|N|N|N|"),
                         QStringLiteral("|1100|2|24BR0012345678|10122024|0|||CRT-PY-24-00871|11122024|13122024|10|586|"),
                         QStringLiteral("|1105|55|1|1009|35241247318295000102550010000010091100910093|09122024|CARR-65|"),
                         QStringLiteral("|1105|55|1|1009|35241247318295000102550010000010091100910093|09122024|CEL-5G|"),
                         QStringLiteral("|1601|310||66|0|66|"), QStringLiteral("|1601|60701190091223||1200|0|1200|"),
                         QStringLiteral("|1990|8|")}));

  // December 2023, closed with its exercise (the demo's period 13): layout 017, its block 1 without data.
  const QStringList ls23 = linhas(arquivoDemo(Layout017(), 13, QDate(2023, 12, 1)));
  ASSERT_FALSE(ls23.isEmpty());
  EXPECT_TRUE(ls23.first().startsWith(u"|0000|017|0|01122023|31122023|")) << ls23.first().toStdString();
  EXPECT_TRUE(ls23.contains(QStringLiteral("|1990|3|")));
}
