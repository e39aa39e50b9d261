// The fixed-width formatter of the state returns as tables (each form with zero, positive, negative,
// halves, too large and accents; text with line breaks, tabs and characters beyond the Basic
// Multilingual Plane), and the width tables: the GIA's and the DMA's load and add up, and
// a table whose fields leave a gap, overlap or miss the record's length is refused when loaded.
#include "fiscal/state_returns/common/FormatoFixo.h"
#include "fiscal/state_returns/dma/U_ExportacaoDMA.h"
#include "fiscal/state_returns/gia/LeiauteNovaGia.h"
#include "platform/rtl/Windows1252.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace korva::retornos;

namespace {

Campo campo(const char* forma, int largura) {
  Campo c;
  c.Registro = QStringLiteral("10");
  c.Nome = QStringLiteral("VALOR");
  c.Largura = largura;
  c.Tipo = LeForma(QString::fromLatin1(forma), &c.Decimais);
  return c;
}

struct Caso {
  const char* Forma;
  int Largura;
  Variant Valor;
  const char* Esperado;  // nullptr: the value does not fit
};

void PrintTo(const Caso& c, std::ostream* os) {
  *os << c.Forma << '/' << c.Largura << ' ' << VarToStr(c.Valor).toStdString();
}

class FormaTest : public ::testing::TestWithParam<Caso> {};

TEST_P(FormaTest, FormsTheValueOrStopsNamingIt) {
  const Caso& k = GetParam();
  const Campo c = campo(k.Forma, k.Largura);
  if (k.Esperado) {
    const QString s = Formata(c, k.Valor, QStringLiteral("GIA"));
    EXPECT_EQ(s, QString::fromUtf8(k.Esperado));
    if (c.Tipo != Forma::Variavel) {
      EXPECT_EQ(s.size(), k.Largura) << "a field keeps its width";
    }
    EXPECT_EQ(korva::rtl::ToWindows1252(s).size(), s.size()) << "one byte a character in the file";
  } else {
    try {
      Formata(c, k.Valor, QStringLiteral("GIA"));
      ADD_FAILURE() << "no failure for " << VarToStr(k.Valor).toStdString();
    } catch (const EValorInvalido& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("GIA, registro 10, campo VALOR: "))) << e.Message().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formas, FormaTest,
    ::testing::Values(
        // text: padded, cut, accents count as one character each
        Caso{"X", 5, Variant(), "     "}, Caso{"X", 5, Variant(QStringLiteral("ab")), "ab   "},
        Caso{"X", 5, Variant(QStringLiteral("abcdefg")), "abcde"},
        Caso{"X", 6, Variant(QStringLiteral("Ação é")), "Ação é"},
        Caso{"X", 3, Variant(QStringLiteral("ÇÃOÊ")), "ÇÃO"},
        // line breaks and tabs are blanks; a character the code page lacks beyond the Basic
        // Multilingual Plane is one "?", also where the field cuts the text
        Caso{"X", 12, Variant(QStringLiteral("Rua A\r\nNº 5")), "Rua A  Nº 5 "},
        Caso{"X", 8, Variant(QStringLiteral("a\nb\rc\td")), "a b c d "},
        Caso{"X", 8, Variant(QStringLiteral("x\u000B\u000C\u0085\u2028\u2029y")), "x     y "},
        Caso{"X", 6, Variant(QStringLiteral("Só 😀 já")), "Só ? j"},
        Caso{"X", 3, Variant(QStringLiteral("😀😀😀😀")), "???"},
        Caso{"X", 4, Variant(QStringLiteral("ab😀")), "ab? "},
        Caso{"X", 5, Variant(QStringLiteral("😀😀😀abc")), "???ab"},
        Caso{"X", 4, Variant(QString(QChar(0xD83D)) + QStringLiteral("ab")), "?ab "},
        Caso{"X", 4, Variant(QStringLiteral("ab") + QString(QChar(0xDE00))), "ab? "},
        Caso{"X", 4, Variant(QStringLiteral("\t\t\t\t\t")), "    "},
        // variable text keeps its length, its breaks blanks
        Caso{"V", 0, Variant(QStringLiteral("A\r\nB😀")), "A  B?"},
        // digits of a text, the first ones, zero-filled
        Caso{"N", 8, Variant(), "00000000"}, Caso{"N", 8, Variant(0), "00000000"},
        Caso{"N", 8, Variant(QStringLiteral("12.3")), "00000123"},
        Caso{"N", 8, Variant(QStringLiteral("123.456.78-9")), "12345678"},
        Caso{"N", 14, Variant(QStringLiteral("47.318.295/0001-02")), "47318295000102"},
        // whole numbers
        Caso{"Z", 4, Variant(0), "0000"}, Caso{"Z", 4, Variant(7), "0007"}, Caso{"Z", 4, Variant(-7), "-007"},
        Caso{"Z", 4, Variant(9999), "9999"}, Caso{"Z", 4, Variant(12345), nullptr}, Caso{"Z", 4, Variant(-1000), nullptr},
        Caso{"Z", 4, Variant(1.5), nullptr},
        // centavos in 15 digits, halves away from zero
        Caso{"I2", 15, Variant(), "000000000000000"}, Caso{"I2", 15, Variant(0.0), "000000000000000"},
        Caso{"I2", 15, Variant(123.45), "000000000012345"}, Caso{"I2", 15, Variant(-123.45), "-00000000012345"},
        Caso{"I2", 15, Variant(0.005), "000000000000001"}, Caso{"I2", 15, Variant(-0.005), "-00000000000001"},
        Caso{"I2", 15, Variant(1.005), "000000000000101"}, Caso{"I2", 15, Variant(0.004), "000000000000000"},
        Caso{"I2", 15, Variant(-0.004), "000000000000000"},
        Caso{"I2", 15, Variant(9999999999999.99), "999999999999999"},
        Caso{"I2", 15, Variant(10000000000000.0), nullptr}, Caso{"I2", 15, Variant(-999999999999.99), "-99999999999999"},
        Caso{"I2", 15, Variant(-1000000000000.0), nullptr},
        Caso{"I2", 15, Variant(QStringLiteral("12.5")), "000000000001250"},
        Caso{"I2", 15, Variant(QStringLiteral("doze")), nullptr},
        // implied decimals 10 + 2 and 9 + 2
        Caso{"I2", 12, Variant(1234.5), "000000123450"}, Caso{"I2", 11, Variant(1234.5), "00000123450"},
        Caso{"I2", 11, Variant(1000000000.0), nullptr}, Caso{"I4", 8, Variant(0.00005), "00000001"},
        // the amounts of the other returns: Sintegra's 13 and 14, DIME's 17
        Caso{"I2", 13, Variant(1234.56), "0000000123456"}, Caso{"I2", 13, Variant(-1234.56), "-000000123456"},
        Caso{"I2", 14, Variant(99999999999.99), "09999999999999"}, Caso{"I2", 13, Variant(100000000000.0), nullptr},
        Caso{"I2", 17, Variant(0.5), "00000000000000050"},
        // cut to the centavo
        Caso{"T2", 15, Variant(10.019), "000000000001001"}, Caso{"T2", 15, Variant(-10.019), "-00000000001001"},
        Caso{"T2", 15, Variant(0.999), "000000000000099"},
        // dates and times
        Caso{"D", 8, Variant(QDate(2024, 12, 1)), "20241201"}, Caso{"B", 8, Variant(QDate(2024, 12, 1)), "01122024"},
        Caso{"H", 6, Variant(QDateTime(QDate(2025, 1, 10), QTime(9, 5, 7))), "090507"},
        Caso{"D", 8, Variant(), "00000000"}));

TEST(FormatoFixo, UnknownFormsAreRefused) {
  int d = 0;
  for (const char* f : {"Q", "I", "I9", "T-1", ""}) EXPECT_THROW(LeForma(QString::fromLatin1(f), &d), Exception) << f;
  EXPECT_EQ(LeForma(QStringLiteral("i3"), &d), Forma::Implicito);
  EXPECT_EQ(d, 3);
}

TEST(LeiauteFixo, TheReturnsTablesLoadAndAddUp) {
  const LeiauteFixo& gia = gia::CamposNovaGia0210();
  EXPECT_EQ(gia.Codigos(), (QStringList{"01", "05", "10", "14", "18", "20", "25", "26", "27", "28", "30", "31"}));
  EXPECT_EQ(gia.Registro(QStringLiteral("05")).Comprimento, 165);
  EXPECT_EQ(gia.Registro(QStringLiteral("20")).Comprimento, 439);
  EXPECT_EQ(gia.Registro(QStringLiteral("28")).Comprimento, -1);
  const LeiauteFixo& dma = dma::CamposDma();
  EXPECT_EQ(dma.Codigos().size(), 14);
  EXPECT_EQ(dma.Registro(QStringLiteral("13")).Comprimento, 100);
  EXPECT_EQ(dma.Registro(QStringLiteral("99")).Comprimento, 7);
}

TEST(LeiauteFixo, ALineIsItsFieldsInOrder) {
  const LeiauteFixo l = LeiauteFixo::DeTexto(QStringLiteral("GIA"),
                                             QStringLiteral("=;31;17\n31;CR;1;2;X\n31;RE;3;15;N\n"), QStringLiteral("t"));
  const QString s = l.Linha(QStringLiteral("31"), [](const QString& c) -> Variant {
    return c == u"CR" ? Variant(QStringLiteral("31")) : Variant(QStringLiteral("2024/0012345-6"));
  });
  EXPECT_EQ(s, QStringLiteral("31000202400123456"));
  EXPECT_THROW(l.Registro(QStringLiteral("32")), Exception);
}

TEST(LeiauteFixo, ATableThatDoesNotAddUpIsRefusedWhenLoaded) {
  struct Erro {
    const char* Texto;
    const char* Mensagem;
  };
  const Erro erros[] = {
      {"=;10;6\n10;A;1;2;X\n10;B;4;4;X\n", "campo B do registro 10 começa na coluna 4, esperada 3"},
      {"=;10;6\n10;A;1;2;X\n10;B;2;4;X\n", "campo B do registro 10 começa na coluna 2, esperada 3"},
      {"=;10;7\n10;A;1;2;X\n10;B;3;4;X\n", "os campos do registro 10 somam 6 posições, o registro tem 7"},
      {"10;A;1;2;X\n", "registro 10 sem comprimento declarado"},
      {"=;10;2\n10;A;1;2;W\n", "Forma de campo desconhecida: W"},
      {"=;10;2\n10;A;1;0;V\n", "campo variável A num registro de comprimento fixo"},
      {"=;10;2\n=;10;2\n", "registro 10 declarado duas vezes"},
      {"=;10;2\n", "registro 10 sem campos"},
      {"=;10;2\n10;A;1;2\n", "esperados 5 campos"},
  };
  for (const Erro& e : erros) {
    try {
      LeiauteFixo::DeTexto(QStringLiteral("GIA"), QString::fromUtf8(e.Texto), QStringLiteral("tabela"));
      ADD_FAILURE() << "accepted: " << e.Texto;
    } catch (const Exception& x) {
      EXPECT_TRUE(x.Message().contains(QString::fromUtf8(e.Mensagem))) << x.Message().toStdString();
    }
  }
}

} // namespace
