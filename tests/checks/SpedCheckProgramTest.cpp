// korva-sped-check: its verdict, its output and its exit status on sound and faulty files (their
// structure and their cross-references, which a switch leaves out) and on wrong calls.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/TestEnv.h"

namespace {

struct Saida {
  int Codigo = -1;
  QString Texto;  // standard output
};

Saida roda(const QStringList& args, bool semFonte = false) {
  QProcess p;
  if (semFonte) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KORVA_SOURCE_DIR"));
    p.setProcessEnvironment(env);
  }
  p.start(QStringLiteral(KORVA_SPED_CHECK), args);
  EXPECT_TRUE(p.waitForFinished(60000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
}

QString fonte(const char* caminho) { return korva::test::sourceDir() + u'/' + QLatin1String(caminho); }

} // namespace

TEST(SpedCheckProgram, VerdictOutputAndStatus) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString ecd = fonte("tests/accounting/ecd/scenarios/contabil_filiais/expected/9.00.txt");
  const QString efd = fonte("tests/fiscal/efd_icms_ipi/scenarios/periodo_sem_documentos/expected/018.txt");
  // A sound structure whose ledger does not tie with its documents (the fault its scenario states).
  // A sound file whose E110 owes more than its documents' debits.
  const QString efdNaoConfere = dir.filePath(QStringLiteral("nao-confere.txt"));
  {
    QFile a(fonte("tests/fiscal/efd_icms_ipi/scenarios/bloco0_participantes_itens/expected/018.txt"));
    QFile b(efdNaoConfere);
    EXPECT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_TRUE(b.open(QIODevice::WriteOnly));
    const QByteArray bytes = a.readAll();
    EXPECT_TRUE(bytes.contains("|E110|44,64|"));
    b.write(QByteArray(bytes).replace("|E110|44,64|", "|E110|45,18|"));
  }
  const QString ruim = dir.filePath(QStringLiteral("ruim.txt"));
  // The file with its last line saying one line less than it has.
  auto menosUma = [&dir](const QString& de, const char* para, qsizetype& linhas) {
    QFile a(de), b(dir.filePath(QLatin1String(para)));
    EXPECT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_TRUE(b.open(QIODevice::WriteOnly));
    const QByteArray bytes = a.readAll();
    linhas = bytes.count('\n');
    b.write(QByteArray(bytes).replace("|9999|" + QByteArray::number(linhas) + "|",
                                      "|9999|" + QByteArray::number(linhas - 1) + "|"));
    return b.fileName();
  };
  qsizetype linhasEfd = 0, linhasEcd = 0;
  menosUma(efd, "ruim.txt", linhasEfd);
  const QString ecdRuim = menosUma(ecd, "ecd-ruim.txt", linhasEcd);
  auto falta9999 = [](qsizetype n) { return QStringLiteral("9999 says %1 lines, the file has %2\n").arg(n - 1).arg(n); };
  const struct {
    const char* nome;
    QStringList args;
    bool semFonte;
    int codigo;
    QString texto;  // the whole standard output
  } casos[] = {
      {"a sound EFD file", {QStringLiteral("efd"), efd}, false, 0, QStringLiteral("Nenhuma falha estrutural.\n")},
      {"without the source folder in the environment", {QStringLiteral("efd"), efd}, true, 0,
       QStringLiteral("Nenhuma falha estrutural.\n")},
      {"a faulty EFD file", {QStringLiteral("efd"), ruim}, false, 1, falta9999(linhasEfd)},
      {"an EFD file whose cross-references fail", {QStringLiteral("efd"), efdNaoConfere}, false, 1,
       QStringLiteral("line 84 (E110): VL_TOT_DEBITOS 45,18, the documents' debits sum 44,64\n"
                      "line 84 (E110): VL_SLD_APURADO 7,44, its debits less its credits give 7,98\n")},
      {"the same checked for its structure alone", {QStringLiteral("efd"), QStringLiteral("--sem-referencias"), efdNaoConfere},
       false, 0, QStringLiteral("Nenhuma falha estrutural.\n")},
      {"a sound ECD file", {QStringLiteral("ecd"), ecd}, false, 0, QStringLiteral("Nenhuma falha estrutural.\n")},
      {"a faulty ECD file", {QStringLiteral("ecd"), ecdRuim}, false, 1, falta9999(linhasEcd)},
      {"a block allowed to be absent", {QStringLiteral("ecd"), QStringLiteral("--blocos-ausentes=J"), ecd},
       false, 0, QStringLiteral("Nenhuma falha estrutural.\n")},
      {"a file that does not exist", {QStringLiteral("ecd"), dir.filePath(QStringLiteral("nada.txt"))}, false, 2, {}},
      {"an unknown kind", {QStringLiteral("gia"), efd}, false, 2, {}},
      {"no file", {QStringLiteral("ecd")}, false, 2, {}},
      {"two files", {QStringLiteral("ecd"), ecd, ecd}, false, 2, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const Saida s = roda(c.args, c.semFonte);
    EXPECT_EQ(s.Codigo, c.codigo);
    EXPECT_EQ(s.Texto, c.texto);
  }
}
