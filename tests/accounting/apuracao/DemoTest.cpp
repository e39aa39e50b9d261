// The demo's accounting books of 2022 tie: every entry balances, the daily balances equal the items,
// the trial balance sums to zero, the closing leaves no result in 2022, and the period row is the one
// the main job walks.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

#include "support/FixturesContabil.h"
#include "support/TestEnv.h"

using contabil::Valor;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& s, std::ostream* os) { *os << '[' << s.join(u'|').toStdString() << ']'; }

namespace {

class DemoContabil : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    for (const char* arquivo : {"010_empresa.sql", "700_livros_contabeis.sql"}) {
      QFile f(QDir(korva::test::sourceDir()).filePath(QStringLiteral("suite/demo/") + QLatin1String(arquivo)));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
      korva::test::psql(QString::fromUtf8(f.readAll()));
    }
  }
};

TEST_F(DemoContabil, TheBooksTie) {
  EXPECT_EQ(Valor("SELECT count(*) FROM (SELECT id_lancamento_contabil FROM korva_fis.item_lancamento_contabil"
                  " GROUP BY 1 HAVING sum(CASE tipo WHEN 'D' THEN valor ELSE -valor END) <> 0) x"),
            "0")
      << "an entry does not balance";
  EXPECT_EQ(Valor("SELECT count(*) FROM korva_fis.lancamento_contabil l WHERE NOT EXISTS"
                  " (SELECT 1 FROM korva_fis.item_lancamento_contabil i WHERE i.id_lancamento_contabil = l.id_lancamento_contabil)"),
            "0");
  EXPECT_EQ(Valor("SELECT sum(CASE tipo WHEN 'D' THEN valor ELSE -valor END) FROM korva_fis.item_lancamento_contabil"),
            "0.00");
  EXPECT_EQ(Valor("SELECT (SELECT sum(total_debito) || ' ' || sum(total_credito) FROM korva_fis.saldo_conta) ="
                  " (SELECT sum(CASE tipo WHEN 'D' THEN valor END) || ' ' || sum(CASE tipo WHEN 'C' THEN valor END)"
                  "    FROM korva_fis.item_lancamento_contabil)"),
            "t")
      << "SALDO_CONTA equals the items";
  EXPECT_EQ(Valor("SELECT count(*) FROM korva_fis.saldo_conta s WHERE (s.total_debito, s.total_credito) <>"
                  " (SELECT coalesce(sum(CASE i.tipo WHEN 'D' THEN i.valor END), 0),"
                  "         coalesce(sum(CASE i.tipo WHEN 'C' THEN i.valor END), 0)"
                  "    FROM korva_fis.item_lancamento_contabil i JOIN korva_fis.lancamento_contabil l USING (id_lancamento_contabil)"
                  "   WHERE i.codigo_conta_contabil = s.codigo_conta_contabil AND coalesce(l.id_filial, 0) = s.id_filial"
                  "     AND l.data_lancamento = s.data)"),
            "0");
  // The 2022 results closed: the income statement's accounts of each book end the year at zero, the
  // expense of 2021 recorded late and taken into 2022 too.
  for (const char* livro : {"1", "3"}) {
    SCOPED_TRACE(livro);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM korva_fis.conta_contabil c WHERE c.codigo_empresa = 1"
                                   " AND c.grupo_contas = 4 AND pkg_conta_contabil.saldo_atual(c.codigo_conta_contabil,"
                                   " DATE '2022-12-31', %1) <> 0")
                        .arg(livro)),
              "0");
  }
}

TEST_F(DemoContabil, TheBooksHaveWhatTheFilesNeed) {
  EXPECT_GE(Valor("SELECT count(*) FROM korva_fis.lancamento_contabil WHERE codigo_empresa = 1").toInt(), 300);
  EXPECT_EQ(Valor("SELECT count(DISTINCT coalesce(id_filial, 0)) FROM korva_fis.lancamento_contabil"
                  " WHERE codigo_empresa = 1 AND data_lancamento >= DATE '2022-01-01'"),
            "2")
      << "both establishments";
  const int contas = Valor("SELECT count(*) FROM korva_fis.conta_contabil WHERE codigo_empresa = 1").toInt();
  EXPECT_GE(contas, 70);
  EXPECT_LE(contas, 100);
  EXPECT_EQ(Valor("SELECT string_agg(DISTINCT grupo_contas::text, ',') FROM korva_fis.conta_contabil"), "1,2,3,4");
  EXPECT_EQ(Valor("SELECT count(*) FROM korva_fis.conta_contabil c WHERE c.codigo_empresa = 1"
                  " AND pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0"
                  " AND pkg_conta_contabil.plano_contabil_referencial(c.codigo_conta_contabil, DATE '2022-01-01') IS NULL"),
            "0")
      << "every analytic account is mapped";
  EXPECT_EQ(Valor("SELECT min(id_filial) FROM korva_fis.filial"), "2");
  EXPECT_EQ(Valor("SELECT count(*) FROM korva_fis.historico WHERE envia_num_lanc_ecd = 1"), "1");
  EXPECT_EQ(Valor("SELECT count(*) FROM korva_fis.lancamento_contabil WHERE origem = 9 AND data_lancamento = DATE '2022-12-31'"),
            "2");
  EXPECT_EQ(Valor("SELECT extract(year FROM l.data_lancamento) FROM korva_fis.lancamento_extemporaneo x"
                  " JOIN korva_fis.lancamento_contabil l USING (id_lancamento_contabil)"),
            "2021");
  EXPECT_EQ(Valor("SELECT ecd_forma_escrituracao || escrituracao_consolidada || ecf_forma_tributacao || ecf_forma_apuracao"
                  " || ecf_mes_bal_red || coalesce(data_fechamento::text, 'aberto') FROM korva_fis.apuracao_contabil"),
            "G11ABaberto");
  EXPECT_EQ(Valor("SELECT (SELECT count(*) FROM korva_fis.ecd_empresa_consolidada) || ' ' ||"
                  " (SELECT count(*) FROM korva_fis.ecd_valor_eliminado) || ' ' ||"
                  " (SELECT count(*) FROM korva_fis.apuracao_lalur) || ' ' || (SELECT count(*) FROM korva_fis.apuracao_lacs)"
                  " || ' ' || (SELECT count(*) FROM korva_fis.apuracao_l210) || ' ' ||"
                  " (SELECT count(*) FROM korva_fis.apuracao_lalur_contas_parteb)"),
            "2 1 2 1 3 1");
}

}  // namespace
