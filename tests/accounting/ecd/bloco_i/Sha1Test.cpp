// The digest of I012: the published SHA-1 vectors through the routines, fed whole and in pieces; the
// digest of a text against Qt's SHA-1 of its UTF-16LE bytes around the block boundaries; the context
// cleared once finished; the hexadecimal form.
#include "accounting/ecd/Sha1.h"

#include <QCryptographicHash>
#include <cstring>
#include <gtest/gtest.h>

using namespace korva::ecd;

namespace {

QString digere(const QByteArray& dados, int pedaco) {
  TSha1Contexto c;
  Sha1Inicia(c);
  if (pedaco <= 0) {
    Sha1Atualiza(c, dados.constData(), dados.size());
  } else {
    for (qsizetype i = 0; i < dados.size(); i += pedaco)
      Sha1Atualiza(c, dados.constData() + i, std::min<qsizetype>(pedaco, dados.size() - i));
  }
  Sha1Atualiza(c, dados.constData(), 0);  // a count of 0 feeds nothing
  return Sha1Hex(Sha1Finaliza(c));
}

TEST(Sha1Test, PublishedVectorsWholeAndInPieces) {
  const struct {
    QByteArray mensagem;
    const char* digest;
  } casos[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "a49b2446a02c645bf419f995b67091253a04a259"},
      {QByteArray(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const auto& c : casos)
    for (int pedaco : {0, 1, 7, 63, 64, 65})
      EXPECT_EQ(digere(c.mensagem, pedaco), QLatin1String(c.digest)) << c.mensagem.left(20).constData() << " / " << pedaco;
}

QByteArray utf16le(const QString& s) {
  QByteArray b;
  for (QChar ch : s) {
    b.append(char(ch.unicode() & 0xFF));
    b.append(char(ch.unicode() >> 8));
  }
  return b;
}

// 27 code units finish in one block, 28 need a second block for the length, 32 fill a block in the
// update; letters outside ASCII are their UTF-16 code units, low byte first.
TEST(Sha1Test, TextIsItsUtf16LeBytes) {
  const QString textos[] = {
      QString(),
      QString(27, u'x'),
      QString(28, u'y'),
      QString(32, u'z'),
      QStringLiteral("Conceição Gonçalves Romão"),
      QStringLiteral("𝄞 ω"),
  };
  for (const QString& t : textos) {
    const QByteArray esperado = QCryptographicHash::hash(utf16le(t), QCryptographicHash::Sha1).toHex();
    EXPECT_EQ(Sha1Hex(Sha1Texto(t)), QString::fromLatin1(esperado)) << t.toStdString();
  }
  // Not the digest of the UTF-8 or Latin-1 bytes.
  const QString nome = QStringLiteral("Conceição");
  EXPECT_NE(Sha1Hex(Sha1Texto(nome)),
            QString::fromLatin1(QCryptographicHash::hash(nome.toUtf8(), QCryptographicHash::Sha1).toHex()));
}

TEST(Sha1Test, TheContextIsZeroOnceFinished) {
  for (int n : {0, 3, 55, 56, 64, 100}) {
    TSha1Contexto c;
    std::memset(&c, 0xAB, sizeof c);
    Sha1Inicia(c);
    const QByteArray dados(n, 'q');
    Sha1Atualiza(c, dados.constData(), dados.size());
    EXPECT_EQ(c.Preenchidos, n % 64) << n;
    EXPECT_EQ(c.TamanhoBaixo, std::uint32_t(8 * n)) << n;
    Sha1Finaliza(c);
    TSha1Contexto zero;
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(std::memcmp(&c, &zero, sizeof c), 0) << n;
  }
}

// The 64-bit bit length carries from the low word into the high word.
TEST(Sha1Test, LengthCarriesIntoTheHighWord) {
  TSha1Contexto c;
  Sha1Inicia(c);
  c.TamanhoBaixo = 0xFFFFFFF8u;
  const char b = 'a';
  Sha1Atualiza(c, &b, 1);
  EXPECT_EQ(c.TamanhoAlto, 1u);
  EXPECT_EQ(c.TamanhoBaixo, 0u);
}

TEST(Sha1Test, HexIsFortyLowerCaseCharacters) {
  TSha1Digest d{};
  d[0] = 0x00;
  d[1] = 0x0F;
  d[2] = 0xF0;
  d[19] = 0xAB;
  EXPECT_EQ(Sha1Hex(d), QStringLiteral("000ff000000000000000000000000000000000ab"));
  for (const QString& t : {QString(), QStringLiteral("a"), QStringLiteral("Romão")}) {
    const QString h = Sha1Hex(Sha1Texto(t));
    EXPECT_EQ(h.size(), 40);
    EXPECT_EQ(h, h.toLower());
  }
}

} // namespace
