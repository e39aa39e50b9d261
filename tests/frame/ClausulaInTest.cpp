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

}  // namespace
