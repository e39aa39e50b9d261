// The structural check finds each kind of fault in a file and passes a sound one.
#include "support/SpedFileCheck.h"

#include <QFile>
#include <gtest/gtest.h>

#include "support/TestEnv.h"

using namespace korva::test;

namespace {

QByteArray golden() {
  QFile f(sourceDir() + QStringLiteral("/tests/fiscal/efd_icms_ipi/scenarios/periodo_sem_documentos/expected/018.txt"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  return f.readAll();
}

QByteArray replaced(QByteArray bytes, const char* from, const char* to) {
  EXPECT_TRUE(bytes.contains(from)) << from;
  return bytes.replace(from, to);
}

bool mentions(const QStringList& faults, const QString& text) {
  for (const QString& f : faults)
    if (f.contains(text)) return true;
  return false;
}

} // namespace

TEST(SpedFileCheck, TheFileOfAnEmptyPeriodIsSound) {
  SpedFileCheck check(SpedKind::EfdIcmsIpi);
  const QStringList faults = check.Check(golden());
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST(SpedFileCheck, EachFaultIsNamed) {
  const QByteArray ok = golden();
  struct Case {
    const char* what;
    QByteArray bytes;
    QString fault;
  } cases[] = {
      {"a field too many", replaced(ok, "|0002|05|", "|0002|05||"), "line 3 (0002): 3 fields, expected 2"},
      {"a closer's count", replaced(ok, "|C990|2|", "|C990|3|"), "C990 says 3 lines, block C has 2"},
      {"a block without closer", replaced(ok, "|D990|2|\r\n", ""), "block D is not closed by D990"},
      {"a bare LF", replaced(ok, "|B001|1|\r\n", "|B001|1|\n"), "does not end with CR LF"},
      {"a wrong 9900 count", replaced(ok, "|9900|0005|1|", "|9900|0005|2|"), "9900 of 0005 says 2, the file has 1"},
      {"a missing 9900", replaced(ok, "|9900|0100|1|\r\n", ""), "no 9900 line for 0100"},
      {"a 9900 of an absent register", replaced(ok, "|9900|0100|1|", "|9900|0150|1|"),
       "9900 of 0150, a register the file lacks"},
      {"the file's line count", replaced(ok, "|9999|51|", "|9999|50|"), "9999 says 50 lines"},
      {"a block twice", replaced(ok, "|E990|2|\r\n", "|E990|2|\r\n|B001|1|\r\n"), "block B appears twice"},
      {"an unknown register", replaced(ok, "|0002|05|", "|0XYZ|05|"), "register in no published table"},
      {"an unframed line", replaced(ok, "|0002|05|", "0002|05|"), "is not framed"},
  };
  SpedFileCheck check(SpedKind::EfdIcmsIpi);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList faults = check.Check(c.bytes);
    EXPECT_TRUE(mentions(faults, c.fault)) << faults.join(u'\n').toStdString();
  }
}

TEST(SpedFileCheck, TheSystemsOwnCountIsAcceptedOnlyWhereAllowed) {
  const QByteArray bytes = replaced(golden(), "|0002|05|", "|0002|05||");
  SpedFileCheck strict(SpedKind::EfdIcmsIpi);
  EXPECT_FALSE(strict.Check(bytes).isEmpty());
  SpedFileCheck allowed(SpedKind::EfdIcmsIpi);
  allowed.AllowFields(QStringLiteral("0002"), 3);
  EXPECT_TRUE(allowed.Check(bytes).isEmpty());
}

TEST(SpedFileCheck, AMissingPublishedTableFails) {
  EXPECT_THROW(PublishedFieldCounts(SpedLayoutsDir() + QStringLiteral("/no_such_layout")), std::runtime_error);
  for (SpedKind k : {SpedKind::EfdIcmsIpi, SpedKind::EfdContribuicoes, SpedKind::Ecd, SpedKind::Ecf})
    EXPECT_NO_THROW(SpedFileCheck{k});
}
