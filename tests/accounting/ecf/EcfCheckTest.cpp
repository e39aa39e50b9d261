// The structural checker's ECF rules on the writer's expected files: each accepted (field counts of
// the 0009 table, CR LF, the block order, 9900 in the layout's order), and mutants refused: a 9900
// count off by one, two 9900 lines swapped, a block missing, a line of the wrong field count (also by an
// older layout's own counts). The command-line checker gives the same verdicts, the cross-reference
// checks included.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/SpedFileCheck.h"
#include "support/TestEnv.h"

using korva::test::SpedFileCheck;
using korva::test::SpedKind;

namespace {

QString pasta() { return korva::test::sourceDir() + QStringLiteral("/tests/accounting/ecf/scenarios"); }

QStringList esperados() {
  QStringList out;
  for (const QString& c : QDir(pasta()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    for (const QString& f : QDir(pasta() + u'/' + c + QStringLiteral("/expected")).entryList({QStringLiteral("*.txt")}))
      out << pasta() + u'/' + c + QStringLiteral("/expected/") + f;
  return out;
}

QByteArray le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray anual() { return le(pasta() + QStringLiteral("/lucro_real_anual/expected/anual.txt")); }

QStringList faltas(const QByteArray& b) { return SpedFileCheck(SpedKind::Ecf).Check(b); }

} // namespace

TEST(EcfCheck, AcceptsEveryExpectedFile) {
  const QStringList arquivos = esperados();
  ASSERT_FALSE(arquivos.isEmpty());
  for (const QString& a : arquivos) {
    const QByteArray b = le(a);
    ASSERT_FALSE(b.isEmpty()) << a.toStdString();
    EXPECT_TRUE(faltas(b).isEmpty()) << a.toStdString() << '\n' << faltas(b).join(u'\n').toStdString();
  }
}

TEST(EcfCheck, RefusesMutants) {
  const QByteArray b = anual();
  ASSERT_TRUE(b.contains("|9900|J050|6|||\r\n"));
  struct Mutante {
    const char* De;
    const char* Para;
    const char* Falta;
  } mutantes[] = {
      {"|9900|J050|6|||\r\n", "|9900|J050|7|||\r\n", "9900 of J050 says 7, the file has 6"},
      {"|9900|J050|6|||\r\n", "|9900|J050|5|||\r\n", "9900 of J050 says 5, the file has 6"},
      {"|9900|J050|6|||\r\n|9900|J051|3|||\r\n", "|9900|J051|3|||\r\n|9900|J050|6|||\r\n", "9900 of J050 comes after 9900 of J051"},
      {"|9900|J050|6|||\r\n", "|9900|J050|6||\r\n", "4 fields, expected 5"},
      {"|V001|1|\r\n|V990|2|\r\n", "", "the file has no block V"},
      {"|0010||N|1|A|01|RRRR|BBBBBBBBBBBB||||||\r\n", "|0010||N|1|A|01|RRRR|BBBBBBBBBBBB|||||\r\n", "0010): 12 fields, expected 13"},
      {"|L200|1|\r\n", "|L200|1|\n", "does not end with CR LF"},
  };
  for (const Mutante& m : mutantes) {
    QByteArray x = b;
    ASSERT_TRUE(x.contains(m.De)) << m.De;
    x.replace(x.indexOf(m.De), qsizetype(strlen(m.De)), m.Para);
    const QString todas = faltas(x).join(u'\n');
    EXPECT_TRUE(todas.contains(QLatin1String(m.Falta))) << m.Falta << "\n" << todas.toStdString();
  }
}

// The older layouts' own counts, by 0000's COD_VER: 0010 in 15 fields in "0001" and "0002", 14 from
// "0003"; 0020 in 31, 32 ("0003"), 33 ("0004"); block W from "0003" on.
TEST(EcfCheck, RefusesTheCountsOfTheNeighbourLayout) {
  QByteArray n28;  // 0020's indicators of "0001" and "0002" after its first two fields
  for (int i = 0; i < 28; ++i) n28 += "N|";
  const QByteArray l0020 = "|0020|1|0|" + n28 + "\r\n";
  struct Mutante {
    const char* Arquivo;
    QByteArray De;
    QByteArray Para;
    const char* Falta;
  } mutantes[] = {
      {"anual_0002", "|0010||N|N|1|A|01|RRRR|BBBBBBBBBBBB|||||||\r\n", "|0010||N|N|1|A|01|RRRR|BBBBBBBBBBBB||||||\r\n",
       "14 fields, expected 15"},
      {"anual_0003", "|0010||N|N|1|A|01|RRRR|BBBBBBBBBBBB||||||\r\n", "|0010||N|N|1|A|01|RRRR|BBBBBBBBBBBB|||||||\r\n",
       "15 fields, expected 14"},
      {"anual_0001", l0020, "|0020|1|0|" + n28 + "N|\r\n", "32 fields, expected 31"},
      {"anual_0003", "|0020|1|0|" + n28 + "N|\r\n", l0020, "31 fields, expected 32"},
      {"anual_0003", "|W001|1|\r\n|W990|2|\r\n", "", "the file has no block W"},
  };
  for (const Mutante& m : mutantes) {
    SCOPED_TRACE(m.Arquivo);
    QByteArray x = le(pasta() + QStringLiteral("/lucro_real_anual/expected/%1.txt").arg(QLatin1String(m.Arquivo)));
    ASSERT_TRUE(faltas(x).isEmpty());
    ASSERT_TRUE(x.contains(m.De)) << m.De.toStdString();
    x.replace(x.indexOf(m.De), m.De.size(), m.Para);
    const QString todas = faltas(x).join(u'\n');
    EXPECT_TRUE(todas.contains(QLatin1String(m.Falta))) << m.Falta << "\n" << todas.toStdString();
  }
}

TEST(EcfCheck, TheCommandLineChecker) {
  QTemporaryDir d;
  ASSERT_TRUE(d.isValid());
  QByteArray mutante = anual();
  mutante.replace("|9900|J050|6|||", "|9900|J050|7|||");
  // A balance that does not tie: the cross-reference checks run by default.
  QByteArray saldo = anual();
  saldo.replace("|K155|1.1||0|D|1000|0|1000|D|", "|K155|1.1||0|D|1000|0|1001|D|");
  const QString bom = d.filePath(QStringLiteral("bom.txt")), ruim = d.filePath(QStringLiteral("ruim.txt")),
                cruzado = d.filePath(QStringLiteral("cruzado.txt"));
  for (const auto& [caminho, bytes] : {std::pair{bom, anual()}, std::pair{ruim, mutante}, std::pair{cruzado, saldo}}) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  auto roda = [](const QString& arquivo, QString* saida) {
    QProcess p;
    p.start(korva::test::outDir() + QStringLiteral("/korva-sped-check"), {QStringLiteral("ecf"), arquivo});
    p.waitForFinished(60000);
    *saida = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitCode();
  };
  QString saida;
  EXPECT_EQ(roda(bom, &saida), 0) << saida.toStdString();
  EXPECT_EQ(saida, "Nenhuma falha estrutural.\n");
  EXPECT_EQ(roda(ruim, &saida), 1);
  EXPECT_TRUE(saida.contains(QStringLiteral("9900 of J050 says 7, the file has 6"))) << saida.toStdString();
  EXPECT_EQ(roda(cruzado, &saida), 1);
  EXPECT_TRUE(saida.contains(QStringLiteral("(K155): opening 0 D + debits 1000 - credits 0 gives 1000 D, the closing "
                                            "balance says 1001 D")))
      << saida.toStdString();
}
