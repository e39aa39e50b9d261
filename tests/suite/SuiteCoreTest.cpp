// The suite database stand-in: session-owned scratch rows, the packages the frame calls, the
// helpers of its SQL.
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using korva::test::psql;

namespace {

std::unique_ptr<TDatabase> conecta(const QString& nome, const QString& usuario = korva::test::superUser()) {
  auto db = std::make_unique<TDatabase>();
  db->DatabaseName = nome;
  db->LoginPrompt = false;
  db->Params = QStringList{QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                           QStringLiteral("USER NAME=") + usuario};
  db->Open();
  return db;
}

QString valor(const QString& base, const QString& sql) {
  TQuery q;
  q.DatabaseName = base;
  q.SQL.Add(sql);
  q.Open();
  return q.IsEmpty() ? QStringLiteral("<none>") : q.Fields(0)->AsString();
}

void executa(const QString& base, const QString& sql) {
  TQuery q;
  q.DatabaseName = base;
  q.SQL.Add(sql);
  q.ExecSQL();
}

} // namespace

TEST(ClausulaIn, SessionsNeverSeeEachOthersRows) {
  psql("DELETE FROM korva.clausula_in_sessao");
  auto a = conecta(QStringLiteral("Sessao_A"));
  auto b = conecta(QStringLiteral("Sessao_B"));
  const QString contagem = QStringLiteral(
      "SELECT count(*) || ':' || coalesce(string_agg(caracter, ',' ORDER BY caracter), '') "
      "FROM korva.clausula_in WHERE chave = 1");
  executa("Sessao_A", "INSERT INTO korva.clausula_in (chave, caracter) VALUES (1, 'a1'), (1, 'a2'), (2, 'a3')");
  executa("Sessao_B", "INSERT INTO korva.clausula_in (chave, caracter) VALUES (1, 'b1')");
  EXPECT_EQ(valor("Sessao_A", contagem), QStringLiteral("2:a1,a2"));
  EXPECT_EQ(valor("Sessao_B", contagem), QStringLiteral("1:b1"));

  // Updates and deletes through the view touch the session's own rows only.
  executa("Sessao_B", "UPDATE korva.clausula_in SET numero = 9");
  executa("Sessao_B", "DELETE FROM korva.clausula_in WHERE chave = 1");
  EXPECT_EQ(valor("Sessao_A", contagem), QStringLiteral("2:a1,a2"));
  EXPECT_EQ(valor("Sessao_A", "SELECT count(numero) FROM korva.clausula_in"), QStringLiteral("0"));
  EXPECT_EQ(valor("Sessao_B", contagem), QStringLiteral("0:"));

  // Rows stay with their session across transactions; a new session starts empty.
  executa("Sessao_B", "INSERT INTO korva.clausula_in (chave, caracter) VALUES (1, 'b2')");
  EXPECT_EQ(psql("SELECT count(*) FROM korva.clausula_in_sessao"), QStringLiteral("4"));
  EXPECT_EQ(psql("SELECT count(*) FROM korva.clausula_in"), QStringLiteral("0"));
  b->Close();
  b.reset();
  auto c = conecta(QStringLiteral("Sessao_C"));
  EXPECT_EQ(valor("Sessao_C", contagem), QStringLiteral("0:"));
  // What an ended session left is cleared; live sessions keep theirs.
  // Sessions A and C and the psql asking: wait until B's server process has gone.
  const char* sessoes = "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()";
  for (int i = 0; i < 50 && psql(sessoes).toInt() > 3; ++i) QThread::msleep(100);
  EXPECT_EQ(valor("Sessao_C", "SELECT korva.limpa_clausula_in()"), QStringLiteral("1"));
  EXPECT_EQ(valor("Sessao_A", contagem), QStringLiteral("2:a1,a2"));
  EXPECT_EQ(psql("SELECT count(*) FROM korva.clausula_in_sessao"), QStringLiteral("3"));
}

// A session that sets itself up (the module's own connection) clears the scratch and work-table rows
// of sessions that have ended, in every such table, and leaves those of live sessions.
TEST(ClausulaIn, ASessionsStartClearsWhatEndedSessionsLeft) {
  const char* tabelas[] = {"korva.clausula_in_sessao", "korva_nfe.temp_inscricao_estadual_0015_sessao",
                           "korva_nfe.temp_inscricao_estadual_0150_sessao"};
  for (const char* t : tabelas) psql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
  // Rows of a session long gone.
  psql("INSERT INTO korva.clausula_in_sessao (sessao, chave, numero) VALUES ('1.1', 1, 1), ('1.1', 2, 2);"
       "INSERT INTO korva_nfe.temp_inscricao_estadual_0015_sessao (sessao, uf_dest) VALUES ('1.1', 'SP');"
       "INSERT INTO korva_nfe.temp_inscricao_estadual_0150_sessao (sessao, nome_dest) VALUES ('1.1', 'X')");
  auto viva = conecta(QStringLiteral("Sessao_Viva"));
  executa("Sessao_Viva", "INSERT INTO korva.clausula_in (chave, numero) VALUES (1, 10)");
  executa("Sessao_Viva", "INSERT INTO korva_nfe.temp_inscricao_estadual_0015 (uf_dest) VALUES ('MG')");
  executa("Sessao_Viva", "INSERT INTO korva_nfe.temp_inscricao_estadual_0150 (nome_dest) VALUES ('Y')");

  auto nova = conecta(QStringLiteral("Sessao_Nova"));
  executa("Sessao_Nova", "CALL korva.set_nls_parameters()");
  for (const char* t : tabelas) {
    EXPECT_EQ(psql(QStringLiteral("SELECT count(*) FROM %1 WHERE sessao = '1.1'").arg(QString::fromLatin1(t))),
              QStringLiteral("0"))
        << t;
    EXPECT_EQ(psql(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(t))), QStringLiteral("1")) << t;
  }
  EXPECT_EQ(valor("Sessao_Viva", "SELECT numero FROM korva.clausula_in"), QStringLiteral("10"));
}

TEST(ClausulaIn, TheApplicationRoleWorksThroughTheViewOnly) {
  auto demo = conecta(QStringLiteral("Demo"), QStringLiteral("DEMO"));
  executa("Demo", "INSERT INTO korva.clausula_in (chave, numero) VALUES (5, 1)");
  EXPECT_EQ(valor("Demo", "SELECT count(*) FROM korva.clausula_in WHERE chave = 5"), QStringLiteral("1"));
  EXPECT_THROW(valor("Demo", "SELECT count(*) FROM korva.clausula_in_sessao"), EDatabaseError);
}

TEST(PkgKorva, CurrentCompanyBelongsToTheSession) {
  auto a = conecta(QStringLiteral("Sessao_A"));
  auto b = conecta(QStringLiteral("Sessao_B"));
  EXPECT_EQ(valor("Sessao_A", "SELECT coalesce(pkg_korva.get_empresa()::text, 'null') AS empresa FROM dual"),
            QStringLiteral("null"));
  executa("Sessao_A", "CALL pkg_korva.set_empresa(3)");
  executa("Sessao_B", "CALL pkg_korva.set_empresa(4.0)");
  EXPECT_EQ(valor("Sessao_A", "SELECT pkg_korva.get_empresa() AS empresa FROM dual"), QStringLiteral("3"));
  EXPECT_EQ(valor("Sessao_B", "SELECT pkg_korva.get_empresa() AS empresa FROM dual"), QStringLiteral("4"));
}

TEST(PkgKorva, RightsOfTheLoginUser) {
  psql("DELETE FROM korva.usuario_restricao");
  psql("INSERT INTO korva.usuario_restricao (usuario, form, no_insert, no_update, no_delete) VALUES "
       "('demo', NULL, 1, 0, 0), ('DEMO', 'F_Cadastro', 0, 1, 1), ('KORVA', NULL, 0, 0, 1)");
  const QString triplo = QStringLiteral(
      "SELECT concat(nvl(pkg_korva.get_no_insert(), 0), nvl(pkg_korva.get_no_update(), 0), "
      "nvl(pkg_korva.get_no_delete(), 0)) FROM dual");
  const QString triploForm = QStringLiteral(
      "SELECT concat(pkg_korva.get_no_insert('f_cadastro'), pkg_korva.get_no_update('F_Cadastro'), "
      "pkg_korva.get_no_delete('F_Cadastro')) FROM dual");
  struct {
    const char* usuario;
    const char* geral;
    const char* daJanela;
  } casos[] = {{"DEMO", "100", "111"}, {"KORVA", "001", "001"}, {"postgres", "000", "000"}};
  for (const auto& c : casos) {
    auto db = conecta(QStringLiteral("Direitos"), QString::fromLatin1(c.usuario));
    // A role set after login does not change whose rights count.
    if (QString::fromLatin1(c.usuario) != "postgres") executa("Direitos", "SET ROLE \"KORVA_USER\"");
    EXPECT_EQ(valor("Direitos", triplo), QString::fromLatin1(c.geral)) << c.usuario;
    EXPECT_EQ(valor("Direitos", triploForm), QString::fromLatin1(c.daJanela)) << c.usuario;
  }
}

TEST(PkgErro, KnownFailuresGetTheSuitesText) {
  psql("CREATE TABLE IF NOT EXISTS korva.teste_erro (id integer PRIMARY KEY, nome varchar(3) NOT NULL)");
  auto db = conecta(QStringLiteral("Data_Base"));
  const struct {
    const char* sql;
    const char* mensagem;
  } casos[] = {
      {"INSERT INTO korva.teste_erro VALUES (1, 'a'), (1, 'b')", "Registro já cadastrado! Verifique os dados informados."},
      {"INSERT INTO korva.teste_erro VALUES (2, NULL)", "Campo obrigatório não informado: nome."},
      {"INSERT INTO korva.teste_erro VALUES (3, 'abcd')", "Valor maior que o tamanho permitido para o campo!"},
      {"SELECT 1 / 0 FROM dual", "Divisão por zero!"},
      {"SELECT CAST('x' AS integer) FROM dual", "Valor inválido! Verifique os dados informados."},
  };
  for (const auto& c : casos) {
    QString falha;
    try {
      executa("Data_Base", QString::fromUtf8(c.sql));
      ADD_FAILURE() << c.sql;
    } catch (const EDatabaseError& e) {
      falha = e.Message();
    }
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.Add(QStringLiteral("SELECT pkg_erro.mensagem_erro(:texto) AS mensagem FROM dual"));
    q.ParamByName(QStringLiteral("texto")).SetAsString(falha);
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("mensagem"))->AsString(), QString::fromUtf8(c.mensagem))
        << falha.toStdString();
  }
  // Anything else comes back as it is.
  EXPECT_EQ(psql("SELECT pkg_erro.mensagem_erro('Período fechado! CTB_ONLINE')"),
            QStringLiteral("Período fechado! CTB_ONLINE"));
  EXPECT_EQ(psql("SELECT coalesce(pkg_erro.mensagem_erro(NULL), 'null')"), QStringLiteral("null"));
}

TEST(PkgInconsistenciaContabil, RecordsAndClears) {
  psql("DELETE FROM korva_fis.inconsistencia_contabilizacao_teste; "
       "DELETE FROM korva_fis.inconsistencia_contabilizacao");
  psql("INSERT INTO korva_fis.inconsistencia_contabilizacao_teste "
       "(codigo_empresa, data, chave, especie, documento, descricao_erro) VALUES "
       "(1, '2024-01-31', 10, 'NF', '123', 'Conta contábil não informada'), "
       "(1, '2024-01-31', 11, 'NF', '124', 'Histórico inválido')");
  psql("CALL pkg_inconsistencia_contabil.grava_inconsistencia()");
  EXPECT_EQ(psql("SELECT string_agg(documento || ':' || descricao_erro, ';' ORDER BY chave) "
                 "FROM korva_fis.inconsistencia_contabilizacao"),
            QStringLiteral("123:Conta contábil não informada;124:Histórico inválido"));
  psql("CALL pkg_inconsistencia_contabil.zera_inconsistencia()");
  EXPECT_EQ(psql("SELECT count(*) FROM korva_fis.inconsistencia_contabilizacao"), QStringLiteral("0"));
}

TEST(SuiteSql, ClockTextsAndSessionSettings) {
  // The server's clock is local time, to the second.
  const QDateTime agora = QDateTime::fromString(psql("SELECT to_char(sysdate(), 'YYYY-MM-DD HH24:MI:SS')"),
                                                QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  ASSERT_TRUE(agora.isValid());
  EXPECT_LT(std::abs(agora.secsTo(QDateTime::currentDateTime())), 120);
  const struct {
    const char* sql;
    const char* resultado;
  } casos[] = {
      {"SELECT korva.texto_data('31/01/2024')", "2024-01-31 00:00:00"},
      {"SELECT korva.texto_data('29/02/2024 23:59:58')", "2024-02-29 23:59:58"},
      {"SELECT korva.texto_data('04/11/2018')", "2018-11-04 00:00:00"},
      {"SELECT coalesce(korva.texto_data('')::text, 'null')", "null"},
      {"SET DateStyle = 'ISO, MDY'; SELECT korva.texto_data('05/01/2024')", "2024-01-05 00:00:00"},
      {"SELECT korva.texto_numero('1234,5')", "1234.5"},
      {"SELECT korva.texto_numero('-0,000001')", "-0.000001"},
      {"SELECT korva.texto_numero('7')", "7"},
      {"SET DateStyle = 'ISO, MDY'; CALL korva.set_nls_parameters(); SHOW DateStyle", "ISO, DMY"},
  };
  for (const auto& c : casos) EXPECT_EQ(psql(QString::fromUtf8(c.sql)), QString::fromUtf8(c.resultado)) << c.sql;
}
