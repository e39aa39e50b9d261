// korva-host on the accounting road: the accounting module's period list, its 2022 period opened in
// the ledger window, closed and its ECD file generated, as the main job's script walks it.
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

#include "support/TestEnv.h"

using korva::test::psql;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(HostContabil, TheAccountingScriptClosesThePeriodAndWritesItsEcd) {
  psql("INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES (1, 'São Paulo', 'SP', 3550308);"
       "INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('01001000', 1);"
       "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, uf, cep, nire, forma_escrituracao_sped)"
       " VALUES (1, 'Empresa Teste', '12345678000190', 'SP', '01001000', '35212345678', 'G');"
       "INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial, data_final,"
       " codigo_plano_referencial) VALUES (1, 1, DATE '2022-01-01', DATE '2022-12-31', '1')");
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert("KORVA_DB_SERVER", korva::test::serverName());
  e.insert("KORVA_DB_USER", "DEMO");
  e.remove("KORVA_DB_HOST");
  e.remove("KORVA_MODULE");
  e.remove("KORVA_HOST_SETTINGS");
  e.insert("TZ", "America/Sao_Paulo");
  QProcess p;
  p.setProcessEnvironment(e);
  p.setWorkingDirectory(pasta.path());  // the ECD file goes to the working folder
  p.start(korva::test::outDir() + "/korva-host",
          {"--open", "contabil", "--batch", korva::test::sourceDir() + "/platform/host/scripts/contabil.script"});
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString saida = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(p.exitCode(), 0) << saida.toStdString() << p.readAllStandardError().toStdString();
  EXPECT_TRUE(saida.contains("mensagem (confirmação) [Confirmação]: Confirma o fechamento da apuração contábil?"));
  EXPECT_TRUE(saida.contains("btnReabrir:\n    Reabrir"));
  EXPECT_TRUE(saida.contains("txtVersaoECF:\n    0009"));
  EXPECT_TRUE(saida.contains("janela atual: TF_ExportacaoECD_90"));
  EXPECT_TRUE(saida.contains("mensagem (informação) [Informação]: Processamento Concluído!"));
  EXPECT_TRUE(saida.contains("resumo: 36 passo(s), 2 mensagem(ns), 0 erro(s); janelas abertas: nenhuma")) << saida.toStdString();
  EXPECT_EQ(psql("SELECT usuario_fechamento FROM korva_fis.apuracao_contabil").trimmed(), "DEMO");

  QFile ecd(pasta.filePath("ECD-2022.txt"));
  ASSERT_TRUE(ecd.open(QIODevice::ReadOnly));
  const QByteArray bytes = ecd.readAll();
  EXPECT_TRUE(bytes.startsWith("|0000|LECD|01012022|31122022|Empresa Teste|")) << bytes.left(80).toStdString();
  // The period keeps the file's own bytes, stamped with the session's user.
  EXPECT_EQ(psql("SELECT md5(ecd_arquivo_gerado) || ' ' || usuario_ecd FROM korva_fis.apuracao_contabil").trimmed(),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()) + " DEMO");
}

}  // namespace
