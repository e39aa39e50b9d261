// The accounting database routines on a small chart whose figures are worked out by hand below.
//
//   company 10, branch company 11 (id_filial 5, so the branch argument is 6, or 5 for the ledger)
//   101 "1"  102 "1.1"  103 "1.1.1"  104 "1.10"  105 "2"  106 "2.1"  107 "4"  108 "4.1"  109 "4.2"
//   entry  date        book    items
//   1      01/06/2021  head    D 103 100   C 106 100
//   2      01/07/2021  branch  D 103 40    C 108 40
//   6      01/01/2022  head    D 103 7     C 106 7
//   3      01/02/2022  head    D 104 30    C 108 30
//   4      01/03/2022  branch  D 109 25    C 103 25
//   7      01/05/2022  head    D 103 50    C 106 20   C 109 30
//   5      31/12/2022  head    D 108 30    C 106 30   (closing, origem 9)
#include <QDate>
#include <gtest/gtest.h>
#include <ostream>

#include "support/FixturesContabil.h"
#include "support/TestEnv.h"

using namespace contabil;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& s, std::ostream* os) { *os << '[' << s.join(u'|').toStdString() << ']'; }

namespace {

class Rotinas : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    CriaEmpresa(10);
    CriaEmpresa(11, QStringLiteral("Filial"));
    CriaFilial(10, 11, 5);
    const struct {
      int codigo;
      const char* classificacao;
      int grupo;
    } contas[] = {{101, "1", 1}, {102, "1.1", 1}, {103, "1.1.1", 1}, {104, "1.10", 1}, {105, "2", 2},
                  {106, "2.1", 2}, {107, "4", 4},   {108, "4.1", 4},   {109, "4.2", 4}};
    for (const auto& c : contas) CriaConta(10, c.codigo, QLatin1String(c.classificacao), c.grupo);
    CriaLancamento(1, 10, 0, {2021, 6, 1}, {{103, 'D', 100, 11}, {106, 'C', 100, 12}});
    CriaLancamento(2, 10, 5, {2021, 7, 1}, {{103, 'D', 40}, {108, 'C', 40}});
    CriaLancamento(6, 10, 0, {2022, 1, 1}, {{103, 'D', 7}, {106, 'C', 7}});
    CriaLancamento(3, 10, 0, {2022, 2, 1}, {{104, 'D', 30}, {108, 'C', 30}});
    CriaLancamento(4, 10, 5, {2022, 3, 1}, {{109, 'D', 25}, {103, 'C', 25}});
    CriaLancamento(7, 10, 0, {2022, 5, 1}, {{103, 'D', 50, 71}, {106, 'C', 20, 72}, {109, 'C', 30, 73}});
    CriaLancamento(5, 10, 0, {2022, 12, 31}, {{108, 'D', 30}, {106, 'C', 30}}, 9);
    // Referential accounts: 501 until 2021, 502 from 2022; 103 mapped to each in its years, 108
    // through its own column only, 109 to nothing.
    korva::test::psql(
        "INSERT INTO korva_fis.plano_contas_referencial (id_plano_contas_referencial, codigo, descricao, tipo,"
        " data_inicio_validade, data_fim_validade) VALUES"
        " (501, '1.01.01', 'Caixa antigo', 'A', DATE '2014-01-01', DATE '2021-12-31'),"
        " (502, '1.01.02', 'Caixa', 'A', DATE '2022-01-01', NULL);"
        "INSERT INTO korva_fis.conta_contabil_referencial (codigo_conta_contabil, id_plano_contas_referencial,"
        " ano_inicio, ano_fim) VALUES (103, 501, 2014, 2021), (103, 502, 2022, NULL);"
        "UPDATE korva_fis.conta_contabil SET id_plano_contas_referencial = 502 WHERE codigo_conta_contabil = 108;");
  }
};

TEST_F(Rotinas, EveryRoutineGivesTheHandComputedValue) {
  const QString razao = QStringLiteral(
      "pkg_razao_contabil.saldo_anterior(%1, %1, DATE '%2', %3, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, %4,"
      " 0, 0, 0, 0, 0, 0)");
  const struct {
    const char* caso;
    QString sql;
    const char* esperado;
  } casos[] = {
      // levels and the subtree rule
      {"level of a top account", "pkg_conta_contabil.nivel('1')", "1"},
      {"level of a third-level account", "pkg_conta_contabil.nivel('1.1.1')", "3"},
      {"level ignores blanks", "pkg_conta_contabil.nivel(' 1.10 ')", "2"},
      {"no level for an empty classification", "coalesce(pkg_conta_contabil.nivel('')::text, 'nulo')", "nulo"},
      {"1.10 is not under 1.1", "korva_fis.subarvore('1.10', '1.1')", "0"},
      {"1.1.1 is under 1.1", "korva_fis.subarvore('1.1.1', '1.1')", "1"},
      {"an account is in its own subtree", "korva_fis.subarvore('1.1', '1.1')", "1"},
      // analytic or not
      {"a synthetic account has children", "pkg_conta_contabil.possui_filhos(101)", "2"},
      {"an analytic account has none", "pkg_conta_contabil.possui_filhos(103)", "0"},
      // balances per branch argument: head office 1, the branch id + 1, every book with null
      {"before 2022, head office", "pkg_conta_contabil.saldo_anterior(102, DATE '2022-01-01', 1, NULL, NULL, NULL)", "100.00"},
      {"before 2022, the branch", "pkg_conta_contabil.saldo_anterior(102, DATE '2022-01-01', 6, NULL, NULL, NULL)", "40.00"},
      {"before 2022, both books", "pkg_conta_contabil.saldo_anterior(102, DATE '2022-01-01', NULL, NULL, NULL, NULL)", "140.00"},
      {"an argument of no branch", "pkg_conta_contabil.saldo_anterior(102, DATE '2022-01-01', 2, NULL, NULL, NULL)", "0"},
      {"at 01/01/2022 the day's entry counts", "pkg_conta_contabil.saldo_atual(102, DATE '2022-01-01', 1, NULL, NULL, NULL)", "107.00"},
      {"the whole chart at year end", "pkg_conta_contabil.saldo_atual(101, DATE '2022-12-31', NULL, NULL, NULL, NULL)", "202.00"},
      {"a credit balance is negative", "pkg_conta_contabil.saldo_anterior(108, DATE '2022-01-01', 6, NULL, NULL, NULL)", "-40.00"},
      // the 19-argument balance: the branch's id itself, 1 the head office
      {"ledger balance, branch", razao.arg(103).arg("2022-12-31").arg(5).arg(10), "15.00"},
      {"ledger balance, head office", razao.arg(103).arg("2022-12-31").arg(1).arg(10), "157.00"},
      {"ledger balance, both books", razao.arg(103).arg("2022-12-31").arg("NULL").arg(10), "172.00"},
      {"ledger balance of another company", razao.arg(103).arg("2022-12-31").arg("NULL").arg(99), "0"},
      // the counterpart text
      {"one counterpart", "pkg_lancamento_contabil.contra_partida(1, 11)", "2.1"},
      {"several counterparts", "pkg_lancamento_contabil.contra_partida(7, 71)", "2.1, 4.2"},
      {"a credit's counterpart", "pkg_lancamento_contabil.contra_partida(7, 72)", "1.1.1"},
      // referential validity
      {"the mapping of 2021", "pkg_conta_contabil.plano_contabil_referencial(103, DATE '2021-06-30')", "501"},
      {"the mapping of 2022", "pkg_conta_contabil.plano_contabil_referencial(103, DATE '2022-01-01')", "502"},
      {"the account's own mapping", "pkg_conta_contabil.plano_contabil_referencial(108, DATE '2022-06-01')", "502"},
      {"own mapping not yet valid",
       "coalesce(pkg_conta_contabil.plano_contabil_referencial(108, DATE '2021-06-01')::text, 'nulo')", "nulo"},
      {"no mapping", "coalesce(pkg_conta_contabil.plano_contabil_referencial(109, DATE '2022-06-01')::text, 'nulo')", "nulo"},
      // text helpers
      {"digits of a CNPJ", "korva.so_numero('47.318.295/0001-02')", "47318295000102"},
      {"a number with a comma", "korva_fis.safe_to_number('12,5')", "12.5"},
      {"no number", "coalesce(korva_fis.safe_to_number('1A')::text, 'nulo')", "nulo"},
      // the layout codes by period start
      {"ECD 31/12/2013", "pkg_apuracao_contabil.buscaversaoecd(DATE '2013-12-31')", "1.00"},
      {"ECD 01/01/2014", "pkg_apuracao_contabil.buscaversaoecd(DATE '2014-01-01')", "3.00"},
      {"ECD 31/12/2019", "pkg_apuracao_contabil.buscaversaoecd(DATE '2019-12-31')", "8.00"},
      {"ECD 01/01/2020", "pkg_apuracao_contabil.buscaversaoecd(DATE '2020-01-01')", "9.00"},
      {"ECD 2022", "pkg_apuracao_contabil.buscaversaoecd(DATE '2022-01-01')", "9.00"},
      {"ECD 2023", "pkg_apuracao_contabil.buscaversaoecd(DATE '2023-01-01')", "9.00"},
      {"ECF 31/12/2013", "coalesce(pkg_apuracao_contabil.buscaversaoecf(DATE '2013-12-31', 0), 'nulo')", "nulo"},
      {"ECF 01/01/2014", "pkg_apuracao_contabil.buscaversaoecf(DATE '2014-01-01', 0)", "0001"},
      {"ECF 31/12/2019", "pkg_apuracao_contabil.buscaversaoecf(DATE '2019-12-31', 0)", "0006"},
      {"ECF 01/01/2020", "pkg_apuracao_contabil.buscaversaoecf(DATE '2020-01-01', 0)", "0007"},
      {"ECF 2022", "pkg_apuracao_contabil.buscaversaoecf(DATE '2022-01-01', 0)", "0009"},
      {"ECF 2023", "pkg_apuracao_contabil.buscaversaoecf(DATE '2023-01-01', 0)", "0010"},
      {"ECF from 2024", "pkg_apuracao_contabil.buscaversaoecf(DATE '2025-03-01', NULL)", "0011"},
      {"ECF of a special situation in 2023", "pkg_apuracao_contabil.buscaversaoecf(DATE '2023-01-01', 1)", "0009"},
      {"ECF of a special situation in 2014", "pkg_apuracao_contabil.buscaversaoecf(DATE '2014-05-01', 2)", "0001"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ") + c.sql), QLatin1String(c.esperado));
  }
}

TEST_F(Rotinas, IncomeStatementKeysCoverTwoYearsWithoutTheClosing) {
  korva::test::psql("DELETE FROM korva_fis.log_chamada_apuracao;"
                    "INSERT INTO korva.clausula_in (chave, numero) VALUES (20, 999), (21, 999), (22, 1);"
                    "CALL pkg_conta_contabil.saldo_conta_dre(DATE '2022-01-01', DATE '2022-12-31', 10);"
                    "CREATE TABLE copia_clausula AS SELECT * FROM korva.clausula_in;");
  // 2022: 4.1 credited 30 by entry 3 (the closing entry 5 left out), 4.2 debited 25 by entry 4 and
  // credited 30 by entry 7, 4 their sum.
  // 2021: 4.1 credited 40 by entry 2. Both dated with the closing date of the year asked.
  EXPECT_EQ(Valor("SELECT string_agg(chave || ' ' || caracter || ' ' || to_char(data, 'DD/MM/YYYY') || ' ' || numero,"
                  " '; ' ORDER BY chave, caracter) FROM copia_clausula WHERE chave IN (20, 21)"),
            "20 4 31/12/2022 -35.00; 20 4.1 31/12/2022 -30.00; 20 4.2 31/12/2022 -5.00; "
            "21 4 31/12/2022 -40.00; 21 4.1 31/12/2022 -40.00; 21 4.2 31/12/2022 0");
  EXPECT_EQ(Valor("SELECT count(*) FROM copia_clausula WHERE chave = 22"), "1") << "other keys stay";
  EXPECT_EQ(Valor("SELECT rotina || ': ' || argumentos FROM korva_fis.log_chamada_apuracao"),
            "pkg_conta_contabil.saldo_conta_dre: 01/01/2022, 31/12/2022, 10");
}

TEST_F(Rotinas, BalancesFollowTheDailyBalanceRows) {
  EXPECT_EQ(Valor("SELECT pkg_conta_contabil.monta_saldo_conta(10)"), "15") << "one row per account, book and day";
  // Each account's rows equal its items, per book and day.
  EXPECT_EQ(Valor("SELECT count(*) FROM ("
                  " SELECT i.codigo_conta_contabil, coalesce(l.id_filial, 0) f, l.data_lancamento d,"
                  "        sum(CASE i.tipo WHEN 'D' THEN i.valor END) deb, sum(CASE i.tipo WHEN 'C' THEN i.valor END) cred"
                  "   FROM korva_fis.item_lancamento_contabil i JOIN korva_fis.lancamento_contabil l USING (id_lancamento_contabil)"
                  "  GROUP BY 1, 2, 3) x"
                  " FULL JOIN korva_fis.saldo_conta s ON s.codigo_conta_contabil = x.codigo_conta_contabil"
                  "  AND s.id_filial = x.f AND s.data = x.d"
                  " WHERE x.d IS NULL OR s.data IS NULL OR s.total_debito <> coalesce(x.deb, 0)"
                  "    OR s.total_credito <> coalesce(x.cred, 0)"),
            "0");
}

}  // namespace
