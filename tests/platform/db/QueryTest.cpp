// Queries on the real database: parameters of every kind, field access, navigation, events,
// Locate, bookmarks and the data links of bound controls.
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "DbTest.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/core/Format.h"

using korva::test::psql;

namespace {

class QueryTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    psql("DROP TABLE IF EXISTS qt_valores; "
         "CREATE TABLE qt_valores (id int PRIMARY KEY, texto varchar(40), inteiro int, grande bigint, "
         "numero numeric(15,2), real8 float8, dia date, momento timestamp, binario bytea, ativo boolean);"
         "DROP TABLE IF EXISTS qt_pessoa; "
         "CREATE TABLE qt_pessoa (id int PRIMARY KEY, nome text, cidade text, nascimento date);"
         "INSERT INTO qt_pessoa VALUES (1,'Ana','Curitiba','1990-05-01'),(2,'Bruno','Recife',NULL),"
         "(3,'carla','Curitiba','1985-12-24'),(4,'Daniel','Manaus','2000-02-29'),(5,'Eva','',NULL);");
  }
  void SetUp() override { db = openTestDatabase(); }
  std::unique_ptr<TDatabase> db;
};

std::unique_ptr<TQuery> pessoas() { return makeQuery("SELECT id, nome, cidade, nascimento FROM qt_pessoa ORDER BY id"); }

TEST_F(QueryTest, ParametersOfEveryKindReachTheDatabase) {
  psql("DELETE FROM qt_valores");
  auto ins = makeQuery(
      "INSERT INTO qt_valores (id, texto, inteiro, grande, numero, real8, dia, momento, binario, ativo)\n"
      "VALUES (:id, :texto, :inteiro, :grande, :numero, :real8, :dia, :momento, :binario, :ativo)");
  QByteArray bytes("\x00\x01\x7f\x80\xff'\\", 7);
  ins->ParamByName("ID").SetAsInteger(1);
  ins->ParamByName("texto").SetAsString("O'Brien: ação");
  ins->ParamByName("inteiro").SetAsInteger(-42);
  ins->ParamByName("grande").SetAsLargeInt(9000000000LL);
  ins->ParamByName("numero").SetAsFloat(1234.56);
  ins->ParamByName("real8").SetAsFloat(0.1);
  ins->ParamByName("dia").SetAsDate(QDate(2024, 2, 29));
  ins->ParamByName("momento").SetAsDateTime(QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30, 250)));
  ins->ParamByName("binario").SetAsBlob(bytes);
  ins->ParamByName("ativo").SetAsBoolean(true);
  ins->ExecSQL();
  EXPECT_EQ(ins->RowsAffected(), 1);
  // Null, and the empty text bound as Null.
  ins->ParamByName("id").SetAsInteger(2);
  ins->ParamByName("texto").SetAsString("");
  for (const char* p : {"inteiro", "grande", "numero", "real8", "dia", "momento", "binario", "ativo"})
    ins->ParamByName(p).Clear();
  ins->ExecSQL();

  EXPECT_EQ(psql("SELECT concat_ws('|', texto, inteiro, grande, numero, real8, dia, momento, "
                 "encode(binario, 'hex'), ativo) FROM qt_valores WHERE id = 1"),
            "O'Brien: ação|-42|9000000000|1234.56|0.1|2024-02-29|2024-01-31 10:20:30.25|00017f80ff275c|t");
  EXPECT_EQ(psql("SELECT count(*) FROM qt_valores WHERE id = 2 AND texto IS NULL AND inteiro IS NULL AND "
                 "dia IS NULL AND binario IS NULL AND ativo IS NULL"),
            "1");

  auto q = makeQuery("SELECT * FROM qt_valores ORDER BY id");
  q->Open();
  EXPECT_EQ(q->FieldByName("texto")->DataType(), ftString);
  EXPECT_EQ(q->FieldByName("texto")->Size(), 40);
  EXPECT_EQ(q->FieldByName("inteiro")->DataType(), ftInteger);
  EXPECT_EQ(q->FieldByName("grande")->DataType(), ftLargeint);
  EXPECT_EQ(q->FieldByName("numero")->DataType(), ftFloat);
  EXPECT_EQ(q->FieldByName("dia")->DataType(), ftDate);
  EXPECT_EQ(q->FieldByName("momento")->DataType(), ftDateTime);
  EXPECT_EQ(q->FieldByName("binario")->DataType(), ftBlob);
  EXPECT_EQ(q->FieldByName("ativo")->DataType(), ftBoolean);
  EXPECT_EQ(q->FieldByName("texto")->AsString(), "O'Brien: ação");
  EXPECT_EQ(q->FieldByName("inteiro")->AsInteger(), -42);
  EXPECT_EQ(q->FieldByName("grande")->AsLargeInt(), 9000000000LL);
  EXPECT_DOUBLE_EQ(q->FieldByName("numero")->AsFloat(), 1234.56);
  EXPECT_EQ(q->FieldByName("numero")->AsString(), "1234,56");
  EXPECT_EQ(q->FieldByName("real8")->AsString(), "0,1");
  EXPECT_EQ(q->FieldByName("dia")->AsDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
  EXPECT_EQ(q->FieldByName("dia")->Value().typeId(), QMetaType::QDateTime);
  EXPECT_EQ(q->FieldByName("dia")->AsString(), "29/02/2024");
  EXPECT_EQ(q->FieldByName("momento")->AsDateTime(), QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30, 250)));
  EXPECT_EQ(q->FieldByName("momento")->AsString(), "31/01/2024 10:20:30");
  EXPECT_EQ(q->FieldByName("binario")->AsBlob(), bytes);
  EXPECT_TRUE(q->FieldByName("ativo")->AsBoolean());
  q->Next();
  for (int i = 1; i < q->FieldCount(); ++i) {
    EXPECT_TRUE(q->Fields(i)->IsNull()) << q->Fields(i)->FieldName().toStdString();
    EXPECT_EQ(q->Fields(i)->AsString(), "");
  }
  EXPECT_EQ(q->FieldByName("inteiro")->AsInteger(), 0);
}

TEST_F(QueryTest, DatesOnDaysTheLocalClockSkipsMidnight) {
  // Daylight saving started at midnight in Sao Paulo until 2018: 04/11/2018 00:00 never happened there.
  psql("DROP TABLE IF EXISTS qt_datas; CREATE TABLE qt_datas (dia date, momento timestamp)");
  auto ins = makeQuery("INSERT INTO qt_datas VALUES (:dia, :momento)");
  ins->ParamByName("dia").SetAsDate(QDate(2018, 11, 4));
  ins->ParamByName("momento").SetAsDateTime(MakeDateTime(QDate(2018, 11, 4), QTime(0, 30)));
  ins->ExecSQL();
  EXPECT_EQ(psql("SELECT dia || ' ' || momento FROM qt_datas"), "2018-11-04 2018-11-04 00:30:00");
  auto q = makeQuery("SELECT dia, momento FROM qt_datas WHERE dia = :dia");
  q->ParamByName("dia").SetAsDate(QDate(2018, 11, 4));
  q->Open();
  ASSERT_EQ(q->RecordCount(), 1);
  EXPECT_FALSE(q->FieldByName("dia")->IsNull());
  EXPECT_EQ(q->FieldByName("dia")->AsString(), "04/11/2018");
  EXPECT_EQ(q->FieldByName("dia")->AsDateTime().date(), QDate(2018, 11, 4));
  EXPECT_EQ(q->FieldByName("momento")->AsString(), "04/11/2018 00:30:00");
  EXPECT_TRUE(q->Locate("dia", QDate(2018, 11, 4)));
  // And back to the database unchanged.
  auto again = makeQuery("SELECT count(*) FROM qt_datas WHERE dia = :d AND momento = :m");
  again->ParamByName("d").SetValue(q->FieldByName("dia")->Value());
  again->ParamByName("m").SetValue(q->FieldByName("momento")->Value());
  again->Open();
  EXPECT_EQ(again->Fields(0)->AsInteger(), 1);
}

TEST_F(QueryTest, RepeatedNamesQuotesCommentsAndCasts) {
  auto q = makeQuery(
      "SELECT count(*) AS n, ':nome' AS literal, max(\":nome\") AS citado -- :comentario\n"
      "FROM (SELECT 'x' AS \":nome\") s /* :outro */\n"
      "WHERE :Nome::text = 'Ana' OR :NOME = 'Bruno'");
  EXPECT_EQ(q->ParamCount(), 1);
  EXPECT_EQ(q->Params()[0].Name(), "Nome");
  q->ParamByName("nome").SetAsString("Bruno");
  q->Open();
  EXPECT_EQ(q->FieldByName("n")->AsInteger(), 1);
  EXPECT_EQ(q->FieldByName("LITERAL")->AsString(), ":nome");
  EXPECT_EQ(q->FieldByName("citado")->AsString(), "x");
  q->Close();
  q->ParamByName("NOME").SetAsString("Carla");
  q->Open();
  EXPECT_EQ(q->FieldByName("n")->AsInteger(), 0);

  // Repeated name in a table query, numbers and dates compared by the server's types.
  auto p = makeQuery("SELECT nome FROM qt_pessoa WHERE id = :id OR id = :id + 2 OR nascimento = :dia ORDER BY id");
  p->ParamByName("id").SetAsInteger(1);
  p->ParamByName("dia").SetAsDate(QDate(2000, 2, 29));
  p->Open();
  QStringList nomes;
  for (; !p->Eof(); p->Next()) nomes << p->FieldByName("nome")->AsString();
  EXPECT_EQ(nomes, (QStringList{"Ana", "carla", "Daniel"}));
}

// A value takes the type of each place it is written at, as a quoted literal there would: one name
// at places of different types, a place that gives no type (text then), streamed or not, run again
// (prepared) and inside a transaction, which finding the types leaves usable.
TEST_F(QueryTest, EachPlaceGivesTheValueItsOwnType) {
  psql("DELETE FROM qt_valores");
  db->StartTransaction();
  auto ins = makeQuery("INSERT INTO qt_valores (id, texto) VALUES (:v + 100, 'x' || :v)");
  auto sel = makeQuery("SELECT :v + 1 AS soma, :v || 'x' AS texto, :v IS NULL AS nulo, :v AS puro, "
                       "coalesce(:w, 'vazio') AS w FROM dual");
  for (const bool stream : {false, true, false}) {
    SCOPED_TRACE(stream ? "streamed" : "held");
    sel->UniDirectional = stream;
    sel->ParamByName("v").SetAsString("5");
    sel->ParamByName("w").SetAsString("");
    sel->Open();
    EXPECT_EQ(sel->FieldByName("soma")->AsInteger(), 6);
    EXPECT_EQ(sel->FieldByName("texto")->AsString(), "5x");
    EXPECT_FALSE(sel->FieldByName("nulo")->AsBoolean());
    EXPECT_EQ(sel->FieldByName("puro")->AsString(), "5");
    EXPECT_EQ(sel->FieldByName("w")->AsString(), "vazio");
    sel->Close();
  }
  for (const char* v : {"1", "2"}) {
    ins->ParamByName("v").SetAsString(v);
    ins->ExecSQL();
  }
  db->Commit();
  EXPECT_EQ(psql("SELECT string_agg(id || texto, ' ' ORDER BY id) FROM qt_valores"), "101x1 102x2");
}

TEST_F(QueryTest, AParameterNeverSetIsRefused) {
  auto q = makeQuery("SELECT nome FROM qt_pessoa WHERE id = :id");
  try {
    q->Open();
    FAIL() << "opened";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "No value for parameter 'id'");
  }
  EXPECT_FALSE(q->Active());
}

TEST_F(QueryTest, APreparedQueryRunsAgainWithoutBeingParsedAgain) {
  auto q = makeQuery("SELECT nome FROM qt_pessoa WHERE id = :id");
  q->Prepare();
  EXPECT_TRUE(q->Prepared());
  const QString onServer = "SELECT count(*) FROM pg_prepared_statements WHERE name LIKE 'korva_s%'";
  auto count = makeQuery(onServer);
  for (int id : {1, 2, 3, 4, 1}) {
    q->ParamByName("id").SetAsInteger(id);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
    q->Close();
  }
  count->Open();
  EXPECT_EQ(count->Fields(0)->AsInteger(), 1);
  count->Close();
  // A change of SQL clears the prepared state and frees the server's statement; values stay by name.
  q->SQL.Add("AND nome <> 'x'");
  EXPECT_FALSE(q->Prepared());
  q->Open();
  EXPECT_EQ(q->FieldByName("nome")->AsString(), "Ana");
  q->Close();
  count->Open();
  EXPECT_EQ(count->Fields(0)->AsInteger(), 0);
}

TEST_F(QueryTest, FieldsAreFoundInAnyLetterCase) {
  auto q = makeQuery("SELECT id, nome AS \"Nome Completo\", sysdate() AS \"Data\", cidade FROM qt_pessoa ORDER BY id");
  q->Open();
  EXPECT_EQ(q->Fields(0)->FieldName(), "id");
  EXPECT_EQ(q->Fields(1)->FieldName(), "Nome Completo");
  EXPECT_EQ(q->Fields(2)->FieldName(), "Data");
  for (const char* n : {"cidade", "CIDADE", "Cidade"}) EXPECT_EQ(q->FieldByName(n), q->Fields(3)) << n;
  EXPECT_EQ(q->FieldByName("nome completo")->AsString(), "Ana");
  EXPECT_EQ(q->FindField("nada"), nullptr);
  q->SetName("Q_Pessoa");
  try {
    q->FieldByName("NADA");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Q_Pessoa: Field 'NADA' not found");
  }
  EXPECT_THROW(q->Fields(4), EListError);
  EXPECT_THROW(q->Fields(-1), EListError);
  // An empty text from the database is Null, as the system's database keeps it.
  q->Last();
  EXPECT_TRUE(q->FieldByName("cidade")->IsNull());
}

TEST_F(QueryTest, LargeBinaryValuesBothWays) {
  psql("DROP TABLE IF EXISTS qt_blob; CREATE TABLE qt_blob (id int, dados bytea)");
  QByteArray big(3 * 1024 * 1024 + 17, Qt::Uninitialized);
  auto* rng = QRandomGenerator::global();
  for (char& c : big) c = char(rng->generate() & 0xff);
  auto ins = makeQuery("INSERT INTO qt_blob VALUES (1, :dados)");
  ins->ParamByName("dados").SetAsBlob(big);
  ins->ExecSQL();
  const QString md5 = QString::fromLatin1(QCryptographicHash::hash(big, QCryptographicHash::Md5).toHex());
  EXPECT_EQ(psql("SELECT md5(dados) FROM qt_blob"), md5);
  auto q = makeQuery("SELECT dados FROM qt_blob");
  q->Open();
  EXPECT_EQ(q->Fields(0)->AsBlob(), big);
}

TEST_F(QueryTest, NavigationCountsAndEnds) {
  auto q = pessoas();
  q->Open();
  EXPECT_TRUE(q->Bof());
  EXPECT_FALSE(q->Eof());
  EXPECT_EQ(q->RecordCount(), 5);
  EXPECT_EQ(q->RecNo(), 1);
  q->Last();
  EXPECT_TRUE(q->Eof());
  EXPECT_EQ(q->RecNo(), 5);
  q->Next();
  EXPECT_EQ(q->RecNo(), 5);
  q->Prior();
  EXPECT_FALSE(q->Eof());
  EXPECT_EQ(q->FieldByName("id")->AsInteger(), 4);
  EXPECT_EQ(q->MoveBy(-10), -3);
  EXPECT_TRUE(q->Bof());
  EXPECT_EQ(q->FieldByName("id")->AsInteger(), 1);
  q->SetRecNo(3);
  EXPECT_EQ(q->FieldByName("nome")->AsString(), "carla");
  int n = 0;
  for (q->First(); !q->Eof(); q->Next()) ++n;
  EXPECT_EQ(n, 5);

  // Refresh reads the rows again and stays on the same record number.
  q->SetRecNo(2);
  psql("UPDATE qt_pessoa SET cidade = 'Olinda' WHERE id = 2");
  q->Refresh();
  EXPECT_EQ(q->RecNo(), 2);
  EXPECT_EQ(q->FieldByName("cidade")->AsString(), "Olinda");
  psql("UPDATE qt_pessoa SET cidade = 'Recife' WHERE id = 2");

  auto empty = makeQuery("SELECT * FROM qt_pessoa WHERE id < 0");
  empty->Open();
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_TRUE(empty->Eof());
  EXPECT_TRUE(empty->Bof());
  EXPECT_EQ(empty->RecNo(), 0);
  EXPECT_EQ(empty->FieldCount(), 4);
  EXPECT_THROW(empty->Delete(), EDatabaseError);
}

TEST_F(QueryTest, EventsComeInOrderAndAHandlerCanRefuse) {
  auto q = pessoas();
  QStringList log;
  auto rec = [&log](const char* name) { return [&log, name](TDataSet*) { log << name; }; };
  q->BeforeOpen = rec("BeforeOpen");
  q->AfterOpen = rec("AfterOpen");
  q->BeforeClose = rec("BeforeClose");
  q->AfterClose = rec("AfterClose");
  q->BeforeInsert = rec("BeforeInsert");
  q->AfterInsert = rec("AfterInsert");
  q->OnNewRecord = [&log](TDataSet* ds) {
    log << "OnNewRecord";
    ds->FieldByName("cidade")->SetAsString("Natal");
  };
  q->BeforeEdit = rec("BeforeEdit");
  q->AfterEdit = rec("AfterEdit");
  q->BeforePost = rec("BeforePost");
  q->AfterPost = rec("AfterPost");
  q->BeforeCancel = rec("BeforeCancel");
  q->AfterCancel = rec("AfterCancel");
  q->BeforeDelete = rec("BeforeDelete");
  q->AfterDelete = rec("AfterDelete");
  q->BeforeScroll = rec("BeforeScroll");
  q->AfterScroll = rec("AfterScroll");
  TField* nome = nullptr;

  q->Open();
  nome = q->FieldByName("nome");
  nome->OnValidate = [&log](TField*) { log << "OnValidate"; };
  nome->OnChange = [&log](TField*) { log << "OnChange"; };
  q->Next();
  q->Edit();
  nome->SetAsString("Beto");
  q->Post();
  q->Insert();
  EXPECT_EQ(q->FieldByName("cidade")->AsString(), "Natal");
  EXPECT_FALSE(q->Modified());  // defaults of a new record are no change
  q->Cancel();
  q->Delete();
  q->Close();
  EXPECT_EQ(log, (QStringList{"BeforeOpen", "AfterOpen", "AfterScroll",
                              "BeforeScroll", "AfterScroll",
                              "BeforeEdit", "AfterEdit", "OnValidate", "OnChange", "BeforePost", "AfterPost",
                              "BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",
                              "BeforeCancel", "AfterCancel",
                              "BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll",
                              "BeforeClose", "AfterClose"}));

  // Abort() in a handler refuses the action and reaches the caller.
  q->BeforePost = [](TDataSet*) { Abort(); };
  q->Open();
  q->Edit();
  q->FieldByName("nome")->SetAsString("X");
  EXPECT_THROW(q->Post(), EAbort);
  EXPECT_EQ(q->State(), dsEdit);
  EXPECT_EQ(q->FieldByName("nome")->AsString(), "X");
  q->Cancel();
  EXPECT_EQ(q->FieldByName("nome")->AsString(), "Ana");
  // A failing validation keeps the previous value.
  q->FieldByName("nome")->OnValidate = [](TField* f) {
    if (f->AsString().isEmpty()) throw EDatabaseError("Nome obrigatório");
  };
  q->Edit();
  EXPECT_THROW(q->FieldByName("nome")->Clear(), EDatabaseError);
  EXPECT_EQ(q->FieldByName("nome")->AsString(), "Ana");
  EXPECT_FALSE(q->FieldByName("nome")->Modified());
}

TEST_F(QueryTest, EditingKeepsOldValuesAndRefusesOutsideEditState) {
  auto q = pessoas();
  q->Open();
  TField* nome = q->FieldByName("nome");
  EXPECT_THROW(nome->SetAsString("x"), EDatabaseError);
  q->Edit();
  nome->SetAsString("Anita");
  EXPECT_TRUE(nome->Modified());
  EXPECT_EQ(nome->Value().toString(), "Anita");
  EXPECT_EQ(nome->OldValue().toString(), "Ana");
  q->Post();
  EXPECT_EQ(q->State(), dsBrowse);
  q->Post();  // nothing to post
  q->FieldByName("id")->ReadOnly = true;
  q->Edit();
  EXPECT_THROW(q->FieldByName("id")->SetAsInteger(9), EDatabaseError);
  q->Cancel();
  q->Append();
  EXPECT_TRUE(q->FieldByName("nome")->OldValue().isNull());
  q->FieldByName("nome")->SetAsString("Zeca");
  q->Post();
  EXPECT_EQ(q->RecordCount(), 6);
  EXPECT_EQ(q->RecNo(), 6);
  // Nothing of it reached the database without an update object.
  EXPECT_EQ(psql("SELECT nome FROM qt_pessoa WHERE id = 1"), "Ana");
}

TEST_F(QueryTest, LocateAndBookmarks) {
  auto q = pessoas();
  q->Open();
  struct Case {
    const char* fields;
    Variant values;
    TLocateOptions options;
    int id;  // 0: not found
  } cases[] = {
      {"nome", "Daniel", {}, 4},
      {"NOME", "daniel", {}, 0},
      {"nome", "CARLA", loCaseInsensitive, 3},
      {"nome", "Dan", loPartialKey, 4},
      {"nome", "da", loPartialKey | loCaseInsensitive, 4},
      {"cidade;nome", VarArrayOf({"Curitiba", "carla"}), {}, 3},
      {"id", 2.0, {}, 2},
      {"id", "5", {}, 5},
      {"nascimento", QDate(1985, 12, 24), {}, 3},
      {"nascimento", Null(), {}, 2},
      {"id", "abc", {}, 0},
  };
  for (const Case& c : cases) {
    q->First();
    const bool found = q->Locate(c.fields, c.values, c.options);
    EXPECT_EQ(found, c.id != 0) << c.fields << " " << VarToStr(c.values).toStdString();
    EXPECT_EQ(q->FieldByName("id")->AsInteger(), c.id ? c.id : 1) << c.fields;
  }
  EXPECT_EQ(q->Lookup("id", 4, "nome").toString(), "Daniel");
  EXPECT_TRUE(q->Lookup("id", 99, "nome").isNull());

  q->Locate("id", 3);
  const TBookmark mark = q->GetBookmark();
  q->First();
  EXPECT_TRUE(q->BookmarkValid(mark));
  q->GotoBookmark(mark);
  EXPECT_EQ(q->FieldByName("id")->AsInteger(), 3);
  q->Delete();
  EXPECT_FALSE(q->BookmarkValid(mark));
  EXPECT_THROW(q->GotoBookmark(mark), EDatabaseError);
  EXPECT_THROW(q->Locate("nada", 1), EDatabaseError);
}

// A control's link that notes what it is told.
class NotingLink : public TFieldDataLink {
public:
  QStringList log;
  void ActiveChanged() override { TFieldDataLink::ActiveChanged(); log << QString("active:%1").arg(Active()); }
  void EditingChanged() override { TFieldDataLink::EditingChanged(); log << QString("editing:%1").arg(Editing()); }
  void DataSetScrolled(int d) override { log << QString("scrolled:%1").arg(d); TFieldDataLink::DataSetScrolled(d); }
};

TEST_F(QueryTest, DataLinksFollowTheDataSet) {
  auto q = pessoas();
  TDataSource src;
  NotingLink link;
  QString shown;
  link.SetFieldName("NOME");
  link.OnDataChange = [&] { shown = link.Field() ? link.Field()->DisplayText() : QString(); };
  QString typed;
  link.OnUpdateData = [&] { link.Field()->SetAsString(typed); };
  src.AddLink(&link);
  src.DataSet = q.get();
  int stateChanges = 0;
  src.OnStateChange = [&](TDataSource*) { ++stateChanges; };
  EXPECT_FALSE(link.Active());

  q->Open();
  EXPECT_TRUE(link.Active());
  ASSERT_NE(link.Field(), nullptr);
  EXPECT_EQ(shown, "Ana");
  q->Next();
  EXPECT_EQ(shown, "Bruno");
  EXPECT_TRUE(link.log.contains("scrolled:1"));

  // Typing in the control puts the data set in edit state; Post asks the control for its text.
  EXPECT_TRUE(link.Edit());
  EXPECT_EQ(q->State(), dsEdit);
  typed = "Bruna";
  link.Modified();
  q->Post();
  EXPECT_EQ(q->FieldByName("nome")->AsString(), "Bruna");
  EXPECT_EQ(shown, "Bruna");
  src.AutoEdit = false;
  EXPECT_FALSE(link.Edit());
  EXPECT_EQ(q->State(), dsBrowse);

  // Disabled controls hear nothing until enabled again, then one change.
  link.log.clear();
  q->DisableControls();
  q->Next();
  q->Next();
  EXPECT_TRUE(q->ControlsDisabled());
  EXPECT_EQ(shown, "Bruna");
  q->EnableControls();
  EXPECT_EQ(shown, "Daniel");
  EXPECT_TRUE(link.log.isEmpty());

  q->Close();
  EXPECT_FALSE(link.Active());
  EXPECT_EQ(link.Field(), nullptr);
  EXPECT_GE(stateChanges, 4);
  src.DataSet = nullptr;
  q->Open();
  EXPECT_FALSE(link.Active());
}

} // namespace
