// korva-host run as a program: its help, its one-line refusals, and scripts run in batch mode.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/TestEnv.h"

using korva::test::psql;

namespace {

struct Execucao {
  int Codigo = -1;
  bool Normal = false;
  QString Saida;
  QString Erros;
};

class Host : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    psql("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Empresa Teste', 'SP')"
         " ON CONFLICT DO NOTHING;"
         "DELETE FROM korva_fis.apuracao_icms;"
         "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, data_inicial, data_final,"
         "                                     data_fechamento, usuario_fechamento, crc_contador,"
         "                                     devolucao_saida_debito_e110)"
         " VALUES (901, 1, '2024-03-01', '2024-03-31', '2024-04-05 10:00:00', 'FISCAL', '1SP123456', 0),"
         "        (902, 1, '2024-04-01', '2024-04-30', NULL, NULL, '1SP123456', 0)");
  }

  // The test's database, as the demo user.
  static QProcessEnvironment ambiente() {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("KORVA_DB_SERVER", korva::test::serverName());
    e.insert("KORVA_DB_USER", "DEMO");
    e.remove("KORVA_DB_PASSWORD");
    e.remove("KORVA_DB_HOST");
    e.remove("KORVA_HOST_SETTINGS");
    e.insert("TZ", "America/Sao_Paulo");
    return e;
  }

  static Execucao roda(const QStringList& args, const QProcessEnvironment& env = ambiente()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(korva::test::outDir() + "/korva-host", args);
    Execucao r;
    if (!p.waitForFinished(120000)) {
      p.kill();
      p.waitForFinished();
      ADD_FAILURE() << "korva-host did not end";
      return r;
    }
    r.Normal = p.exitStatus() == QProcess::NormalExit;
    r.Codigo = p.exitCode();
    r.Saida = QString::fromUtf8(p.readAllStandardOutput());
    r.Erros = QString::fromUtf8(p.readAllStandardError());
    return r;
  }

  // A script written to a file of its own.
  QString roteiro(const QString& texto) {
    const QString caminho = pasta_.filePath(QStringLiteral("r%1.script").arg(++n_));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
    return caminho;
  }

  // The lines of korva-host's own complaints (Qt's notices left out).
  static QStringList queixas(const QString& erros) {
    QStringList out;
    for (const QString& l : erros.split(u'\n', Qt::SkipEmptyParts))
      if (l.startsWith("korva-host:")) out << l;
    return out;
  }

  QTemporaryDir pasta_;
  int n_ = 0;
};

TEST_F(Host, HelpDocumentsTheSettingsAndTheSteps) {
  const Execucao r = roda({"--help"}, QProcessEnvironment());
  EXPECT_TRUE(r.Normal);
  EXPECT_EQ(r.Codigo, 0);
  for (const char* t : {"KORVA_DB_SERVER", "KORVA_DB_USER", "KORVA_DB_PASSWORD", "--batch", "--module", "open icms",
                        "expect-window", "click", "set", "answer", "close", "print-summary", "list"})
    EXPECT_TRUE(r.Saida.contains(QString::fromLatin1(t))) << t;
}

TEST_F(Host, BadSettingsEndWithOneLineAndAnExitCode) {
  const QString demo = korva::test::sourceDir() + "/platform/host/scripts/demo.script";
  struct Caso {
    const char* nome;
    QStringList args;
    std::function<void(QProcessEnvironment&)> ajusta;
    const char* inicio;
  } casos[] = {
      {"module path", {"--batch", demo, "--module", "/nao/existe/libModFiscal.so"}, [](QProcessEnvironment&) {},
       "korva-host: não foi possível carregar o módulo /nao/existe/libModFiscal.so"},
      {"not a module", {"--batch", demo, "--module", "/lib/x86_64-linux-gnu/libc.so.6"}, [](QProcessEnvironment&) {},
       "korva-host: /lib/x86_64-linux-gnu/libc.so.6 não é um módulo"},
      {"database", {"--batch", demo},
       [](QProcessEnvironment& e) { e.insert("KORVA_DB_SERVER", korva::test::pgHost() + "/banco_que_nao_existe"); },
       "korva-host: não foi possível conectar ao banco"},
      {"server text", {"--batch", demo}, [](QProcessEnvironment& e) { e.insert("KORVA_DB_SERVER", "sem-banco"); },
       "korva-host: servidor do banco inválido: sem-banco"},
      {"no server", {"--batch", demo}, [](QProcessEnvironment& e) { e.remove("KORVA_DB_SERVER"); },
       "korva-host: servidor do banco não configurado"},
      {"option", {"--nada"}, [](QProcessEnvironment&) {}, "korva-host: opção desconhecida: --nada"},
      {"script", {"--batch", "/nao/existe.script"}, [](QProcessEnvironment&) {}, "korva-host: roteiro ilegível"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QProcessEnvironment e = ambiente();
    c.ajusta(e);
    const Execucao r = roda(c.args, e);
    EXPECT_TRUE(r.Normal) << "no crash";
    EXPECT_EQ(r.Codigo, 2);
    const QStringList q = queixas(r.Erros);
    ASSERT_EQ(q.size(), 1) << r.Erros.toStdString();
    EXPECT_TRUE(q[0].startsWith(QString::fromUtf8(c.inicio))) << q[0].toStdString();
    EXPECT_TRUE(r.Saida.isEmpty()) << r.Saida.toStdString();
  }
}

TEST_F(Host, TheDemoScriptListsThePeriodsCreatesOneAndCloses) {
  QProcessEnvironment e = ambiente();
  e.insert("KORVA_DB_PASSWORD", "segredo-que-nao-aparece");
  const Execucao r = roda({"--batch", korva::test::sourceDir() + "/platform/host/scripts/demo.script"}, e);
  EXPECT_TRUE(r.Normal);
  EXPECT_EQ(r.Codigo, 0) << r.Saida.toStdString() << r.Erros.toStdString();
  const QStringList linhas = r.Saida.split(u'\n');
  for (const char* l : {"janela modal: TF_ApuracaoIcmsIPI (F_ApuracaoIcmsIPI) \"Apuração ICMS e IPI\"",
                        "grade cxGrid1: 2 linha(s)",
                        "janela modal: TF_ApuracaoIcmsIPIDetalhe (F_ApuracaoIcmsIPIDetalhe) \"Apuração ICMS e IPI - Detalhe\"",
                        "grade cxGrid1: 3 linha(s)",
                        "janela fechada: TF_ApuracaoIcmsIPI (F_ApuracaoIcmsIPI) \"Apuração ICMS e IPI\"",
                        "resumo: 13 passo(s), 0 mensagem(ns), 0 erro(s); janelas abertas: nenhuma"})
    EXPECT_TRUE(linhas.contains(QString::fromUtf8(l))) << l << "\n" << r.Saida.toStdString();
  // The rows, newest first, in the module's date format.
  const qsizetype titulos = r.Saida.indexOf("Código | ");
  const qsizetype abril = r.Saida.indexOf("    902 | ");
  const qsizetype marco = r.Saida.indexOf("    901 | ");
  EXPECT_TRUE(titulos >= 0 && titulos < abril && abril < marco) << r.Saida.toStdString();
  EXPECT_TRUE(r.Saida.mid(marco).section(u'\n', 0, 0).contains("| 01/03/2024 | 31/03/2024 | 05/04/2024 10:00:00 | FISCAL"))
      << r.Saida.toStdString();
  EXPECT_FALSE((r.Saida + r.Erros).contains("segredo-que-nao-aparece")) << "credentials are never printed";
  EXPECT_EQ(psql("SELECT count(*) FROM korva.korva_session").trimmed(), "0") << "the session rows are consumed";
}

TEST_F(Host, MessagesArePrintedAndAnsweredFromTheScript) {
  // A local clock half a day from the server's: the module refuses the modal list.
  QProcessEnvironment e = ambiente();
  e.insert("TZ", "Asia/Tokyo");
  const Execucao r = roda({"--batch", roteiro("open icms modal\n"
                                               "expect-message Data/hora do servidor é muito diferente do computador local.\n"
                                               "print-summary\n")},
                          e);
  EXPECT_EQ(r.Codigo, 0) << r.Saida.toStdString();
  EXPECT_TRUE(r.Saida.contains(
      "mensagem (aviso) [Aviso]: Data/hora do servidor é muito diferente do computador local.\n"
      "    botões: OK; resposta: OK\n"))
      << r.Saida.toStdString();
  EXPECT_TRUE(r.Saida.contains("resumo: 3 passo(s), 1 mensagem(ns), 0 erro(s)"));
}

TEST_F(Host, AFailingStepStopsTheScriptClosesTheWindowAndFails) {
  const Execucao r = roda({"--batch", roteiro("open icms modal\n"
                                               "expect-window TF_ApuracaoIcmsIPI\n"
                                               "click B_Inexistente   # no such control\n"
                                               "print-summary\n")});
  EXPECT_TRUE(r.Normal);
  EXPECT_EQ(r.Codigo, 1);
  EXPECT_TRUE(r.Saida.contains("ERRO (linha 3): a janela TF_ApuracaoIcmsIPI não tem o controle B_Inexistente"))
      << r.Saida.toStdString();
  EXPECT_TRUE(r.Saida.contains("janela fechada: TF_ApuracaoIcmsIPI"));
  EXPECT_FALSE(r.Saida.contains("> print-summary")) << "the steps after the failure do not run";
}

TEST_F(Host, AnUnknownStepIsRefusedBeforeAnythingRuns) {
  const Execucao r = roda({"--batch", roteiro("open icms\nvoa alto\n")});
  EXPECT_EQ(r.Codigo, 2);
  const QStringList q = queixas(r.Erros);
  ASSERT_EQ(q.size(), 1);
  EXPECT_TRUE(q[0].endsWith("linha 2: passo desconhecido: voa")) << q[0].toStdString();
  EXPECT_TRUE(r.Saida.isEmpty());
}

}  // namespace
