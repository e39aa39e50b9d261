// The parameters found in SQL text and the texts the server reads their values from.
#include <gtest/gtest.h>
#include <limits>

#include "platform/core/Exceptions.h"
#include "platform/db/internal/SqlText.h"

using namespace korva::db;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(", ").toStdString() << ']'; }

namespace {

TEST(SqlText, FindsParametersOutsideQuotesAndComments) {
  struct Case {
    const char* sql;
    QStringList names;
    const char* positional;
  } cases[] = {
      {"select * from t where a = :a and b = :B or c = :A", {"a", "B"},
       "select * from t where a = $1 and b = $2 or c = $3"},
      {"select ':x', \":y\", :z from dual", {"z"}, "select ':x', \":y\", $1 from dual"},
      {"select 'it''s :no', :sim", {"sim"}, "select 'it''s :no', $1"},
      {"-- :c\nselect /* :d /* nested :e */ :f */ :g", {"g"}, "-- :c\nselect /* :d /* nested :e */ :f */ $1"},
      {"select :v::numeric, x::text, y :: int", {"v"}, "select $1::numeric, x::text, y :: int"},
      {"begin x := :a; end", {"a"}, "begin x := $1; end"},
      {"DO $$ begin x := :a; end $$", {}, "DO $$ begin x := :a; end $$"},
      {"select $tag$ :a $tag$, :b, a$b", {"b"}, "select $tag$ :a $tag$, $1, a$b"},
      {"select E'it\\'s :x', :y", {"y"}, "select E'it\\'s :x', $1"},
      {"select e'\\\\', :y", {"y"}, "select e'\\\\', $1"},
      {"where chave = :1 and nome = :\"Nome Composto\"", {"1", "Nome Composto"}, "where chave = $1 and nome = $2"},
      {"select :campo_1,:Campo_2\n,:ação", {"campo_1", "Campo_2", "ação"}, "select $1,$2\n,$3"},
      {"select 'x' || :a || 'y'", {"a"}, "select 'x' || $1 || 'y'"},
      {"select '", {}, "select '"},
      {"select 1 -- : tail", {}, "select 1 -- : tail"},
  };
  for (const Case& c : cases) {
    const ParsedSql p = ParseSql(QString::fromUtf8(c.sql));
    EXPECT_EQ(p.names, c.names) << c.sql;
    EXPECT_EQ(p.positional(), QString::fromUtf8(c.positional)) << c.sql;
  }
}

TEST(SqlText, KnowsTheStatementKind) {
  struct Case {
    const char* sql;
    const char* word;
    bool query;
    bool preparable;
  } cases[] = {
      {"  (select 1)", "SELECT", true, true},
      {"/* Clausula WHERE */\nWith x as (select 1) select * from x", "WITH", true, true},
      {"-- c\n  insert into t values (1)", "INSERT", false, true},
      {"update t set a = 1", "UPDATE", false, true},
      {"CALL pkg.proc(:a)", "CALL", false, false},
      {"DO $$ begin null; end $$", "DO", false, false},
      {"values (1)", "VALUES", true, true},
      {"", "", false, false},
  };
  for (const Case& c : cases) {
    const ParsedSql p = ParseSql(c.sql);
    EXPECT_EQ(p.firstWord, c.word) << c.sql;
    EXPECT_EQ(p.isQuery(), c.query) << c.sql;
    EXPECT_EQ(p.preparable(), c.preparable) << c.sql;
  }
}

TEST(SqlText, ParameterTextsForValues) {
  struct Case {
    Variant value;
    TFieldType hint;
    const char* text;  // nullptr: NULL
  } cases[] = {
      {Null(), ftUnknown, nullptr},
      {QString(""), ftString, nullptr},
      {QByteArray(), ftBlob, nullptr},
      {QDateTime(), ftDateTime, nullptr},
      {QString("O'Brien \\ ação"), ftString, "O'Brien \\ ação"},
      {7, ftInteger, "7"},
      {qlonglong(-9000000000LL), ftLargeint, "-9000000000"},
      {1.5, ftFloat, "1.5"},
      {0.1, ftFloat, "0.1"},
      {std::numeric_limits<double>::quiet_NaN(), ftFloat, "NaN"},
      {-std::numeric_limits<double>::infinity(), ftFloat, "-Infinity"},
      {true, ftBoolean, "1"},
      {QDate(2024, 2, 29), ftDate, "2024-02-29"},
      {QDateTime(QDate(2024, 1, 5), QTime(0, 0)), ftDateTime, "2024-01-05"},
      {QDateTime(QDate(2024, 1, 5), QTime(10, 20, 30)), ftDateTime, "2024-01-05 10:20:30"},
      {QDateTime(QDate(2024, 1, 5), QTime(10, 20, 30, 5)), ftDateTime, "2024-01-05 10:20:30.005"},
      {QByteArray("\x00\x01\xff", 3), ftBlob, "\\x0001ff"},
      {QByteArray("texto"), ftString, "texto"},
  };
  for (const Case& c : cases) {
    const ParamValue v = ParamText(c.value, c.hint);
    EXPECT_EQ(v.null, c.text == nullptr) << (c.text ? c.text : "NULL");
    if (c.text) EXPECT_EQ(QString::fromUtf8(v.text), QString::fromUtf8(c.text));
  }
  EXPECT_THROW(ParamText(QString("a") + QChar(0) + "b"), EDatabaseError);
  EXPECT_THROW(ParamText(QVariantList{1, 2}), EDatabaseError);
}

TEST(SqlText, ValuesFollowTheOccurrences) {
  const ParsedSql p = ParseSql("select :b, :a, :B");
  const std::vector<ParamValue> v = ValuesInOrder(p, {{false, "1"}, {true, {}}});
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].text, "1");
  EXPECT_TRUE(v[1].null);
  EXPECT_EQ(v[2].text, "1");
}

} // namespace
