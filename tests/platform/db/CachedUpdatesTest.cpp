// Cached updates applied through TUpdateSQL with old values, in the caller's transaction; a failed
// apply leaves every pending change as it was.
#include <functional>
#include <gtest/gtest.h>

#include "DbTest.h"
#include "platform/db/Field.h"
#include "platform/db/UpdateSQL.h"

using korva::test::psql;

namespace {

class CachedUpdatesTest : public ::testing::Test {
protected:
  void SetUp() override {
    psql("DROP TABLE IF EXISTS cu_conta; "
         "CREATE TABLE cu_conta (id int PRIMARY KEY, nome text NOT NULL, valor numeric(15,2), abertura date);"
         "INSERT INTO cu_conta VALUES (1,'Caixa',10.50,'2024-01-01'),(2,'Banco',200,'2024-01-02'),"
         "(3,'Estoque',NULL,NULL)");
    db = openTestDatabase();
    upd.ModifySQL.SetText(
        "UPDATE cu_conta SET id = :id, nome = :nome, valor = :valor, abertura = :abertura\n"
        "WHERE id = :OLD_ID");
    upd.InsertSQL.SetText("INSERT INTO cu_conta (id, nome, valor, abertura) VALUES (:id, :nome, :valor, :abertura)");
    upd.DeleteSQL.SetText("DELETE FROM cu_conta WHERE id = :old_id");
    q = makeQuery("SELECT id, nome, valor, abertura FROM cu_conta ORDER BY id");
    q->CachedUpdates = true;
    q->UpdateObject = &upd;
    q->Open();
  }
  QString table() {
    return psql("SELECT string_agg(concat_ws(':', id, nome, valor, abertura), ' ' ORDER BY id) FROM cu_conta");
  }
  // The record window's save: in the caller's transaction, or one of its own.
  void grava() {
    if (!db->InTransaction()) db->StartTransaction();
    try {
      q->Post();
      q->ApplyUpdates();
      db->Commit();
    } catch (...) {
      if (db->InTransaction()) db->Rollback();
      q->Edit();
      throw;
    }
    q->CommitUpdates();
  }
  std::unique_ptr<TDatabase> db;
  TUpdateSQL upd;
  std::unique_ptr<TQuery> q;
  const QString original = "1:Caixa:10.50:2024-01-01 2:Banco:200.00:2024-01-02 3:Estoque";
};

TEST_F(CachedUpdatesTest, EditInsertAndDeleteWaitForApplyAndUseOldValues) {
  // Edit the key itself: the statement finds the row by its old key.
  q->Edit();
  q->FieldByName("id")->SetAsInteger(10);
  q->FieldByName("nome")->SetAsString("Caixa geral");
  q->Post();
  EXPECT_EQ(q->FieldByName("id")->OldValue().toInt(), 1);
  EXPECT_EQ(q->UpdateStatus(), usModified);
  // Edited again before the apply: the old value is still the one read.
  q->Edit();
  q->FieldByName("valor")->SetAsFloat(11.25);
  q->Post();
  EXPECT_EQ(q->FieldByName("id")->OldValue().toInt(), 1);

  q->Append();
  q->FieldByName("id")->SetAsInteger(4);
  q->FieldByName("nome")->SetAsString("Clientes");
  q->FieldByName("abertura")->SetAsDate(QDate(2024, 3, 31));
  q->Post();
  EXPECT_EQ(q->UpdateStatus(), usInserted);
  EXPECT_TRUE(q->FieldByName("valor")->OldValue().isNull());

  ASSERT_TRUE(q->Locate("id", 2));
  q->Delete();
  EXPECT_EQ(q->RecordCount(), 3);
  EXPECT_TRUE(q->UpdatesPending());
  EXPECT_EQ(table(), original);

  db->StartTransaction();
  q->ApplyUpdates();
  EXPECT_EQ(table(), original);  // not committed yet
  db->Commit();
  q->CommitUpdates();
  EXPECT_FALSE(q->UpdatesPending());
  EXPECT_EQ(table(), "3:Estoque 4:Clientes:2024-03-31 10:Caixa geral:11.25:2024-01-01");
}

TEST_F(CachedUpdatesTest, AFailedApplyRolledBackByTheCallerLeavesTheChangesPending) {
  q->Edit();
  q->FieldByName("nome")->SetAsString("Caixa 2");
  q->Post();
  q->Append();
  q->FieldByName("id")->SetAsInteger(2);  // taken
  q->FieldByName("nome")->SetAsString("Duplicado");
  q->Post();

  db->StartTransaction();
  try {
    q->ApplyUpdates();
    FAIL() << "applied";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "duplicate key value violates unique constraint \"cu_conta_pkey\"\n"
                           "Key (id)=(2) already exists.");
  }
  db->Rollback();
  EXPECT_EQ(table(), original);  // the edit applied before the failure went back too
  EXPECT_TRUE(q->UpdatesPending());
  EXPECT_EQ(q->RecordCount(), 4);
  EXPECT_EQ(q->FieldByName("nome")->AsString(), "Duplicado");

  // Corrected, the same changes apply.
  q->Edit();
  q->FieldByName("id")->SetAsInteger(5);
  grava();
  EXPECT_EQ(table(), "1:Caixa 2:10.50:2024-01-01 2:Banco:200.00:2024-01-02 3:Estoque 5:Duplicado");
}

TEST_F(CachedUpdatesTest, ASaveThatFailsLeavesTheRowInEditStateWithTheTypedValues) {
  q->Edit();
  q->FieldByName("nome")->Clear();  // NOT NULL in the database
  q->FieldByName("valor")->SetAsString("99,9");
  EXPECT_THROW(grava(), EDatabaseError);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(q->State(), dsEdit);
  EXPECT_TRUE(q->FieldByName("nome")->IsNull());
  EXPECT_DOUBLE_EQ(q->FieldByName("valor")->AsFloat(), 99.9);
  EXPECT_EQ(table(), original);
  q->FieldByName("nome")->SetAsString("Caixa");
  grava();
  EXPECT_EQ(q->State(), dsBrowse);
  EXPECT_EQ(table(), "1:Caixa:99.90:2024-01-01 2:Banco:200.00:2024-01-02 3:Estoque");
}

TEST_F(CachedUpdatesTest, WithoutATransactionTheApplyIsAllOrNothing) {
  q->Edit();
  q->FieldByName("nome")->SetAsString("Mudou");
  q->Post();
  q->Next();
  q->Edit();
  EXPECT_THROW(q->FieldByName("valor")->SetAsString("abc"), EConvertError);
  q->FieldByName("id")->SetAsInteger(3);  // taken by another row
  q->Post();
  EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(table(), original);
  EXPECT_TRUE(q->UpdatesPending());
}

// An apply whose statement touches no row or several is refused and leaves the change pending: a
// modify or delete that finds no row was overtaken by another user (the row read is not there as it
// was); an insert that writes none, or a statement touching several rows, failed.
TEST_F(CachedUpdatesTest, AnApplyTouchingNoRowOrSeveralIsRefused) {
  struct Case {
    const char* name;
    const char* modifySql;  // nullptr: the fixture's
    const char* insertSql;
    std::function<void(TQuery&)> change;
    const char* other;  // another user's statement before the apply
    QString message;
  } cases[] = {
      {"modify of a row moved meanwhile", nullptr, nullptr,
       [](TQuery& t) { t.Edit(); t.FieldByName("nome")->SetAsString("Meu"); t.Post(); },
       "UPDATE cu_conta SET id = 100 WHERE id = 1", kRegistroAlteradoPorOutroUsuario},
      {"delete of a row deleted meanwhile", nullptr, nullptr, [](TQuery& t) { t.Delete(); },
       "DELETE FROM cu_conta WHERE id = 1", kRegistroAlteradoPorOutroUsuario},
      {"modify touching several rows", "UPDATE cu_conta SET valor = 1 WHERE id >= :OLD_ID", nullptr,
       [](TQuery& t) { t.Edit(); t.FieldByName("nome")->SetAsString("Meu"); t.Post(); }, nullptr,
       QStringLiteral("Update failed")},
      {"insert writing no row", nullptr, "INSERT INTO cu_conta (id, nome) SELECT :id, :nome WHERE false",
       [](TQuery& t) { t.Append(); t.FieldByName("id")->SetAsInteger(7); t.FieldByName("nome")->SetAsString("N"); t.Post(); },
       nullptr, QStringLiteral("Update failed")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.modifySql) upd.ModifySQL.SetText(c.modifySql);
    if (c.insertSql) upd.InsertSQL.SetText(c.insertSql);
    c.change(*q);
    if (c.other) psql(c.other);
    const QString before = table();
    try {
      q->ApplyUpdates();
      ADD_FAILURE() << "applied";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(table(), before) << "nothing written";
  }
}

TEST_F(CachedUpdatesTest, CancelUpdatesRevertsEveryRow) {
  q->Edit();
  q->FieldByName("nome")->SetAsString("X");
  q->Post();
  q->Append();
  q->FieldByName("id")->SetAsInteger(9);
  q->FieldByName("nome")->SetAsString("Novo");
  q->Post();
  q->First();
  q->Next();
  q->Delete();
  q->Last();
  q->Delete();  // the new one: it simply goes
  EXPECT_EQ(q->RecordCount(), 2);
  q->First();
  q->RevertRecord();  // only this row
  EXPECT_EQ(q->FieldByName("nome")->AsString(), "Caixa");
  EXPECT_TRUE(q->UpdatesPending());
  q->CancelUpdates();
  EXPECT_FALSE(q->UpdatesPending());
  QStringList rows;
  for (q->First(); !q->Eof(); q->Next()) rows << q->FieldByName("nome")->AsString();
  EXPECT_EQ(rows, (QStringList{"Caixa", "Banco", "Estoque"}));
}

TEST_F(CachedUpdatesTest, WithoutCachedUpdatesPostAndDeleteWriteAtOnce) {
  q->Close();
  q->CachedUpdates = false;
  q->Open();
  q->Edit();
  q->FieldByName("valor")->SetAsFloat(1.5);
  q->Post();
  EXPECT_EQ(psql("SELECT valor FROM cu_conta WHERE id = 1"), "1.50");
  q->Last();
  q->Delete();
  EXPECT_EQ(psql("SELECT count(*) FROM cu_conta"), "2");
  q->Edit();
  q->FieldByName("id")->SetAsInteger(1);
  EXPECT_THROW(q->Post(), EDatabaseError);  // duplicate key: the row stays in edit state
  EXPECT_EQ(q->State(), dsEdit);
  EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
}

} // namespace
