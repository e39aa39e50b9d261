// korva-sped-check: its verdict, its output and its exit status on sound and faulty files and on
// wrong calls.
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
  const QString ruim = dir.filePath(QStringLiteral("ruim.txt"));
  {
    QFile a(efd), b(ruim);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write(a.readAll().replace("|9999|51|", "|9999|50|"));
  }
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
      {"a faulty EFD file", {QStringLiteral("efd"), ruim}, false, 1, QStringLiteral("9999 says 50 lines, the file has 51\n")},
      {"an ECD file without blocks J and K", {QStringLiteral("ecd"), ecd}, false, 1,
       QStringLiteral("the file has no block J\nthe file has no block K\n")},
      {"the same, those blocks allowed to be absent", {QStringLiteral("ecd"), QStringLiteral("--blocos-ausentes=JK"), ecd},
       false, 0, QStringLiteral("Nenhuma falha estrutural.\n")},
      {"a file that does not exist", {QStringLiteral("ecd"), dir.filePath(QStringLiteral("nada.txt"))}, false, 2, {}},
      {"an unknown kind", {QStringLiteral("ecf"), efd}, false, 2, {}},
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
