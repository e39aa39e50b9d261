// Spreadsheet writers, read back by independent readers (openpyxl for .xlsx, xlrd for .xls) through
// read_sheet.py.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Exceptions.h"
#include "platform/sheet/SheetCells.h"
#include "platform/sheet/SheetWriter.h"
#include "support/TestEnv.h"

using korva::sheet::SheetTable;

namespace {

QString Python() {
  return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                           : QStringLiteral("python3");
}

QJsonObject ReadBack(const QString& path, bool summary = false) {
  QStringList args{korva::test::sourceDir() +
                   QStringLiteral("/tests/platform/sheet/read_sheet.py")};
  if (summary) args << QStringLiteral("--summary");
  args << path;
  QProcess p;
  p.start(Python(), args);
  const bool done = p.waitForFinished(600000);
  const QByteArray out = p.readAllStandardOutput();
  EXPECT_TRUE(done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
      << p.readAllStandardError().toStdString();
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(out, &err);
  EXPECT_EQ(err.error, QJsonParseError::NoError) << out.left(500).toStdString();
  const QJsonObject o = doc.object();
  EXPECT_EQ(o.value("warnings").toString(), QString()) << path.toStdString();
  return o;
}

// A cell as the reader reports it.
struct Expected {
  int row;
  int col;
  QString kind; // text, number, bool, date
  QVariant value;
  QString format = QStringLiteral("General");
  bool bold = false;
};

void ExpectCells(const QJsonObject& sheet, const std::vector<Expected>& expected) {
  QHash<QPair<int, int>, QJsonArray> cells;
  for (const QJsonValue& v : sheet.value("cells").toArray()) {
    const QJsonArray a = v.toArray();
    cells.insert({a[0].toInt(), a[1].toInt()}, a);
  }
  EXPECT_EQ(cells.size(), static_cast<qsizetype>(expected.size()));
  for (const Expected& e : expected) {
    const std::string where = "cell " + std::to_string(e.row) + "," + std::to_string(e.col);
    auto it = cells.constFind({e.row, e.col});
    if (it == cells.constEnd()) {
      ADD_FAILURE() << where << " missing";
      continue;
    }
    const QJsonArray& a = it.value();
    EXPECT_EQ(a[2].toString(), e.kind) << where;
    if (e.kind == "number") {
      const double want = e.value.toDouble(), got = a[3].toDouble();
      EXPECT_LE(std::fabs(got - want), std::fabs(want) * 1e-12) << where << " " << got;
    } else if (e.kind == "bool") {
      EXPECT_EQ(a[3].toBool(), e.value.toBool()) << where;
    } else {
      EXPECT_EQ(a[3].toString(), e.value.toString()) << where;
    }
    EXPECT_EQ(a[4].toString(), e.format) << where;
    EXPECT_EQ(a[5].toBool(), e.bold) << where;
  }
}

struct Writer {
  const char* ext;
  void (*write)(const SheetTable&, const QString&);
};

void PrintTo(const Writer& w, std::ostream* os) { *os << w.ext; }

class SheetWriters : public ::testing::TestWithParam<Writer> {
protected:
  QString PathOf(const QString& base) const { return dir_.filePath(base + GetParam().ext); }
  void Write(const SheetTable& t, const QString& path) const { GetParam().write(t, path); }
  QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir dir_;
};

INSTANTIATE_TEST_SUITE_P(Formats, SheetWriters,
                         ::testing::Values(Writer{".xls", korva::sheet::WriteXls},
                                           Writer{".xlsx", korva::sheet::WriteXlsx}),
                         [](const auto& info) { return std::string(info.param.ext + 1); });

TEST_P(SheetWriters, CellsKeepTheirTypesUnderABoldHeader) {
  SheetTable t;
  t.titles = {"Texto", "Inteiro", "Valor", "Data", "Data e hora", "Hora", "Ativo", "Vazio"};
  t.widths = {30, 10, 14.5, 12, 20, 0, 8};
  t.formats = {"", "", "#,##0.00"};
  t.rows = {
      {"Ação fiscal — 10%", 42, 1234.56, QDate(2024, 1, 31),
       QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)), QTime(8, 30), true, QVariant()},
      {QString::fromUtf8("€ \xF0\x9F\x98\x80 ü"), qlonglong(-7), -0.125, QDate(2000, 12, 31),
       QDateTime(QDate(1999, 1, 1), QTime(0, 0, 1)), QTime(23, 59, 59), false, QString()},
      // Null values of every type are empty cells; a number beyond 30 bits stays exact.
      {QVariant(QMetaType::fromType<QString>()), qlonglong(1099511627776), 1e-9,
       QVariant(QMetaType::fromType<QDate>()), QVariant(QMetaType::fromType<double>()), QVariant(),
       QVariant(QMetaType::fromType<bool>()), QVariant(QMetaType::fromType<int>())},
      {"00123"},
      {},
      {"fim", 536870911, -536870913, 3.5, std::nan(""), QDate()},
  };
  const QString path = PathOf("tipos");
  Write(t, path);

  const QJsonObject sheet = ReadBack(path);
  EXPECT_EQ(sheet.value("sheet").toString(), "Plan1");
  std::vector<Expected> want;
  for (int c = 0; c < t.titles.size(); ++c)
    want.push_back({0, c, "text", t.titles[c], "General", true});
  const std::vector<Expected> cells = {
      {1, 0, "text", "Ação fiscal — 10%"},
      {1, 1, "number", 42},
      {1, 2, "number", 1234.56, "#,##0.00"},
      {1, 3, "date", "2024-01-31 00:00:00", "dd/mm/yyyy"},
      {1, 4, "date", "2024-02-29 13:45:10", "dd/mm/yyyy hh:mm:ss"},
      {1, 5, "date", "08:30:00", "hh:mm:ss"},
      {1, 6, "bool", true},
      {2, 0, "text", QString::fromUtf8("€ \xF0\x9F\x98\x80 ü")},
      {2, 1, "number", -7},
      {2, 2, "number", -0.125, "#,##0.00"},
      {2, 3, "date", "2000-12-31 00:00:00", "dd/mm/yyyy"},
      {2, 4, "date", "1999-01-01 00:00:01", "dd/mm/yyyy hh:mm:ss"},
      {2, 5, "date", "23:59:59", "hh:mm:ss"},
      {2, 6, "bool", false},
      {3, 1, "number", 1099511627776.0},
      {3, 2, "number", 1e-9, "#,##0.00"},
      {4, 0, "text", "00123"},
      {6, 0, "text", "fim"},
      {6, 1, "number", 536870911},
      {6, 2, "number", -536870913, "#,##0.00"},
      {6, 3, "number", 3.5},
  };
  want.insert(want.end(), cells.begin(), cells.end());
  ExpectCells(sheet, want);

  const QJsonObject widths = sheet.value("widths").toObject();
  // The open format stores a width with the reader's padding added.
  const double slack = QString(GetParam().ext) == ".xls" ? 0.0 : 1.0;
  const QList<QPair<QString, double>> wantWidths = {{"0", 30}, {"1", 10}, {"2", 14.5},
                                                    {"3", 12}, {"4", 20}, {"6", 8}};
  EXPECT_EQ(widths.size(), wantWidths.size());
  for (const auto& [col, w] : wantWidths) {
    ASSERT_TRUE(widths.contains(col)) << col.toStdString();
    EXPECT_GE(widths.value(col).toDouble(), w) << col.toStdString();
    EXPECT_LE(widths.value(col).toDouble(), w + slack) << col.toStdString();
  }
}

// Thousands of strings, repeated and unique, one-byte and two-byte, some longer than a record.
TEST_P(SheetWriters, ManyAndLongTexts) {
  SheetTable t;
  t.sheetName = "Notas: [jan]/2024?";
  t.titles = {"Documento", "CFOP", "Valor"};
  const QString longLatin1 = QString(20000, u'x') + QStringLiteral("ção");
  const QString longWide = QString(12000, QChar(0x20AC)) + QStringLiteral("fim");
  for (int i = 0; i < 3000; ++i) {
    const QString doc =
        i % 2 ? QStringLiteral("Documento nº %1").arg(i) : QStringLiteral("Nota — %1 ✓").arg(i);
    t.rows.append({doc, QStringLiteral("CFOP 5102"), i * 1.5});
  }
  t.rows[10][0] = longLatin1;
  t.rows[11][0] = longWide;
  t.rows[12][0] = longLatin1;
  const QString path = PathOf("textos");
  Write(t, path);

  const QJsonObject sheet = ReadBack(path);
  EXPECT_EQ(sheet.value("sheet").toString(), "Notas jan2024");
  std::vector<Expected> want;
  for (int c = 0; c < t.titles.size(); ++c)
    want.push_back({0, c, "text", t.titles[c], "General", true});
  for (int i = 0; i < t.rows.size(); ++i) {
    want.push_back({i + 1, 0, "text", t.rows[i][0]});
    want.push_back({i + 1, 1, "text", t.rows[i][1]});
    want.push_back({i + 1, 2, "number", t.rows[i][2]});
  }
  ExpectCells(sheet, want);
}

TEST_P(SheetWriters, ReplacesTheFileOnlyOnSuccess) {
  const QString path = PathOf("planilha");
  SheetTable first;
  first.titles = {"A"};
  first.rows = {{1}};
  Write(first, path);
  SheetTable second = first;
  second.rows = {{2}, {3}};
  Write(second, path);
  ExpectCells(ReadBack(path),
              {{0, 0, "text", "A", "General", true}, {1, 0, "number", 2}, {2, 0, "number", 3}});

  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();

  // A text longer than a cell holds is refused before anything is written.
  SheetTable tooLong = first;
  tooLong.rows = {{QString(32768, u'a')}};
  try {
    Write(tooLong, path);
    ADD_FAILURE() << "no failure";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "O texto da linha 2, coluna \"A\" tem 32768 caracteres; uma célula da "
                           "planilha comporta no máximo 32767.");
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  f.close();
  EXPECT_EQ(Files(), QStringList{QFileInfo(path).fileName()});

  // The longest text a cell holds goes through.
  tooLong.rows = {{QString(32767, u'a')}};
  Write(tooLong, path);
  ExpectCells(ReadBack(path),
              {{0, 0, "text", "A", "General", true}, {1, 0, "text", QString(32767, u'a')}});
  EXPECT_EQ(Files(), QStringList{QFileInfo(path).fileName()});
}

TEST_P(SheetWriters, UnwritableTargetsFail) {
  SheetTable t;
  t.titles = {"A"};
  const QString missing = dir_.filePath(QStringLiteral("nao_existe/planilha") + GetParam().ext);
  const QString folder = dir_.filePath(QStringLiteral("pasta") + GetParam().ext);
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString proc = QStringLiteral("/proc/planilha") + GetParam().ext;
  for (const QString& path : {missing, folder, proc, QString()}) {
    try {
      Write(t, path);
      ADD_FAILURE() << path.toStdString() << ": no failure";
    } catch (const EInOutError& e) {
      if (!path.isEmpty()) {
        EXPECT_TRUE(e.Message().startsWith("Não foi possível gravar o arquivo \"" + path + "\": "))
            << e.Message().toStdString();
      }
    }
  }
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(folder).fileName()});
}

// Both formats go through the shared output file: a link at the path is written through, the file's
// mode is kept, a protected file is refused as it was.
TEST_P(SheetWriters, LinksModesAndProtectedFiles) {
  SheetTable t;
  t.titles = {"A"};
  t.rows = {{7}};
  const QString real = PathOf("real");
  const QString link = PathOf("atalho");
  Write(t, real);
  ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(QFileInfo(real).fileName()).constData(),
                      QFile::encodeName(link).constData()),
            0);
  t.rows = {{8}};
  Write(t, link);
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  ExpectCells(ReadBack(real), {{0, 0, "text", "A", "General", true}, {1, 0, "number", 8}});
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0444), 0);
  t.rows = {{9}};
  try {
    Write(t, real);
    ADD_FAILURE() << "no failure";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "Não foi possível gravar o arquivo \"" + real +
                               "\": o arquivo está protegido contra gravação.");
  }
  ExpectCells(ReadBack(real), {{0, 0, "text", "A", "General", true}, {1, 0, "number", 8}});
  EXPECT_EQ(Files(), (QStringList{QFileInfo(link).fileName(), QFileInfo(real).fileName()}));
}

// The binary format holds 65536 rows and 256 columns; at that size the container needs more FAT
// sectors than its header lists.
TEST(XlsWriter, LargestSheetAndBeyond) {
  QTemporaryDir dir;
  const QString path = dir.filePath("grande.xls");
  SheetTable t;
  for (int c = 0; c < 8; ++c) t.titles << QStringLiteral("C%1").arg(c);
  t.rows.reserve(65535);
  double sum = 0;
  for (int r = 0; r < 65535; ++r) {
    QVariantList row;
    for (int c = 0; c < 8; ++c) {
      const double v = r + c / 8.0;
      row << v;
      sum += v;
    }
    t.rows.append(row);
  }
  korva::sheet::WriteXls(t, path);
  EXPECT_GT(QFileInfo(path).size(), 109 * 128 * 512);

  const QJsonObject s = ReadBack(path, true);
  EXPECT_EQ(s.value("rows").toInt(), 65536);
  EXPECT_EQ(s.value("columns").toInt(), 8);
  EXPECT_EQ(s.value("count").toInt(), 65536 * 8);
  EXPECT_NEAR(s.value("sum").toDouble(), sum, sum * 1e-12);
  const QJsonArray last = s.value("last").toArray();
  ASSERT_EQ(last.size(), 8);
  EXPECT_EQ(last[7].toArray()[3].toDouble(), 65534 + 7 / 8.0);

  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();
  t.rows.append(QVariantList{1});
  try {
    korva::sheet::WriteXls(t, path);
    ADD_FAILURE() << "no failure";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "A tabela tem 65537 linhas com o título; uma planilha .xls comporta no "
                           "máximo 65536 linhas.");
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll() == before);
  f.close();

  SheetTable wide;
  for (int c = 0; c < 257; ++c) wide.titles << QString::number(c);
  EXPECT_THROW(korva::sheet::WriteXls(wide, dir.filePath("larga.xls")), Exception);
  EXPECT_FALSE(QFile::exists(dir.filePath("larga.xls")));
}

TEST(SheetCells, DateSerialsOfThe1900System) {
  using korva::sheet::detail::DateSerial;
  const QList<QPair<QDate, double>> cases = {
      {QDate(1900, 1, 1), 1},      {QDate(1900, 2, 28), 59},       {QDate(1900, 3, 1), 61},
      {QDate(2024, 1, 31), 45322}, {QDate(9999, 12, 31), 2958465},
  };
  for (const auto& [date, serial] : cases) {
    double got = -1;
    EXPECT_TRUE(DateSerial(date, got)) << date.toString().toStdString();
    EXPECT_EQ(got, serial) << date.toString().toStdString();
  }
  double unused;
  EXPECT_FALSE(DateSerial(QDate(1899, 12, 31), unused));
  // A date the sheet cannot hold is written as its text.
  const auto cell = korva::sheet::detail::ReadCell(QDate(1850, 5, 2));
  EXPECT_EQ(cell.kind, korva::sheet::detail::CellKind::Text);
  EXPECT_EQ(cell.text, "02/05/1850");
}

} // namespace
