// The data-set helpers and the transaction of the module's connection.
#include "frame/Dados.h"

#include "Conexao.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

using korva::test::psql;

namespace {

class DadosTest : public ::testing::Test {
protected:
  void SetUp() override {
    psql("DROP TABLE IF EXISTS dados_teste; CREATE TABLE dados_teste (id int, valor numeric, nome varchar(10));"
         "INSERT INTO dados_teste VALUES (1, 2.5, NULL)");
    db_ = abreConexao();
  }
  void TearDown() override { db_.reset(); }
  std::unique_ptr<TDatabase> db_;
};

void executa(const QString& sql) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(sql);
  q.ExecSQL();
}

TEST_F(DadosTest, FieldHelpersOnClosedEmptyAndOpenDataSets) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.SetText(QStringLiteral("SELECT id, valor, nome FROM dados_teste WHERE id = :id"));
  q.ParamByName(QStringLiteral("id")).SetAsInteger(1);
  EXPECT_FALSE(TemLinha(&q));
  EXPECT_EQ(Numero(&q, "VALOR"), 0);
  EXPECT_TRUE(Nulo(&q, "VALOR"));
  q.Open();
  EXPECT_TRUE(TemLinha(&q));
  EXPECT_EQ(Numero(&q, "valor"), 2.5);
  EXPECT_FALSE(Nulo(&q, "VALOR"));
  EXPECT_TRUE(Nulo(&q, "NOME"));
  EXPECT_TRUE(Nulo(&q, "SEM_CAMPO"));
  EXPECT_EQ(Numero(&q, "NOME"), 0);
  EXPECT_EQ(Campo(&q, "id")->AsInteger(), 1);
  EXPECT_THROW(Campo(&q, "SEM_CAMPO"), EDatabaseError);
  EXPECT_FALSE(EmEdicao(&q));
  q.Close();
  q.ParamByName(QStringLiteral("id")).SetAsInteger(2);
  q.Open();
  EXPECT_FALSE(TemLinha(&q));
  EXPECT_EQ(Numero(&q, "VALOR"), 0);
  EXPECT_EQ(BancoDe(&q), db_.get());
  EXPECT_EQ(BancoDados(), db_.get());
}

TEST_F(DadosTest, TransactionOfItsOwnOrTheOneAlreadyOpen) {
  // Its own: committed at the end, rolled back on failure with the failure raised again.
  NaTransacao(db_.get(), [] { executa(QStringLiteral("INSERT INTO dados_teste (id) VALUES (2)")); });
  EXPECT_FALSE(db_->InTransaction());
  EXPECT_THROW(NaTransacao(db_.get(),
                           [] {
                             executa(QStringLiteral("INSERT INTO dados_teste (id) VALUES (3)"));
                             throw Exception(QStringLiteral("falha"));
                           }),
               Exception);
  EXPECT_FALSE(db_->InTransaction());
  EXPECT_EQ(psql("SELECT string_agg(id::text, ',' ORDER BY id) FROM dados_teste"), QStringLiteral("1,2"));

  // Inside an open one: nothing committed or rolled back, the opener decides.
  db_->StartTransaction();
  NaTransacao(db_.get(), [] { executa(QStringLiteral("INSERT INTO dados_teste (id) VALUES (4)")); });
  EXPECT_TRUE(db_->InTransaction());
  EXPECT_THROW(NaTransacao(db_.get(), [] { throw Exception(QStringLiteral("falha")); }), Exception);
  EXPECT_TRUE(db_->InTransaction());
  db_->Rollback();
  EXPECT_EQ(psql("SELECT string_agg(id::text, ',' ORDER BY id) FROM dados_teste"), QStringLiteral("1,2"));
}

}  // namespace
