// korva-host on the accounting road: the accounting module's period list, its 2022 period opened in
// the ledger window and closed, as the main job's script walks it.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <ostream>

#include "support/TestEnv.h"

using korva::test::psql;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(HostContabil, TheAccountingScriptClosesThePeriod) {
  psql("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Empresa Teste', 'SP');"
       "INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial, data_final)"
       " VALUES (1, 1, DATE '2022-01-01', DATE '2022-12-31')");
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert("KORVA_DB_SERVER", korva::test::serverName());
  e.insert("KORVA_DB_USER", "DEMO");
  e.remove("KORVA_DB_HOST");
  e.remove("KORVA_MODULE");
  e.remove("KORVA_HOST_SETTINGS");
  e.insert("TZ", "America/Sao_Paulo");
  QProcess p;
  p.setProcessEnvironment(e);
  p.start(korva::test::outDir() + "/korva-host",
          {"--open", "contabil", "--batch", korva::test::sourceDir() + "/platform/host/scripts/contabil.script"});
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString saida = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(p.exitCode(), 0) << saida.toStdString() << p.readAllStandardError().toStdString();
  EXPECT_TRUE(saida.contains("mensagem (confirmação) [Confirmação]: Confirma o fechamento da apuração contábil?"));
  EXPECT_TRUE(saida.contains("btnReabrir:\n    Reabrir"));
  EXPECT_TRUE(saida.contains("txtVersaoECF:\n    0009"));
  EXPECT_TRUE(saida.contains("resumo: 20 passo(s), 1 mensagem(ns), 0 erro(s); janelas abertas: nenhuma")) << saida.toStdString();
  EXPECT_EQ(psql("SELECT usuario_fechamento FROM korva_fis.apuracao_contabil").trimmed(), "DEMO");
}

}  // namespace
