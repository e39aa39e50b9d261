// The functions block 0 of the EFD ICMS/IPI file calls in its SQL, and the note rows over the invoice
// views.
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

#include "support/Fixtures.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using fixture::Executa;
using fixture::Texto;

namespace {

TEST(RetiraAcentos, EveryAccentedLetterBecomesItsPlainLetterAndNothingElseChanges) {
  const struct {
    const char* entrada;
    const char* esperado;
  } casos[] = {
      {"áàâãä ÁÀÂÃÄ", "aaaaa AAAAA"},
      {"éèêë ÉÈÊË íìîï ÍÌÎÏ", "eeee EEEE iiii IIII"},
      {"óòôõö ÓÒÔÕÖ úùûü ÚÙÛÜ", "ooooo OOOOO uuuu UUUU"},
      {"çÇñÑ ýÿÝ", "cCnN yyY"},
      {"Nº 12, 3ª via", "No 12, 3a via"},
      {"Ação de manutenção", "Acao de manutencao"},
      // Characters outside the table stay, the text keeps its length.
      {"Cabo USB-C 1 m | 50% € ß", "Cabo USB-C 1 m | 50% € ß"},
      {"", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Executa(QStringLiteral("SELECT korva.retira_acentos(%1)").arg(Texto(QString::fromUtf8(c.entrada)))),
              QString::fromUtf8(c.esperado))
        << c.entrada;
  }
  EXPECT_EQ(Executa(QStringLiteral("SELECT korva.retira_acentos(NULL) IS NULL")), QStringLiteral("t"));
}

TEST(ContaContabil, SubaccountsAreTheAccountsBelowTheWholeClassificationOfTheSameCompany) {
  Executa(QStringLiteral("DELETE FROM korva_fis.conta_contabil"));
  for (const char* c : {"1", "1.1", "1.1.3", "1.1.30", "1.1.30.01"}) fixture::conta({.Classificacao = c});
  // Another company's chart does not give company 1's accounts children.
  fixture::conta({.Empresa = 2, .Classificacao = QStringLiteral("1.1.3.01")});
  const struct {
    const char* classificacao;
    int filhas;
  } casos[] = {
      {"1", 1},          {"1.1", 1},
      {"1.1.3", 0},      // "1.1.30" starts with the same text, but it is a sibling
      {"1.1.30", 1},     {"1.1.30.", 1},  // a trailing '.' is the same classification
      {" 1.1.30 ", 1},   {"1.1.30.01", 0},
      {"9", 0},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Executa(QStringLiteral("SELECT korva_fis.conta_tem_subcontas(1, %1)").arg(Texto(c.classificacao))),
              QString::number(c.filhas))
        << c.classificacao;
  }
  EXPECT_EQ(Executa(QStringLiteral("SELECT korva_fis.conta_tem_subcontas(2, '1.1.3')")), QStringLiteral("1"));
}

TEST(ContaContabil, TheLevelIsTheNumberOfPartsOfTheClassification) {
  const struct {
    const char* sql;
    int nivel;
  } casos[] = {
      {"'1'", 1}, {"'1.2'", 2}, {"'1.2.3.02'", 4}, {"' 1.2 '", 2}, {"'1.2.'", 2}, {"''", 0}, {"NULL", 0},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Executa(QStringLiteral("SELECT korva_fis.nivel_conta(%1)").arg(QLatin1String(c.sql))),
              QString::number(c.nivel))
        << c.sql;
  }
}

TEST(Estoque, TheStockAtADateIsTheLatestBalanceOfThatWarehouseOnOrBeforeIt) {
  const int material = fixture::material({});
  const int proprio = fixture::almoxarifado();
  const int terceiros = fixture::almoxarifado(1, 1, 0);
  fixture::estoque(material, proprio, {2024, 11, 30}, 110);
  fixture::estoque(material, proprio, {2024, 12, 31}, 38);
  fixture::estoque(material, terceiros, {2024, 12, 6}, 2);
  const struct {
    int almoxarifado;
    const char* momento;
    const char* quantidade;
  } casos[] = {
      {proprio, "2024-11-29 23:59:59", "0"},  // before the first balance
      {proprio, "2024-11-30 00:00:00", "110"},
      {proprio, "2024-12-30 18:00:00", "110"},
      {proprio, "2024-12-31 23:59:59", "38"},  // the time of the day does not count
      {proprio, "2025-06-01 00:00:00", "38"},
      {terceiros, "2024-12-31 00:00:00", "2"},
      {terceiros + 10, "2024-12-31 00:00:00", "0"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Executa(QStringLiteral("SELECT korva_mat.estoque_atual_almoxarifado(%1, %2, '%3')::numeric(17,3)::float8")
                          .arg(material)
                          .arg(c.almoxarifado)
                          .arg(QLatin1String(c.momento))),
              QLatin1String(c.quantidade))
        << c.almoxarifado << " " << c.momento;
  }
}

TEST(NotaFiscal, OneRowPerNoteOfEitherTableWithItsFirstItemsColumns) {
  Executa(QStringLiteral("DELETE FROM korva_fis.v_nota_saida_icms; DELETE FROM korva_fis.v_nota_entrada_icms"));
  const int cliente = fixture::entidade({.Cgc = QStringLiteral("12845679000107")});
  const int saida = fixture::nota({.Entidade = cliente, .Itens = {{.Valor = 10}, {.Valor = 20}, {.Valor = 30}}});
  const int entrada = fixture::nota({.Entrada = true, .Registro = QStringLiteral("D100"), .Modelo = QStringLiteral("57")});
  EXPECT_EQ(Executa(QStringLiteral("SELECT string_agg(id_nota_fiscal || ':' || tipo_nota || ':' || modelo || ':' || "
                                   "registro_efd || ':' || coalesce(cnpj_cpf, '-') || ':' || valor_total_nota, ' ' "
                                   "ORDER BY id_nota_fiscal) FROM korva_nfe.nota_fiscal")),
            QStringLiteral("%1:S:55:C100:12845679000107:60.00 %2:E:57:D100:-:1000.00").arg(saida).arg(entrada));
}

}  // namespace
