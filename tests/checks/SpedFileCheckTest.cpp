// The structural check finds each kind of fault in a file and passes a sound one.
#include "support/SpedFileCheck.h"

#include <QDir>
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
      {"the file's line count", replaced(ok, "|9999|65|", "|9999|64|"), "9999 says 64 lines"},
      {"a block twice", replaced(ok, "|G990|2|\r\n", "|G990|2|\r\n|B001|1|\r\n"), "block B appears twice"},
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

// ---- The ECD ------------------------------------------------------------------------------------------

namespace {

// A sound ECD file of layout 9.00 with every block: an auxiliary ledger of two declared columns, a
// J801 document over four physical lines (a "|" inside it), the counts worked out by hand: 40 records,
// 43 physical lines.
QByteArray ecdCompleto() {
  const char* texto =
      "|0000|LECD|01012022|31122022|Contábil Ltda|12345678000190|SP|123456789110|3550308|9876| |0|1|0||0|0||N|N|0|0|1|\r\n"
      "|0001|0|\r\n"
      "|0990|3|\r\n"
      "|I001|0|\r\n"
      "|I010|Z|9.00|\r\n"
      "|I030|TERMO DE ABERTURA|1|RAZÃO AUXILIAR|40|Contábil Ltda|35212345678|12345678000190|01012022||São Paulo|31122022|\r\n"
      "|I510|CONTA|Conta|C|20|0|16|\r\n"
      "|I510|DEBITO|Débito|N|14|2|13|\r\n"
      "|I550|1.1|100|\r\n"
      "|I555||100|\r\n"
      "|I990|8|\r\n"
      "|J001|0|\r\n"
      "|J801|001|termo.rtf|001||{\\rtf1 a\r\nb | c\r\nd\r\ne}|J801FIM|\r\n"
      "|J900|TERMO DE ENCERRAMENTO|1|RAZÃO AUXILIAR|Contábil Ltda|40|01012022|31122022|\r\n"
      "|J990|4|\r\n"
      "|K001|1|\r\n"
      "|K990|2|\r\n"
      "|9001|0|\r\n"
      "|9900|0000|1|\r\n|9900|0001|1|\r\n|9900|0990|1|\r\n|9900|I001|1|\r\n|9900|I010|1|\r\n|9900|I030|1|\r\n"
      "|9900|I510|2|\r\n|9900|I550|1|\r\n|9900|I555|1|\r\n|9900|I990|1|\r\n|9900|J001|1|\r\n|9900|J801|1|\r\n"
      "|9900|J900|1|\r\n|9900|J990|1|\r\n|9900|K001|1|\r\n|9900|K990|1|\r\n|9900|9001|1|\r\n|9900|9900|20|\r\n"
      "|9900|9990|1|\r\n|9900|9999|1|\r\n"
      "|9990|23|\r\n"
      "|9999|40|\r\n";
  return QString::fromUtf8(texto).toLatin1();
}

// `bytes` (Windows-1252) with `from` replaced by `to`, both given in UTF-8.
QByteArray troca(const QByteArray& bytes, const char* from, const char* to) {
  const QByteArray de = QString::fromUtf8(from).toLatin1(), para = QString::fromUtf8(to).toLatin1();
  EXPECT_TRUE(bytes.contains(de)) << from;
  return QByteArray(bytes).replace(de, para);
}

const char kBlocoJ[] =
    "|J001|0|\r\n|J801|001|termo.rtf|001||{\\rtf1 a\r\nb | c\r\nd\r\ne}|J801FIM|\r\n"
    "|J900|TERMO DE ENCERRAMENTO|1|RAZÃO AUXILIAR|Contábil Ltda|40|01012022|31122022|\r\n|J990|4|\r\n";

} // namespace

TEST(SpedFileCheckEcd, TheHandWorkedFileIsSound) {
  const QByteArray bom = ecdCompleto();
  ASSERT_EQ(bom.count('\n'), 43);
  const QStringList faults = SpedFileCheck(SpedKind::Ecd).Check(bom);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Every expected file of layout 9.00 among the ECD scenarios passes against the published 9.00 table,
// with the system's own counts of the registers listed by SistemaEcd (the older layouts' files are checked
// against their own tables by the scenario runner), and a file of a company without rows has no 0000.
TEST(SpedFileCheckEcd, EveryExpectedFileOfTheScenariosIsSound) {
  const QString raiz = sourceDir() + QStringLiteral("/tests/accounting/ecd/scenarios");
  int vistos = 0;
  for (const QString& cenario : QDir(raiz).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QDir pasta(raiz + u'/' + cenario + QStringLiteral("/expected"));
    for (const QString& nome : pasta.entryList({QStringLiteral("9.00*.txt")}, QDir::Files)) {
      SCOPED_TRACE((cenario + u'/' + nome).toStdString());
      QFile f(pasta.filePath(nome));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QByteArray bytes = f.readAll();
      SpedFileCheck check(SpedKind::Ecd);
      check.AllowSystemEcdCounts();
      const QStringList faults = check.Check(bytes);
      if (bytes.startsWith("|0000|")) {
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
      } else {
        EXPECT_EQ(faults, QStringList{QStringLiteral("the file does not start with 0000")});
      }
      ++vistos;
    }
  }
  EXPECT_GT(vistos, 0) << "no expected file under " << raiz.toStdString();
}

TEST(SpedFileCheckEcd, EachFaultIsNamed) {
  const QByteArray ok = ecdCompleto();
  struct Case {
    const char* what;
    QByteArray bytes;
    QString fault;
  } cases[] = {
      {"a line removed", troca(ok, "|I510|DEBITO|Débito|N|14|2|13|\r\n", ""), "9900 of I510 says 2, the file has 1"},
      {"a 9900 count changed", troca(ok, "|9900|I510|2|", "|9900|I510|3|"), "9900 of I510 says 3, the file has 2"},
      {"a field added", troca(ok, "|I001|0|", "|I001|0|X|"), "line 4 (I001): 3 fields, expected 2"},
      {"I990 off by one", troca(ok, "|I990|8|", "|I990|9|"), "I990 says 9 lines, block I has 8"},
      {"J990 off by one", troca(ok, "|J990|4|", "|J990|3|"), "J990 says 3 lines, block J has 4"},
      {"I030's count", troca(ok, "|RAZÃO AUXILIAR|40|", "|RAZÃO AUXILIAR|43|"), "line 6 (I030): QTD_LIN 43, the file has 40 lines"},
      {"J900's count", troca(ok, "|Contábil Ltda|40|", "|Contábil Ltda|41|"), "line 17 (J900): QTD_LIN 41, the file has 40 lines"},
      {"9999 counting physical lines", troca(ok, "|9999|40|", "|9999|43|"), "9999 says 43 lines, the file has 40"},
      {"I030's placeholder left", troca(ok, "|RAZÃO AUXILIAR|40|", "|RAZÃO AUXILIAR|QTD_LIN_I030|"),
       "line 6 (I030): placeholder QTD_LIN_I030 left"},
      {"J900's placeholder left", troca(ok, "|Contábil Ltda|40|", "|Contábil Ltda|QTD_LIN_J900|"),
       "line 17 (J900): placeholder QTD_LIN_J900 left"},
      {"I990's placeholder left", troca(ok, "|I990|8|", "|I990|QTD_LIN_I990|"), "line 11 (I990): placeholder QTD_LIN_I990 left"},
      {"9900's placeholder left", troca(ok, "|9900|9900|20|", "|9900|9900|QTD_LIN_9900|"),
       "(9900): placeholder QTD_LIN_9900 left"},
      {"blocks out of order",
       troca(troca(ok, "|K001|1|\r\n|K990|2|\r\n", ""), "|J001|0|\r\n", "|K001|1|\r\n|K990|2|\r\n|J001|0|\r\n"),
       "block J comes after block K"},
      {"block K in 5.00", troca(ok, "|I010|Z|9.00|", "|I010|Z|5.00|"), "block K in a file of layout 5.00"},
      {"no block J", troca(ok, kBlocoJ, ""), "the file has no block J"},
      {"I550 against I510", troca(ok, "|I550|1.1|100|", "|I550|1.1|100||"),
       "line 9 (I550): 4 fields, expected 3 (one per I510 line)"},
      {"I555 against I510", troca(ok, "|I555||100|", "|I555|100|"), "line 10 (I555): 2 fields, expected 3"},
      {"I550 before I510", troca(troca(ok, "|I550|1.1|100|\r\n", ""), "|I510|CONTA|", "|I550|1.1|100|\r\n|I510|CONTA|"),
       "line 7 (I550): no I510 line before it"},
      {"J801 without its end mark", troca(ok, "e}|J801FIM|", "e}|J801|"), "line 13 (J801): no end mark J801FIM"},
      // A "|" inside the document hides a missing field; a document without one does not.
      {"a J801 field missing", troca(ok, "|001||{\\rtf1 a\r\nb | c\r\nd\r\ne}|", "|001|{\\rtf1 a}|"),
       "line 13 (J801): 6 fields, expected 7"},
  };
  SpedFileCheck check(SpedKind::Ecd);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList faults = check.Check(c.bytes);
    EXPECT_TRUE(mentions(faults, c.fault)) << faults.join(u'\n').toStdString();
  }
}

// What the ECD allows: a placeholder text inside data, a J801 whose document ends with a line break
// (its last physical line holds only the end mark), the published 9999 of two fields.
TEST(SpedFileCheckEcd, SoundVariantsPass) {
  const QByteArray ok = ecdCompleto();
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"a placeholder inside data", troca(ok, "|I550|1.1|100|", "|I550|QTD_LIN_I030|100|")},
      {"a document ending with a line break", troca(ok, "e}|J801FIM|", "e}\r\n|J801FIM|")},
      {"a J801 of one physical line", troca(ok, "a\r\nb | c\r\nd\r\ne}", "a b c d e}")},
  };
  SpedFileCheck check(SpedKind::Ecd);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList faults = check.Check(c.bytes);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
  }
  EXPECT_EQ(PublishedFieldCounts(SpedLayoutsDir() + QStringLiteral("/ecd_9")).value(QStringLiteral("9999")), 2);
}
