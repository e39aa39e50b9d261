// korva-host run as a program: its help, its one-line refusals, and scripts run in batch mode.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <QRegularExpression>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/host/ScriptRunner.h"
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

  static Execucao roda(const QStringList& args, const QProcessEnvironment& env = ambiente(),
                       const QString& pasta = QString()) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!pasta.isEmpty()) p.setWorkingDirectory(pasta);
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

  // The server's log file and what was written to it since `desde`.
  static QString arquivoLog() {
    QProcess p;
    p.start("bash", {korva::test::sourceDir() + "/scripts/pg.sh", "log"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  }
  static QByteArray logDesde(const QString& caminho, qint64 desde) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(desde)) return {};
    return f.readAll();
  }

  // scripts/pg.sh with these arguments; true when it succeeded.
  static bool pgsh(const QStringList& args, const QString& bancoDemo = QString()) {
    QProcess p;
    if (!bancoDemo.isEmpty()) {
      QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
      e.insert("KORVA_DEMO_DB", bancoDemo);
      p.setProcessEnvironment(e);
    }
    p.start("bash", QStringList{korva::test::sourceDir() + "/scripts/pg.sh"} + args);
    return p.waitForFinished(300000) && p.exitCode() == 0;
  }
  // A database of its own loaded with the demo company.
  static bool carregaDemo(const QString& banco) { return pgsh({"demo"}, banco); }

  QTemporaryDir pasta_;
  int n_ = 0;
};

TEST_F(Host, HelpDocumentsTheSettingsAndTheSteps) {
  const Execucao r = roda({"--help"}, QProcessEnvironment());
  EXPECT_TRUE(r.Normal);
  EXPECT_EQ(r.Codigo, 0);
  for (const char* t : {"KORVA_DB_SERVER", "KORVA_DB_USER", "KORVA_DB_PASSWORD", "--batch", "--module", "open icms",
                        "expect-window", "click", "set", "answer", "close", "print-summary", "list", "insert-row GRADE",
                        "set-cell GRADE CAMPO", "post-row GRADE"})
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

// The main job's script on a database of its own loaded with the demo company, as scripts/demo.sh runs it.
TEST_F(Host, TheDemoScriptWalksTheDemoCompanysDecember) {
  const QString banco = korva::test::dbName() + QStringLiteral("_demo");
  ASSERT_TRUE(carregaDemo(banco));

  QProcessEnvironment e = ambiente();
  e.insert("KORVA_DB_SERVER", korva::test::pgHost() + "/" + banco);
  e.insert("KORVA_DB_PASSWORD", "segredo-que-nao-aparece");
  const Execucao r =
      roda({"--batch", korva::test::sourceDir() + "/platform/host/scripts/demo.script"}, e, pasta_.path());
  EXPECT_TRUE(r.Normal);
  EXPECT_EQ(r.Codigo, 0) << r.Saida.toStdString() << r.Erros.toStdString();
  const QString saida = r.Saida;
  // The last value printed for a control: "<control>:\n    <text>".
  const auto valor = [&saida](const char* controle) {
    const qsizetype i = saida.lastIndexOf(QString::fromLatin1(controle) + QStringLiteral(":\n    "));
    return i < 0 ? QString() : saida.mid(i).section(u'\n', 1, 1).trimmed();
  };
  EXPECT_TRUE(saida.contains("grade cxGrid1: 14 linha(s)")) << saida.toStdString();
  EXPECT_TRUE(saida.contains("grade cxGrid1: 15 linha(s)")) << saida.toStdString();
  EXPECT_EQ(valor("dtpDataInicial"), QStringLiteral("01/12/2024"));
  EXPECT_EQ(valor("DBTextLivro_TOTAL_DEBITO_IMPOSTO_ICMS"), QStringLiteral("3.180,00"));
  EXPECT_EQ(valor("DBTextLivro_TOTAL_CREDITO_IMPOSTO_ICMS"), QStringLiteral("2.910,00"));
  EXPECT_EQ(valor("DBTextLivro_IMPOSTO_RECOLHER_ICMS"), QStringLiteral("270,00"));
  EXPECT_EQ(valor("DBTextLivro_IMPOSTO_RECOLHER_IPI"), QStringLiteral("700,00"));
  EXPECT_EQ(valor("dcgICMSST_14_IMPOSTO_RECOLHER_ICMS"), QStringLiteral("450,00"));
  // December's partial apuração of the 1st to the 15th, computed in its own window before December.
  EXPECT_TRUE(saida.contains("grade cxGridApuracaoParcial: 1 linha(s)")) << saida.toStdString();
  const qsizetype inicioParcial = saida.indexOf(QStringLiteral("janela atual: TF_ApuracaoIcmsIPIDetalheApuracaoParcial"));
  ASSERT_GE(inicioParcial, 0) << saida.toStdString();
  const QString parcial = saida.mid(
      inicioParcial,
      saida.indexOf(QStringLiteral("janela fechada: TF_ApuracaoIcmsIPIDetalheApuracaoParcial"), inicioParcial) - inicioParcial);
  const auto valorParcial = [&parcial](const char* controle) {
    const qsizetype i = parcial.lastIndexOf(QString::fromLatin1(controle) + QStringLiteral(":\n    "));
    return i < 0 ? QString() : parcial.mid(i).section(u'\n', 1, 1).trimmed();
  };
  EXPECT_EQ(valorParcial("DBTextApuracaoParcial"), QStringLiteral("50"));
  EXPECT_EQ(valorParcial("DBTextLivro_TOTAL_DEBITO_IMPOSTO_ICMS"), QStringLiteral("3.020,00"));
  EXPECT_EQ(valorParcial("DBTextLivro_TOTAL_CREDITO_IMPOSTO_ICMS"), QStringLiteral("2.690,00"));
  EXPECT_EQ(valorParcial("DBTextLivro_IMPOSTO_RECOLHER_ICMS"), QStringLiteral("330,00"));
  EXPECT_EQ(valorParcial("dcgICMSST_14_IMPOSTO_RECOLHER_ICMS"), QStringLiteral("600,00"));
  EXPECT_EQ(valorParcial("dcgDIFAL_14_IMPOSTO_RECOLHER_DIFAL"), QStringLiteral("270,00"));
  EXPECT_EQ(valor("btnReabrir"), QStringLiteral("Reabrir"));
  // The EFD ICMS/IPI file of the closed December, written in the working folder and stamped.
  EXPECT_EQ(valor("EdtSalvarEmEFD"), QStringLiteral("EFD-12.txt"));
  EXPECT_EQ(valor("TbsEFD_Usuario"), QStringLiteral("DEMO"));
  QFile efd(pasta_.filePath(QStringLiteral("EFD-12.txt")));
  ASSERT_TRUE(efd.open(QIODevice::ReadOnly));
  const QByteArray conteudo = efd.readAll();
  EXPECT_TRUE(conteudo.startsWith("|0000|018|0|01122024|31122024|"));
  EXPECT_TRUE(conteudo.endsWith(QByteArray("|9999|") + QByteArray::number(conteudo.count('\n')) + "|\r\n"));
  // The closed December 2020 through the writer of layout 014, stamped.
  EXPECT_EQ(valor("F_ExportacaoEFD303"), QStringLiteral("Escrituração Fiscal Digital - V. 3.0.3"));
  EXPECT_TRUE(saida.contains(QStringLiteral("janela modal: TF_ExportacaoEFD303 (F_ExportacaoEFD303)"))) << saida.toStdString();
  QFile efd2020(pasta_.filePath(QStringLiteral("EFD-2020-12.txt")));
  ASSERT_TRUE(efd2020.open(QIODevice::ReadOnly));
  EXPECT_TRUE(efd2020.readAll().startsWith("|0000|014|0|01122020|31122020|"));
  EXPECT_TRUE(saida.contains(QRegularExpression(QStringLiteral("resumo: \\d+ passo\\(s\\), \\d+ mensagem\\(ns\\), 0 erro\\(s\\); "
                                                                 "janelas abertas: nenhuma"))))
      << saida.toStdString();
  EXPECT_FALSE((saida + r.Erros).contains("segredo-que-nao-aparece")) << "credentials are never printed";

  pgsh({"drop", banco});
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

// With every statement logged, a login through the host leaves no password in the session table nor
// in the server's log, although the host was given one.
TEST_F(Host, TheLoginWritesNoPasswordAndLogsNone) {
  const QString banco = korva::test::dbName();
  psql("CREATE TABLE IF NOT EXISTS public.sessao_vista (name text, c_value text);"
       "DELETE FROM public.sessao_vista;"
       "CREATE OR REPLACE FUNCTION public.registra_sessao() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER"
       " AS $$ BEGIN INSERT INTO public.sessao_vista VALUES (NEW.name, NEW.c_value); RETURN NEW; END $$;"
       "CREATE OR REPLACE TRIGGER registra_sessao AFTER INSERT ON korva.korva_session"
       " FOR EACH ROW EXECUTE FUNCTION public.registra_sessao()");
  psql("ALTER DATABASE " + banco + " SET log_statement = 'all'");
  const QString log = arquivoLog();
  ASSERT_TRUE(QFileInfo(log).isFile()) << log.toStdString();
  const qint64 desde = QFileInfo(log).size();

  const QString senha = QStringLiteral("senha-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  QProcessEnvironment e = ambiente();
  e.insert("KORVA_DB_PASSWORD", senha);
  const Execucao r = roda({"--batch", roteiro("open icms modal\nexpect-window TF_ApuracaoIcmsIPI\nclose\n")}, e);
  const QByteArray texto = logDesde(log, desde);
  psql("ALTER DATABASE " + banco + " RESET log_statement; DROP TRIGGER registra_sessao ON korva.korva_session");

  EXPECT_EQ(r.Codigo, 0) << r.Saida.toStdString() << r.Erros.toStdString();
  EXPECT_EQ(psql("SELECT string_agg(name, ',' ORDER BY name) FROM public.sessao_vista"),
            QStringLiteral("*BDE*DEFAULT COMPANY,*BDE*LANGUAGE,*BDE*SERVER NAME,*BDE*USER NAME"));
  EXPECT_EQ(psql("SELECT count(*) FROM public.sessao_vista WHERE c_value LIKE '%" + senha + "%'"), QStringLiteral("0"));
  EXPECT_TRUE(texto.contains("korva.korva_session")) << "the session statements are logged";
  EXPECT_FALSE(texto.contains(senha.toUtf8()));
}

// The database dies in the middle of a batch run (the host's server process ends itself when the
// ledger window saves): the failure the module shows makes the run fail.
TEST_F(Host, ABatchRunWhoseDatabaseDiesFails) {
  psql("CREATE OR REPLACE FUNCTION public.derruba_sessao() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER"
       " AS $$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$;"
       "CREATE OR REPLACE TRIGGER derruba_sessao BEFORE INSERT ON korva_fis.apuracao_icms"
       " FOR EACH ROW WHEN (current_setting('application_name') = 'korva')"
       " EXECUTE FUNCTION public.derruba_sessao()");
  const Execucao r = roda({"--batch", roteiro("open icms modal\n"
                                               "expect-window TF_ApuracaoIcmsIPI\n"
                                               "click B_Novo\n"
                                               "expect-window TF_ApuracaoIcmsIPIDetalhe\n"
                                               "answer No   # the windows close without saving\n"
                                               "answer No\n"
                                               "click B_Grava\n"
                                               "print-summary\n")});
  psql("DROP TRIGGER derruba_sessao ON korva_fis.apuracao_icms");
  EXPECT_TRUE(r.Normal);
  EXPECT_EQ(r.Codigo, 1) << r.Saida.toStdString() << r.Erros.toStdString();
  EXPECT_TRUE(r.Saida.contains(QRegularExpression(QStringLiteral("ERRO \\(linha 7\\): falha mostrada"))))
      << r.Saida.toStdString();
  EXPECT_FALSE(r.Saida.contains("> print-summary")) << "the run stops there";
}

// A session of the host starts by clearing the scratch and work-table rows that ended sessions left,
// and leaves those of a live session.
TEST_F(Host, ASessionsStartClearsWhatEndedSessionsLeft) {
  const char* tabelas[] = {"korva.clausula_in_sessao", "korva_nfe.temp_inscricao_estadual_0015_sessao",
                           "korva_nfe.temp_inscricao_estadual_0150_sessao"};
  for (const char* t : tabelas) psql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
  psql("INSERT INTO korva.clausula_in_sessao (sessao, chave, numero) VALUES ('1.1', 1, 1), ('2.2', 2, 2);"
       "INSERT INTO korva_nfe.temp_inscricao_estadual_0015_sessao (sessao, uf_dest) VALUES ('1.1', 'SP');"
       "INSERT INTO korva_nfe.temp_inscricao_estadual_0150_sessao (sessao, nome_dest) VALUES ('2.2', 'X')");
  TDatabase viva;
  viva.DatabaseName = QStringLiteral("Sessao_Viva");
  viva.Params = QStringList{QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                            QStringLiteral("USER NAME=") + korva::test::superUser()};
  viva.Open();
  for (const char* sql : {"INSERT INTO korva.clausula_in (chave, numero) VALUES (1, 10)",
                          "INSERT INTO korva_nfe.temp_inscricao_estadual_0015 (uf_dest) VALUES ('MG')",
                          "INSERT INTO korva_nfe.temp_inscricao_estadual_0150 (nome_dest) VALUES ('Y')"}) {
    TQuery q;
    q.DatabaseName = viva.DatabaseName;
    q.SQL.SetText(QString::fromLatin1(sql));
    q.ExecSQL();
  }

  const Execucao r = roda({"--batch", roteiro("print-summary\n")});
  EXPECT_EQ(r.Codigo, 0) << r.Saida.toStdString() << r.Erros.toStdString();
  for (const char* t : tabelas)
    EXPECT_EQ(psql(QStringLiteral("SELECT count(*) || ':' || count(*) FILTER (WHERE sessao IN ('1.1', '2.2')) FROM %1")
                       .arg(QString::fromLatin1(t))),
              QStringLiteral("1:0"))
        << t;
}

// The grid steps in the DIME window of the demo's Santa Catarina company, on a database of its own
// loaded with the demo company.
class HostDime : public Host {
protected:
  static void SetUpTestSuite() { carregado_ = carregaDemo(banco()); }
  static void TearDownTestSuite() { pgsh({"drop", banco()}); }
  static QString banco() { return korva::test::dbName() + QStringLiteral("_dime"); }
  void SetUp() override { ASSERT_TRUE(carregado_); }

  Execucao rodaNaDemo(const QString& script) {
    QProcessEnvironment e = ambiente();
    e.insert("KORVA_DB_SERVER", korva::test::pgHost() + "/" + banco());
    return roda({"--batch", script}, e, pasta_.path());
  }

  static bool carregado_;
};

bool HostDime::carregado_ = false;

TEST_F(HostDime, TheDimeScriptTypesAPaymentAndACreditAndWritesThem) {
  const Execucao r = rodaNaDemo(korva::test::sourceDir() + "/platform/host/scripts/dime.script");
  EXPECT_EQ(r.Codigo, 0) << r.Saida.toStdString() << r.Erros.toStdString();
  for (const char* t : {"> insert-row DBGrid1\ngrade DBGrid1: linha 1 incluída\n",
                        "> set-cell DBGrid1 DATA 10012025\ncélula DATA da linha 1: 10/01/2025\n",
                        "> set-cell DBGrid1 VALOR 308,00\ncélula VALOR da linha 1: 308,00\n",
                        "> post-row DBGrid1\ngrade DBGrid1: linha 1 gravada; 1 linha(s)\n",
                        "    1 | 1490 | 10/01/2025 | 308,00 | 10 | \n",
                        "> insert-row DBGrid8\npágina atual: TabSheet10 \"Quadro 46\"\ngrade DBGrid8: linha 1 incluída\n",
                        "    2024001 | 15,00 | 1\n", "mensagem (informação) [Informação]: Processamento Concluído!",
                        "0 erro(s); janelas abertas: nenhuma"})
    EXPECT_TRUE(r.Saida.contains(QString::fromUtf8(t))) << t << "\n" << r.Saida.toStdString();
  // The typed rows are in the file (records 33 and 46 with its total line), which the checker passes.
  QFile f(pasta_.filePath("DIME-12.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray dime = f.readAll();
  for (const char* l : {"331211490100120250000000000003080000010000000000000000\r\n",
                        "46460010000000020240010000000000000150001\r\n", "46469900000000000000000000000000000150000\r\n"})
    EXPECT_TRUE(dime.contains(l)) << l;
  QProcess check;
  check.start(korva::test::outDir() + "/korva-retorno-check", {"DIME", f.fileName()});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
}

TEST_F(HostDime, AGridStepThatCannotTypeStopsTheScriptWithItsReason) {
  // To the DIME window of the Santa Catarina company's December (the first ten lines).
  const QString janela = QStringLiteral(
      "open icms modal\nexpect-window TF_ApuracaoIcmsIPI\n"
      "key cmbEmpresa Down\nkey cmbEmpresa Down\nkey cmbEmpresa Down\nkey cmbEmpresa Down\nkey cmbEmpresa Down\n"
      "key cmbEmpresa Down\nclick B_Altera\nexpect-window TF_ApuracaoIcmsIPIDetalhe\n"
      "answer-file DIME-12.txt\nclick b_diretorioDIME\nclick b_GerarArquivoDIME\nexpect-window TF_ExportacaoDIME\n");
  const int primeira = 15;
  const struct {
    const char* Nome;
    const char* Passos;
    int Linha;  // of the failing step, from the first after the window's
    const char* Erro;
    const char* Antes;  // printed before the failure
  } casos[] = {
      {"no row to type in", "set-cell DBGrid1 ORIGEM 1\n", 0, "a grade DBGrid1 não tem linha atual (use insert-row)", ""},
      {"no such grid", "insert-row DBGrid9\n", 0, "a janela TF_ExportacaoDIME não tem a grade DBGrid9", ""},
      {"no such column", "insert-row DBGrid1\nset-cell DBGrid1 VENCIDO 1\n", 1, "a grade DBGrid1 não tem a coluna VENCIDO",
       "grade DBGrid1: linha 1 incluída\n"},
      {"a date its mask refuses", "insert-row DBGrid1\nset-cell DBGrid1 DATA 1o/01/2025\n", 1,
       "falha mostrada na janela de erro: Valor de entrada inválido. Use a tecla Esc para abandonar as alterações", ""},
      {"a hidden page", "insert-row DBGrid3\n", 0, "a página TabSheet2 da grade DBGrid3 não está disponível", ""},
      // Moving to the empty quadro 81 opens a row; its description follows the item and is not typed.
      {"a read-only column", "click CheckBox2\nset-cell DBGrid4 ITEM 111\nlist DBGrid4\nset-cell DBGrid4 Descrição x\n", 3,
       "a coluna Descrição da grade DBGrid4 não pode ser editada",
       "página atual: TabSheet6 \"Quadro 81\"\ncélula ITEM da linha 1: 111\n> list DBGrid4\ngrade DBGrid4: 1 linha(s)\n"
       "    Item | Descrição | Contéudo\n    111 | (+) Disponibilidades | \n"},
  };
  for (const auto& c : casos) {
    const Execucao r = rodaNaDemo(roteiro(janela + QString::fromUtf8(c.Passos) + "print-summary\n"));
    EXPECT_EQ(r.Codigo, 1) << c.Nome;
    const QString erro = QStringLiteral("ERRO (linha %1): ").arg(primeira + c.Linha);
    const qsizetype i = r.Saida.indexOf(erro);
    ASSERT_GE(i, 0) << c.Nome << "\n" << r.Saida.toStdString();
    EXPECT_TRUE(r.Saida.mid(i).section(u'\n', 0, 0).contains(QString::fromUtf8(c.Erro))) << c.Nome << "\n" << r.Saida.toStdString();
    EXPECT_TRUE(r.Saida.contains(QString::fromUtf8(c.Antes))) << c.Nome << "\n" << r.Saida.toStdString();
    EXPECT_FALSE(r.Saida.contains("> print-summary")) << c.Nome;
    EXPECT_TRUE(r.Saida.contains("janela fechada: TF_ExportacaoDIME")) << c.Nome;
  }
}

// Every writer's failing run under the batch road, each on a copy of a freshly loaded demo company:
// the main job's script (the DMA's own) with its file answered by a read-only file, or another fault
// prepared in the copy. The run ends with code 1 naming the step that ran the writer, goes no
// further, and the read-only file keeps its bytes.
class HostFalhas : public Host {
protected:
  static void SetUpTestSuite() { carregado_ = carregaDemo(demo()); }
  static void TearDownTestSuite() { pgsh({"drop", demo()}); }
  void SetUp() override { ASSERT_TRUE(carregado_); }

  static QString demo() { return korva::test::dbName() + QStringLiteral("_falhas"); }
  // A copy of the loaded demo database, with its settings.
  static QString copia(int n) {
    const QString nome = demo() + QStringLiteral("_%1").arg(n);
    pgsh({"drop", nome});
    korva::test::psql(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nome, demo()));
    const QStringList ajustes =
        korva::test::psql(QStringLiteral("SELECT unnest(setconfig) FROM pg_db_role_setting WHERE setrole = 0 AND "
                                         "setdatabase = (SELECT oid FROM pg_database WHERE datname = '%1')")
                              .arg(demo()))
            .split(u'\n', Qt::SkipEmptyParts);
    for (const QString& a : ajustes)
      korva::test::psql(QStringLiteral("ALTER DATABASE %1 SET %2 = %3").arg(nome, a.section(u'=', 0, 0), a.section(u'=', 1)));
    return nome;
  }
  static QString psqlEm(const QString& banco, const QString& sql) {
    QProcess p;
    p.start("psql", {"-X", "-q", "-t", "-A", "-v", "ON_ERROR_STOP=1", "-h", korva::test::pgHost(), "-U",
                     korva::test::superUser(), "-d", banco, "-c", sql});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << sql.toStdString() << "\n" << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  }

  static bool carregado_;
};

bool HostFalhas::carregado_ = false;

// The DMA of the Bahia company's closed December, which the main job does not walk.
const char* const kRoteiroDma =
    "open icms modal\nexpect-window TF_ApuracaoIcmsIPI\n"
    "key cmbEmpresa Down\nkey cmbEmpresa Down\nkey cmbEmpresa Down   # the Bahia company\n"
    "click B_Altera\nexpect-window TF_ApuracaoIcmsIPIDetalhe\n"
    "answer-file ADMA.txt\nclick b_diretorioDMA\nclick b_GerarArquivoDMA\n"
    "click B_Sair\nexpect-window TF_ApuracaoIcmsIPI\nclose\nprint-summary\n";

TEST_F(HostFalhas, EveryWritersFailingRunFailsTheBatchNamingItsStep) {
  const QString dma = QStringLiteral(
      "UPDATE korva_fis.apuracao_icms SET devolucao_saida_debito_e110 = 0, devolucao_saida_credito_e110 = 0 "
      "WHERE codigo_empresa = 20");
  // The host's own session ends in the middle of the DIME's records.
  const QString sessaoEncerrada = QStringLiteral(
      "ALTER FUNCTION korva.so_numero(text) RENAME TO so_numero_antes; "
      "CREATE FUNCTION korva.so_numero(t text) RETURNS text LANGUAGE plpgsql AS $$ BEGIN "
      "IF current_setting('application_name') = 'korva' THEN PERFORM pg_terminate_backend(pg_backend_pid()); END IF; "
      "RETURN korva.so_numero_antes(t); END $$");
  const char* const kErroGeracao = "falha mostrada na janela de erro: Erro na geração do arquivo!!!";
  const struct {
    const char* Nome;
    const char* Roteiro;  // a script of the main job, or the DMA's
    const char* Modulo;   // --open, or none
    const char* Arquivo;  // the file its answer-file names, answered read-only (none: as it is)
    const char* Passo;    // the step that runs the writer: the first after the answer that is this
    QString Prepara;      // SQL on the copy
    const char* Falha;    // what the ERRO line says
  } casos[] = {
      {"EFD, layout 018", "demo.script", nullptr, "EFD-12.txt", "click B_Imprime", {},
       "falha mostrada em mensagem: Erro ao tentar gerar o arquivo!"},
      {"EFD, layout 017", "demo.script", nullptr, "EFD-2023-12.txt", "click B_Imprime", {},
       "falha mostrada em mensagem: Erro ao tentar gerar o arquivo!"},
      {"EFD of a company without CNPJ", "demo.script", nullptr, nullptr, "click B_Imprime",
       QStringLiteral("UPDATE korva_fis.empresa SET cgc = NULL WHERE codigo_empresa = 1"),
       "falha mostrada em mensagem: A empresa 1 não tem o CNPJ informado no seu cadastro!"},
      {"ECD", "contabil.script", "contabil", "ECD-2022.txt", "click B_Visualiza", {},
       "falha mostrada na janela de erro: Ocorreu um erro tentar gerar o arquivo ECD."},
      {"ECF", "contabil_ecf.script", "contabil", "ECF-2022.txt", "click btnGerarECF",
       QStringLiteral("UPDATE korva_fis.apuracao_contabil SET data_fechamento = TIMESTAMP '2023-02-01 10:00:00', "
                      "usuario_fechamento = 'DEMO' WHERE codigo_empresa = 1 AND data_inicial = DATE '2022-01-01'"),
       "falha mostrada na janela de erro: Não foi possível gravar o arquivo"},
      {"GIA of MS", "gia.script", nullptr, "GIA-MS-12.txt", "click B_Imprime", {}, kErroGeracao},
      {"GIA of MT", "gia.script", nullptr, "GIA-MT-12.xml", "click B_Imprime", {},
       "falha mostrada na janela de erro: Não foi possível gravar o arquivo"},
      {"Sintegra", "sintegra.script", nullptr, "Sintegra-SP-12.txt", "click B_Visualiza", {}, kErroGeracao},
      {"DMA", nullptr, nullptr, "ADMA.txt", "click b_GerarArquivoDMA", dma, kErroGeracao},
      {"DIME", "dime.script", nullptr, "DIME-12.txt", "click B_Visualiza", {},
       "falha mostrada em mensagem: Erro no  Processo ! Não foi possível criar o arquivo"},
      {"DIME with its session ended", "dime.script", nullptr, nullptr, "click B_Visualiza", sessaoEncerrada,
       "falha mostrada em mensagem: Erro no  Processo !"},
      {"PGVAT", "pgvat.script", nullptr, "PGVAT-SP-12.txt", "click B_Imprime", {},
       "falha mostrada em mensagem: Erro ao tentar gerar o arquivo!"},
      {"DIEF", "dief.script", nullptr, "DIEF-PA-12.txt", "click B_Visualiza", {},
       "falha mostrada em mensagem: Falha na geração do Arquivo DIEF:"},
  };
  const QByteArray antes("anterior\r\n");
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    QString texto = QString::fromUtf8(kRoteiroDma);
    if (c.Roteiro) {
      QFile f(korva::test::sourceDir() + QStringLiteral("/platform/host/scripts/") + QLatin1String(c.Roteiro));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      texto = QString::fromUtf8(f.readAll());
    }
    QStringList linhas = texto.split(u'\n');
    const QString somenteLeitura = pasta_.filePath(QStringLiteral("ro-%1-").arg(++n) + QLatin1String(c.Arquivo ? c.Arquivo : "x"));
    int resposta = 0;
    if (c.Arquivo) {
      QFile ro(somenteLeitura);
      ASSERT_TRUE(ro.open(QIODevice::WriteOnly));
      ro.write(antes);
      ro.close();
      ASSERT_TRUE(ro.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
      const QString de = QStringLiteral("answer-file ") + QLatin1String(c.Arquivo);
      while (resposta < linhas.size() && !linhas[resposta].startsWith(de + u' ') && linhas[resposta] != de) ++resposta;
      ASSERT_LT(resposta, linhas.size());
      linhas[resposta].replace(0, de.size(), QStringLiteral("answer-file ") + somenteLeitura);
    }
    int passo = resposta;
    while (passo < linhas.size() && linhas[passo].section(QStringLiteral("  #"), 0, 0).trimmed() != QLatin1String(c.Passo)) ++passo;
    ASSERT_LT(passo, linhas.size());

    const QString banco = copia(n);
    if (!c.Prepara.isEmpty()) psqlEm(banco, c.Prepara);
    QProcessEnvironment e = ambiente();
    e.insert("KORVA_DB_SERVER", korva::test::pgHost() + "/" + banco);
    QStringList args;
    if (c.Modulo) args << "--open" << QLatin1String(c.Modulo);
    const Execucao r = roda(args << "--batch" << roteiro(linhas.join(u'\n')), e, pasta_.path());
    pgsh({"drop", banco});

    EXPECT_TRUE(r.Normal);
    EXPECT_EQ(r.Codigo, 1) << r.Saida.toStdString() << r.Erros.toStdString();
    const QString erro = QStringLiteral("ERRO (linha %1): ").arg(passo + 1);
    const qsizetype i = r.Saida.indexOf(QStringLiteral("ERRO ("));
    ASSERT_GE(i, 0) << r.Saida.toStdString();
    EXPECT_TRUE(r.Saida.mid(i).startsWith(erro + QString::fromUtf8(c.Falha)))
        << r.Saida.mid(i).section(u'\n', 0, 0).toStdString();
    EXPECT_FALSE(r.Saida.contains("resumo:")) << "the steps after the failure do not run";
    if (c.Arquivo) {
      QFile ro(somenteLeitura);
      ASSERT_TRUE(ro.open(QIODevice::ReadOnly));
      EXPECT_EQ(ro.readAll(), antes);
    }
  }
}

// What the script expects stays expected: a warning the next check names is no failure, and the same
// warning with the check a step later, or naming another text, fails the step that showed it.
TEST_F(Host, AFailureMessageIsExpectedOnlyWhenTheNextCheckNamesIt) {
  QProcessEnvironment e = ambiente();
  e.insert("TZ", "Asia/Tokyo");  // the module warns of the clocks, then refuses its list
  const QString aviso = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
  const struct {
    const char* Nome;
    QString Roteiro;
    int Codigo;
    int Linha;  // of the ERRO line (0: none)
  } casos[] = {
      {"expected next", "open icms modal\nprint-clipboard\nexpect-message " + aviso + "\nprint-summary\n", 0, 0},
      {"not expected", "open icms modal\nprint-summary\n", 1, 1},
      {"another text expected", "open icms modal\nexpect-message Outra coisa.\nprint-summary\n", 1, 1},
      {"expected after another step", "open icms modal\nopen icms modal\nexpect-message " + aviso + "\n", 1, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    const Execucao r = roda({"--batch", roteiro(c.Roteiro)}, e);
    EXPECT_EQ(r.Codigo, c.Codigo) << r.Saida.toStdString();
    if (c.Linha)
      EXPECT_TRUE(r.Saida.contains(QStringLiteral("ERRO (linha %1): falha mostrada em mensagem: ").arg(c.Linha) + aviso))
          << r.Saida.toStdString();
    else
      EXPECT_FALSE(r.Saida.contains("ERRO")) << r.Saida.toStdString();
  }
}

// A `#` starts a comment at the start of a line or after a blank; inside a word it is text.
TEST_F(Host, AHashInsideAWordIsNoComment) {
  const struct {
    const char* Linha;
    const char* Verbo;
    const char* Resto;  // nullptr: no step
  } casos[] = {
      {"answer-file /tmp/EFD#12.txt", "answer-file", "/tmp/EFD#12.txt"},
      {"answer-file /tmp/EFD#12.txt   # the file", "answer-file", "/tmp/EFD#12.txt"},
      {"answer-file /tmp/EFD #12.txt", "answer-file", "/tmp/EFD"},
      {"answer-file /tmp/EFD\t#12.txt", "answer-file", "/tmp/EFD"},
      {"expect-message Nota nº#1 ok", "expect-message", "Nota nº#1 ok"},
      {"# a comment line", nullptr, nullptr},
      {"   # an indented comment", nullptr, nullptr},
      {"close#no blank before it", "close#no", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Linha);
    QList<korva::host::TStep> passos;
    QString erro;
    const bool ok = korva::host::ParseScript(QString::fromUtf8(c.Linha), passos, erro);
    if (!c.Verbo) {
      EXPECT_TRUE(ok);
      EXPECT_TRUE(passos.isEmpty());
    } else if (!c.Resto) {
      EXPECT_FALSE(ok) << "an unknown step";
      EXPECT_TRUE(erro.contains(QString::fromUtf8(c.Verbo))) << erro.toStdString();
    } else {
      ASSERT_TRUE(ok) << erro.toStdString();
      ASSERT_EQ(passos.size(), 1);
      EXPECT_EQ(passos[0].Verb, QString::fromUtf8(c.Verbo));
      EXPECT_EQ(passos[0].Rest, QString::fromUtf8(c.Resto));
    }
  }
  // And the path a script answers so is the one the window takes.
  const QString caminho = pasta_.filePath(QStringLiteral("EFD#12.txt"));
  const Execucao r = roda({"--batch", roteiro("open icms modal\nexpect-window TF_ApuracaoIcmsIPI\nclick B_Altera\n"
                                               "expect-window TF_ApuracaoIcmsIPIDetalhe\nanswer-file " + caminho +
                                               "   # December's\nclick b_diretorioEFD\nprint-text EdtSalvarEmEFD\n")});
  EXPECT_EQ(r.Codigo, 0) << r.Saida.toStdString();
  EXPECT_TRUE(r.Saida.contains("    resposta: " + caminho + "\n")) << r.Saida.toStdString();
  EXPECT_TRUE(r.Saida.contains("EdtSalvarEmEFD:\n    " + caminho + "\n")) << r.Saida.toStdString();
}

}  // namespace
