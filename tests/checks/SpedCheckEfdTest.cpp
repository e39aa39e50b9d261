// korva-sped-check on EFD ICMS/IPI files: the demo company's files of layouts 018 and 017 (written here
// on the demo database) and every scenario's expected file are accepted, each mutant of the demo's
// December 2024 is refused with the finding it breaks, and a file of each older layout is checked by
// the register table of the code its 0000 names.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "fiscal/efd_icms_ipi/PeriodoEfd.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "support/Demo.h"
#include "support/SpedFileCheck.h"

using namespace korva::efd;
using namespace efdteste;

namespace {

struct Saida {
  int Codigo = -1;
  QString Texto;
};

Saida verifica(const QByteArray& bytes, const QStringList& opcoes = {}) {
  QTemporaryDir dir;
  EXPECT_TRUE(dir.isValid());
  QFile f(dir.filePath(QStringLiteral("EFD.txt")));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  QProcess p;
  p.start(QStringLiteral(KORVA_SPED_CHECK), QStringList{QStringLiteral("efd")} << opcoes << f.fileName());
  EXPECT_TRUE(p.waitForFinished(60000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

// The demo loaded, December closed, and its two files, once for the program.
class SpedCheckEfd : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    carregaDemo();
    fechaDezembroDemo();
    const auto db = conecta();
    demo018 = rodaPeriodo(Layout018(), 1, 12, QDate(2024, 12, 1));
    demo017 = rodaPeriodo(Layout017(), 1, 13, QDate(2023, 12, 1));
  }
  static QByteArray demo018, demo017;
};
QByteArray SpedCheckEfd::demo018;
QByteArray SpedCheckEfd::demo017;

// The lines of a file without their line ends, and the file made of such lines again.
QList<QByteArray> partes(const QByteArray& bytes) {
  QList<QByteArray> ls = bytes.split('\n');
  ls.removeLast();
  for (QByteArray& l : ls) l.chop(1);
  return ls;
}
QByteArray junta(const QList<QByteArray>& ls) { return ls.join("\r\n") + "\r\n"; }

qsizetype primeira(const QList<QByteArray>& ls, const char* inicio) {
  for (qsizetype i = 0; i < ls.size(); ++i)
    if (ls[i].startsWith(inicio)) return i;
  ADD_FAILURE() << "no line starts with " << inicio;
  return 0;
}

} // namespace

TEST_F(SpedCheckEfd, TheDemoAndEveryExpectedFileAreAccepted) {
  ASSERT_TRUE(demo018.startsWith("|0000|018|"));
  ASSERT_TRUE(demo017.startsWith("|0000|017|"));
  QList<std::pair<QString, QByteArray>> arquivos{{QStringLiteral("demo 018"), demo018}, {QStringLiteral("demo 017"), demo017}};
  QDirIterator it(korva::test::sourceDir() + QStringLiteral("/tests/fiscal/efd_icms_ipi/scenarios"), {QStringLiteral("*.txt")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString caminho = it.next();
    if (!caminho.contains(QLatin1String("/expected/"))) continue;
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    arquivos.append({caminho, f.readAll()});
  }
  EXPECT_GE(arquivos.size(), 7);
  for (const auto& [nome, bytes] : arquivos) {
    SCOPED_TRACE(nome.toStdString());
    const Saida s = verifica(bytes);
    EXPECT_EQ(s.Codigo, 0);
    EXPECT_EQ(s.Texto, QStringLiteral("Nenhuma falha estrutural.\n"));
    // Asked for the code its 0000 names, the same.
    EXPECT_EQ(verifica(bytes, {QStringLiteral("--leiaute=") + QString::fromLatin1(bytes.mid(6, 3))}).Codigo, 0);
  }
}

// Each mutant of the demo's December 2024 is refused, its finding among those printed.
TEST_F(SpedCheckEfd, MutantsOfTheDemoAreRefused) {
  const QList<QByteArray> ls = partes(demo018);
  const qsizetype c100 = primeira(ls, "|C100|"), c170 = primeira(ls, "|C170|"), i0200 = primeira(ls, "|0200|");
  const QByteArray item = ls[i0200].split('|').value(2);
  ASSERT_FALSE(item.isEmpty());
  const auto linha = [](qsizetype i, const char* reg) { return QStringLiteral("line %1 (%2)").arg(i + 1).arg(QLatin1String(reg)); };
  const auto muda = [&](const std::function<void(QList<QByteArray>&)>& f) {
    QList<QByteArray> m = ls;
    f(m);
    return junta(m);
  };
  const qint64 nC100 = std::count_if(ls.cbegin(), ls.cend(), [](const QByteArray& l) { return l.startsWith("|C100|"); });
  const struct {
    const char* Nome;
    QByteArray Arquivo;
    QStringList Opcoes;
    QString Achado;
  } casos[] = {
      {"a field dropped", muda([&](auto& m) { m[c170].truncate(m[c170].lastIndexOf('|', m[c170].size() - 2) + 1); }),
       {}, linha(c170, "C170") + QStringLiteral(": 37 fields, expected 38")},
      {"a 9900 count off by one",
       muda([&](auto& m) {
         const qsizetype i = primeira(m, "|9900|C100|");
         m[i] = "|9900|C100|" + QByteArray::number(nC100 + 1) + "|";
       }),
       {}, QStringLiteral("9900 of C100 says %1, the file has %2").arg(nC100 + 1).arg(nC100)},
      {"an LF line end", QByteArray(demo018).replace(junta(ls.mid(0, c100 + 1)), junta(ls.mid(0, c100)) + ls[c100] + "\n"),
       {}, QStringLiteral("line %1 does not end with CR LF").arg(c100 + 1)},
      {"an undeclared COD_ITEM", muda([&](auto& m) { m[i0200].replace("|" + item + "|", "|X" + item + "|"); }), {},
       QStringLiteral("COD_ITEM %1 is declared in no 0200").arg(QString::fromLatin1(item))},
      {"a COD_VER of another code", muda([](auto& m) { m[0].replace("|0000|018|", "|0000|017|"); }), {QStringLiteral("--leiaute=018")},
       QStringLiteral("line 1 (0000): COD_VER \"017\", the file is checked as layout 018")},
      {"a COD_VER of no layout", muda([](auto& m) { m[0].replace("|0000|018|", "|0000|099|"); }), {},
       QStringLiteral("line 1 (0000): COD_VER \"099\" names no layout of the check")},
      {"a child before its parent", muda([&](auto& m) { m.swapItemsAt(c100, c100 + 1); }), {},
       linha(c100, ls[c100 + 1].mid(1, 4).constData()) + QStringLiteral(": not under a line of its parent C100")},
      {"a byte invalid in Windows-1252", muda([&](auto& m) { m[i0200].replace("|" + item + "|", "|" + item + "\x81|"); }), {},
       QStringLiteral("line %1 holds the byte 0x81, no character of Windows-1252").arg(i0200 + 1)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    const Saida s = verifica(c.Arquivo, c.Opcoes);
    EXPECT_EQ(s.Codigo, 1);
    EXPECT_TRUE(s.Texto.contains(c.Achado)) << c.Achado.toStdString() << "\n--- printed:\n" << s.Texto.toStdString();
  }
}
