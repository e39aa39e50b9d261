// The structural check finds each kind of fault in a file and passes a sound one.
#include "support/SpedFileCheck.h"

#include "support/SpedCrossCheck.h"

#include <QDir>
#include <QFile>
#include <QMap>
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

// ---- The EFD ICMS/IPI cross-reference checks -------------------------------------------------------

namespace {

// A file of layout 018 from its data lines (0000 and the blocks' openers included): each block closed
// with its count and block 9 listing every register.
QByteArray efd(const QStringList& dados) {
  QStringList linhas;
  QMap<QString, int> porRegistro;
  int noBloco = 0;
  for (qsizetype i = 0; i < dados.size(); ++i) {
    linhas << dados[i];
    ++noBloco;
    const QChar bloco = dados[i].at(1);
    if (i + 1 == dados.size() || dados[i + 1].at(1) != bloco) {
      linhas << u'|' + QString(bloco) + QStringLiteral("990|%1|").arg(noBloco + 1);
      noBloco = 0;
    }
  }
  linhas << QStringLiteral("|9001|0|");
  for (const QString& l : linhas) ++porRegistro[l.mid(1, 4)];
  for (const char* c : {"9900", "9990", "9999"}) porRegistro[QLatin1String(c)] = 1;
  porRegistro[QStringLiteral("9900")] = int(porRegistro.size());
  for (auto it = porRegistro.cbegin(); it != porRegistro.cend(); ++it)
    linhas << QStringLiteral("|9900|%1|%2|").arg(it.key()).arg(it.value());
  const int bloco9 = int(porRegistro.size()) + 3;
  const qsizetype total = linhas.size() + 2;
  linhas << QStringLiteral("|9990|%1|").arg(bloco9) << QStringLiteral("|9999|%1|").arg(total);
  return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// December of a small trading company in SP: a sale to a customer in MG (with IPI, ICMS-ST to MG and
// the DIFAL and FCP of MG) and a purchase in boxes of the item kept in units, a transport document and a
// telecommunication bill taken, the ledger of each tax with its adjustments and payments, the CIAP
// asset with its cost centre and the inventory. Every code is declared once and every sum ties.
const QStringList kEfdDados{
    "|0000|018|0|01122024|31122024|Comercial Teste Ltda|11222333000181||SP|110042490114|3550308|||A|0|",
    "|0001|0|",
    "|0150|100|Cliente Mineiro Ltda|01058|17167412000113||0623079040081|3106200||Rua A|1||Centro|",
    "|0150|200|Fornecedor Paulista Ltda|01058|60746948000112||114814878119|3550308||Rua B|2||Centro|",
    "|0190|CX|Caixa|",
    "|0190|UN|Unidade|",
    "|0200|P1|Pilha alcalina|||UN|00|85061019||85||18,00||",
    "|0220|CX|10||",
    "|0300|BEM1|1|Empilhadeira||1.2.3.02|48|",
    "|0305|CC1|Deposito|120|",
    "|0400|1102|Compra para comercializacao|",
    "|0400|6102|Venda de mercadoria|",
    "|0450|000001|Pedido 55 entregue em duas etapas.|",
    "|0460|000007|Mercadoria sujeita ao regime de substituicao tributaria.|",
    "|0500|01012020|01|A|4|1.2.3.02|Maquinas e equipamentos|",
    "|0500|01012020|04|A|4|3.1.1.01|Receita de vendas|",
    "|0600|01012020|CC1|Deposito|",
    "|B001|1|",
    "|C001|0|",
    "|C100|1|0|100|55|00|1|1||02122024|02122024|1190,00|0|0,00|0|1000,00|9|0,00|0|0,00|1000,00|120,00|500,00|90,00|"
    "100,00|0,00|0,00|0|0|",
    "|C101|10,00|50,00|0,00|",
    "|C110|000001|Pedido 55 entregue em duas etapas.|",
    "|C170|1|P1|Pilha alcalina|10,00000|UN|1000,00|0,00|0|000|6102|6102|1000,00|12,00|120,00|500,00|18,00|90,00|0|50|"
    "|1000,00|10,00|100,00|01|0,00|0,0000|||0,00|01|0,00|0,0000|||0,00|3.1.1.01|0,00|",
    "|C190|000|6102|12,00|1190,00|1000,00|120,00|500,00|90,00|0,00|100,00||",
    "|C195|000007|Mercadoria sujeita ao regime de substituicao tributaria.|",
    "|C100|0|1|200|55|00|1|2||03122024|04122024|500,00|0|0,00|0|500,00|9|0,00|0|0,00|500,00|90,00|0,00|0,00|0,00|"
    "0,00|0,00|0|0|",
    "|C170|1|P1|Pilha alcalina|5,00000|CX|500,00|0,00|0|000|1102|1102|500,00|18,00|90,00|0,00|0,00|0,00|0|||0,00|0,00|"
    "0,00|01|0,00|0,0000|||0,00|01|0,00|0,0000|||0,00|3.1.1.01|0,00|",
    "|C190|000|1102|18,00|500,00|500,00|90,00|0,00|0,00|0,00|0,00|000007|",
    "|C100|1|0||55|02|1|3||||||||||||||||||||||",
    "|D001|0|",
    "|D100|0|1|200|57|00|1||9|35241260746948000112570010000000091000000095|05122024|05122024|0||200,00|0,00|1|200,00|"
    "200,00|24,00|0,00|000001|3.1.1.01|3550308|3550308|",
    "|D190|000|1353|12,00|200,00|200,00|24,00|0,00||",
    "|D500|0|1|200|22|00|1||558812|08122024|10122024|100,00|0,00|100,00|0|0|0|0,00|0,00||0,00|0,00|3.1.1.01|1|",
    "|D590|000|1303|0,00|100,00|0,00|0,00|0,00|0,00|0,00||",
    "|E001|0|",
    "|E100|01122024|31122024|",
    "|E110|120,00|0,00|0,00|14,00|114,00|0,00|10,00|0,00|0,00|10,00|0,00|10,00|0,00|0,00|",
    "|E111|SP019999|Estorno de creditos|14,00|",
    "|E111|SP029999|Outros creditos|10,00|",
    "|E116|000|10,00|20012025|046-2|||||122024|",
    "|E200|MG|01122024|31122024|",
    "|E210|1|0,00|0,00|0,00|5,00|0,00|90,00|0,00|0,00|85,00|0,00|85,00|0,00|0,00|",
    "|E220|MG129999|Outros creditos ST|5,00|",
    "|E250|999|85,00|09012025|100099|||||122024|",
    "|E300|MG|01122024|31122024|",
    "|E310|1|0,00|50,00|0,00|0,00|0,00|50,00|0,00|50,00|0,00|0,00|0,00|10,00|0,00|0,00|0,00|10,00|0,00|10,00|0,00|0,00|",
    "|E316|003|60,00|09012025|100102|||||122024|",
    "|E500|0|01122024|31122024|",
    "|E510|6102|50|1190,00|1000,00|100,00|",
    "|E520|0,00|100,00|0,00|0,00|0,00|0,00|100,00|",
    "|G001|0|",
    "|G110|01122024|31122024|4800,00|100,00|1000,00|1190,00|0,8403|84,03|0,00|",
    "|G125|BEM1|01122024|SI|4800,00|0,00|0,00|0,00|010|100,00|",
    "|H001|0|",
    "|H005|31122024|1000,00|01|",
    "|H010|P1|UN|10,000|100,000000|1000,00|0|||3.1.1.01|1000,00|",
    "|K001|1|",
    "|1001|0|",
    "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|",
};

// The data lines with the first `de` replaced by `para`, the first line starting with `sem` left out.
QStringList mutante(QString de, QString para, const QString& sem = QString()) {
  QStringList dados = kEfdDados;
  if (!sem.isEmpty()) {
    qsizetype i = 0;
    while (i < dados.size() && !dados[i].startsWith(sem)) ++i;
    EXPECT_LT(i, dados.size()) << sem.toStdString();
    if (i < dados.size()) dados.removeAt(i);
  }
  if (!de.isEmpty()) {
    bool feito = false;
    for (QString& l : dados)
      if (!feito && l.contains(de)) {
        l.replace(l.indexOf(de), de.size(), para);
        feito = true;
      }
    EXPECT_TRUE(feito) << de.toStdString();
  }
  return dados;
}

// The records of a file, for the cross-reference checks alone.
QList<SpedRecord> registros(const QStringList& linhas) {
  QList<SpedRecord> out;
  int n = 0;
  for (const QString& l : linhas) out.append({++n, l.mid(1, l.size() - 2).split(u'|')});
  return out;
}

} // namespace

TEST(SpedFileCheckEfd, TheHandWorkedFileTies) {
  const QStringList faults = SpedFileCheck(SpedKind::EfdIcmsIpi).Check(efd(kEfdDados));
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Each check refuses a file that breaks it, naming the line and the register.
TEST(SpedFileCheckEfd, EachCrossReferenceFaultIsNamed) {
  const struct {
    const char* what;
    QStringList dados;
    QString fault;
  } cases[] = {
      {"an account no 0500 declares", mutante("|3.1.1.01|0,00|", "|9.9.9.99|0,00|"),
       "line 25 (C170): COD_CTA 9.9.9.99 is declared in no 0500"},
      {"a participant no 0150 declares", mutante("|D100|0|1|200|", "|D100|0|1|300|"),
       "line 34 (D100): COD_PART 300 is declared in no 0150"},
      {"an item no 0200 declares", mutante("|H010|P1|", "|H010|P9|"), "(H010): COD_ITEM P9 is declared in no 0200"},
      {"a unit no 0190 declares", mutante("|5,00000|CX|", "|5,00000|PC|"), "line 29 (C170): UNID PC is declared in no 0190"},
      {"a unit of the document without its conversion", mutante(QString(), QString(), "|0220|"),
       "(C170): UNID CX of item P1 differs from its UNID_INV UN and no 0220 converts it"},
      {"an operation nature no 0400 declares", mutante(QString(), QString(), "|0400|1102|"),
       "(C170): COD_NAT 1102 is declared in no 0400"},
      {"a complementary text no 0450 declares", mutante("|0450|000001|", "|0450|000002|"),
       "(D100): COD_INF 000001 is declared in no 0450"},
      {"a book observation no 0460 declares", mutante(QString(), QString(), "|0460|"),
       "(C190): COD_OBS 000007 is declared in no 0460"},
      {"a cost centre no 0600 declares", mutante(QString(), QString(), "|0600|"),
       "line 10 (0305): COD_CCUS CC1 is declared in no 0600"},
      {"an asset no 0300 declares", mutante("|0300|BEM1|", "|0300|BEM2|"), "(G125): COD_IND_BEM BEM1 is declared in no 0300"},
      {"a participant declared twice", mutante("|0150|200|", "|0150|100|"),
       "line 4 (0150): COD_PART 100 declared twice (also on line 3)"},
      {"a C190 that does not sum to its C100", mutante("|6102|12,00|1190,00|1000,00|120,00|", "|6102|12,00|1190,00|1000,00|121,00|"),
       "line 22 (C100): VL_ICMS 120,00, its C190 lines sum 121,00"},
      {"a C100 without its C190", mutante(QString(), QString(), "|C190|000|1102|"),
       "line 28 (C100): VL_DOC 500,00, its C190 lines sum 0,00"},
      {"a D190 that does not sum to its D100", mutante("|1353|12,00|200,00|200,00|24,00|", "|1353|12,00|200,00|200,00|25,00|"),
       "line 34 (D100): VL_ICMS 24,00, its D190 lines sum 25,00"},
      {"a D590 that does not sum to its D500", mutante("|D590|000|1303|0,00|100,00|", "|D590|000|1303|0,00|90,00|"),
       "line 36 (D500): VL_DOC 100,00, its D590 lines sum 90,00"},
      {"E110's debits other than the documents'", mutante("|E110|120,00|", "|E110|130,00|"),
       "(E110): VL_TOT_DEBITOS 130,00, the documents' debits sum 120,00"},
      {"E110's credits other than the documents'", mutante("|E110|120,00|0,00|0,00|14,00|114,00|", "|E110|120,00|0,00|0,00|14,00|104,00|"),
       "(E110): VL_TOT_CREDITOS 104,00, the documents' credits sum 114,00"},
      {"an E111 line that E110 does not carry", mutante("|Estorno de creditos|14,00|", "|Estorno de creditos|15,00|"),
       "(E110): VL_ESTORNOS_CRED 14,00, its E111 lines sum 15,00"},
      {"E110's balance other than its arithmetic",
       mutante("|10,00|0,00|10,00|0,00|0,00|", "|10,00|0,00|12,00|0,00|0,00|"),
       "(E110): VL_ICMS_RECOLHER 12,00, its balance less its deductions give 10,00"},
      {"E116 paying other than E110 owes", mutante("|E116|000|10,00|", "|E116|000|11,00|"),
       "(E110): VL_ICMS_RECOLHER 10,00, its E116 lines pay, less DEB_ESP, 11,00"},
      {"E210's withheld ICMS-ST other than the documents'", mutante("|5,00|0,00|90,00|", "|5,00|0,00|95,00|"),
       "(E210): VL_RETENCAO_ST 95,00, the documents of MG sum 90,00"},
      {"an E220 line that E210 does not carry", mutante("|Outros creditos ST|5,00|", "|Outros creditos ST|6,00|"),
       "(E210): VL_OUT_CRED_ST 5,00, its E220 lines sum 6,00"},
      {"E250 paying other than E210 owes", mutante("|E250|999|85,00|", "|E250|999|80,00|"),
       "(E210): VL_ICMS_RECOL_ST 85,00, its E250 lines pay, less DEB_ESP_ST, 80,00"},
      {"ICMS-ST withheld for a state without its E200", mutante("|E200|MG|", "|E200|RJ|"),
       "line 26 (C190): ICMS-ST of MG withheld (90,00 in all) and no E200 of MG"},
      {"E310's DIFAL other than the documents'", mutante("|E310|1|0,00|50,00|", "|E310|1|0,00|40,00|"),
       "(E310): VL_TOT_DEBITOS_DIFAL 40,00, the documents to MG sum 50,00"},
      {"E316 paying other than E310 owes", mutante("|E316|003|60,00|", "|E316|003|50,00|"),
       "(E310): owes 60,00 of DIFAL and FCP, its E316 lines pay 50,00"},
      {"E520's IPI other than its E510 lines", mutante("|E520|0,00|100,00|", "|E520|0,00|110,00|"),
       "(E520): VL_DEB_IPI 110,00, its E510 lines sum 100,00"},
      {"an amount that is no number", mutante("|E116|000|10,00|", "|E116|000|10.00|"), "(E116): VL_OR \"10.00\" is not a number"},
  };
  SpedFileCheck check(SpedKind::EfdIcmsIpi);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList faults = check.Check(efd(c.dados));
    EXPECT_TRUE(mentions(faults, c.fault)) << faults.join(u'\n').toStdString();
  }
  // A fragment made for one structural rule is checked for its structure alone.
  SpedFileCheck estrutura(SpedKind::EfdIcmsIpi);
  estrutura.SkipCrossChecks();
  EXPECT_TRUE(estrutura.Check(efd(mutante("|3.1.1.01|0,00|", "|9.9.9.99|0,00|"))).isEmpty());
}

// The fields are read by their names in the layout of the record's field count: the published lists
// where the layouts differ (1105 with the COD_ITEM of layouts up to 018), a record of an older layout
// shorter than every list (C170 before VL_ABAT_NT) by the list it is a beginning of, and E310 in the
// order of each of its layouts (22 fields since 2017, 14 in 2016).
TEST(SpedFileCheckEfd, FieldsAreReadInTheLayoutOfTheRecord) {
  const auto achados = [](const QStringList& linhas) { return CrossCheckEfdIcmsIpi(registros(linhas)); };
  // 1105 of 7 fields names its item in the last one.
  EXPECT_TRUE(mentions(achados({QStringLiteral("|1105|55|1|1009||09122024|P9|")}), "line 1 (1105): COD_ITEM P9 is declared in no 0200"));
  // C170 of 37 fields.
  QString c170 = kEfdDados[22];
  c170.chop(QStringLiteral("0,00|").size());
  c170.replace(QStringLiteral("|3.1.1.01|"), QStringLiteral("|9.9.9.99|"));
  EXPECT_TRUE(mentions(achados({c170}), "line 1 (C170): COD_CTA 9.9.9.99 is declared in no 0500")) << c170.toStdString();
  // E310 of 2016 (IND_MOV_DIFAL, VL_SLD_CRED_ANT_DIFAL, VL_TOT_DEBITOS_DIFAL, VL_OUT_DEB_DIFAL,
  // VL_TOT_DEB_FCP, VL_TOT_CREDITOS_DIFAL, VL_TOT_CRED_FCP, VL_OUT_CRED_DIFAL, VL_SLD_DEV_ANT_DIFAL,
  // VL_DEDUCOES_DIFAL, VL_RECOL, VL_SLD_CRED_TRANSPORTAR, DEB_ESP_DIFAL): November's credit carried on.
  const QStringList e310de2016{QStringLiteral("|E300|SP|01122016|31122016|"),
                               QStringLiteral("|E310|1|30,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|30,00|0,00|")};
  EXPECT_TRUE(achados(e310de2016).isEmpty()) << achados(e310de2016).join(u'\n').toStdString();
  QStringList errado = e310de2016;
  errado[1] = QStringLiteral("|E310|1|30,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|31,00|0,00|");
  EXPECT_TRUE(mentions(achados(errado), "line 2 (E310): VL_SLD_CRED_TRANSPORTAR 31,00, its credits less its debits give 30,00"))
      << achados(errado).join(u'\n').toStdString();
  // What names nothing or is left out passes: a blank code, a cancelled note without values or
  // analytic lines, a register no published table lists.
  EXPECT_TRUE(achados({kEfdDados[28], QStringLiteral("|X999|A|")}).isEmpty());
}

// The code of 0000 (or the one asked for) chooses the register table: each layout's own registers, counts
// and parents.
TEST(SpedFileCheckEfd, TheLayoutCodeChoosesItsRegisters) {
  const auto arquivo = [](const char* codigo, const QStringList& meio) {
    return efd(QStringList{QStringLiteral("|0000|%1|0|01122012|31122012|Comercial Teste Ltda|11222333000181||SP|110042490114|"
                                          "3550308|||A|0|")
                               .arg(QLatin1String(codigo)),
                           QStringLiteral("|0001|0|")}
               << meio << QStringLiteral("|C001|1|"));
  };
  const QString item13 = QStringLiteral("|0200|P1|Pilha|||UN|00|85061019||85||18,00||");
  const QString item12 = QStringLiteral("|0200|P1|Pilha|||UN|00|85061019||85||18,00|");
  const QString conversao = QStringLiteral("|0220|CX|10|");
  const struct {
    const char* what;
    QByteArray bytes;
    QString layout;  // asked for, or empty
    QString fault;   // empty: sound
  } cases[] = {
      {"013 with 0200 and its 0220", arquivo("013", {item13, conversao}), {}, {}},
      {"010 with 0200 of 12 fields", arquivo("010", {item12}), {}, {}},
      {"010 with 0200 of 13 fields", arquivo("010", {item13}), {}, QStringLiteral("line 3 (0200): 13 fields, expected 12")},
      {"010 with a 0220", arquivo("010", {item12, conversao}), {}, QStringLiteral("line 4 (0220): register of no table of layout 010")},
      {"012 with block B", arquivo("012", {QStringLiteral("|B001|1|")}), {}, QStringLiteral("(B001): register of no table of layout 012")},
      {"013 with 0220 before its 0200", arquivo("013", {conversao, item13}), {},
       QStringLiteral("line 3 (0220): not under a line of its parent 0200")},
      {"013 asked for, 013 written", arquivo("013", {item13}), QStringLiteral("013"), {}},
      {"014 asked for, 013 written", arquivo("013", {item13}), QStringLiteral("014"),
       QStringLiteral("line 1 (0000): COD_VER \"013\", the file is checked as layout 014")},
      {"a code that is no layout", arquivo("../x", {item13}), {}, QStringLiteral("COD_VER \"../x\" names no layout of the check")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SpedFileCheck check(SpedKind::EfdIcmsIpi);
    check.SkipCrossChecks();
    if (!c.layout.isEmpty()) check.ExpectLayout(c.layout);
    const QStringList faults = check.Check(c.bytes);
    if (c.fault.isEmpty()) EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    else EXPECT_TRUE(mentions(faults, c.fault)) << faults.join(u'\n').toStdString();
  }
}

// Every register table names each register once, its parent before it, and a count for each.
TEST(SpedFileCheckEfd, EveryRegisterTableLoads) {
  for (const char* codigo : {"010", "011", "012", "013", "014", "015", "016", "017", "018"}) {
    SCOPED_TRACE(codigo);
    ASSERT_TRUE(EfdHasRegisters(QLatin1String(codigo)));
    const EfdRegisters& t = EfdRegistersOf(QLatin1String(codigo));
    for (const char* r : {"0000", "0001", "0990", "C001", "C100", "C170", "C990", "9001", "9900", "9990", "9999"})
      EXPECT_TRUE(t.Parent.contains(QLatin1String(r))) << r;
    EXPECT_EQ(t.Parent.value(QStringLiteral("C170")), QStringLiteral("C100"));
  }
  EXPECT_FALSE(EfdHasRegisters(QStringLiteral("01")));
  EXPECT_THROW(EfdRegistersOf(QStringLiteral("999")), std::runtime_error);
}
