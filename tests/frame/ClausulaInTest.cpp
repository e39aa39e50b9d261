// The connection's CLAUSULA_IN writer: its rows, and its statements prepared once per connection.
#include "frame/ClausulaIn.h"

#include "Conexao.h"
#include "frame/Biblioteca.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

namespace {

QString linhas(int chave) {
  return umValor(QStringLiteral("SELECT coalesce(string_agg(coalesce(caracter, '-') || '/' || "
                                "coalesce(numero::text, '-'), ',' ORDER BY caracter, numero), '') "
                                "FROM korva.clausula_in WHERE chave = %1")
                     .arg(chave));
}

// The writer's statements the server holds prepared in this session, by kind.
QString preparados() {
  return umValor(QStringLiteral(
      "SELECT coalesce(string_agg(split_part(statement, ' ', 1) || ':' || n, ',' ORDER BY 1), '') FROM "
      "(SELECT statement, count(*) AS n FROM pg_prepared_statements "
      "WHERE statement LIKE '%korva.clausula_in %' GROUP BY statement) s"));
}

TEST(ClausulaInTest, RowsOfEachKindWithOneStatementPreparedPerKindAndConnection) {
  auto db = abreConexao();
  ApagaClausulaIn(80);
  IncluirClausulaIN(80, QStringLiteral("C100"), 7.5);
  IncluirClausulaIN(80, QStringLiteral("0150"), 3);
  for (int i = 0; i < 5; ++i) InsereValorClausulaIn(81, i);
  InsereValorClausulaIn(81, QStringLiteral("x"));
  EXPECT_EQ(linhas(80), QStringLiteral("0150/3,C100/7.5"));
  EXPECT_EQ(linhas(81), QStringLiteral("x/-,-/0,-/1,-/2,-/3,-/4"));
  // Delete, the row insert, the number and the text insert: each prepared once for all its runs.
  ApagaClausulaIn(81);
  EXPECT_EQ(linhas(81), QString());
  EXPECT_EQ(preparados(), QStringLiteral("DELETE:1,INSERT:1,INSERT:1,INSERT:1"));

  // The connection's data sets closed and unprepared, then a new connection: prepared again there.
  db->CloseDataSets();
  IncluirClausulaIN(82, QStringLiteral("A"), 1);
  db->Close();
  db->Open();
  EXPECT_EQ(preparados(), QString());
  IncluirClausulaIN(82, QStringLiteral("B"), 2);
  IncluirClausulaIN(82, QStringLiteral("C"), 3);
  EXPECT_EQ(linhas(82), QStringLiteral("B/2,C/3"));
  EXPECT_EQ(preparados(), QStringLiteral("INSERT:1"));

  // A database object made anew has a writer of its own.
  db.reset();
  db = abreConexao();
  IncluirClausulaIN(83, QStringLiteral("D"), 4);
  EXPECT_EQ(linhas(83), QStringLiteral("D/4"));
  ApagaClausulaIn(83);
}

// Every column of a key's rows, in the order the rows went in (the session's own rows of the table).
QString colunas(int chave) {
  return umValor(QStringLiteral("SELECT coalesce(string_agg(concat_ws('/', coalesce(caracter, '<n>'), "
                                "coalesce(numero::text, '<n>'), coalesce(data::text, '<n>')), ' | ' ORDER BY ctid), '') "
                                "FROM korva.clausula_in_sessao WHERE sessao = korva.sessao_banco() AND chave = %1")
                     .arg(chave));
}

QString contagem(int chave) {
  return umValor(QStringLiteral("SELECT count(*) FROM korva.clausula_in WHERE chave = %1").arg(chave));
}

// A query that stands for the pre-pass whose rows are being read while values are fed.
std::unique_ptr<TQuery> guarda() {
  auto q = std::make_unique<TQuery>();
  q->DatabaseName = QStringLiteral("Data_Base");
  q->SQL.Add(QStringLiteral("SELECT 1"));
  q->Open();
  return q;
}

// The same values fed one by one and held: the same rows, in the same order.
TEST(ClausulaInTest, HeldRowsAreTheRowsOfSingleInserts) {
  auto db = abreConexao();
  const Variant valores[] = {
      QStringLiteral("simples"), QStringLiteral("aspas \"duplas\" e 'simples'"), QStringLiteral("barra \\ e \\\""),
      QStringLiteral("{chaves,vírgula}"), QStringLiteral("NULL"), QStringLiteral(" espaços "), QStringLiteral("Ação ç ã"),
      QString(), 0, -12, 7.5, 0.1, 1234.5678, 1e20, -3.25e-7, Variant::fromValue<float>(2.5f),
      Variant::fromValue<uchar>(200), Variant::fromValue<short>(-3), QDate(2024, 1, 31),
      QDateTime(QDate(2024, 2, 29), QTime(10, 20, 30)), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 700)),
  };
  TClausulaIn& c = ClausulaIn();
  c.Apaga(84);
  c.Apaga(85);
  for (const Variant& v : valores) c.InsereValor(84, v);
  c.Inclui(84, QStringLiteral("C100"), 7.25);
  c.Inclui(84, QString(), -1);
  c.Inclui(84, QStringLiteral("a\"b"), 1e-3);

  auto q = guarda();
  c.Retem(*q);
  EXPECT_TRUE(c.Retendo());
  for (const Variant& v : valores) c.InsereValor(85, v);
  c.Inclui(85, QStringLiteral("C100"), 7.25);
  c.Inclui(85, QString(), -1);
  c.Inclui(85, QStringLiteral("a\"b"), 1e-3);
  // Nothing is in the table while it is held.
  EXPECT_EQ(contagem(85), QStringLiteral("0"));
  c.Envia();
  EXPECT_TRUE(c.Retendo());
  EXPECT_EQ(colunas(85), colunas(84));
  EXPECT_EQ(contagem(85), QString::number(std::size(valores) + 3));
  c.Solta();
  c.Apaga(84);
  c.Apaga(85);
}

TEST(ClausulaInTest, HeldRowsGoWhenTheGuardClosesOrGoesAndBeforeADelete) {
  auto db = abreConexao();
  TClausulaIn& c = ClausulaIn();
  c.Apaga(86);
  c.Apaga(87);

  // Sent when the guard closes; from then on rows go one by one.
  auto q = guarda();
  c.Retem(*q);
  c.InsereValor(86, 1);
  c.InsereValor(86, 2);
  EXPECT_EQ(contagem(86), QStringLiteral("0"));
  q->Close();
  EXPECT_FALSE(c.Retendo());
  EXPECT_EQ(contagem(86), QStringLiteral("2"));
  c.InsereValor(86, 3);
  EXPECT_EQ(contagem(86), QStringLiteral("3"));

  // A delete sends what is held first: the key's held rows go, another key's stay.
  q->Open();
  c.Retem(*q);
  c.InsereValor(86, 4);
  c.InsereValor(87, QStringLiteral("fica"));
  c.Apaga(86);
  EXPECT_EQ(contagem(86), QStringLiteral("0"));
  EXPECT_EQ(colunas(87), QStringLiteral("fica/<n>/<n>"));

  // The same query guarding a third time: its close sends again.
  q->Close();
  q->Open();
  c.Retem(*q);
  c.InsereValor(87, QStringLiteral("terceira"));
  EXPECT_EQ(contagem(87), QStringLiteral("1"));
  q->Close();
  EXPECT_EQ(contagem(87), QStringLiteral("2"));

  // A guard gone without closing: what was held goes with the next row, which goes at once.
  q->Open();
  c.Retem(*q);
  c.InsereValor(87, QStringLiteral("retida"));
  q.reset();
  c.InsereValor(87, QStringLiteral("depois"));
  EXPECT_FALSE(c.Retendo());
  EXPECT_EQ(colunas(87), QStringLiteral("fica/<n>/<n> | terceira/<n>/<n> | retida/<n>/<n> | depois/<n>/<n>"));

  // A guard not open yet when a row comes: the row goes at once.
  auto fechada = std::make_unique<TQuery>();
  fechada->DatabaseName = QStringLiteral("Data_Base");
  fechada->SQL.Add(QStringLiteral("SELECT 1"));
  c.Retem(*fechada);
  c.InsereValor(87, QStringLiteral("já"));
  EXPECT_EQ(contagem(87), QStringLiteral("5"));
  c.Apaga(87);
}

TEST(ClausulaInTest, ManyHeldRowsGoInFullBatchesInOrderWithOneStatement) {
  auto db = abreConexao();
  TClausulaIn& c = ClausulaIn();
  c.Apaga(88);
  auto q = guarda();
  c.Retem(*q);
  const int n = 12001;
  for (int i = 0; i < n; ++i) c.InsereValor(88, i);
  // Full batches are already in the table; the rest goes with the guard.
  EXPECT_EQ(contagem(88), QStringLiteral("10000"));
  q->Close();
  EXPECT_EQ(umValor(QStringLiteral("SELECT count(*) || '/' || bool_and(numero = r - 1) FROM "
                                   "(SELECT numero, row_number() OVER (ORDER BY ctid) AS r FROM korva.clausula_in_sessao "
                                   "WHERE sessao = korva.sessao_banco() AND chave = 88) s")),
            QStringLiteral("%1/true").arg(n));
  EXPECT_EQ(umValor(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE '%inclui_clausula_in%'")),
            QStringLiteral("1"));
  c.Apaga(88);
}

// The application role, which reaches the scratch rows through the view only, sends a batch too: its
// rows are its own session's, which another session's view does not show.
TEST(ClausulaInTest, HeldRowsOfTheApplicationRoleAreItsSessionsRows) {
  auto db = abreConexao(QStringLiteral("DEMO"));
  TClausulaIn& c = ClausulaIn();
  c.Apaga(90);
  auto q = guarda();
  c.Retem(*q);
  c.InsereValor(90, 1);
  c.InsereValor(90, QStringLiteral("dois"));
  c.InsereValor(90, QDate(2024, 3, 1));
  q->Close();
  EXPECT_EQ(umValor(QStringLiteral("SELECT string_agg(concat_ws('/', coalesce(caracter, '<n>'), coalesce(numero::text, '<n>'), "
                                   "coalesce(data::text, '<n>')), ' | ' ORDER BY caracter NULLS FIRST, numero NULLS FIRST) "
                                   "FROM korva.clausula_in WHERE chave = 90")),
            QStringLiteral("<n>/<n>/2024-03-01 00:00:00 | <n>/1/<n> | dois/<n>/<n>"));
  const QString sessao = umValor(QStringLiteral("SELECT korva.sessao_banco()"));
  EXPECT_EQ(korva::test::psql(QStringLiteral("SELECT count(*) FROM korva.clausula_in WHERE chave = 90")).trimmed(),
            QStringLiteral("0"));
  EXPECT_EQ(korva::test::psql(QStringLiteral("SELECT string_agg(DISTINCT sessao, ',') FROM korva.clausula_in_sessao "
                                             "WHERE chave = 90")).trimmed(),
            sessao);
  c.Apaga(90);
}

TEST(ClausulaInTest, ARefusedHeldValueLeavesNothingOfItself) {
  auto db = abreConexao();
  TClausulaIn& c = ClausulaIn();
  c.Apaga(89);
  auto q = guarda();
  c.Retem(*q);
  c.Inclui(89, QStringLiteral("antes"), 1);
  EXPECT_ANY_THROW(c.Inclui(89, QStringLiteral("a") + QChar(0) + QStringLiteral("b"), 2));
  EXPECT_ANY_THROW(c.InsereValor(89, true));
  c.Inclui(89, QStringLiteral("depois"), 3);
  q->Close();
  EXPECT_EQ(colunas(89), QStringLiteral("antes/1/<n> | depois/3/<n>"));
  c.Apaga(89);
}

}  // namespace
