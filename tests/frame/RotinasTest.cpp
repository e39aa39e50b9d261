#include "frame/Rotinas.h"
#include "platform/core/Exceptions.h"

#include <QTime>
#include <gtest/gtest.h>

namespace {

struct TextCase {
  QString in;
  QString out;
};

QDateTime dt(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms));
}

} // namespace

TEST(Rotinas, TrimmingTouchesBlanksOnly) {
  const QString tab = QStringLiteral("\tx\t");
  struct Case {
    QString in, total, esquerda, direita;
  } cases[] = {
      {"   x", "x", "x", "   x"},
      {"  ab ", "ab", "ab ", "  ab"},
      {"a b", "a b", "a b", "a b"},
      {"    ", "", "", ""},
      {"", "", "", ""},
      // Tabs and other control characters are not blanks here.
      {tab, tab, tab, tab},
      {" \n ", "\n", "\n ", " \n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimTotal(c.in), c.total) << c.in.toStdString();
    EXPECT_EQ(TiraEspacosEsquerda(c.in), c.esquerda) << c.in.toStdString();
    EXPECT_EQ(TiraEspacosDireita(c.in), c.direita) << c.in.toStdString();
  }
}

TEST(Rotinas, AlinhaEsquerdaPadsAndNeverCuts) {
  struct Case {
    QString in;
    int largura;
    QString out;
  } cases[] = {
      {"  ab ", 6, "ab    "},
      {"abc", 3, "abc"},
      {" abcdef ", 3, "abcdef"},
      {"", 2, "  "},
      {"x", 0, "x"},
      {"x", -5, "x"},
      {"\tx", 3, "\tx "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AlinhaEsquerda(c.in, c.largura), c.out) << c.in.toStdString() << "/" << c.largura;
}

TEST(Rotinas, ReplicaAndEspacos) {
  EXPECT_EQ(Replica(u'0', 4), QStringLiteral("0000"));
  EXPECT_EQ(Replica(u' ', -3), QString());
  EXPECT_EQ(Replica(u'x', 0), QString());
  EXPECT_EQ(Espacos(3), QStringLiteral("   "));
  EXPECT_EQ(Espacos(0), QString());
  EXPECT_EQ(Espacos(-1), QString());
}

TEST(Rotinas, ArredondaHalvesGoToTheEvenNeighbour) {
  struct Case {
    double valor;
    int casas;
    double esperado;
  } cases[] = {
      {2.5, 0, 2.0},      {3.5, 0, 4.0},     {-1.5, 0, -2.0},   {-2.5, 0, -2.0},
      {0.5, 0, 0.0},      {1.5, 0, 2.0},     {0.125, 2, 0.12},  {0.375, 2, 0.38},
      // Doubles nearest 0.135 and 0.145 lie above and below: no half there.
      {0.135, 2, 0.14},   {0.145, 2, 0.14},  {1.005, 2, 1.0},   {2.675, 2, 2.67},
      {1234.5678, 2, 1234.57}, {-0.125, 2, -0.12}, {7.0, 3, 7.0}, {0.0, 2, 0.0},
      {123456789.125, 2, 123456789.12}, {1.23456789012, 10, 1.2345678901},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Arredonda(c.valor, c.casas), c.esperado) << c.valor << " , " << c.casas;
}

TEST(Rotinas, DecodificaDataHora) {
  const TDataHoraDecodificada d = DecodificaDataHora(dt(2024, 2, 29, 23, 59, 58, 997));
  EXPECT_EQ(d.Ano, 2024);
  EXPECT_EQ(d.Mes, 2);
  EXPECT_EQ(d.Dia, 29);
  EXPECT_EQ(d.Hora, 23);
  EXPECT_EQ(d.Minuto, 59);
  EXPECT_EQ(d.Segundo, 58);
  EXPECT_EQ(d.Milissegundo, 997);
}

TEST(Rotinas, FirstAndLastDayOfTheMonth) {
  struct Case {
    QDateTime in, primeiro, ultimo;
  } cases[] = {
      {dt(2024, 1, 31, 18, 30), dt(2024, 1, 1), dt(2024, 1, 31)},
      {dt(2024, 2, 15), dt(2024, 2, 1), dt(2024, 2, 29)},
      {dt(2023, 2, 10, 0, 0, 1), dt(2023, 2, 1), dt(2023, 2, 28)},
      {dt(2023, 12, 31, 23, 59, 59), dt(2023, 12, 1), dt(2023, 12, 31)},
      {dt(1900, 2, 3), dt(1900, 2, 1), dt(1900, 2, 28)},
      {dt(2000, 2, 3), dt(2000, 2, 1), dt(2000, 2, 29)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrimeiroDiaMes(c.in), c.primeiro) << c.in.toString().toStdString();
    EXPECT_EQ(UltimoDiaMes(c.in), c.ultimo) << c.in.toString().toStdString();
    EXPECT_EQ(PrimeiroDiaMes(c.in.date()), c.primeiro.date());
    EXPECT_EQ(UltimoDiaMes(c.in.date()), c.ultimo.date());
  }
}

TEST(Rotinas, NvlReplacesOnlyNull) {
  EXPECT_EQ(Nvl(QVariant(), 0), QVariant(0));
  EXPECT_EQ(Nvl(QVariant(QMetaType::fromType<double>()), 0), QVariant(0));
  EXPECT_EQ(Nvl(5, 0), QVariant(5));
  const QVariant vazio = Nvl(QString(""), QStringLiteral("x"));
  EXPECT_EQ(vazio.metaType().id(), QMetaType::QString);
  EXPECT_EQ(vazio.toString(), QString());
}

TEST(Rotinas, IifConvertsTheCondition) {
  struct Case {
    QVariant condicao;
    bool verdadeiro;
  } cases[] = {
      {true, true},           {false, false},         {1, true},
      {0, false},             {-1, true},             {0.0, false},
      {0.5, true},            {qlonglong(0), false},  {QStringLiteral("True"), true},
      {QStringLiteral("false"), false},               {QStringLiteral("0"), false},
      {QStringLiteral("2,5"), true},                  {QStringLiteral(" 1 "), true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Iif(c.condicao, QStringLiteral("sim"), QStringLiteral("nao")).toString(),
              c.verdadeiro ? "sim" : "nao")
        << c.condicao.toString().toStdString();

  const QVariant invalidas[] = {QVariant(), QVariant(QMetaType::fromType<int>()),
                                QStringLiteral("talvez"), QString(), QStringLiteral("1.5")};
  for (const auto& c : invalidas)
    EXPECT_THROW(Iif(c, 1, 2), EVariantError) << c.toString().toStdString();
  try {
    Iif(QVariant(), 1, 2);
  } catch (const EVariantError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Could not convert variant of type (Null) into type (Boolean)"));
  }
}

TEST(Rotinas, SubstituiTexto) {
  struct Case {
    QString texto, antigo, novo, out;
  } cases[] = {
      {"a.b.c", ".", "", "abc"},
      {"aaa", "a", "aa", "aaaaaa"},
      {"abcabc", "bc", "X", "aXaX"},
      {"abc", "", "X", "abc"},
      {"abc", "z", "X", "abc"},
      {"ABC abc", "abc", "x", "ABC x"},
      {"", "a", "b", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SubstituiTexto(c.texto, c.antigo, c.novo), c.out) << c.texto.toStdString();
}

TEST(Rotinas, JuntaLinhas) {
  struct Case {
    QString in, out;
  } cases[] = {
      {"a\r\n\r\nb", "a  b"},
      {"a\nb\rc\r\nd", "a b c d"},
      {"  um \t\r\n\tdois  ", "um dois"},
      {"\r\nx\r\n", "x"},
      {"só uma", "só uma"},
      {"", ""},
      {"\n\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(JuntaLinhas(c.in), c.out) << c.in.toStdString();
}
