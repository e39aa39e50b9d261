// The demo company's December 2024 file: block 1 as its documents give it (the export with its
// notes, the card coupons and the bank receivables); the closed December 2023 written by the
// layout-017 window. Every line of both passes the structural check.
#include "PeriodoEfd.h"

#include <algorithm>

#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

using namespace korva::efd;
using namespace efdteste;

namespace {

// The demo company's file of period `id` (its month from `inicio`) over `layout`.
QByteArray arquivoDemo(const EfdLayout& layout, int id, const QDate& inicio) {
  return rodaPeriodo(layout, 1, id, inicio);
}

// The demo loaded and December closed, once for the program's tests.
void demoFechado() {
  static bool feito = false;
  if (feito) return;
  ASSERT_NO_FATAL_FAILURE(carregaDemo());
  fechaDezembroDemo();
  feito = true;
}

} // namespace

TEST(DemoBloco1, DecemberWritesBlock1) {
  ASSERT_NO_FATAL_FAILURE(demoFechado());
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

// The demo's two files tie (rodaPeriodo checks them whole); a mutant of each is refused by the check
// it breaks: an account that no 0500 declares, an E110 field changed.
TEST(DemoBloco1, TheCrossReferenceChecksRefuseMutantsOfTheDemoFiles) {
  ASSERT_NO_FATAL_FAILURE(demoFechado());
  const auto db = conecta();
  const struct {
    const char* Nome;
    QByteArray Arquivo;
  } arquivos[] = {{"018", arquivoDemo(Layout018(), 12, QDate(2024, 12, 1))},
                  {"017", arquivoDemo(Layout017(), 13, QDate(2023, 12, 1))}};
  for (const auto& a : arquivos) {
    SCOPED_TRACE(a.Nome);
    QList<QByteArray> ls = a.Arquivo.split('\n');
    // The first 0500 account renamed: every register naming it now names an undeclared account.
    qsizetype i0500 = -1, iE110 = -1;
    for (qsizetype i = 0; i < ls.size(); ++i) {
      if (i0500 < 0 && ls[i].startsWith("|0500|")) i0500 = i;
      if (iE110 < 0 && ls[i].startsWith("|E110|")) iE110 = i;
    }
    ASSERT_GE(i0500, 0);
    ASSERT_GE(iE110, 0);
    const QList<QByteArray> c0500 = ls[i0500].split('|');
    const QByteArray conta = c0500.value(6);
    ASSERT_FALSE(conta.isEmpty());
    {
      QList<QByteArray> m = ls;
      m[i0500].replace("|" + conta + "|", "|X" + conta + "|");
      const QStringList faltas = verificador().Check(m.join('\n'));
      EXPECT_TRUE(std::any_of(faltas.cbegin(), faltas.cend(), [&](const QString& f) {
        return f.contains(QStringLiteral("COD_CTA %1 is declared in no 0500").arg(QString::fromLatin1(conta)));
      })) << faltas.join(u'\n').toStdString();
    }
    {
      // VL_TOT_DEBITOS one cent more.
      QList<QByteArray> m = ls;
      QList<QByteArray> c = m[iE110].split('|');
      const QString debitos = QString::fromLatin1(c[2]);
      const qint64 centavos = qRound64(QString(debitos).replace(u',', u'.').toDouble() * 100) + 1;
      c[2] = QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0')).toLatin1();
      m[iE110] = c.join('|');
      const QStringList faltas = verificador().Check(m.join('\n'));
      EXPECT_TRUE(std::any_of(faltas.cbegin(), faltas.cend(), [](const QString& f) {
        return f.contains(QLatin1String("(E110): VL_TOT_DEBITOS"));
      })) << faltas.join(u'\n').toStdString();
    }
  }
}
