// The ECF's cross-reference checks (SpedCrossCheck.h): the demo company's file of 2022 (written here by
// the layout-"0009" run on the accounting demo) and every scenario's expected file pass them, and each
// check refuses a mutant of one of them, naming line and register: a K155 whose balance does not move by
// its debits and credits, K156 lines that do not add up to their K155 (also in the short form of "0001"),
// K356 lines that do not add up to their K355 (from "0005"; before it K356 is another value), an L100 line
// whose balance does not move, L100's assets against its liabilities with equity at either date, and a
// totalling line of L100 or L300 against the lines under it (also over a code written once per account),
// and an amount or an indicator that is none.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "accounting/ecf/EcfLayout.h"
#include "accounting/ecf/EcfRun.h"
#include "platform/core/Exceptions.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Conexao.h"
#include "support/Demo.h"
#include "support/SpedCrossCheck.h"
#include "support/SpedFileCheck.h"
#include "support/TestEnv.h"

using korva::test::SpedFileCheck;
using korva::test::SpedKind;

namespace {

QString cenarios() { return korva::test::sourceDir() + QStringLiteral("/tests/accounting/ecf/scenarios"); }

QByteArray le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray esperado(const char* arquivo) { return le(cenarios() + u'/' + QLatin1String(arquivo) + QStringLiteral(".txt")); }

QStringList faltas(const QByteArray& b) { return SpedFileCheck(SpedKind::Ecf).Check(b); }

class SpedCrossCheckEcf : public ::testing::Test {
protected:
  // The demo database and its ECF of 2022, once.
  static void SetUpTestSuite() {
    carregaDemo([](const QString& a) { return a.startsWith(u"010") || a.startsWith(u"500") || a.startsWith(u'7'); });
    ScriptedServices s;
    auto db = abreConexao();
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("ECF-2022.txt"));
    try {
      korva::ecf::EcfRun run(korva::ecf::Layout(QStringLiteral("0009")), {.IdApuracao = 1, .CodigoEmpresa = 1, .Caminho = caminho});
      run.Execute();
    } catch (const Exception& e) {
      ADD_FAILURE() << e.Message().toStdString();
    }
    demo = le(caminho);
  }
  static QByteArray demo;
};
QByteArray SpedCrossCheckEcf::demo;

} // namespace

TEST_F(SpedCrossCheckEcf, TheDemoFileAndEveryExpectedFilePass) {
  ASSERT_TRUE(demo.contains("|L300|")) << "the demo's file has no result statement:\n" << demo.left(400).toStdString();
  EXPECT_TRUE(faltas(demo).isEmpty()) << faltas(demo).join(u'\n').toStdString();
  int n = 0;
  for (const QString& c : QDir(cenarios()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    for (const QString& f : QDir(cenarios() + u'/' + c + QStringLiteral("/expected")).entryList({QStringLiteral("*.txt")})) {
      ++n;
      const QByteArray b = le(cenarios() + u'/' + c + QStringLiteral("/expected/") + f);
      EXPECT_TRUE(faltas(b).isEmpty()) << (c + u'/' + f).toStdString() << '\n' << faltas(b).join(u'\n').toStdString();
    }
  EXPECT_GE(n, 20);
}

TEST_F(SpedCrossCheckEcf, EachCheckRefusesAMutant) {
  struct Mutante {
    const char* Arquivo;  // "demo", or an expected file under the scenarios
    QByteArray De, Para;  // the first occurrence replaced
    const char* Falta;    // in the findings
  } const mutantes[] = {
      // K155's arithmetic; its K156 lines then add up to another closing balance.
      {"demo", "|K155|1.1.1.02||80000|D|31240|26584|84656|D|", "|K155|1.1.1.02||80000|D|31240|26584|84665|D|",
       "(K155): opening 80000 D + debits 31240 - credits 26584 gives 84656 D, the closing balance says 84665 D"},
      {"demo", "|K155|1.1.1.02||80000|D|31240|26584|84656|D|", "|K155|1.1.1.02||80000|D|31240|26584|84656|C|",
       "(K155): opening 80000 D + debits 31240 - credits 26584 gives 84656 D, the closing balance says 84656 C"},
      // A K156 line that holds its arithmetic but not its K155's values.
      {"demo", "|K156|1.01.01.1.02|80000|D|31240|26584|84656|D|", "|K156|1.01.01.1.02|80000|D|31204|26584|84620|D|",
       "(K155): its K156 lines add up to other values: debits 31240 against 31204, closing 84656 D against 84620 D"},
      {"demo", "|K156|1.01.01.1.02|80000|D|31240|26584|84656|D|", "|K156|1.01.01.1.02|80000|D|31204|26584|84656|D|",
       "(K156): opening 80000 D + debits 31204 - credits 26584 gives 84620 D, the closing balance says 84656 D"},
      // The short K156 of "0001": the closing balance alone.
      {"lucro_real_trimestral/expected/ano_0001", "|K156|1.01.01|1000|D|", "|K156|1.01.01|100|D|",
       "(K155): its K156 lines add up to other values: value 1000 D against 100 D"},
      // K356 against its K355.
      {"lucro_real_anual/expected/anual", "|K356|3.01.01|1200|C|", "|K356|3.01.01|1100|C|",
       "(K355): its K356 lines add up to other values: value 1200 C against 1100 C"},
      {"lucro_real_anual/expected/anual_0005", "|K356|3.01.01|1000|C|", "|K356|3.01.01|1000|D|",
       "(K355): its K356 lines add up to other values: value 1000 C against 1000 D"},
      // An L100 line's arithmetic, then the balance sheet at the end, then at both dates.
      {"demo", "|L100|1.02.03.1.05|(-) DEPRECIA\xc7\xc3O ACUMULADA|A|5|||0|D|0|6000|6000|C|",
       "|L100|1.02.03.1.05|(-) DEPRECIA\xc7\xc3O ACUMULADA|A|5|||0|D|0|6000|5000|C|",
       "(L100): opening 0 D + debits 0 - credits 6000 gives 6000 C, the closing balance says 5000 C"},
      {"demo", "|L100|1.02.03.1.05|(-) DEPRECIA\xc7\xc3O ACUMULADA|A|5|||0|D|0|6000|6000|C|",
       "|L100|1.02.03.1.05|(-) DEPRECIA\xc7\xc3O ACUMULADA|A|5|||0|D|0|5000|5000|C|",
       "(L030): L100's assets 399296 differ from its liabilities with equity 398296 at the period's end"},
      {"lucro_real_anual/expected/anual", "|L100|1.01.01|Caixa ref|A|3|||0|D|1700,5|0|1700,5|D|",
       "|L100|1.01.01|Caixa ref|A|3|||0,5|D|1700,5|0|1701|D|",
       "(L030): L100's assets 0,5 differ from its liabilities with equity 0 at the period's start"},
      // Totalling lines: L100 of "0006", the same code on two lines of "0001", L300 of a synthetic code.
      {"lucro_real_anual/expected/anual_0006", "|L100|1|Ativo|S|1|||0|D|1700,5|0|1700,5|D|",
       "|L100|1|Ativo|S|1|||0|D|1800,5|0|1800,5|D|",
       "(L100): the totalling line 1 differs from the sum of the L100 lines under it: debits 1800,5 against 1700,5, "
       "closing 1800,5 D against 1700,5 D"},
      {"lucro_real_trimestral/expected/ano_0001", "|L100|1.01.01|Caixa ref|A|3|||0|D|250|D|",
       "|L100|1.01.01|Caixa ref|A|3|||0|D|205|D|",
       "(L100): the totalling line 1 differs from the sum of the L100 lines under it: closing 1350 D against 1305 D"},
      {"regimes_incentivados/expected/incentivos", "|L300|3.01|Receitas ref|S|2|04||1480|C|", "|L300|3.01|Receitas ref|S|2|04||1408|C|",
       "(L300): the totalling line 3.01 differs from the sum of the L300 lines under it: value 1408 C against 1480 C"},
      // Values that are none.
      {"demo", "|K355|4.2.1.01||1920|D|", "|K355|4.2.1.01||1.920|D|", "(K355): the balance \"1.920\" is not an amount"},
      {"demo", "|K355|4.2.1.01||1920|D|", "|K355|4.2.1.01||1920||", "(K355): the indicator of the balance is \"\", not D or C"},
  };
  for (const Mutante& m : mutantes) {
    SCOPED_TRACE(std::string(m.Arquivo) + ": " + m.Para.toStdString());
    QByteArray x = m.Arquivo == std::string("demo") ? demo : esperado(m.Arquivo);
    ASSERT_TRUE(faltas(x).isEmpty()) << faltas(x).join(u'\n').toStdString();
    ASSERT_TRUE(x.contains(m.De)) << m.De.toStdString();
    x.replace(x.indexOf(m.De), m.De.size(), m.Para);
    const QStringList f = faltas(x);
    EXPECT_TRUE(f.join(u'\n').contains(QString::fromLatin1(m.Falta))) << m.Falta << "\n" << f.join(u'\n').toStdString();
  }
}

// Before "0005" K356 is the balance at the row's end plus the closing date's movement: no sum is asked of
// it, and the same mutant as above passes there.
TEST_F(SpedCrossCheckEcf, K356IsNoMappedBalanceBeforeLayout0005) {
  QByteArray x = esperado("lucro_real_anual/expected/anual_0004");
  ASSERT_TRUE(faltas(x).isEmpty());
  const QByteArray k356 = "|K356|3.01.01|";
  const qsizetype i = x.indexOf(k356);
  ASSERT_GE(i, 0);
  x.insert(i + k356.size(), "9");
  EXPECT_TRUE(faltas(x).isEmpty()) << faltas(x).join(u'\n').toStdString();
}
