// The state-registration check in a program whose folder starts without the library: the test puts
// stand-ins of the library there to see what the routine hands over and how it fails.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "frame/print/ValidaInscricaoEstadual.h"
#include "platform/core/Exceptions.h"

namespace {

const QString kSemBiblioteca = QStringLiteral("DllInscE32.Dll Checagem Inscrição Estadual não carregada");
const QString kSemEntrada =
    QStringLiteral("Entrypoint Download não encontrado em DllInscE32.Dll Checagem Inscrição Estadual");

QString Falha(const QString& numero, const QString& uf) {
  try {
    ValidaInscricaoEstadual(numero, uf);
  } catch (const Exception& e) {
    return e.Message();
  }
  return QStringLiteral("(sem falha)");
}

class InscricaoIsolada : public ::testing::Test {
protected:
  void SetUp() override {
    destino_ = QCoreApplication::applicationDirPath() + "/libDllInscE32.so";
    QFile::remove(destino_);
    ASSERT_TRUE(eco_.isValid());
    qputenv("KORVA_INSC_ECO", eco_.filePath("eco.txt").toLocal8Bit());
  }
  void TearDown() override { QFile::remove(destino_); }

  void Instala(const char* stub) {
    QFile::remove(destino_);
    ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(stub), destino_)) << stub;
  }
  QString Eco() {
    QFile f(eco_.filePath("eco.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString t = QString::fromLatin1(f.readAll());
    f.close();
    f.remove();
    return t;
  }

  QString destino_;
  QTemporaryDir eco_;
};

TEST_F(InscricaoIsolada, MissingLibraryFailsButExemptNeedsNone) {
  EXPECT_EQ(CaminhoDllInscricaoEstadual(), destino_);
  EXPECT_EQ(ValidaInscricaoEstadual("ISENTO", "SP"), 0);
  EXPECT_EQ(Falha("110.042.490.114", "SP"), kSemBiblioteca);
  EXPECT_EQ(Falha("isento", "SP"), kSemBiblioteca);
}

TEST_F(InscricaoIsolada, LibraryWithoutTheFunction) {
  Instala(STUB_SEM_ENTRADA);
  EXPECT_EQ(Falha("110.042.490.114", "SP"), kSemEntrada);
  // The library was freed: another one of the same name is loaded afresh.
  Instala(STUB_ECO);
  EXPECT_EQ(ValidaInscricaoEstadual("1", "SP"), 7);
}

TEST_F(InscricaoIsolada, HandsOverTheNumberWithoutDotsAndTheStateAsItIs) {
  Instala(STUB_ECO);
  struct Caso {
    const char* numero;
    const char* uf;
    const char* recebido;
  } casos[] = {
      {"110.042.490.114", "SP", "110042490114|SP"},
      {"01.004.823/001-12", "ac", "01004823/001-12|ac"},
      {"P-01100424.3/002", " SP ", "P-011004243/002| SP "},
      {"...", "", "|"},
  };
  for (const Caso& c : casos) {
    // The library's answer comes back unchanged.
    EXPECT_EQ(ValidaInscricaoEstadual(c.numero, c.uf), 7) << c.numero;
    EXPECT_EQ(Eco(), c.recebido) << c.numero;
  }
  // Texts reach the library in the ANSI code page.
  EXPECT_EQ(ValidaInscricaoEstadual(QString::fromUtf8("Nº 12"), "SP"), 7);
  EXPECT_EQ(Eco(), QString::fromLatin1("N\xBA 12|SP"));
  // Exempt never reaches it.
  EXPECT_EQ(ValidaInscricaoEstadual("ISENTO", "SP"), 0);
  EXPECT_EQ(Eco(), QString());
}

}  // namespace
