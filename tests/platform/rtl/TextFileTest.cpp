#include "platform/core/Exceptions.h"
#include "platform/rtl/TextFile.h"
#include "platform/rtl/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using korva::rtl::FromWindows1252;
using korva::rtl::ToWindows1252;

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
  return f.readAll();
}

class TextFileTest : public ::testing::Test {
protected:
  QTemporaryDir dir;
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

struct EncodingCase {
  const char16_t* text;
  QByteArray bytes;
};

} // namespace

TEST(Windows1252, EncodesTheCodePageAndQuestionMarksTheRest) {
  const EncodingCase cases[] = {
      {u"ABC xyz 0123 |#FIM#|", "ABC xyz 0123 |#FIM#|"},
      {u"Ação É ü ñ ß ÿ", "A\xE7\xE3o \xC9 \xFC \xF1 \xDF \xFF"},
      {u"\u00A0\u00A9\u00BA\u00AA", "\xA0\xA9\xBA\xAA"},
      // The letters and signs of 0x80..0x9F.
      {u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ",
       "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99"
       "\x9A\x9B\x9C\x9E\x9F"},
      // Outside the code page: C1 controls, Latin Extended, Greek, CJK, a surrogate pair (one
      // character, one '?'), lone surrogates.
      {u"a\u0081b\u009Dc", "a?b?c"},
      {u"\u0100\u0107\u03A9\u4E2D", "????"},
      {u"x\U0001F600y", "x?y"},
      {u"\xD800" u"z\xDC00", "?z?"},
      {u"", ""},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(ToWindows1252(text), c.bytes) << text.toStdString();
  }
}

TEST(Windows1252, DecodesEveryByteBack) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  const QString text = FromWindows1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(text[0x80], QChar(0x20AC));
  EXPECT_EQ(text[0x9F], QChar(0x0178));
  EXPECT_EQ(text[0xE3], QChar(0x00E3));
  // The five bytes the code page leaves undefined do not come back from text.
  QByteArray expected = all;
  for (const int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) expected[undefined] = '?';
  EXPECT_EQ(ToWindows1252(text), expected);
}

TEST_F(TextFileTest, WritesWindows1252WithCrLfLineEnds) {
  TTextFile f;
  f.AssignFile(path("out.txt"));
  f.Rewrite();
  f.Write(u"|0000|");
  f.Write(QStringLiteral("São Paulo — “Ação”"));
  f.Write(QChar(u'|'));
  f.WriteLn();
  f.WriteLn(QLatin1String("latin1 \xE9"));
  f.WriteLn(u"emoji \U0001F600 €");
  f.Close();
  EXPECT_EQ(readAll(path("out.txt")),
            QByteArray("|0000|S\xE3o Paulo \x97 \x93"
                       "A\xE7\xE3o\x94|\r\nlatin1 \xE9\r\nemoji ? \x80\r\n"));
}

TEST_F(TextFileTest, RewriteEmptiesAndAppendAddsAtTheEnd) {
  {
    TTextFile f(path("a.txt"));
    f.Rewrite();
    f.WriteLn(u"one two three");
    f.Close();
  }
  {
    TTextFile f(path("a.txt"));
    f.Rewrite();
    f.WriteLn(u"1");
    f.Close();
  }
  {
    TTextFile f(path("a.txt"));
    f.Append();
    f.WriteLn(u"2");
    f.Close();
  }
  EXPECT_EQ(readAll(path("a.txt")), QByteArray("1\r\n2\r\n"));
}

TEST_F(TextFileTest, LongTextsCrossTheBufferWhole) {
  // Surrogate pairs at every offset around the buffer's edge must come out as one '?' each.
  QString line;
  for (int i = 0; i < 70000; ++i) line.append(QChar(u'a' + i % 26));
  QString expectedText;
  TTextFile f(path("long.txt"));
  f.Rewrite();
  for (int shift = 0; shift < 6; ++shift) {
    QString piece = line.left(65530 + shift) + QString::fromUtf16(u"\U0001F600ç€") + line;
    f.WriteLn(piece);
    expectedText += piece + QStringLiteral("\r\n");
  }
  f.Close();
  EXPECT_EQ(readAll(path("long.txt")), ToWindows1252(expectedText));
  EXPECT_EQ(f.BytesWritten(), ToWindows1252(expectedText).size());
}

TEST_F(TextFileTest, DestructorWritesWhatIsBuffered) {
  {
    TTextFile f(path("d.txt"));
    f.Rewrite();
    f.Write(u"kept");
  }
  EXPECT_EQ(readAll(path("d.txt")), QByteArray("kept"));
}

TEST_F(TextFileTest, FailuresRaiseTheRunTimesText) {
  struct Case {
    const char* what;
    std::function<void()> run;
    QString text;
  };
  const QString missingFolder = path("no/such/folder/x.txt");
  const QString folder = dir.path();
  const Case cases[] = {
      {"rewrite in a missing folder", [&] { TTextFile f(missingFolder); f.Rewrite(); },
       "Invalid filename"},
      {"append to a missing file", [&] { TTextFile f(path("missing.txt")); f.Append(); },
       "File not found"},
      {"rewrite a folder", [&] { TTextFile f(folder); f.Rewrite(); }, "File access denied"},
      {"no name", [&] { TTextFile f; f.Rewrite(); }, "Invalid filename"},
      {"write before opening", [&] { TTextFile f(path("x.txt")); f.Write(u"x"); }, "I/O error 103"},
      {"close twice",
       [&] { TTextFile f(path("x.txt")); f.Rewrite(); f.Close(); f.Close(); }, "I/O error 103"},
      {"full device on close",
       [&] { TTextFile f(QStringLiteral("/dev/full")); f.Rewrite(); f.WriteLn(u"x"); f.Close(); },
       "Disk full"},
  };
  for (const auto& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), c.text) << c.what;
    }
  }
}

TEST_F(TextFileTest, AFullDeviceFailsOnTheWriteThatFillsTheBuffer) {
  TTextFile f(QStringLiteral("/dev/full"));
  f.Rewrite();
  const QString block(1000, u'x');
  int writes = 0;
  try {
    for (; writes < 1000; ++writes) f.Write(block);
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Disk full"));
  }
  EXPECT_GT(writes, 0);
  EXPECT_LT(writes, 100);
  // The lost buffer is not retried: the close after the failure succeeds.
  EXPECT_NO_THROW(f.Close());
  EXPECT_FALSE(f.IsOpen());
}
