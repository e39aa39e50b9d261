// The demo company's ECD of 2022 (suite/demo, the accounting road of the main job: layout 9.00, form
// "G", the head office and its branch): a file whose balances, journal and statements tie, with its
// entry of 2021 recorded late (445, 120,00 of office material paid in cash) in December's journal, its
// balances and its closing; then each cross-reference check refusing a mutant of it.
#include "accounting/ecd/EcdBlocoTeste.h"

#include "accounting/ecd/EcdLayout.h"
#include "frame/Biblioteca.h"
#include "support/Conexao.h"
#include "support/Demo.h"
#include "support/FixturesContabil.h"

#include <gtest/gtest.h>

using namespace korva::ecd;

namespace {

class DemoEcdTest : public korva::test::EcdBlocoTeste {
protected:
  static void SetUpTestSuite() {
    carregaDemo();
    korva::test::psql(QStringLiteral("ANALYZE"));
    db_ = abreConexao();
  }

  QByteArray roda() {
    ApagaClausulaIn(3);
    for (double f : {0.0, 2.0}) InsereValorClausulaIn(3, f);
    korva::ecd::EcdParams p;
    p.CodigoEmpresa = 1;
    p.IdApuracao = contabil::Valor(QStringLiteral("SELECT id_apuracao_contabil FROM korva_fis.apuracao_contabil"
                                                  " WHERE codigo_empresa = 1 AND data_inicial = DATE '2022-01-01'"))
                       .toInt();
    p.DataInicial = QDate(2022, 1, 1);
    p.DataFinal = QDate(2022, 12, 31);
    korva::ecd::EcdEntrada e;
    e.Ordem = QStringLiteral("1");
    return rodaEcd(Layout90(), p, e);
  }
};

// The lines of `bytes` that start with `prefixo`.
QStringList com(const QByteArray& bytes, const QString& prefixo) { return korva::test::LinhasEcd(bytes, {prefixo}); }

TEST_F(DemoEcdTest, BalancesJournalAndStatementsTie) {
  const QByteArray bytes = roda();
  const QStringList faltas = faltasEcd(bytes, QStringLiteral("9.00"));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();

  // The late entry in December's journal, the balances and the closing: 1.1.1.01 opens the year at
  // its 5000 of 2021 and gives the 120 in December; the expense is closed with the year's.
  EXPECT_EQ(com(bytes, QStringLiteral("I200|445|")), QStringList{QStringLiteral("|I200|445|31122022|120|X|16112021|")});
  const QStringList caixa = com(bytes, QStringLiteral("I155|1.1.1.01|"));
  ASSERT_EQ(caixa.size(), 12);
  EXPECT_EQ(caixa.first(), QStringLiteral("|I155|1.1.1.01||5000|D|0|512|4488|D|"));
  EXPECT_EQ(caixa.last(), QStringLiteral("|I155|1.1.1.01||632|C|0|632|1264|C|"));
  EXPECT_EQ(com(bytes, QStringLiteral("I155|4.2.1.05|")), QStringList{QStringLiteral("|I155|4.2.1.05||0|D|120|120|0|D|")});
  EXPECT_EQ(com(bytes, QStringLiteral("I355|4.2.1.05|")), QStringList{QStringLiteral("|I355|4.2.1.05||120|D|")});
  // The balance sheet balances at both dates, and the income statement shows the expense.
  EXPECT_EQ(com(bytes, QStringLiteral("J100|1|")), QStringList{QStringLiteral("|J100|1|T|1||A|Ativo|250000|D|398296|D| |")});
  EXPECT_EQ(com(bytes, QStringLiteral("J100|2|")), QStringList{QStringLiteral("|J100|2|T|1||P|Passivo|250000|C|398296|C| |")});
  EXPECT_EQ(com(bytes, QStringLiteral("J150|23|")),
            QStringList{QStringLiteral("|J150|23|4.2.1.05|D|4|4.2.1|Material de escritório|120|D|120|D|D| |")});
}

TEST_F(DemoEcdTest, EachCheckRefusesAMutantOfIt) {
  const QByteArray ok = roda();
  const struct {
    const char* caso;
    const char* de;
    const char* para;
    const char* achado;
  } casos[] = {
      {"an I250 value changed", "|I250|1.1.1.01||120|C|", "|I250|1.1.1.01||100|C|",
       "(I200): entry 445 of 120: its I250 lines debit 120 and credit 100"},
      {"an I155 closing changed", "|I155|4.2.1.05||0|D|120|120|0|D|", "|I155|4.2.1.05||0|D|120|120|120|D|",
       "(I155): 4.2.1.05 opens at 0 D, moves by debits 120 and credits 120 and closes at 120 D instead of 0 D"},
      {"a J100 line changed", "|J100|1.1.1.01|D|4|1.1.1|A|Caixa geral|5000|D|", "|J100|1.1.1.01|D|4|1.1.1|A|Caixa geral|4880|D|",
       "(J100): 1.1.1 opens at 85000 D, the lines under it at 84880 D"},
      {"an undeclared history code", "||10|Nota de material", "||11|Nota de material", "(I250): history code 11 is not in I075"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QByteArray mutante = ok;
    ASSERT_TRUE(mutante.contains(c.de));
    mutante.replace(mutante.indexOf(c.de), qstrlen(c.de), c.para);
    const QStringList faltas = faltasEcd(mutante, QStringLiteral("9.00"));
    EXPECT_TRUE(faltas.filter(QLatin1String(c.achado)).size() == 1) << faltas.join(u'\n').toStdString();
  }
}

} // namespace
