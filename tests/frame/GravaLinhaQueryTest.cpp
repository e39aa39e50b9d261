#include "frame/GravaLinhaQuery.h"

#include "Conexao.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/rtl/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class GravaLinhaQueryTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { db_ = abreConexao().release(); }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }

  // Writes the first row of `sql` and returns the file's bytes; `falha` gets the failure's text.
  QByteArray linha(const QString& sql, int campos, const QString& separador, int modo,
                   QString* falha = nullptr) {
    const QString path = dir_.filePath(QStringLiteral("linha.txt"));
    {
      TQuery q;
      q.DatabaseName = QStringLiteral("Data_Base");
      q.SQL.Add(sql);
      q.Open();
      TTextFile f(path);
      f.Rewrite();
      try {
        GravaLinhaQuery(&q, campos, separador, f, modo);
        if (falha) *falha = QStringLiteral("<no failure>");
      } catch (const EListError& e) {
        if (falha) *falha = e.Message();
        else ADD_FAILURE() << e.Message().toStdString();
      }
      f.Close();
    }
    QFile in(path);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    return in.readAll();
  }

  static TDatabase* db_;
  QTemporaryDir dir_;
};

TDatabase* GravaLinhaQueryTest::db_ = nullptr;

// Code, a padded field, Null, two blanks, a field with controls, the end marker, one more column.
const QString kRegistro = QStringLiteral(
    "SELECT '0000' AS reg, ' 018 ' AS cod_ver, NULL AS vazio, '  ' AS brancos, "
    "E'\\tx\\r' AS controles, '#FIM#' AS delimitador_fim, 'depois' AS extra");

struct Forma {
  const char* caso;
  int campos;
  const char* separador;
  int modo;
  QByteArray esperado;
};

} // namespace

TEST_F(GravaLinhaQueryTest, EveryLineShape) {
  const Forma formas[] = {
      {"mode 1, end marker", 0, "|", 1, "|0000|018|||x|\r\n"},
      {"mode 1, count", 3, "|", 1, "|0000|018||\r\n"},
      {"mode 9, end marker", 0, "|", 9, "0000|018|||x|\r\n"},
      {"mode 9, count", 2, "|", 9, "0000|018|\r\n"},
      {"mode 0, end marker", 0, "|", 0, "0000| 018 ||  |\tx |\r\n"},
      {"mode 0, count", 3, "|", 0, "0000| 018 |\r\n"},
      {"mode 0, count 1", 1, "|", 0, "0000\r\n"},
      {"other mode, end marker", 0, "|", 5, "0000| 018 ||  |\tx |\r\n"},
      {"other mode, count", 3, "|", 2, "0000| 018 ||\r\n"},
      {"negative count is the end marker", -1, "|", 1, "|0000|018|||x|\r\n"},
      {"count reaching the marker writes it", 7, "|", 1, "|0000|018|||x|#FIM#|depois|\r\n"},
      // A separator of blanks turns trimming off in modes 1 and 9.
      {"blank separator, mode 1", 3, " ", 1, " 0000  018   \r\n"},
      {"blank separator, mode 9", 2, " ", 9, "0000  018  \r\n"},
      // A separator that trims to something keeps trimming on; it is written as it is.
      {"padded separator, mode 1", 2, " ; ", 1, " ; 0000 ; 018 ; \r\n"},
  };
  for (const auto& f : formas)
    EXPECT_EQ(linha(kRegistro, f.campos, QString::fromUtf8(f.separador), f.modo), f.esperado) << f.caso;
}

// A separator or a line break inside a field would split the line: each is written as one blank,
// in every mode, and the rest of the text stays as it is (a tab, other separators' characters).
TEST_F(GravaLinhaQueryTest, SeparatorsAndLineBreaksInsideAFieldBecomeBlanks) {
  const QString sql = QStringLiteral(
      "SELECT '0150' AS reg, E'Comercial | Irm\u00e3os\r\nLtda' AS nome, E'|ponta|' AS pontas, "
      "E'a\rb\nc;d\te' AS misto, '#FIM#' AS delimitador_fim");
  const Forma formas[] = {
      {"mode 1", 0, "|", 1, "|0150|Comercial   Irm\xE3os  Ltda|ponta|a b c;d\te|\r\n"},
      {"mode 1, count", 2, "|", 1, "|0150|Comercial   Irm\xE3os  Ltda|\r\n"},
      {"mode 9", 0, "|", 9, "0150|Comercial   Irm\xE3os  Ltda|ponta|a b c;d\te|\r\n"},
      {"mode 0 keeps the blanks", 0, "|", 0, "0150|Comercial   Irm\xE3os  Ltda| ponta |a b c;d\te|\r\n"},
      {"another separator", 0, ";", 1, ";0150;Comercial | Irm\xE3os  Ltda;|ponta|;a b c d\te;\r\n"},
      {"a blank separator only loses the breaks", 3, " ", 1, " 0150 Comercial | Irm\xE3os  Ltda |ponta| \r\n"},
  };
  for (const auto& f : formas)
    EXPECT_EQ(linha(sql, f.campos, QString::fromUtf8(f.separador), f.modo), f.esperado) << f.caso;
}

TEST_F(GravaLinhaQueryTest, NullsAndTheMarkerText) {
  const QString nulos = QStringLiteral("SELECT 'a' AS a, NULL AS b, 'c' AS c, '#FIM#' AS fim");
  for (const int modo : {0, 1, 9, 3}) {
    const QByteArray l = linha(nulos, 0, QStringLiteral("|"), modo);
    EXPECT_TRUE(l.contains("a||c|")) << modo << ": " << l.toStdString();
  }
  // Only the exact text ends the line: a blank in front makes it a field (trimmed in mode 1).
  const QString quase = QStringLiteral("SELECT 'a' AS a, ' #FIM#' AS b, '#fim#' AS c, '#FIM#' AS fim");
  EXPECT_EQ(linha(quase, 0, QStringLiteral("|"), 1), QByteArray("|a|#FIM#|#fim#|\r\n"));
  EXPECT_EQ(linha(quase, 0, QStringLiteral("|"), 0), QByteArray("a| #FIM#|#fim#|\r\n"));
}

TEST_F(GravaLinhaQueryTest, NumbersDatesAndTextInTheCodePage) {
  const QString sql = QStringLiteral(
      "SELECT 1234.5::numeric AS n, 7 AS i, DATE '2024-01-31' AS d, 'Ação €' AS t, 'z' || chr(8364) "
      "|| chr(256) AS u, '#FIM#' AS fim");
  EXPECT_EQ(linha(sql, 0, QStringLiteral("|"), 1),
            QByteArray("|1234,5|7|31/01/2024|A\xE7\xE3o \x80|z\x80?|\r\n"));
}

TEST_F(GravaLinhaQueryTest, MissingColumnsFailAfterTheFieldsBeforeThem) {
  QString falha;
  EXPECT_EQ(linha(kRegistro, 9, QStringLiteral("|"), 1, &falha),
            QByteArray("|0000|018|||x|#FIM#|depois|"));
  EXPECT_TRUE(falha.startsWith(QStringLiteral("List index out of bounds"))) << falha.toStdString();

  EXPECT_EQ(linha(QStringLiteral("SELECT 'a' AS a, 'b' AS b"), 0, QStringLiteral("|"), 0, &falha),
            QByteArray("a|b|"));
  EXPECT_NE(falha, QStringLiteral("<no failure>"));
}

TEST_F(GravaLinhaQueryTest, WritesEveryRowOfAForwardOnlyQuery) {
  const QString path = dir_.filePath(QStringLiteral("muitas.txt"));
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.UniDirectional = true;
  q.SQL.Add(QStringLiteral("SELECT 'C100' AS reg, g::text AS num, '#FIM#' AS delimitador_fim "
                           "FROM generate_series(1, 5000) g ORDER BY g"));
  q.Open();
  TTextFile f(path);
  f.Rewrite();
  int linhas = 0;
  while (!q.Eof()) {
    GravaLinhaQuery(&q, 0, QStringLiteral("|"), f, 1);
    ++linhas;
    q.Next();
  }
  f.Close();
  EXPECT_EQ(linhas, 5000);
  QFile in(path);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray all = in.readAll();
  EXPECT_TRUE(all.startsWith("|C100|1|\r\n|C100|2|\r\n"));
  EXPECT_TRUE(all.endsWith("|C100|5000|\r\n"));
  EXPECT_EQ(all.count('\n'), 5000);
}
