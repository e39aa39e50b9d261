// Balances, journal and auxiliary ledger of block I on one small company: the expected lines of forms
// "G", "R", "B", "Z" and "A" in 9.00 and of form "G" in 8.00, 6.00 (from 15 March) and 1.00 (golden/
// saldos_*.txt: block I from I150 to I990), byte for byte, and the whole file through the structural
// checker; then short tables of the cases the files do not show.
//
// Company 60 "Saldos e Diário Ltda", period 70 (2022), books listed: head office and branch 5.
//   1 ATIVO > 1.1 > 1.1.01 Caixa, 1.1.02 Bancos (inactive, with movement)   2 PASSIVO > 2.1 Fornecedores
//   3 PL > 3.1 Lucros   4 RESULTADO > 4.1 Receita, 4.2 Despesas   9.9 (level 2 without a parent)
//   Histories: 1 "V|1" sends the document; 2 "PG" does not; 3 "EXT"; 4 "ENC".
//   3001 10/11/2021 opening: cash 1000 / suppliers (NF-0, history 2)
//   3002 10/03 NF-1 sale 100 cash / revenue (history 1, cost object ADM on the cash item; complements)
//   3003, 3004 05/04 expenses: 3004 (sequence 1) debit 100 cash, 3003 (sequence 2) credit 150 to cash;
//        the ledger orders them by sequence, the journal by document ("D-1" before "D-2")
//   3005 01/06 branch 5: cash 20 / suppliers (history 2)
//   3006 20/12/2021 branch 5 extemporaneous "tardio": expenses 30 (cost object FIL) / suppliers
//        (history 3); from 7.00 the journal of forms "G", "R" and "A" lists it on 31/12/2022 and their
//        balances count it there
//   3007 01/07 to the inactive 1.1.02 Bancos 40 from cash (history 2)
//   3008 01/08 one credit of 7 to cash alone (history 2): its listed debits are zero
//   3009 01/09 cash 10 / revenue without a history; 3010 02/09 on branch 7 (not listed)
//   3011 15/09 9.9 debit 5 / revenue (history 2): 9.9 gets no line but its debit counts in VL_LCTO
//   3012 31/12 closing (origin 9): revenue 110 / profits (history 4); closing 31/12/2022, another
//        cancelled 30/06/2022
#include "accounting/ecd/BlocoI.h"
#include "accounting/ecd/EcdLayout.h"
#include "accounting/ecd/EcdRun.h"

#include "frame/Biblioteca.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Conexao.h"
#include "support/FixturesContabil.h"
#include "accounting/ecd/ChecaEcd.h"
#include "accounting/ecd/EcdBlocoTeste.h"
#include "support/SpedFileCheck.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <gtest/gtest.h>

using namespace korva::ecd;
using namespace korva::sped;

namespace {

using korva::test::Caixas;
using korva::test::caixas;

class BlocoISaldosTest : public korva::test::EcdBlocoTeste {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(QStringLiteral(
        "INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES (1, 'São Paulo', 'SP', 3550308);"
        "INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('01001000', 1);"
        "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, cep,"
        " inscricao_municipal, nire, data_nire, empresa_grande_porte, forma_escrituracao_sped) VALUES"
        " (60, 'Saldos e Diário Ltda', '12.345.678/0001-90', '123.456.789.110', 'SP', '01001000', '9876',"
        "  '35212345678', '2010-03-15', 0, 'G'),"
        " (61, 'Filial Campinas', '12.345.678/0002-71', '987.654.321.000', 'SP', NULL, NULL, NULL, NULL, 0, NULL),"
        " (62, 'Filial Santos', '12.345.678/0003-52', '555.444.333.222', 'SP', NULL, NULL, NULL, NULL, 0, NULL);"
        "INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, id_filial, codigo_filial) VALUES"
        " (60, 61, 5, '1'), (60, 62, 7, '2');"
        "INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial, data_final,"
        " codigo_plano_referencial) VALUES (70, 60, '2022-01-01', '2022-12-31', '1');"
        "INSERT INTO korva_fis.configuracao_exercicio (id_configuracao_exercicio, codigo_empresa, data_inicio,"
        " data_final, contador_nome) VALUES (1, 60, '2022-01-01', '2022-12-31', 'João da Conceição');"
        "INSERT INTO korva_fis.encerramento_exercicio (id_configuracao_exercicio, data_base, data_cancelamento)"
        " VALUES (1, '2022-12-31', NULL), (1, '2022-06-30', '2022-07-02');"
        "INSERT INTO korva_fis.historico (id_historico, codigo_empresa, descricao, codigo_historico,"
        " envia_num_lanc_ecd) VALUES (1, 60, 'Venda à vista', 'V|1', 1), (2, 60, 'Pagamento', 'PG', 0),"
        " (3, 60, 'Lançamento extemporâneo', 'EXT', 0), (4, 60, 'Encerramento do exercício', 'ENC', 0);"
        "INSERT INTO korva_ger.objeto_custo (id_objeto_custo, codigo_empresa, codigo, descricao, codigo_objeto_custo,"
        " data_criacao) VALUES (1, 60, 'CC01', 'Administração', 'ADM', '2021-05-10'),"
        " (2, 60, 'CC02', 'Filial', 'FIL', '2021-05-10');"));
    using contabil::CriaConta;
    CriaConta(60, 10, QStringLiteral("1"), 1, QStringLiteral("ATIVO"));
    CriaConta(60, 11, QStringLiteral("1.1"), 1, QStringLiteral("ATIVO CIRCULANTE"));
    CriaConta(60, 12, QStringLiteral("1.1.01"), 1, QStringLiteral("Caixa"));
    CriaConta(60, 13, QStringLiteral("1.1.02"), 1, QStringLiteral("Bancos"));
    CriaConta(60, 20, QStringLiteral("2"), 2, QStringLiteral("PASSIVO"));
    CriaConta(60, 21, QStringLiteral("2.1"), 2, QStringLiteral("Fornecedores"));
    CriaConta(60, 30, QStringLiteral("3"), 3, QStringLiteral("PATRIMÔNIO LÍQUIDO"));
    CriaConta(60, 31, QStringLiteral("3.1"), 3, QStringLiteral("Lucros Acumulados"));
    CriaConta(60, 40, QStringLiteral("4"), 4, QStringLiteral("RESULTADO"));
    CriaConta(60, 41, QStringLiteral("4.1"), 4, QStringLiteral("Receita de Vendas"));
    CriaConta(60, 42, QStringLiteral("4.2"), 4, QStringLiteral("Despesas Gerais"));
    CriaConta(60, 49, QStringLiteral("9.9"), 4, QStringLiteral("Sem pai"));
    korva::test::psql(QStringLiteral(
        "UPDATE korva_fis.conta_contabil SET ativa = 0 WHERE codigo_conta_contabil = 13;"
        "UPDATE korva_fis.conta_contabil SET balanco_patrimonial = 0 WHERE codigo_conta_contabil IN (40, 41, 42, 49);"));
    using contabil::CriaLancamento;
    using contabil::DescreveLancamento;
    CriaLancamento(3001, 60, 0, QDate(2021, 11, 10), {{12, 'D', 1000}, {21, 'C', 1000}});
    DescreveLancamento(3001, 2, QStringLiteral("NF-0"));
    CriaLancamento(3002, 60, 0, QDate(2022, 3, 10), {{12, 'D', 100}, {41, 'C', 100}});
    DescreveLancamento(3002, 1, QStringLiteral("NF-1"), 1, QStringLiteral("venda balcão"));
    CriaLancamento(3003, 60, 0, QDate(2022, 4, 5), {{42, 'C', 150}, {12, 'D', 150}});
    DescreveLancamento(3003, 2, QStringLiteral("D-2"), 2);
    CriaLancamento(3004, 60, 0, QDate(2022, 4, 5), {{42, 'D', 100}, {12, 'C', 100}});
    DescreveLancamento(3004, 2, QStringLiteral("D-1"), 1);
    CriaLancamento(3005, 60, 5, QDate(2022, 6, 1), {{12, 'D', 20}, {21, 'C', 20}});
    DescreveLancamento(3005, 2, QStringLiteral("NF-5"));
    CriaLancamento(3006, 60, 5, QDate(2021, 12, 20), {{42, 'D', 30}, {21, 'C', 30}});
    DescreveLancamento(3006, 3, QStringLiteral("X-1"));
    CriaLancamento(3007, 60, 0, QDate(2022, 7, 1), {{13, 'D', 40}, {12, 'C', 40}});
    DescreveLancamento(3007, 2, QStringLiteral("TR-1"));
    CriaLancamento(3008, 60, 0, QDate(2022, 8, 1), {{12, 'C', 7}});
    DescreveLancamento(3008, 2, QStringLiteral("AJ-1"));
    CriaLancamento(3009, 60, 0, QDate(2022, 9, 1), {{12, 'D', 10}, {41, 'C', 10}});
    DescreveLancamento(3009, 0, QStringLiteral("SH-1"));
    CriaLancamento(3010, 60, 7, QDate(2022, 9, 2), {{12, 'D', 9}, {41, 'C', 9}});
    DescreveLancamento(3010, 2, QStringLiteral("F7-1"));
    CriaLancamento(3011, 60, 0, QDate(2022, 9, 15), {{49, 'D', 5}, {41, 'C', 5}});
    DescreveLancamento(3011, 2, QStringLiteral("SP-1"));
    CriaLancamento(3012, 60, 0, QDate(2022, 12, 31), {{41, 'D', 110}, {31, 'C', 110}}, 9);
    DescreveLancamento(3012, 4, QStringLiteral("ENC-1"));
    korva::test::psql(QStringLiteral(
        "UPDATE korva_fis.item_lancamento_contabil SET id_objeto_custo = 1, historico = 'item à vista'"
        " WHERE id_lancamento_contabil = 3002 AND sequencia = 1;"
        "UPDATE korva_fis.item_lancamento_contabil SET id_objeto_custo = 2 WHERE id_lancamento_contabil = 3006"
        " AND sequencia = 1;"
        "INSERT INTO korva_fis.lancamento_extemporaneo VALUES (3006, 70, 'tardio');"));
    contabil::MontaSaldoConta(60);
    db_ = abreConexao();
  }

  void SetUp() override {
    ApagaClausulaIn(3);
    for (int f : {0, 5}) InsereValorClausulaIn(3, double(f));
    ApagaClausulaIn(4);
    ApagaClausulaIn(5);
    forma(QStringLiteral("'G'"));
  }

  static void forma(const QString& valor) {
    korva::test::psql(
        QStringLiteral("UPDATE korva_fis.empresa SET forma_escrituracao_sped = %1 WHERE codigo_empresa = 60").arg(valor));
  }

  QByteArray roda(const QString& layout, const Caixas& naturezas = {}, QDate inicio = QDate(2022, 1, 1),
                  QDate fim = QDate(2022, 12, 31)) {
    EcdParams p;
    p.CodigoEmpresa = 60;
    p.IdApuracao = 70;
    p.DataInicial = inicio;
    p.DataFinal = fim;
    EcdEntrada e;
    e.Naturezas = naturezas;
    e.Ordem = QStringLiteral("7");
    return rodaEcd(Layout(layout), p, e);
  }

  // The lines of the registers named, in file order.
  static QStringList linhas(const QByteArray& bytes, const QStringList& registros) {
    QStringList prefixos;
    for (const QString& r : registros) prefixos << r + u'|';
    return korva::test::LinhasEcd(bytes, prefixos);
  }

  // The journal's faults that the books show on purpose, by layout, for a form with the journal: 9.9
  // has no parent, so 3011's debit on it counts in VL_LCTO without an item line; from 7.00 the journal
  // leaves out 3008 (a lone credit of 7, no debit) while the month's balance counts it; from 8.00 down
  // the inactive 1.1.02 has no item line in 3007; up to 6.00 3008 is written with VL_LCTO 0 and 3009,
  // without a standard history, without its items, which September's balances count.
  static QStringList mostradas(const QString& layout) {
    const int v = layout.left(1).toInt();
    QStringList m{QStringLiteral("(I200): entry 3011 of 5: its I250 lines debit 0 and credit 5")};
    if (v >= 7) m << QStringLiteral("(I155): 1.1.01 moves by debits 0 and credits 7, its I250 lines of the month by 0 and 0");
    if (v <= 8) m << QStringLiteral("(I200): entry 3007 of 40: its I250 lines debit 0 and credit 40");
    if (v <= 6)
      m << QStringLiteral("(I200): entry 3008 of 0: its I250 lines debit 0 and credit 7")
        << QStringLiteral("(I200): entry 3009 of 10: its I250 lines debit 0 and credit 0")
        << QStringLiteral("(I155): 1.1.01 moves by debits 10 and credits 0, its I250 lines of the month by 0 and 0")
        << QStringLiteral("(I155): 4.1 moves by debits 0 and credits 15, its I250 lines of the month by 0 and 5");
    return m;
  }

  // The checker against ecd_9 with the system's and the older layouts' own counts, and the
  // cross-references but for the faults `mostradas` names.
  static void estrutura(const QByteArray& bytes, const QString& layout, const QStringList& mostradas = {}) {
    // Blocks J and K have tests of their own.
    QStringList faltas = faltasEcd(bytes, layout, mostradas);
    faltas.removeIf([](const QString& f) { return f.contains(QRegularExpression(QStringLiteral("\\([JK]\\d{3}\\)"))); });
    EXPECT_TRUE(faltas.isEmpty()) << layout.toStdString() << "\n" << faltas.join(u'\n').toStdString();
  }

  // Block I from its first I150 line to I990, as written.
  static QByteArray trecho(const QByteArray& arquivo) {
    const qsizetype de = arquivo.indexOf("\r\n|I150|");
    const qsizetype ate = arquivo.indexOf("\r\n", arquivo.indexOf("\r\n|I990|") + 2);
    return de < 0 || ate < 0 ? arquivo : arquivo.mid(de + 2, ate - de);
  }

  // Block I from I150 to I990 against golden/saldos_<nome>.txt; a differing one is kept in the test
  // output folder.
  static void comoEsperado(const QByteArray& arquivo, const QString& nome) {
    korva::test::scenario::CompareOrRewrite(
        korva::test::sourceDir() + QStringLiteral("/tests/accounting/ecd/bloco_i/golden/saldos_") + nome + QStringLiteral(".txt"), trecho(arquivo),
        QStringLiteral("ecd_bloco_i_saldos_") + nome);
  }

};

TEST_F(BlocoISaldosTest, ExpectedFiles) {
  const struct {
    const char* nome;
    const char* layout;
    const char* forma;
    Caixas naturezas;
    QDate inicio;
  } casos[] = {
      {"9.00_G", "9.00", "'G'", {}, QDate(2022, 1, 1)},          {"9.00_R", "9.00", "'R'", caixas({1}), QDate(2022, 1, 1)},
      {"9.00_B", "9.00", "'B'", caixas({1}), QDate(2022, 1, 1)}, {"9.00_Z", "9.00", "'Z'", caixas({12}), QDate(2022, 1, 1)},
      {"9.00_A", "9.00", "'A'", caixas({11}), QDate(2022, 1, 1)}, {"8.00_G", "8.00", "'G'", {}, QDate(2022, 1, 1)},
      {"6.00_G", "6.00", "'G'", {}, QDate(2022, 3, 15)},         {"1.00_G", "1.00", "'G'", {}, QDate(2022, 1, 1)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    forma(QLatin1String(c.forma));
    const QByteArray bytes = roda(QLatin1String(c.layout), c.naturezas, c.inicio);
    comoEsperado(bytes, QLatin1String(c.nome));
    const bool diario = QByteArray("'G' 'R' 'A'").contains(c.forma);
    estrutura(bytes, QLatin1String(c.layout), diario ? mostradas(QLatin1String(c.layout)) : QStringList());
  }
}

// I150's months: the start, then each later month's first day up to the end, in any year; the
// whole months of layouts up to 6.00.
TEST_F(BlocoISaldosTest, MonthsOfThePeriod) {
  const struct {
    const char* layout;
    QDate inicio, fim;
    const char* meses;  // DT_INI-DT_FIN, ...
  } casos[] = {
      {"9.00", QDate(2022, 1, 1), QDate(2022, 12, 31),
       "01012022-31012022 01022022-28022022 01032022-31032022 01042022-30042022 01052022-31052022 "
       "01062022-30062022 01072022-31072022 01082022-31082022 01092022-30092022 01102022-31102022 "
       "01112022-30112022 01122022-31122022"},
      {"9.00", QDate(2022, 3, 15), QDate(2022, 5, 31), "15032022-31032022 01042022-30042022 01052022-31052022"},
      {"9.00", QDate(2022, 7, 1), QDate(2022, 8, 31), "01072022-31072022 01082022-31082022"},
      {"9.00", QDate(2022, 10, 1), QDate(2022, 11, 20), "01102022-31102022 01112022-20112022"},
      {"9.00", QDate(2022, 11, 10), QDate(2023, 2, 14), "10112022-30112022 01122022-31122022 01012023-31012023 01022023-14022023"},
      {"8.00", QDate(2022, 3, 15), QDate(2022, 4, 10), "15032022-31032022 01042022-10042022"},
      {"6.00", QDate(2022, 3, 15), QDate(2022, 5, 31), "01042022-30042022 01052022-31052022"},
      {"6.00", QDate(2022, 10, 1), QDate(2022, 11, 20), "01102022-31102022 01112022-30112022"},
      {"6.00", QDate(2022, 12, 1), QDate(2023, 1, 31), "01122022-31122022 01012023-31012023"},
      {"1.00", QDate(2022, 7, 1), QDate(2022, 7, 31), "01072022-31072022"},
  };
  for (const auto& c : casos) {
    QStringList meses;
    for (const QString& l : linhas(roda(QLatin1String(c.layout), {}, c.inicio, c.fim), {QStringLiteral("I150")}))
      meses << l.section(u'|', 2, 2) + u'-' + l.section(u'|', 3, 3);
    EXPECT_EQ(meses.join(u' '), QLatin1String(c.meses)) << c.layout << " " << c.inicio.toString(Qt::ISODate).toStdString();
  }
}

// The journal's entries by layout: 3008 (no listed debit) only up to 6.00, with VL_LCTO 0; 3011's
// debit on "9.9" counts though the account gets no item line; 3010 (branch 7) never; the
// extemporaneous 3006 as "X" from 7.00 only; 3007 in every layout, by its item on the active cash.
TEST_F(BlocoISaldosTest, JournalEntriesByLayout) {
  const struct {
    const char* layout;
    const char* lancamentos;  // NUM_LCTO:VL_LCTO:IND_LCTO, ...
  } casos[] = {
      {"9.00", "3006:30:X 3002:100:N 3004:100:N 3003:150:N 3005:20:N 3007:40:N 3009:10:N 3011:5:N 3012:110:E"},
      {"8.00", "3006:30:X 3002:100:N 3004:100:N 3003:150:N 3005:20:N 3007:40:N 3009:10:N 3011:5:N 3012:110:E"},
      {"7.00", "3006:30:X 3002:100:N 3004:100:N 3003:150:N 3005:20:N 3007:40:N 3009:10:N 3011:5:N 3012:110:E"},
      {"6.00", "3002:100:N 3004:100:N 3003:150:N 3005:20:N 3007:40:N 3008:0:N 3009:10:N 3011:5:N 3012:110:E"},
      {"1.00", "3002:100:N 3004:100:N 3003:150:N 3005:20:N 3007:40:N 3008:0:N 3009:10:N 3011:5:N 3012:110:E"},
  };
  for (const auto& c : casos) {
    QStringList l;
    for (const QString& x : linhas(roda(QLatin1String(c.layout)), {QStringLiteral("I200")}))
      l << x.section(u'|', 2, 2) + u':' + x.section(u'|', 4, 4) + u':' + x.section(u'|', 5, 5);
    EXPECT_EQ(l.join(u' '), QLatin1String(c.lancamentos)) << c.layout;
  }
}

// I100 declares every cost object the journal names: from 7.00 that of the extemporaneous 3006 (FIL),
// dated before the period, beside ADM; up to 6.00, whose journal lists no extemporaneous entry, ADM.
TEST_F(BlocoISaldosTest, CostObjectsOfTheJournal) {
  const struct {
    const char* layout;
    const char* i100;  // COD_CCUS of the I100 lines
    const char* i250;  // COD_CCUS of the I250 lines that carry one
  } casos[] = {
      {"9.00", "ADM FIL", "FIL ADM"}, {"7.00", "ADM FIL", "FIL ADM"}, {"6.00", "ADM", "ADM"}, {"1.00", "ADM", "ADM"},
  };
  for (const auto& c : casos) {
    const QByteArray bytes = roda(QLatin1String(c.layout));
    QStringList i100, i250;
    for (const QString& l : linhas(bytes, {QStringLiteral("I100")})) i100 << l.section(u'|', 3, 3);
    for (const QString& l : linhas(bytes, {QStringLiteral("I250")}))
      if (!l.section(u'|', 3, 3).isEmpty()) i250 << l.section(u'|', 3, 3);
    EXPECT_EQ(i100.join(u' '), QLatin1String(c.i100)) << c.layout;
    EXPECT_EQ(i250.join(u' '), QLatin1String(c.i250)) << c.layout;
  }
}

// Only the exact forms: "G", "R", "A" the journal; "B" the daily balances; "Z" the ledger; every form
// I150, I350 and I990.
TEST_F(BlocoISaldosTest, RegistersByForm) {
  const struct {
    const char* forma;
    bool diario, balancetes, razao;
  } casos[] = {
      {"'G'", true, false, false}, {"'R'", true, false, false}, {"'A'", true, false, false},
      {"'B'", false, true, false}, {"'Z'", false, false, true}, {"'b'", false, false, false},
      {"'z'", false, false, false}, {"NULL", false, false, false},
  };
  for (const auto& c : casos) {
    forma(QLatin1String(c.forma));
    const QByteArray bytes = roda(QStringLiteral("9.00"));
    auto tem = [&bytes](const char* r) { return !linhas(bytes, {QLatin1String(r)}).isEmpty(); };
    EXPECT_EQ(tem("I200") && tem("I250"), c.diario) << c.forma;
    EXPECT_EQ(tem("I300") && tem("I310"), c.balancetes) << c.forma;
    EXPECT_EQ(tem("I500") && tem("I510") && tem("I550") && tem("I555"), c.razao) << c.forma;
    EXPECT_TRUE(tem("I150") && tem("I350") && tem("I990")) << c.forma;
    EXPECT_EQ(linhas(bytes, {QStringLiteral("I510")}).size(), c.razao ? 10 : 0) << c.forma;
  }
}

// The ledger with nothing moved: I500 and the ten I510 lines, no account.
TEST_F(BlocoISaldosTest, LedgerOfAnEmptyPeriod) {
  forma(QStringLiteral("'Z'"));
  const QByteArray bytes = roda(QStringLiteral("9.00"), caixas({12}), QDate(2022, 10, 1), QDate(2022, 10, 31));
  const QStringList l = linhas(bytes, {QStringLiteral("I500"), QStringLiteral("I510"), QStringLiteral("I550"),
                                       QStringLiteral("I555")});
  ASSERT_EQ(l.size(), 11);
  EXPECT_EQ(l.first(), QStringLiteral("|I500|6|"));
  EXPECT_EQ(l[1], QStringLiteral("|I510|CONTA|Conta|C|20|0|16|"));
  EXPECT_EQ(l.last(), QStringLiteral("|I510|TIPO|Tipo|C|1|0|2|"));
  estrutura(bytes, QStringLiteral("9.00"));
}

// The ledger's accounts and their closing balances by layout and listed books: the inactive 1.1.02
// from 9.00 only; the balance over the books of the account's own lines (key 3), the head office
// alone leaving branch 5's 20 out of the cash; branch 5 alone: only the accounts it moved in the period.
TEST_F(BlocoISaldosTest, LedgerAccountsAndBalances) {
  const struct {
    const char* layout;
    QList<int> livros;
    const char* contas;  // CONTA of the first I550 line:SALDO:TIPO of the I555 line, ...
  } casos[] = {
      {"9.00", {0, 5}, "1.1.01:1133:D 1.1.02:40:D 2.1:1050:C 3.1:110:C 4.1:5:C 4.2:20:C 9.9:5:D"},
      {"8.00", {0, 5}, "1.1.01:1133:D 2.1:1050:C 3.1:110:C 4.1:5:C 4.2:20:C 9.9:5:D"},
      {"1.00", {0, 5}, "1.1.01:1133:D 2.1:1050:C 3.1:110:C 4.1:5:C 4.2:20:C 9.9:5:D"},
      {"9.00", {0}, "1.1.01:1113:D 1.1.02:40:D 3.1:110:C 4.1:5:C 4.2:50:C 9.9:5:D"},
      {"9.00", {5}, "1.1.01:20:D 2.1:50:C"},
  };
  forma(QStringLiteral("'Z'"));
  for (const auto& c : casos) {
    ApagaClausulaIn(3);
    for (int f : c.livros) InsereValorClausulaIn(3, double(f));
    QStringList contas;
    QString conta;
    for (const QString& l : linhas(roda(QLatin1String(c.layout), caixas({12})), {QStringLiteral("I550"), QStringLiteral("I555")})) {
      if (l.startsWith(QLatin1String("|I550|"))) {
        if (conta.isEmpty()) conta = l.section(u'|', 2, 2);
      } else {
        contas << conta + u':' + l.section(u'|', 10, 10) + u':' + l.section(u'|', 11, 11);
        conta.clear();
      }
    }
    EXPECT_EQ(contas.join(u' '), QLatin1String(c.contas)) << c.layout << " " << c.livros.size();
  }
}

} // namespace
