// Every layout of the accounting module on the SPED engine (LeiautesContabeis): the lints pass for
// each; each layout's dump is its golden file under leiautes/ (KORVA_REWRITE_EXPECTED=1 rewrites them
// after a reviewed change); each derived layout is its base plus its rows and nothing else.
#include "accounting/LeiautesContabeis.h"

#include "support/LeiautesRegistrados.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace korva::sped;

TEST(LeiautesContabeis, EveryLayoutOnTheEnginePassesTheLints) {
  korva::test::ExpectLintsPass(korva::contabil::LeiautesContabeis(),
                               {"ECD 9.00", "ECD 8.00", "ECD 7.00", "ECD 6.00", "ECD 5.00", "ECD 4.00", "ECD 3.00",
                                "ECD 1.00"});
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
