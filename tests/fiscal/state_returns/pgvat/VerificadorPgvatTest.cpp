// The PGVAT checker over the golden files and over faults planted in one of them: a field too many
// or too few, outer separators, a closer or a 9900 count that does not match the lines, 9990 and
// 9999, a line without CR LF, a child register without its parent.
#include "fiscal/state_returns/verificador/VerificadorPgvat.h"

#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

using korva::retornos::verificador::VerificaPgvat;

namespace {

QByteArray golden(const char* nome) {
  QFile f(korva::test::sourceDir() + QStringLiteral("/tests/fiscal/state_returns/pgvat/golden/") + QLatin1String(nome));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(VerificadorPgvat, GoldenFilesPass) {
  for (const char* nome : {"sem_documentos.txt", "so_abertura.txt", "marco_2024.txt"}) {
    SCOPED_TRACE(nome);
    const QByteArray bytes = golden(nome);
    ASSERT_FALSE(bytes.isEmpty());
    const auto r = VerificaPgvat(bytes);
    EXPECT_TRUE(r.Ok()) << r.Erros.join(u'\n').toStdString();
  }
}

TEST(VerificadorPgvat, PlantedFaultsAreNamed) {
  const QByteArray base = golden("so_abertura.txt");
  ASSERT_FALSE(base.isEmpty());
  struct Caso {
    const char* nome;
    QByteArray de, para;
    const char* erro;
  } casos[] = {
      {"campo a mais", "0001|0\r\n", "0001|0|X\r\n", "registro 0001 com 3 campos, esperados 2"},
      {"barra no início", "\r\n0001|0\r\n", "\r\n|0001|0\r\n", "antes do primeiro campo"},
      {"barra no fim", "\r\n5001|1\r\n", "\r\n5001|1|\r\n", "depois do último campo"},
      {"0990 errado", "0990|3\r\n", "0990|4\r\n", "0990 com 4, o bloco tem 3 linhas"},
      {"9900 errado", "9900|5001|1\r\n", "9900|5001|2\r\n", "9900 de 5001 com 2, o arquivo tem 1"},
      {"9990 errado", "9990|11\r\n", "9990|12\r\n", "9990 com 12, o bloco tem 11 linhas"},
      {"9999 errado", "9999|17\r\n", "9999|16\r\n", "9999 com 16, o arquivo tem 17 linhas"},
      {"sem CR", "0001|0\r\n", "0001|0\n", "sem CR LF"},
      {"filho sem pai", "5001|1\r\n", "5001|1\r\n5220|1102|1|1,00|1,00|1,00|1,00\r\n", "registro 5220 sem o registro 5200 antes"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QByteArray bytes = base;
    ASSERT_TRUE(bytes.contains(c.de));
    bytes.replace(bytes.indexOf(c.de), c.de.size(), c.para);
    const auto r = VerificaPgvat(bytes);
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Erros.join(u'\n').contains(QString::fromUtf8(c.erro))) << r.Erros.join(u'\n').toStdString();
  }
}
