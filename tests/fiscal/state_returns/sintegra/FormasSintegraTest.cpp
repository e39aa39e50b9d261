// The Sintegra's field forms as tables: the participant's document and state registration, the note
// forms, the amount forms with their negative values, texts with line breaks, tabs and characters
// beyond the Basic Multilingual Plane, and a value too large for its field.
#include "fiscal/state_returns/sintegra/FormasSintegra.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace korva::retornos;
using namespace korva::retornos::sintegra;

Campo campo(int largura, const QString& nome = QStringLiteral("CAMPO")) {
  Campo c;
  c.Registro = QStringLiteral("50");
  c.Nome = nome;
  c.Largura = largura;
  return c;
}

struct Caso {
  FormaSintegra Forma;
  int Largura;
  Variant Valor;
  Participante Quem;
  const char* Esperado;
};

TEST(FormasSintegra, EachFormOverItsCases) {
  const Participante sp{QStringLiteral("SP"), QStringLiteral("J")};
  const Participante ex{QStringLiteral("EX"), QStringLiteral("J")};
  const Participante pessoa{QStringLiteral("MS"), QStringLiteral("F")};
  const QList<Caso> casos = {
      {FormaSintegra::Cnpj, 14, Variant(QStringLiteral("47.318.295/0001-02")), sp, "47318295000102"},
      {FormaSintegra::Cnpj, 14, Variant(QStringLiteral("CPF 123.456.789-01")), pessoa, "00012345678901"},
      {FormaSintegra::Cnpj, 14, Variant(QStringLiteral("99.999.999/9999-99")), ex, "00000000000000"},
      {FormaSintegra::Cnpj, 14, Variant(), pessoa, "00000000000000"},
      {FormaSintegra::Ie, 14, Variant(QStringLiteral(" 110.042.490.114 ")), sp, "110042490114  "},
      {FormaSintegra::Ie, 14, Variant(QStringLiteral("28.123.456-7 SSP/MS")), sp, "281234567     "},
      {FormaSintegra::Ie, 14, Variant(QStringLiteral("RG 1234567 SSP/SP")), sp, " 1234567      "},
      {FormaSintegra::Ie, 14, Variant(QStringLiteral("I S E N T O")), sp, "ISENTO        "},
      {FormaSintegra::Ie, 14, Variant(QStringLiteral("110042490114")), ex, "ISENTO        "},
      {FormaSintegra::Ie, 14, Variant(QStringLiteral("123456")), pessoa, "ISENTO        "},
      {FormaSintegra::Ie, 14, Variant(QStringLiteral("123456789012345678")), sp, "12345678901234"},
      {FormaSintegra::Modelo, 2, Variant(QStringLiteral("nfe")), sp, "55"},
      {FormaSintegra::Modelo, 2, Variant(QStringLiteral("NF")), sp, "01"},
      {FormaSintegra::Serie, 3, Variant(QStringLiteral("A-1")), sp, "1  "},
      {FormaSintegra::Serie, 3, Variant(), sp, "1  "},
      {FormaSintegra::Serie, 3, Variant(QStringLiteral("1234")), sp, "123"},
      {FormaSintegra::Numero, 6, Variant(QStringLiteral("123")), sp, "000123"},
      {FormaSintegra::Numero, 6, Variant(QStringLiteral("001234567")), sp, "234567"},
      {FormaSintegra::Cfop, 4, Variant(5102.0), sp, "5102"},
      {FormaSintegra::Cfop, 4, Variant(), sp, "0000"},
      {FormaSintegra::Situacao, 1, Variant(QStringLiteral("C")), sp, "S"},
      {FormaSintegra::Situacao, 1, Variant(QStringLiteral("G")), sp, "S"},
      {FormaSintegra::Situacao, 1, Variant(QStringLiteral("A")), sp, "N"},
      {FormaSintegra::Valor, 13, Variant(1234.56), sp, "0000000123456"},
      {FormaSintegra::Valor, 13, Variant(-1234.56), sp, "000000-123456"},
      {FormaSintegra::Valor, 13, Variant(0.005), sp, "0000000000001"},
      {FormaSintegra::Valor, 13, Variant(9999999999.99), sp, "0999999999999"},
      {FormaSintegra::Valor, 13, Variant(-9999999999.99), sp, "-999999999999"},
      {FormaSintegra::Valor, 13, Variant(-0.5), sp, "000000000-050"},
      {FormaSintegra::Valor, 12, Variant(), sp, "000000000000"},
      {FormaSintegra::Valor, 14, Variant(QStringLiteral("10.10")), sp, "00000000001010"},
      {FormaSintegra::Descricao, 10, Variant(QStringLiteral("  Parafuso\r\n  sextavado ")), sp, "Parafuso s"},
      {FormaSintegra::Descricao, 6, Variant(QStringLiteral("Porca")), sp, "Porca "},
      // the text of a form keeps the field's width in the file: breaks and tabs blanks, a character
      // beyond the Basic Multilingual Plane one "?"
      {FormaSintegra::Descricao, 12, Variant(QStringLiteral("Caixa\t😀 azul")), sp, "Caixa ? azul"},
      {FormaSintegra::Descricao, 6, Variant(QStringLiteral("\r\n")), sp, "      "},
      {FormaSintegra::Ie, 14, Variant(QStringLiteral("12\r\n34\t😀")), sp, "12  34 ?      "},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Aplica(c.Forma, campo(c.Largura), c.Valor, c.Quem), QString::fromUtf8(c.Esperado))
        << VarToStr(c.Valor).toStdString() << " width " << c.Largura;
}

TEST(FormasSintegra, TheBaseFormsTheSintegraUsesAsTheyAre) {
  // 13Z and 14Z, and the implied decimals i + d, are the base's I forms.
  auto base = [](const char* forma, int largura, const Variant& v) {
    Campo c = campo(largura);
    c.Tipo = LeForma(QString::fromLatin1(forma), &c.Decimais);
    return Formata(c, v, QStringLiteral("Sintegra"));
  };
  EXPECT_EQ(base("I2", 13, Variant(1234.56)), QStringLiteral("0000000123456"));
  EXPECT_EQ(base("I2", 14, Variant(1234.56)), QStringLiteral("00000000123456"));
  EXPECT_EQ(base("I2", 4, Variant(18.0)), QStringLiteral("1800"));
  EXPECT_EQ(base("I3", 11, Variant(2.5)), QStringLiteral("00000002500"));
  EXPECT_EQ(base("I2", 12, Variant(-10.0)), QStringLiteral("-00000001000"));
}

TEST(FormasSintegra, AValueTooLargeStopsNamingRecordFieldAndValue) {
  const Participante sp{QStringLiteral("SP"), QStringLiteral("J")};
  const QList<std::pair<FormaSintegra, Variant>> casos = {
      {FormaSintegra::Valor, Variant(12345678901.0)},
      {FormaSintegra::Cfop, Variant(51020.0)},
      {FormaSintegra::Cnpj, Variant(QStringLiteral("123456789012345"))},
  };
  for (const auto& [forma, valor] : casos) {
    try {
      Aplica(forma, campo(forma == FormaSintegra::Cfop ? 4 : forma == FormaSintegra::Cnpj ? 14 : 13,
                         QStringLiteral("VALOR_CONTABIL")),
            valor, sp);
      ADD_FAILURE() << "no failure for " << VarToStr(valor).toStdString();
    } catch (const EValorInvalido& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Sintegra, registro 50, campo VALOR_CONTABIL: o valor ")))
          << e.Message().toStdString();
      EXPECT_FALSE(e.Message().contains(u'#'));
    }
  }
  try {
    Aplica(FormaSintegra::Valor, campo(13, QStringLiteral("VALOR_CONTABIL")), Variant(12345678901.0), sp);
  } catch (const EValorInvalido& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Sintegra, registro 50, campo VALOR_CONTABIL: o valor 12345678901.00 não cabe em 13 posições."));
  }
}

TEST(FormasSintegra, TheWidthTableLoadsWithEveryRecordAt126) {
  const CamposSintegra c = CamposSintegra::Carrega(QStringLiteral(":/state_returns/sintegra/registros.campos"));
  for (const QString& r : c.Base().Codigos()) EXPECT_EQ(c.Base().Registro(r).Comprimento, 126) << r.toStdString();
  ASSERT_NE(c.FormaDe(QStringLiteral("50"), QStringLiteral("CPF_CNPJ")), nullptr);
  EXPECT_EQ(*c.FormaDe(QStringLiteral("50"), QStringLiteral("CPF_CNPJ")), FormaSintegra::Cnpj);
  EXPECT_EQ(c.FormaDe(QStringLiteral("50"), QStringLiteral("DATA")), nullptr);
  // A Sintegra form on a field the base forms itself is refused.
  EXPECT_THROW(CamposSintegra::DeTexto(QStringLiteral("=;50;4\n50;TIPO;1;2;X\n50;CFOP;3;2;Z;CFOP\n"), QStringLiteral("t")),
               Exception);
  EXPECT_THROW(CamposSintegra::DeTexto(QStringLiteral("=;50;4\n50;TIPO;1;2;X\n50;CFOP;3;2;X;NADA\n"), QStringLiteral("t")),
               Exception);
}

}  // namespace
