// Forward-only queries: rows streamed from the server in batches, other statements running on the
// same connection meanwhile, transactions around the stream.
#include <gtest/gtest.h>

#include "DbTest.h"
#include "platform/db/Field.h"

using korva::test::psql;

namespace {

class StreamTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    psql("DROP TABLE IF EXISTS st_linha; CREATE TABLE st_linha (id int PRIMARY KEY, texto text, valor numeric(12,2), dia date);"
         "INSERT INTO st_linha SELECT i, 'linha ' || i, i * 0.5, DATE '2024-01-01' + (i % 366) "
         "FROM generate_series(1, 250000) i;"
         "DROP TABLE IF EXISTS st_log; CREATE TABLE st_log (id int)");
  }
  void SetUp() override {
    psql("DELETE FROM st_log");
    db = openTestDatabase();
  }
  static std::unique_ptr<TQuery> stream(const QString& sql) {
    auto q = makeQuery(sql);
    q->UniDirectional = true;
    return q;
  }
  int openCursors() {
    auto q = makeQuery("SELECT count(*) FROM pg_cursors");
    q->Open();
    return q->Fields(0)->AsInteger();
  }
  std::unique_ptr<TDatabase> db;
};

TEST_F(StreamTest, StreamsManyRowsForwardOnly) {
  auto q = stream("SELECT id, texto, valor, dia FROM st_linha WHERE id > :desde ORDER BY id");
  q->ParamByName("desde").SetAsInteger(0);
  q->Open();
  EXPECT_EQ(q->RecordCount(), -1);
  EXPECT_FALSE(q->IsEmpty());
  EXPECT_EQ(q->FieldByName("valor")->DataType(), ftFloat);
  q->First();  // still at the first row: allowed
  qint64 sum = 0;
  int n = 0;
  bool textsRight = true;
  TField* id = q->Fields(0);
  TField* texto = q->FieldByName("TEXTO");
  while (!q->Eof()) {
    ++n;
    sum += id->AsInteger();
    if (n == 3) {
      EXPECT_EQ(q->FieldByName("valor")->AsString(), "1,5");
      EXPECT_EQ(q->FieldByName("dia")->AsString(), "04/01/2024");
      EXPECT_EQ(q->FieldByName("dia")->Value(), Variant(QDateTime(QDate(2024, 1, 4), QTime(0, 0))));
      EXPECT_EQ(q->RecNo(), 3);
    }
    if (texto->AsString() != QStringLiteral("linha ") + QString::number(n)) textsRight = false;
    q->Next();
  }
  EXPECT_EQ(n, 250000);
  EXPECT_EQ(sum, qint64(250000) * 250001 / 2);
  EXPECT_TRUE(textsRight);
  // At the end the last row stays readable and the server's cursor is gone.
  EXPECT_EQ(id->AsInteger(), 250000);
  EXPECT_EQ(openCursors(), 0);
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(StreamTest, OnlyNextMovesAStream) {
  auto q = stream("SELECT id FROM st_linha ORDER BY id");
  q->Open();
  q->Next();
  for (auto op : std::initializer_list<std::function<void()>>{
           [&] { q->Prior(); }, [&] { q->Last(); }, [&] { q->First(); }, [&] { q->Locate("id", 1); },
           [&] { q->GetBookmark(); }, [&] { q->Edit(); }, [&] { q->Append(); }, [&] { q->MoveBy(-1); }}) {
    try {
      op();
      ADD_FAILURE() << "allowed";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), "Operation not allowed on a unidirectional dataset");
    }
  }
  EXPECT_EQ(q->MoveBy(5), 5);
  EXPECT_EQ(q->Fields(0)->AsInteger(), 7);

  auto empty = stream("SELECT id, texto FROM st_linha WHERE id < 0");
  empty->Open();
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_TRUE(empty->Eof());
  EXPECT_EQ(empty->FieldCount(), 2);
  EXPECT_TRUE(empty->Fields(1)->IsNull());
}

TEST_F(StreamTest, OtherStatementsRunAndCommitWhileStreaming) {
  auto master = stream("SELECT id FROM st_linha ORDER BY id");
  auto child = makeQuery("SELECT texto FROM st_linha WHERE id = :id");
  auto log = makeQuery("INSERT INTO st_log VALUES (:id)");
  auto failing = makeQuery("SELECT 1 / (:id - :id)");
  master->Open();
  int n = 0, failures = 0;
  bool childRight = true;
  for (; !master->Eof(); master->Next()) {
    const int id = master->Fields(0)->AsInteger();
    ++n;
    if (id % 5000 == 0) {
      child->ParamByName("id").SetAsInteger(id);
      child->Open();
      if (child->Fields(0)->AsString() != QStringLiteral("linha %1").arg(id)) childRight = false;
      child->Close();
      log->ParamByName("id").SetAsInteger(id);
      log->ExecSQL();
    }
    if (id == 100000) {
      // Committed at once: another session sees it while the stream goes on.
      EXPECT_EQ(psql("SELECT count(*) FROM st_log"), "20");
      failing->ParamByName("id").SetAsInteger(id);
      try {
        failing->Open();
      } catch (const EDatabaseError&) {
        ++failures;
      }
    }
  }
  EXPECT_EQ(n, 250000);
  EXPECT_TRUE(childRight);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(psql("SELECT count(*) FROM st_log"), "50");
  // The child ran 50 times from one statement prepared on the server.
  auto prepared = makeQuery("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE '%WHERE id = $1%'");
  prepared->Open();
  EXPECT_EQ(prepared->Fields(0)->AsInteger(), 1);
  EXPECT_EQ(openCursors(), 0);

  // Two streams at once, the inner one per outer row.
  auto outer = stream("SELECT id FROM st_linha WHERE id <= 30 ORDER BY id");
  auto inner = stream("SELECT count(*) FROM st_linha WHERE id <= :id");
  int rows = 0;
  for (outer->Open(); !outer->Eof(); outer->Next()) {
    inner->ParamByName("id").SetAsInteger(outer->Fields(0)->AsInteger() * 1000);
    inner->Open();
    EXPECT_EQ(inner->Fields(0)->AsInteger(), outer->Fields(0)->AsInteger() * 1000);
    inner->Close();
    ++rows;
  }
  EXPECT_EQ(rows, 30);
}

TEST_F(StreamTest, ATransactionAroundAStream) {
  // Committed in the middle: the stream goes on.
  db->StartTransaction();
  auto q = stream("SELECT id FROM st_linha ORDER BY id");
  q->Open();
  int n = 0;
  for (; !q->Eof(); q->Next()) {
    if (++n == 1000) {
      db->Execute("INSERT INTO st_log VALUES (1)");
      db->Commit();
    }
  }
  EXPECT_EQ(n, 250000);
  EXPECT_EQ(psql("SELECT count(*) FROM st_log"), "1");
  q->Close();

  // A transaction of the module opened and rolled back while a stream is open outside it.
  q->Open();
  n = 0;
  for (; !q->Eof(); q->Next()) {
    if (++n == 500) {
      db->StartTransaction();
      db->Execute("INSERT INTO st_log VALUES (2)");
      db->Rollback();
    }
  }
  EXPECT_EQ(n, 250000);
  EXPECT_EQ(psql("SELECT count(*) FROM st_log"), "1");
  q->Close();

  // Rolled back in the middle: the rows of the stream are lost with it, and it says so.
  db->StartTransaction();
  q->Open();
  n = 0;
  bool failed = false;
  try {
    for (; !q->Eof(); q->Next())
      if (++n == 1000) db->Rollback();
  } catch (const EDatabaseError&) {
    failed = true;
  }
  EXPECT_TRUE(failed);
  EXPECT_LT(n, 250000);
  q->Close();
  EXPECT_EQ(openCursors(), 0);
}

TEST_F(StreamTest, AFailureInTheMiddleOfTheStreamReachesTheReader) {
  auto q = stream("SELECT 1000 / (250000 - id) AS r FROM st_linha ORDER BY id");
  q->Open();
  int n = 0;
  try {
    for (; !q->Eof(); q->Next()) ++n;
    FAIL() << "read to the end";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.Message(), "division by zero");
  }
  EXPECT_LT(n, 250000);  // the rows of the failing batch before the failure do not arrive
  q->Close();
  // The connection works on, outside any transaction.
  EXPECT_FALSE(db->InTransaction());
  db->Execute("INSERT INTO st_log VALUES (2)");
  EXPECT_EQ(psql("SELECT count(*) FROM st_log"), "1");
  EXPECT_EQ(openCursors(), 0);
}

TEST_F(StreamTest, ClosingEarlyFreesTheServersCursor) {
  auto q = stream("SELECT id FROM st_linha ORDER BY id");
  q->Open();
  for (int i = 0; i < 10; ++i) q->Next();
  EXPECT_EQ(openCursors(), 1);  // held by the server, not by us
  q->Close();
  auto c = makeQuery("SELECT count(*) FROM pg_cursors WHERE name LIKE 'korva_c%'");
  c->Open();
  EXPECT_EQ(c->Fields(0)->AsInteger(), 0);
}

} // namespace

namespace {

// Two streams read in step on one connection: each one's prefetch must not collide with the other's.
TEST_F(StreamTest, TwoStreamsReadAlternately) {
  auto a = stream("SELECT id FROM st_linha WHERE id <= 20000 ORDER BY id");
  auto b = stream("SELECT id FROM st_linha WHERE id <= 20000 ORDER BY id DESC");
  a->Open();
  b->Open();
  int n = 0;
  bool inStep = true;
  while (!a->Eof() && !b->Eof()) {
    ++n;
    if (a->Fields(0)->AsInteger() != n || b->Fields(0)->AsInteger() != 20001 - n) inStep = false;
    a->Next();
    b->Next();
  }
  EXPECT_TRUE(inStep);
  EXPECT_EQ(n, 20000);
  EXPECT_TRUE(a->Eof());
  EXPECT_TRUE(b->Eof());
}

} // namespace

namespace {

// Streams read on sessions of their own: the same role and settings as the module's session, one
// query per session at a time, never inside a transaction.
class OwnSessionTest : public StreamTest {
protected:
  static void SetUpTestSuite() {
    StreamTest::SetUpTestSuite();
    psql("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'st_papel') THEN "
         "CREATE ROLE st_papel; END IF; END $$");
  }
  static std::unique_ptr<TQuery> propria(const QString& sql) {
    auto q = stream(sql);
    q->OwnSession = true;
    return q;
  }
  static QString valor(TQuery& q, const char* campo) { return q.FieldByName(QLatin1String(campo))->AsString(); }
  QString pidPrincipal() {
    auto q = makeQuery("SELECT pg_backend_pid()");
    q->Open();
    return q->Fields(0)->AsString();
  }
};

TEST_F(OwnSessionTest, ReadsBesideTheModulesSessionWithItsRoleAndSettings) {
  db->Execute("SET ROLE st_papel");
  db->Execute("SET DateStyle = 'SQL, DMY'");
  db->Execute("SELECT set_config('korva.empresa', '7', false)");
  auto q = propria("SELECT pg_backend_pid() AS pid, current_user AS papel, current_setting('DateStyle') AS datas, "
                   "current_setting('korva.empresa', true) AS empresa");
  q->Open();
  EXPECT_NE(valor(*q, "pid"), pidPrincipal());
  EXPECT_EQ(valor(*q, "papel"), "st_papel");
  EXPECT_EQ(valor(*q, "datas"), "SQL, DMY");
  EXPECT_EQ(valor(*q, "empresa"), "7");
}

TEST_F(OwnSessionTest, InsideATransactionItRunsOnTheModulesSession) {
  db->StartTransaction();
  auto ins = makeQuery("INSERT INTO st_log VALUES (7)");
  ins->ExecSQL();
  auto q = propria("SELECT pg_backend_pid() AS pid, (SELECT count(*) FROM st_log) AS n");
  q->Open();
  EXPECT_EQ(valor(*q, "pid"), pidPrincipal());
  EXPECT_EQ(valor(*q, "n"), "1");  // the transaction's own row
  q->Close();
  db->Rollback();
  EXPECT_EQ(psql("SELECT count(*) FROM st_log"), "0");
}

// A query started ahead reads what was committed when it started; an Open with other values starts
// anew, and one with the same values after DropAhead too.
TEST_F(OwnSessionTest, AheadIsTakenByTheOpenWithTheSameValues) {
  auto q = propria("SELECT count(*) AS n FROM st_log WHERE id >= :desde");
  for (const char* caso : {"same", "other", "dropped"}) {
    SCOPED_TRACE(caso);
    psql("DELETE FROM st_log");
    q->ParamByName("desde").SetAsInteger(1);
    q->Ahead();
    q->Ahead();  // the same values: the query already started stays
    psql("INSERT INTO st_log VALUES (5)");
    if (std::string(caso) == "other") q->ParamByName("desde").SetAsInteger(2);
    if (std::string(caso) == "dropped") q->DropAhead();
    q->Open();
    EXPECT_EQ(valor(*q, "n"), std::string(caso) == "same" ? "0" : "1");
    q->Close();
  }
  q->DropAhead();  // nothing started: nothing happens
}

// Sessions are lent one query at a time, up to their number; beyond it the query runs on the module's
// session. A closed query, one read to its end, or one started ahead and dropped gives its session back.
TEST_F(OwnSessionTest, SessionsAreLentOneQueryAtATime) {
  const QString principal = pidPrincipal();
  std::vector<std::unique_ptr<TQuery>> qs;
  QStringList pids;
  for (int i = 0; i <= kOwnSessions; ++i) {
    qs.push_back(propria("SELECT pg_backend_pid() AS pid FROM generate_series(1, 1000)"));
    qs.back()->Open();
    pids << valor(*qs.back(), "pid");
  }
  EXPECT_EQ(pids.back(), principal);
  pids.removeLast();
  pids.removeDuplicates();
  EXPECT_EQ(pids.size(), kOwnSessions);
  EXPECT_FALSE(pids.contains(principal));

  qs[1]->Close();
  auto outra = propria("SELECT pg_backend_pid() AS pid FROM generate_series(1, 1000)");
  outra->Ahead();
  auto terceira = propria("SELECT pg_backend_pid() + 0 AS pid FROM generate_series(1, 1000)");
  terceira->Open();
  EXPECT_EQ(valor(*terceira, "pid"), principal);  // the freed session went to the query started ahead
  terceira->Close();
  outra->DropAhead();
  terceira->Open();
  EXPECT_EQ(valor(*terceira, "pid"), pids[1]);

  while (!qs[2]->Eof()) qs[2]->Next();  // still open, its rows all read
  auto quarta = propria("SELECT pg_backend_pid() AS pid FROM generate_series(1, 1000)");
  quarta->Open();
  EXPECT_EQ(valor(*quarta, "pid"), pids[2]);
}

} // namespace

namespace {

// A lent session works for the module's session: it reads and writes that session's scratch rows; a
// statement sent ahead runs once and is waited for by the ExecSQL with the same values.
TEST_F(OwnSessionTest, LentSessionsShareTheScratchRowsAndSendStatementsAhead) {
  db->Execute("INSERT INTO korva.clausula_in (chave, numero) VALUES (991, 7)");
  auto q = propria("SELECT pg_backend_pid() AS pid, (SELECT count(*) FROM korva.clausula_in WHERE chave = 991) AS n");
  q->Open();
  EXPECT_NE(valor(*q, "pid"), pidPrincipal());
  EXPECT_EQ(valor(*q, "n"), "1");
  q->Close();

  auto inclui = makeQuery("INSERT INTO korva.clausula_in (chave, numero) "
                          "SELECT 992, g FROM generate_series(1, CAST(:n AS integer)) g");
  inclui->OwnSession = true;
  inclui->ParamByName("n").SetAsInteger(3);
  inclui->ExecAhead();
  inclui->ExecSQL();  // the same values: waits for the one sent
  EXPECT_EQ(inclui->RowsAffected(), 3);
  inclui->ParamByName("n").SetAsInteger(2);
  inclui->ExecAhead();
  inclui->ParamByName("n").SetAsInteger(1);
  inclui->ExecSQL();  // other values: after the one sent, its own
  auto conta = makeQuery("SELECT count(*) FROM korva.clausula_in WHERE chave = 992");
  conta->Open();
  EXPECT_EQ(conta->Fields(0)->AsInteger(), 6);
  conta->Close();

  auto falha = makeQuery("INSERT INTO korva.clausula_in (chave, numero) VALUES (993, 1 / CAST(:zero AS integer))");
  falha->OwnSession = true;
  falha->ParamByName("zero").SetAsInteger(0);
  falha->ExecAhead();
  EXPECT_THROW(falha->ExecSQL(), EDatabaseError);  // its failure reaches the statement that waits
}

// Only the session's own signed invitation lends it; a forged or altered one changes nothing.
TEST_F(OwnSessionTest, InvitationsAreSigned) {
  auto convite = makeQuery("SELECT korva.convite_sessao()");
  convite->Open();
  const QString genuino = convite->Fields(0)->AsString();
  convite->Close();
  const QString principal = genuino.section(u':', 0, 0);
  for (const QString& c : {principal + QStringLiteral(":00"), QStringLiteral("1.2:") + genuino.section(u':', 1),
                           genuino + QStringLiteral("0"), QString()}) {
    SCOPED_TRACE(c.toStdString());
    EXPECT_EQ(psql(QStringLiteral("SELECT korva.adota_sessao('%1')").arg(c)), "f");
  }
  EXPECT_EQ(psql("SELECT count(*) FROM korva.sessao_emprestada WHERE principal = '" + principal + "'"), "0");
}

} // namespace

namespace {

// A suite database without the invitations (an older one) lends no session: a lent session there
// would write scratch rows its module's session never reads.
TEST_F(OwnSessionTest, ADatabaseThatCannotLendItsSessionsLendsNone) {
  psql("ALTER FUNCTION korva.convite_sessao() RENAME TO convite_sessao_antigo");
  db = openTestDatabase();
  auto q = propria("SELECT pg_backend_pid() AS pid");
  q->Open();
  const QString pid = valor(*q, "pid");
  q->Close();
  psql("ALTER FUNCTION korva.convite_sessao_antigo() RENAME TO convite_sessao");
  EXPECT_EQ(pid, pidPrincipal());
}

} // namespace

namespace {

// A session lent again takes the role and settings the module's session has then.
TEST_F(OwnSessionTest, ALentSessionTakesTheSettingsAsTheyAreWhenLent) {
  db->Execute("SET ROLE st_papel");
  db->Execute("SELECT set_config('korva.empresa', '7', false)");
  auto q = propria("SELECT pg_backend_pid() AS pid, current_user AS papel, session_user AS login, "
                   "current_setting('korva.empresa', true) AS empresa");
  q->Open();
  const QString pid = valor(*q, "pid");
  EXPECT_EQ(valor(*q, "papel"), "st_papel");
  EXPECT_EQ(valor(*q, "empresa"), "7");
  q->Close();
  db->Execute("RESET ROLE");
  db->Execute("SELECT set_config('korva.empresa', '8', false)");
  q->Open();
  EXPECT_EQ(valor(*q, "pid"), pid);
  EXPECT_EQ(valor(*q, "papel"), valor(*q, "login"));
  EXPECT_EQ(valor(*q, "empresa"), "8");
}

} // namespace
