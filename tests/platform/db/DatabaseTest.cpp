// The connection: parameters, the after-connect event, the registry by name, the host's handle,
// transactions on the one connection and the server's own failure texts.
#include <gtest/gtest.h>

#include "DbTest.h"
#include "platform/db/Field.h"

using korva::test::psql;

namespace {

int backendPid(const QString& database = QStringLiteral("Data_Base")) {
  auto q = makeQuery("SELECT pg_backend_pid()", database);
  q->Open();
  return q->Fields(0)->AsInteger();
}

class DatabaseTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { psql("DROP TABLE IF EXISTS dt_mov; CREATE TABLE dt_mov (id int PRIMARY KEY, obs text)"); }
  void SetUp() override { psql("DELETE FROM dt_mov"); }
};

TEST_F(DatabaseTest, OpensFromItsParametersAndRaisesAfterConnectOnce) {
  TDatabase db;
  db.DatabaseName = "Data_Base";
  db.Params = testParams();
  db.Params << "DEFAULT COMPANY=7" << "SQLPASSTHRU MODE=SHARED AUTOCOMMIT";
  EXPECT_EQ(db.ParamValue("default company"), "7");
  EXPECT_EQ(db.ParamValue("Server Name"), korva::test::serverName());
  EXPECT_EQ(db.ParamValue("LANGUAGE"), "");
  int calls = 0;
  db.AfterConnect = [&](TDatabase* sender) {
    ++calls;
    EXPECT_EQ(sender, &db);
    // The event may already run statements on the connection.
    auto q = makeQuery("SELECT set_config('application_name', 'modulo', false)");
    q->Open();
  };
  EXPECT_FALSE(db.Connected());
  db.Open();
  db.Open();
  EXPECT_TRUE(db.Connected());
  EXPECT_EQ(calls, 1);
  auto q = makeQuery("SELECT current_setting('application_name'), current_user");
  q->Open();
  EXPECT_EQ(q->Fields(0)->AsString(), "modulo");
  EXPECT_EQ(q->Fields(1)->AsString(), "postgres");
  db.Close();
  EXPECT_FALSE(db.Connected());
  EXPECT_FALSE(q->Active());
}

TEST_F(DatabaseTest, AFailedConnectOrAfterConnectLeavesItClosed) {
  TDatabase db;
  db.DatabaseName = "Data_Base";
  db.Params = QStringList{"SERVER NAME=" + korva::test::pgHost() + "/nao_existe", "USER NAME=postgres"};
  try {
    db.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().contains("database \"nao_existe\" does not exist")) << e.Message().toStdString();
  }
  EXPECT_FALSE(db.Connected());

  db.Params = testParams();
  db.AfterConnect = [](TDatabase*) {
    auto q = makeQuery("SELECT 1 FROM tabela_que_nao_existe");
    q->Open();
  };
  EXPECT_THROW(db.Open(), EDatabaseError);
  EXPECT_FALSE(db.Connected());
}

TEST_F(DatabaseTest, QueriesFindTheDatabaseByNameInAnyLetterCase) {
  auto db = openTestDatabase("Data_Base");
  EXPECT_EQ(Session_FindDatabase("data_base"), db.get());
  EXPECT_EQ(Session_FindDatabase("DATA_BASE"), db.get());
  EXPECT_EQ(Session_FindDatabase("Outra"), nullptr);
  auto q = makeQuery("SELECT 1 AS um", "DATA_BASE");
  q->Open();
  EXPECT_EQ(q->FieldByName("um")->AsInteger(), 1);
  EXPECT_EQ(db->DataSetCount(), 1);
  EXPECT_EQ(db->DataSets().value(0), q.get());
  db->CloseDataSets();
  EXPECT_FALSE(q->Active());
  EXPECT_EQ(db->DataSetCount(), 0);

  // A query moved to another database is listed by that one only.
  auto other = openTestDatabase("Outra");
  q->Prepare();
  EXPECT_EQ(db->DataSetCount(), 1);
  q->DatabaseName = "Outra";
  q->Open();
  EXPECT_EQ(db->DataSetCount(), 0);
  EXPECT_EQ(other->DataSetCount(), 1);
  other.reset();
  EXPECT_FALSE(q->Active());
  db->CloseDataSets();

  auto lost = makeQuery("SELECT 1", "Nenhuma");
  EXPECT_THROW(lost->Open(), EDatabaseError);
}

TEST_F(DatabaseTest, AttachesToTheHostsHandleAndDetaches) {
  // The host's side.
  DbHandle* host = DbOpenHandle(testParams());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->SessionName, "Default");
  TDatabase hostDb;
  hostDb.DatabaseName = "Host";
  hostDb.SetHandle(host);
  const int hostPid = backendPid("Host");

  // The module's side: an open data set is closed by the attach; no after-connect event.
  auto module = openTestDatabase();
  auto open = makeQuery("SELECT 1");
  open->Open();
  int calls = 0;
  module->AfterConnect = [&](TDatabase*) { ++calls; };
  module->SetHandle(host);
  EXPECT_FALSE(open->Active());
  EXPECT_TRUE(module->Connected());
  EXPECT_EQ(module->Handle(), host);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(backendPid(), hostPid);

  // One session, one transaction.
  module->StartTransaction();
  EXPECT_TRUE(hostDb.InTransaction());
  hostDb.Rollback();
  EXPECT_FALSE(module->InTransaction());

  module->SetHandle(nullptr);
  EXPECT_FALSE(module->Connected());
  EXPECT_EQ(backendPid("Host"), hostPid);  // the host's connection lives on

  // A handle of another session is refused.
  DbHandle* other = DbOpenHandle(testParams(), "Outra");
  try {
    module->SetHandle(other);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Database handle owned by a different session");
  }
  EXPECT_FALSE(module->Connected());
  DbCloseHandle(other);

  // The host closing its handle leaves the module closed, not dangling.
  module->SetHandle(host);
  auto q = makeQuery("SELECT 1");
  q->Open();
  hostDb.SetHandle(nullptr);
  DbCloseHandle(host);
  EXPECT_FALSE(module->Connected());
  EXPECT_FALSE(q->Active());
  module->Open();  // from its own parameters again
  EXPECT_NE(backendPid(), hostPid);
}

TEST_F(DatabaseTest, OutsideATransactionEveryStatementCommitsAtOnce) {
  auto db = openTestDatabase();
  auto ins = makeQuery("INSERT INTO dt_mov VALUES (:id, :obs)");
  ins->ParamByName("id").SetAsInteger(1);
  ins->ParamByName("obs").SetAsString("fora");
  ins->ExecSQL();
  EXPECT_EQ(psql("SELECT obs FROM dt_mov WHERE id = 1"), "fora");
  EXPECT_FALSE(db->InTransaction());

  db->StartTransaction();
  EXPECT_TRUE(db->InTransaction());
  EXPECT_THROW(db->StartTransaction(), EDatabaseError);
  ins->ParamByName("id").SetAsInteger(2);
  ins->ExecSQL();
  EXPECT_EQ(psql("SELECT count(*) FROM dt_mov WHERE id = 2"), "0");
  db->Rollback();
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(psql("SELECT count(*) FROM dt_mov WHERE id = 2"), "0");

  db->StartTransaction();
  ins->ExecSQL();
  db->Commit();
  EXPECT_EQ(psql("SELECT count(*) FROM dt_mov WHERE id = 2"), "1");
  EXPECT_THROW(db->Commit(), EDatabaseError);
  EXPECT_EQ(db->Execute("UPDATE dt_mov SET obs = 'x'"), 2);
}

TEST_F(DatabaseTest, ACommitAfterAFailedStatementRollsBackAndSaysSo) {
  auto db = openTestDatabase();
  db->StartTransaction();
  db->Execute("INSERT INTO dt_mov VALUES (10, 'a')");
  EXPECT_THROW(db->Execute("INSERT INTO dt_mov VALUES (10, 'b')"), EDatabaseError);
  try {
    db->Commit();
    FAIL() << "a failed transaction reported as committed";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("Transação desfeita: um comando anterior falhou"));
  }
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(psql("SELECT count(*) FROM dt_mov"), "0");
  db->Execute("INSERT INTO dt_mov VALUES (11, 'depois')");  // the connection works on
  EXPECT_EQ(psql("SELECT count(*) FROM dt_mov"), "1");
}

TEST_F(DatabaseTest, FailuresCarryTheServersOwnText) {
  auto db = openTestDatabase();
  struct Case {
    const char* sql;
    const char* text;
    const char* state;
  } cases[] = {
      {"SELECT 1/0", "division by zero", "22012"},
      {"SELECT * FROM tabela_inexistente", "relation \"tabela_inexistente\" does not exist", "42P01"},
      {"DO $$ BEGIN RAISE EXCEPTION 'Período fechado! Operação não permitida'; END $$",
       "Período fechado! Operação não permitida", "P0001"},
      {"INSERT INTO dt_mov VALUES (1, 'a'), (1, 'b')",
       "duplicate key value violates unique constraint \"dt_mov_pkey\"\nKey (id)=(1) already exists.", "23505"},
      {"SELECT 1; SELECT 1/0", "division by zero", "22012"},
  };
  for (const Case& c : cases) {
    auto q = makeQuery(QString::fromUtf8(c.sql));
    try {
      q->ExecSQL();
      ADD_FAILURE() << c.sql << " did not fail";
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.text)) << c.sql;
      EXPECT_EQ(e.SqlState(), c.state) << c.sql;
    }
  }
  // Opening a statement that returns no rows.
  auto upd = makeQuery("UPDATE dt_mov SET obs = obs");
  EXPECT_THROW(upd->Open(), EDatabaseError);
  auto empty = makeQuery("  ");
  EXPECT_THROW(empty->ExecSQL(), EDatabaseError);
}

} // namespace
