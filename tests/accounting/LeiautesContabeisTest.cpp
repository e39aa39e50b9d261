// Every layout of the accounting module on the SPED engine (LeiautesContabeis): the lints pass for
// each; each layout's dump is its golden file under leiautes/ (KORVA_REWRITE_EXPECTED=1 rewrites them
// after a reviewed change); each derived layout is its base plus its rows and nothing else.
#include "accounting/LeiautesContabeis.h"

#include "support/LeiautesRegistrados.h"
#include "support/TestEnv.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace korva::sped;

TEST(LeiautesContabeis, EveryLayoutOnTheEnginePassesTheLints) {
  korva::test::ExpectLintsPass(korva::contabil::LeiautesContabeis(),
                               {"ECD 9.00", "ECD 8.00", "ECD 7.00", "ECD 6.00", "ECD 5.00", "ECD 4.00", "ECD 3.00",
                                "ECD 1.00", "ECF 0009", "ECF 0008", "ECF 0007", "ECF 0006", "ECF 0005", "ECF 0004",
                                "ECF 0003", "ECF 0002", "ECF 0001"});
}

TEST(LeiautesContabeis, EachLayoutsDumpIsItsGoldenFile) {
  korva::test::ExpectGoldenDumps(korva::contabil::LeiautesContabeis(),
                                 korva::test::sourceDir() + QStringLiteral("/tests/accounting/leiautes"));
}

TEST(LeiautesContabeis, EachDerivedLayoutIsItsBasePlusItsRows) {
  const SpedRegistry& r = korva::contabil::LeiautesContabeis();
  for (const SpedRegisteredLayout& l : r.Layouts()) {
    if (l.Base.isEmpty()) continue;
    const SpedRegisteredLayout* base = r.Find(l.Family, l.Base);
    ASSERT_NE(base, nullptr) << (l.Family + u' ' + l.Base).toStdString();
    korva::test::ExpectBasePlusRows(base->Table(), l.Table());
  }
}

namespace {

// The failures ExpectBasePlusRows reports for `derived` over `base`, caught rather than reported.
QString faltasDoDerivado(const SpedLayout& base, const SpedLayout& derived) {
  ::testing::TestPartResultArray resultados;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &resultados);
    korva::test::ExpectBasePlusRows(base, derived);
  }
  QStringList out;
  for (int i = 0; i < resultados.size(); ++i) out << QString::fromStdString(resultados.GetTestPartResult(i).message());
  return out.join(u'\n');
}

} // namespace

// A derived layout whose table differs from its base beyond what its rows touch is refused, beside
// rows that remove a register's subtree and frame a block ("0006" over "0007").
TEST(LeiautesContabeis, ADerivedLayoutChangedBeyondItsRowsIsRefused) {
  const SpedRegistry& r = korva::contabil::LeiautesContabeis();
  const SpedLayout& base = r.Find(QStringLiteral("ECF"), QStringLiteral("0007"))->Table();
  const SpedLayout& l06 = r.Find(QStringLiteral("ECF"), QStringLiteral("0006"))->Table();
  EXPECT_EQ(faltasDoDerivado(base, l06), QString());
  SpedLayout semFecho = l06;
  semFecho.SetFraming(QStringLiteral("Y"), false, false);
  EXPECT_TRUE(faltasDoDerivado(base, semFecho).contains(u"differs without a row: bloco Y"));
  SpedLayout semCondicao = l06;
  semCondicao.SetGate(QStringLiteral("K935"), Gate());
  EXPECT_TRUE(faltasDoDerivado(base, semCondicao).contains(u"differs without a row: K935"));
}
