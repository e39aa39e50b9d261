// The line-total pass on synthetic files: only the remembered lines change, the first placeholder
// of their own register, case matched; positions count physical lines; every line ends in CR LF;
// the file is rewritten in place, also where the reading crosses its buffer or the writing would
// overtake it.
#include "accounting/ecd/EcdTotais.h"

#include "platform/core/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace korva::ecd;

namespace {

QByteArray le(const QString& caminho) {
  QFile f(caminho);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

void grava(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray passa(const QByteArray& entrada, const EcdTotais& t) {
  QTemporaryDir d;
  const QString c = d.filePath(QStringLiteral("ECD.txt"));
  grava(c, entrada);
  SubstituiTotalizadoresPorLinha(c, t);
  return le(c);
}

EcdTotais totais(qint64 i030, qint64 j900, qint64 i990, qint64 linhas = 123, qint64 blocoI = 45) {
  EcdTotais t;
  t.PosicaoI030 = i030;
  t.PosicaoJ900 = j900;
  t.PosicaoI990 = i990;
  t.LinhasArquivo = linhas;
  t.LinhasBlocoI = blocoI;
  return t;
}

struct Caso {
  const char* nome;
  QByteArray entrada;
  EcdTotais t;
  QByteArray esperado;
};

TEST(EcdTotais, OnlyTheRememberedLinesChange) {
  const Caso casos[] = {
      {"three positions",
       "|0000|x|\r\n|I030|TERMO|QTD_LIN_I030|\r\n|I990|QTD_LIN_I990|\r\n|J900|QTD_LIN_J900|y|\r\n",
       totais(2, 4, 3), "|0000|x|\r\n|I030|TERMO|123|\r\n|I990|45|\r\n|J900|123|y|\r\n"},
      {"a placeholder in the data of another line stays",
       "|I030|QTD_LIN_I030|\r\n|I200|hist QTD_LIN_I030 QTD_LIN_I990|\r\n|I990|QTD_LIN_I990|\r\n",
       totais(1, 0, 3), "|I030|123|\r\n|I200|hist QTD_LIN_I030 QTD_LIN_I990|\r\n|I990|45|\r\n"},
      {"the first occurrence only", "|I030|QTD_LIN_I030|QTD_LIN_I030|\r\n", totais(1, 0, 0),
       "|I030|123|QTD_LIN_I030|\r\n"},
      {"case matched exactly", "|I030|qtd_lin_i030|Qtd_Lin_I030|\r\n", totais(1, 0, 0),
       "|I030|qtd_lin_i030|Qtd_Lin_I030|\r\n"},
      {"a line takes only its own register's placeholder", "|I030|QTD_LIN_J900|QTD_LIN_I990|\r\n",
       totais(1, 0, 0), "|I030|QTD_LIN_J900|QTD_LIN_I990|\r\n"},
      {"I030 wins over J900 on the same line", "|X|QTD_LIN_J900|QTD_LIN_I030|\r\n", totais(1, 1, 0),
       "|X|QTD_LIN_J900|123|\r\n"},
      {"positions 0 match no line", "|I030|QTD_LIN_I030|\r\n|J900|QTD_LIN_J900|\r\n", totais(0, 0, 0),
       "|I030|QTD_LIN_I030|\r\n|J900|QTD_LIN_J900|\r\n"},
      {"a position past the end", "|I030|QTD_LIN_I030|\r\n", totais(9, 0, 0), "|I030|QTD_LIN_I030|\r\n"},
      {"a four-line J801 counts its lines one by one",
       "|J801|doc linha 1\r\nlinha 2\r\nlinha 3\r\nlinha 4|\r\n|J900|QTD_LIN_J900|\r\n", totais(0, 5, 0),
       "|J801|doc linha 1\r\nlinha 2\r\nlinha 3\r\nlinha 4|\r\n|J900|123|\r\n"},
      {"LF, lone CR and a last line without its end become CR LF lines",
       "a\nb\rc\r\nQTD_LIN_I990", totais(0, 0, 4), "a\r\nb\r\nc\r\n45\r\n"},
      {"empty lines keep their numbers", "\r\n\r\nQTD_LIN_I030\r\n", totais(3, 0, 0), "\r\n\r\n123\r\n"},
      {"an empty file stays empty", "", totais(1, 1, 1), ""},
      {"bytes pass through", "|I030|\xe7\xe3o\xff|QTD_LIN_I030|\r\n", totais(1, 0, 0), "|I030|\xe7\xe3o\xff|123|\r\n"},
  };
  for (const Caso& c : casos) EXPECT_EQ(passa(c.entrada, c.t), c.esperado) << c.nome;
}

TEST(EcdTotais, SubstituiPrimeiraOcorrencia) {
  EXPECT_EQ(SubstituiPrimeiraOcorrencia("aXbX", "X", "12"), QByteArray("a12bX"));
  EXPECT_EQ(SubstituiPrimeiraOcorrencia("abc", "X", "12"), QByteArray("abc"));
  EXPECT_EQ(SubstituiPrimeiraOcorrencia("QTD_LIN_I030", kQtdLinI030, "0"), QByteArray("0"));
}

// A line builder that reads the whole file: the reference for the streaming pass.
QByteArray referencia(const QByteArray& in, const EcdTotais& t) {
  QByteArray out;
  qint64 n = 1;
  qsizetype i = 0;
  while (i < in.size()) {
    qsizetype j = i;
    while (j < in.size() && in[j] != '\n' && in[j] != '\r') ++j;
    QByteArray l = in.mid(i, j - i);
    if (n == t.PosicaoI030) l = SubstituiPrimeiraOcorrencia(l, kQtdLinI030, QByteArray::number(t.LinhasArquivo));
    else if (n == t.PosicaoJ900) l = SubstituiPrimeiraOcorrencia(l, kQtdLinJ900, QByteArray::number(t.LinhasArquivo));
    else if (n == t.PosicaoI990) l = SubstituiPrimeiraOcorrencia(l, kQtdLinI990, QByteArray::number(t.LinhasBlocoI));
    out += l + "\r\n";
    ++n;
    if (j < in.size() && in[j] == '\r' && j + 1 < in.size() && in[j + 1] == '\n') ++j;
    i = j + 1;
  }
  return out;
}

TEST(EcdTotais, LargeFilesAcrossTheReadBuffer) {
  constexpr qsizetype kMiB = 1 << 20;
  // Lines of 100 bytes; a remembered line straddling the first MiB, a CR LF split by the second.
  QByteArray a;
  qint64 linha = 0, i030 = 0, j900 = 0;
  while (a.size() < 3 * kMiB) {
    ++linha;
    if (a.size() < kMiB && a.size() + 100 > kMiB && !i030) {
      a += "|I030|" + QByteArray(40, 'x') + "QTD_LIN_I030" + QByteArray(40, 'y') + "\r\n";
      i030 = linha;
    } else if (a.size() < 2 * kMiB && a.size() + 100 >= 2 * kMiB && !j900) {
      const qsizetype resto = 2 * kMiB - a.size();  // the CR as the last byte of the second MiB
      a += "|J900|QTD_LIN_J900|" + QByteArray(std::max<qsizetype>(0, resto - 20), 'z') + "\r\n";
      j900 = linha;
    } else {
      a += "|I200|" + QByteArray(92, 'a' + char(linha % 26)) + "\r\n";
    }
  }
  ASSERT_GT(i030, 0);
  ASSERT_GT(j900, 0);
  const EcdTotais t = totais(i030, j900, linha + 1, linha, 77);
  const QByteArray b = a + "|I990|QTD_LIN_I990|";
  const QByteArray r = passa(b, t);
  EXPECT_EQ(r, referencia(b, t));
  EXPECT_TRUE(r.contains("|J900|" + QByteArray::number(linha) + "|"));
  EXPECT_TRUE(r.endsWith("|I990|77|\r\n"));

  // LF-only lines widen to CR LF: the writing must wait for the reading, never clobber it.
  QByteArray lf;
  for (int k = 0; k < 300000; ++k) lf += "|9900|" + QByteArray::number(k) + "|\n";
  lf += "|J900|QTD_LIN_J900|\n";
  const EcdTotais t2 = totais(0, 300001, 0, 300001);
  EXPECT_EQ(passa(lf, t2), referencia(lf, t2));
}

TEST(EcdTotais, RewritesTheSameFile) {
  QTemporaryDir d;
  const QString c = d.filePath(QStringLiteral("ECD.TXT"));
  grava(c, "|I030|QTD_LIN_I030|\r\n|9999|2|\r\n");
  struct stat antes {}, depois {};
  ASSERT_EQ(::stat(c.toLocal8Bit().constData(), &antes), 0);
  SubstituiTotalizadoresPorLinha(c, totais(1, 0, 0, 2));
  ASSERT_EQ(::stat(c.toLocal8Bit().constData(), &depois), 0);
  EXPECT_EQ(antes.st_ino, depois.st_ino);
  EXPECT_EQ(le(c), QByteArray("|I030|2|\r\n|9999|2|\r\n"));
}

TEST(EcdTotais, AMissingFileFails) {
  QTemporaryDir d;
  EXPECT_THROW(SubstituiTotalizadoresPorLinha(d.filePath(QStringLiteral("nada.txt")), totais(1, 0, 0)), EInOutError);
}

} // namespace
