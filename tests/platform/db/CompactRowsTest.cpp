// The records' compact form at its edges: every value read back exactly as the server's text reads
// (the forward-only stream, which reads each cell of the server's text, is the reference), and the
// values as read kept from a record's first change, through edits, a cancelled edit and deletes in
// cached updates.
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

#include "DbTest.h"
#include "platform/core/Format.h"
#include "platform/db/Field.h"

using korva::test::psql;

namespace {

// One row of the table per case; each column a kind of field at an edge of its kind.
const char* const kCasos[] = {
    // the largest of every kind, a long text of many-byte characters, the latest date and time, a file
    "(1, 2147483647, 32767, 9223372036854775807, 1.7976931348623157e308, 9999999999999.99, "
    " 123456789012345678901234567890.123456789, repeat('ação ', 60000), 'Código ação ü 😀', "
    " '5874897-12-31', '294276-12-31 23:59:59.999', '2024-06-01 12:00:00.5+00', "
    " (SELECT string_agg(set_byte('\\x00'::bytea, 0, b), '') FROM generate_series(0, 255) b), true, "
    " decode(repeat('00ff7f', 40000), 'hex'))",
    // the smallest, an empty text (Null, as the system's database has it), a blank, the earliest days
    "(2, -2147483648, -32768, -9223372036854775808, 4.9e-324, -9999999999999.99, -0.000000001, '', ' ', "
    " '4713-01-01 BC', '4713-01-01 00:00:00 BC', '1900-01-01 00:00:00-03', ''::bytea, false, NULL)",
    // zero, not-a-number and infinity, a long text still within the record, a day whose midnight the
    // local clock skips, infinite dates
    "(3, 0, 0, 0, 'NaN', 0, 'Infinity', repeat('x', 65000) || 'ç', 'a', '2018-11-04', '2018-11-04 00:30:00', "
    " '-infinity', "
    " '\\x5c'::bytea, NULL, '\\x01')",
    // Null everywhere
    "(4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'infinity', NULL, NULL, NULL, NULL, NULL)",
};

// The same variant: the same type and value (floats bit for bit, date-times with their zone).
::testing::AssertionResult Same(const Variant& a, const Variant& b) {
  if (a.isValid() != b.isValid() || a.typeId() != b.typeId())
    return ::testing::AssertionFailure() << "types " << a.typeName() << " / " << b.typeName();
  if (!a.isValid()) return ::testing::AssertionSuccess();
  bool same = a == b;
  if (a.typeId() == QMetaType::Double) {
    const double x = a.toDouble(), y = b.toDouble();
    same = std::memcmp(&x, &y, sizeof x) == 0 || (std::isnan(x) && std::isnan(y));
  } else if (a.typeId() == QMetaType::QDateTime) {
    const QDateTime x = a.toDateTime(), y = b.toDateTime();
    same = x == y && x.timeSpec() == y.timeSpec() && x.date() == y.date() && x.time() == y.time();
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.toString().left(60).toStdString() << " / "
                                       << b.toString().left(60).toStdString();
}

// The values of every row as the stream reads them.
std::vector<std::vector<Variant>> Reference(const QString& sql) {
  auto s = makeQuery(sql);
  s->UniDirectional = true;
  s->Open();
  std::vector<std::vector<Variant>> rows;
  for (; !s->Eof(); s->Next()) {
    std::vector<Variant> row;
    for (int i = 0; i < s->FieldCount(); ++i) row.push_back(s->Fields(i)->Value());
    rows.push_back(std::move(row));
  }
  return rows;
}

// The changes ApplyUpdates hands over, in order.
class Captures : public TQuery {
public:
  struct Applied {
    TUpdateKind Kind;
    std::vector<Variant> Values, Old;
  };
  std::vector<Applied> Log;

protected:
  void ApplyRecord(TUpdateKind kind, const std::vector<Variant>& values, const std::vector<Variant>& old) override {
    Log.push_back({kind, values, old});
  }
};

class CompactRowsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    QString sql = "DROP TABLE IF EXISTS cr_valor; CREATE TABLE cr_valor (id int PRIMARY KEY, i4 int, i2 smallint, "
                  "i8 bigint, f8 float8, num numeric(15,2), big numeric, txt text, vc varchar(40), dia date, "
                  "ts timestamp, tz timestamptz, bin bytea, flag boolean, arq bytea); INSERT INTO cr_valor VALUES ";
    for (const char* c : kCasos) sql += QString::fromUtf8(c) + (c == kCasos[std::size(kCasos) - 1] ? "" : ",");
    psql(sql);
  }
  void SetUp() override {
    db = openTestDatabase();
    reference = Reference(kSql);
  }
  // Every record as the reference has it, by RecordValue and through the fields.
  void ExpectAsRead(TQuery& q) {
    ASSERT_EQ(q.RecordCount(), int(reference.size()));
    for (int r = 0; r < q.RecordCount(); ++r)
      for (int f = 0; f < q.FieldCount(); ++f)
        EXPECT_TRUE(Same(q.RecordValue(r + 1, f), reference[size_t(r)][size_t(f)]))
            << "row " << r + 1 << " field " << q.Fields(f)->FieldName().toStdString();
    for (q.First(); !q.Eof(); q.Next())
      for (int f = 0; f < q.FieldCount(); ++f) {
        const Variant& v = reference[size_t(q.RecNo() - 1)][size_t(f)];
        TField* field = q.Fields(f);
        EXPECT_TRUE(Same(field->Value(), v)) << field->FieldName().toStdString();
        EXPECT_TRUE(Same(field->OldValue(), v)) << field->FieldName().toStdString();
        EXPECT_EQ(field->IsNull(), VarIsNull(v)) << field->FieldName().toStdString();
      }
  }
  const QString kSql = "SELECT * FROM cr_valor ORDER BY id";
  std::unique_ptr<TDatabase> db;
  std::vector<std::vector<Variant>> reference;
};

TEST_F(CompactRowsTest, EveryValueReadsAsTheServersText) {
  auto q = makeQuery(kSql);
  q->Open();
  ExpectAsRead(*q);
  // A few of them by their kind, so that the reference itself is seen right.
  ASSERT_TRUE(q->Locate("id", 1));
  EXPECT_EQ(q->FieldByName("i8")->AsLargeInt(), 9223372036854775807LL);
  EXPECT_EQ(q->FieldByName("txt")->AsString().size(), 300000);
  EXPECT_EQ(q->FieldByName("vc")->AsString(), QString::fromUtf8("Código ação ü 😀"));
  EXPECT_EQ(q->FieldByName("bin")->AsBlob().size(), 256);
  EXPECT_EQ(q->FieldByName("arq")->AsBlob().size(), 120000);
  EXPECT_EQ(q->FieldByName("dia")->AsDateTime().date(), QDate(5874897, 12, 31));
  ASSERT_TRUE(q->Locate("id", 2));
  EXPECT_TRUE(q->FieldByName("txt")->IsNull());
  EXPECT_EQ(q->FieldByName("vc")->AsString(), " ");
  EXPECT_FALSE(q->FieldByName("bin")->IsNull());
  EXPECT_EQ(q->FieldByName("i4")->AsInteger(), -2147483648);
  ASSERT_TRUE(q->Locate("id", 3));
  EXPECT_EQ(q->FieldByName("dia")->AsString(), "04/11/2018");
  EXPECT_EQ(q->FieldByName("txt")->AsString().size(), 65001);
  EXPECT_TRUE(q->FieldByName("tz")->IsNull());
  EXPECT_TRUE(std::isnan(q->FieldByName("f8")->AsFloat()));
  ASSERT_TRUE(q->Locate("id", 4));
  for (int f = 1; f < q->FieldCount(); ++f) EXPECT_TRUE(q->Fields(f)->IsNull()) << f;
  EXPECT_TRUE(q->Locate("vc", QString::fromUtf8("Código ação ü 😀")));
  EXPECT_EQ(q->RecNo(), 1);
  EXPECT_GT(q->RecordBytes(), 300000);
}

TEST_F(CompactRowsTest, ValuesAsReadAreKeptFromTheFirstChange) {
  // Each edit of record 1: a field and its new value, as the field keeps it.
  const QDateTime utc(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);
  const struct {
    const char* Field;
    Variant Value;
    Variant Kept;
  } edits[] = {
      {"i4", 7, 7},
      {"i8", QString("-9223372036854775808"), qlonglong(-9223372036854775807LL - 1)},
      {"f8", 0.1, 0.1},
      {"txt", QString("curto"), QString("curto")},  // shorter: the record takes new room
      {"vc", Variant(), Variant()},
      {"dia", QDate(2024, 12, 31), MakeDateTime(QDate(2024, 12, 31))},
      {"ts", utc, utc},  // another zone: kept beside the record
      {"bin", QByteArray("x"), QByteArray("x")},
      {"flag", false, false},
      {"arq", QByteArray(100000, 'z'), QByteArray(100000, 'z')},  // large: kept as it is, beside the record
  };
  Captures q;
  q.DatabaseName = "Data_Base";
  q.SQL.SetText(kSql);
  q.CachedUpdates = true;
  q.Open();

  ASSERT_TRUE(q.Locate("id", 1));
  q.Edit();
  for (const auto& e : edits) q.FieldByName(e.Field)->SetValue(e.Value);
  q.Post();
  q.Edit();
  q.FieldByName("i4")->SetAsInteger(8);  // a second change keeps the first's values as read
  q.Post();
  EXPECT_EQ(q.UpdateStatus(), usModified);
  for (const auto& e : edits) {
    TField* f = q.FieldByName(e.Field);
    EXPECT_TRUE(Same(f->OldValue(), reference[0][size_t(f->Index())])) << e.Field;
    if (std::strcmp(e.Field, "i4") != 0) {
      EXPECT_TRUE(Same(f->Value(), e.Kept)) << e.Field;
    }
  }
  EXPECT_EQ(q.FieldByName("i4")->AsInteger(), 8);
  EXPECT_TRUE(Same(q.FieldByName("big")->Value(), reference[0][6]));

  // A cancelled edit changes nothing and keeps nothing.
  ASSERT_TRUE(q.Locate("id", 2));
  q.Edit();
  q.FieldByName("txt")->SetAsString("descartado");
  q.FieldByName("i2")->SetAsInteger(1);
  q.Cancel();
  EXPECT_EQ(q.UpdateStatus(), usUnmodified);
  EXPECT_TRUE(q.FieldByName("txt")->IsNull());
  EXPECT_TRUE(Same(q.FieldByName("i2")->Value(), reference[1][2]));

  // Deleted in cached updates: an edited record is deleted as read, and so is an unchanged one.
  ASSERT_TRUE(q.Locate("id", 3));
  q.Edit();
  q.FieldByName("id")->SetAsInteger(30);
  q.Post();
  q.Delete();
  ASSERT_TRUE(q.Locate("id", 4));
  q.Delete();
  q.Append();
  q.FieldByName("id")->SetAsInteger(5);
  q.FieldByName("txt")->SetAsString(QString(70000, u'ç'));
  q.Post();
  EXPECT_EQ(q.RecordCount(), 3);

  q.ApplyUpdates();
  ASSERT_EQ(q.Log.size(), 4u);
  EXPECT_EQ(q.Log[0].Kind, ukModify);
  EXPECT_EQ(q.Log[1].Kind, ukDelete);
  EXPECT_EQ(q.Log[2].Kind, ukDelete);
  EXPECT_EQ(q.Log[3].Kind, ukInsert);
  for (int f = 0; f < q.FieldCount(); ++f) {
    EXPECT_TRUE(Same(q.Log[0].Old[size_t(f)], reference[0][size_t(f)])) << f;
    EXPECT_TRUE(Same(q.Log[1].Values[size_t(f)], reference[2][size_t(f)])) << f;
    EXPECT_TRUE(Same(q.Log[1].Old[size_t(f)], reference[2][size_t(f)])) << f;
    EXPECT_TRUE(Same(q.Log[2].Old[size_t(f)], reference[3][size_t(f)])) << f;
    EXPECT_FALSE(q.Log[3].Old[size_t(f)].isValid()) << f;
  }
  EXPECT_TRUE(Same(q.Log[0].Values[size_t(q.FieldByName("ts")->Index())], utc));
  EXPECT_EQ(q.Log[3].Values[size_t(q.FieldByName("txt")->Index())].toString().size(), 70000);

  // Cancelled, every record is back as read, in its place.
  q.CancelUpdates();
  EXPECT_FALSE(q.UpdatesPending());
  ExpectAsRead(q);

  // Committed, a change keeps no values as read any more.
  ASSERT_TRUE(q.Locate("id", 2));
  q.Edit();
  q.FieldByName("txt")->SetAsString("novo");
  q.Post();
  q.CommitUpdates();
  EXPECT_EQ(q.UpdateStatus(), usUnmodified);
  EXPECT_EQ(q.FieldByName("txt")->OldValue().toString(), "novo");
}

}  // namespace
