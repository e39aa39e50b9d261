// The ICMS/IPI apuração of the suite database stand-in: layout codes, the ledgers the routines compute
// from small invoice fixtures (figures worked out by hand below), the funds, the inconsistency list, the
// document adjustments and the bulk change of the presumed credit.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/TestEnv.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

using korva::test::psql;

namespace {

QString q(const QString& texto) {
  QString t = texto;
  return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// One invoice item of korva_fis.v_nota_saida_icms or v_nota_entrada_icms, column by column.
class Item {
public:
  Item(const char* tabela, int id, int nota, int empresa) : tabela_(QString::fromLatin1(tabela)) {
    set("id_item_nota", QString::number(id));
    set("id_nota_fiscal", QString::number(nota));
    set("codigo_empresa", QString::number(empresa));
    set("documento", q(QString::number(nota)));
  }
  // A column set twice keeps the last value.
  Item& set(const char* coluna, const QString& valor) {
    const int i = colunas_.indexOf(QString::fromLatin1(coluna));
    if (i >= 0) {
      valores_[i] = valor;
    } else {
      colunas_.append(QString::fromLatin1(coluna));
      valores_.append(valor);
    }
    return *this;
  }
  Item& num(const char* coluna, double valor) { return set(coluna, QString::number(valor, 'f', 4)); }
  Item& txt(const char* coluna, const QString& valor) { return set(coluna, q(valor)); }
  QString sql() const {
    return QStringLiteral("INSERT INTO korva_fis.%1 (%2) VALUES (%3);")
        .arg(tabela_, colunas_.join(QStringLiteral(", ")), valores_.join(QStringLiteral(", ")));
  }

private:
  QString tabela_;
  QStringList colunas_;
  QStringList valores_;
};

// An output item of the company on a date, to a state, under a CFOP, with its ICMS base and value.
Item saida(int id, int nota, int empresa, const char* data, const char* uf, int cfop, double base, double icms) {
  Item i("v_nota_saida_icms", id, nota, empresa);
  i.txt("data_emissao", QString::fromLatin1(data)).txt("uf", QString::fromLatin1(uf)).num("cfop", cfop);
  i.num("valor_contabil", base).num("base_calculo_icms", base).num("valor_icms", icms);
  i.txt("cst_pis", QStringLiteral("01")).txt("cst_cofins", QStringLiteral("01"));
  return i;
}

Item entrada(int id, int nota, int empresa, const char* data, const char* uf, int cfop, double base, double icms) {
  Item i("v_nota_entrada_icms", id, nota, empresa);
  i.txt("data_saida_entrada", QString::fromLatin1(data)).txt("uf", QString::fromLatin1(uf)).num("cfop", cfop);
  i.num("valor_contabil", base).num("base_calculo_icms", base).num("valor_icms", icms);
  i.txt("cst_pis", QStringLiteral("50")).txt("cst_cofins", QStringLiteral("50"));
  return i;
}

QString periodo(int id, int empresa, const char* inicio, const char* fim, bool fechado = false) {
  return QStringLiteral("INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, "
                        "data_final, data_fechamento, usuario_fechamento) VALUES (%1, %2, 'P', '%3', '%4', %5, %6);")
      .arg(id)
      .arg(empresa)
      .arg(QString::fromLatin1(inicio), QString::fromLatin1(fim),
           fechado ? QStringLiteral("'2024-01-05 10:00:00'") : QStringLiteral("NULL"),
           fechado ? QStringLiteral("'DEMO'") : QStringLiteral("NULL"));
}

QString lancamento(int apuracao, int historico, double valor, const char* origem = "M") {
  return QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor, origem) "
                        "VALUES (%1, %2, %3, '%4');")
      .arg(apuracao)
      .arg(historico)
      .arg(valor, 0, 'f', 2)
      .arg(QString::fromLatin1(origem));
}

// Runs the statements (plpgsql, e.g. CALLs) and returns the failure's text, or "<ok>".
QString falha(const QString& comandos) {
  return psql(QStringLiteral("CREATE TEMP TABLE falha_teste (m text); "
                             "DO $$ BEGIN %1 EXCEPTION WHEN OTHERS THEN INSERT INTO falha_teste VALUES (SQLERRM); END $$; "
                             "SELECT coalesce((SELECT m FROM falha_teste), '<ok>');")
                  .arg(comandos));
}

// The window's order of one apuração (feef, fundersul, fundeinfra, ICMS-ST, DIFAL, ICMS).
QString apurar(int empresa, const char* inicio, const char* fim, int id) {
  const QString args = QStringLiteral("%1, DATE '%2', DATE '%3', %4, 0")
                           .arg(empresa)
                           .arg(QString::fromLatin1(inicio), QString::fromLatin1(fim))
                           .arg(id);
  return QStringLiteral("CALL pkg_apuracao_icms.apurar_feef(%1, 1); "
                        "CALL pkg_apuracao_icms.apurar_fundersul(%1, 1); "
                        "CALL pkg_apuracao_icms.apurar_fundeinfra(%1, NULL); "
                        "CALL pkg_apuracao_icms_st.apurar_icms_st(%2); "
                        "CALL pkg_apuracao_difal.apurar_difal(%2); "
                        "CALL pkg_apuracao_icms.gerar_apuracao_icms(%1, 1);")
      .arg(args)
      .arg(id);
}

class ApuracaoIcms : public ::testing::Test {
protected:
  void SetUp() override {
    psql(QStringLiteral(
        "TRUNCATE korva_fis.log_chamada_apuracao, korva_fis.v_nota_saida_icms, korva_fis.v_nota_entrada_icms, "
        "korva_fis.historico_icms, korva_fis.historico_ipi, korva_nfe.nota_fiscal_ajuste, korva_fis.observacao_livro, "
        "korva_ven.categoria_pedido, korva.usuario_empresa, korva_fis.conta_contabil, korva_fis.filial, korva_fis.empresa CASCADE;"
        // 50 and 51 share CNPJ and state registration (one group); 52 does not.
        "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf) VALUES "
        "(50, 'Matriz', '11111111000111', '111111111111', 'SP'), "
        "(51, 'Filial', ' 11111111000111', '111111111111 ', 'SP'), "
        "(52, 'Outra', '22222222000122', '222222222222', 'SP'), "
        "(60, 'Goiana', '33333333000133', '333333333', 'GO'), "
        "(70, 'Inconsistente', '44444444000144', '444444444444', 'SP');"
        "INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, extra_apuracao, codigo_ajuste) VALUES "
        "(1, 'Outros débitos', 'D', 0, 0, 'SP009999'), (2, 'Estorno de créditos', 'C', 1, 0, 'SP019999'), "
        "(3, 'Outros créditos', 'C', 0, 0, 'SP029999'), (4, 'Estorno de débitos', 'D', 1, 0, 'SP039999'), "
        "(5, 'Deduções', 'E', 0, 0, 'SP049999'), (6, 'Extra-apuração', 'D', 0, 1, 'SP059999'), "
        "(7, 'Crédito outorgado', 'C', 0, 0, 'SP020001'), (8, 'Devoluções de saída', 'D', 0, 0, 'SP000001'), "
        "(9, 'FEEF', 'D', 0, 1, 'MT050001'), (10, 'FUNDERSUL', 'D', 0, 1, 'MS050002'), "
        "(11, 'FUNDEINFRA', 'T', 0, 0, 'GO200001');"
        "INSERT INTO korva_fis.historico_ipi (id_historico_ipi, descricao, tipo, estorno) VALUES "
        "(1, 'Outros débitos', 'D', 0), (2, 'Estorno de créditos', 'C', 1), (3, 'Outros créditos', 'C', 0), "
        "(4, 'Estorno de débitos', 'D', 1), (5, 'Deduções', 'E', 0);"));
  }

  // The March 2024 fixture of company 50 (see ApuracaoDeUmPeriodo for the figures).
  void montaMarco() {
    QStringList s;
    // February, closed, carries ICMS 300,00, IPI 50,00, ICMS-ST RJ 20,00 and DIFAL BA 15,00.
    s << periodo(500, 50, "2024-02-01", "2024-02-29", true)
      << "UPDATE korva_fis.apuracao_icms SET saldo_credor_transportar = 300 WHERE id_apuracao_icms = 500;"
      << "INSERT INTO korva_fis.apuracao_ipi (id_apuracao_ipi, codigo_empresa, data_inicial, data_final, "
         "saldo_credor_transportar) VALUES (500, 50, '2024-02-01', '2024-02-29', 50);"
      << "INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms, uf, saldo_credor_transportar) VALUES (500, 'RJ', 20);"
      << "INSERT INTO korva_fis.apuracao_difal (id_apuracao_icms, uf, origem, saldo_credor_transportar) "
         "VALUES (500, 'BA', 'D', 15);";
    // March, open, with the presumed credit switches on; the partial 502 of 10 to 15 March.
    s << periodo(501, 50, "2024-03-01", "2024-03-31")
      << "UPDATE korva_fis.apuracao_icms SET saida_credito_registro_e110 = 1, devolucao_saida_debito_e110 = 1, "
         "id_historico_icms = 8 WHERE id_apuracao_icms = 501;"
      << periodo(502, 50, "2024-03-10", "2024-03-15")
      << "INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, id_apuracao_icms_principal) "
         "VALUES (502, 501);";
    // Outputs: 180 + 240 (company 51 of the group) + 35 = 455,00 of ICMS debits, IPI 100,00.
    s << saida(1, 1, 50, "2024-03-05", "SP", 5102, 1000, 180)
             .num("vlr_ipi_item", 100).num("valor_credito_presumido", 30).num("id_historico_cred_presumido", 7)
             .sql()
      << saida(2, 2, 51, "2024-03-06", "RJ", 6403, 2000, 240).num("valor_icms_st", 200).sql()
      << saida(3, 3, 50, "2024-03-07", "BA", 6108, 500, 35)
             .num("vlr_icms_inter_uf_destino_tot", 50).num("vlr_combate_pobreza_tot", 10).sql()
      << saida(4, 4, 52, "2024-03-08", "SP", 5102, 5000, 999).sql()                        // another company
      << saida(5, 5, 50, "2024-03-09", "RJ", 5102, 0, 0).num("valor_icms_st", 70)
             .txt("situacao_nfe", "C").txt("cod_sit", "02").sql()                          // cancelled
      << saida(6, 6, 50, "2024-04-01", "SP", 5102, 1000, 500).sql();                       // April
    // Entries: 120 + 24 + 7 = 151,00 of ICMS credits, IPI 40,00.
    s << entrada(11, 11, 50, "2024-03-04", "SP", 1102, 1000, 120).num("vlr_ipi_item", 40).sql()
      << entrada(12, 12, 50, "2024-03-12", "RJ", 2411, 200, 24).num("valor_icms_st", 30)
             .num("valor_credito_presumido", 5).sql()
      << entrada(13, 13, 50, "2024-03-20", "BA", 2202, 100, 7)
             .num("vlr_icms_inter_uf_destino_tot", 20).num("vlr_combate_pobreza_tot", 4).sql()
      << entrada(14, 14, 51, "2024-03-21", "RJ", 1603, 0, 0).num("valor_icms_st", 10).sql()
      << entrada(15, 15, 50, "2024-03-22", "PR", 2202, 0, 0).num("vlr_icms_inter_uf_destino_tot", 8).sql();
    // Entries of the ledger.
    s << lancamento(501, 1, 60) << lancamento(501, 2, 15) << lancamento(501, 3, 20) << lancamento(501, 4, 10)
      << lancamento(501, 5, 5) << lancamento(501, 6, 33) << lancamento(501, 5, 99, "U")
      << lancamento(502, 1, 25)
      << "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor, origem, "
         "id_apuracao_icms_item_parcial) SELECT 501, 1, 25, 'M', max(id_apuracao_icms_item) "
         "FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms = 502;"
      << "INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, valor) VALUES "
         "(501, 1, 10), (501, 2, 5), (501, 3, 20), (501, 5, 8);";
    psql(s.join(QLatin1Char('\n')));
  }

  static QString livro(int empresa, const char* inicio, const char* fim, int id, const char* colunas) {
    return psql(QStringLiteral("SELECT %1 FROM pkg_apuracao_icms.resumo_apuracao_icms('%2', '%3', %4, %5)")
                    .arg(QString::fromLatin1(colunas), QString::fromLatin1(inicio), QString::fromLatin1(fim))
                    .arg(empresa)
                    .arg(id));
  }
};

TEST(LayoutCodes, ByStartDateAtTheBorders) {
  const struct {
    const char* funcao;
    const char* data;
    const char* codigo;
  } casos[] = {
      {"buscaversaoefdfiscal", "2023-12-31", "017"},  {"buscaversaoefdfiscal", "2024-01-01", "018"},
      {"buscaversaoefdfiscal", "2012-06-30", "005"},  {"buscaversaoefdfiscal", "2012-07-01", "006"},
      {"buscaversaoefdfiscal", "2012-01-01", "005"},  {"buscaversaoefdfiscal", "2011-12-31", "004"},
      {"buscaversaoefdfiscal", "2009-01-01", "002"},  {"buscaversaoefdfiscal", "2008-12-31", "<null>"},
      {"buscaversaoefdfiscal", "2030-05-01", "018"},  {"buscaversaoefdfiscal", "2020-06-15 13:45:00", "014"},
      {"buscaversaopgvat", "2024-03-01", "01"},       {"buscaversaodief", "2018-12-31", "01.00.00"},
      {"buscaversaodief", "2019-01-01", "02.00.00"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(psql(QStringLiteral("SELECT coalesce(pkg_apuracao_icms.%1('%2'), '<null>')")
                       .arg(QString::fromLatin1(c.funcao), QString::fromLatin1(c.data))),
              QString::fromLatin1(c.codigo))
        << c.funcao << " " << c.data;
  }
  // A date column and a timestamp both reach the function.
  EXPECT_EQ(psql("SELECT pkg_apuracao_icms.buscaversaoefdfiscal(DATE '2022-02-01') || "
                 "pkg_apuracao_icms.buscaversaoefdfiscal(TIMESTAMP '2021-12-31 23:59:59')"),
            QStringLiteral("016015"));
}

TEST_F(ApuracaoIcms, ApuracaoDeUmPeriodo) {
  montaMarco();
  psql(apurar(50, "2024-03-01", "2024-03-31", 501));

  // The routines ran in the window's order.
  EXPECT_EQ(psql("SELECT string_agg(rotina, ',' ORDER BY seq) FROM korva_fis.log_chamada_apuracao"),
            QStringLiteral("pkg_apuracao_icms.apurar_feef,pkg_apuracao_icms.apurar_fundersul,"
                           "pkg_apuracao_icms.apurar_fundeinfra,pkg_apuracao_icms_st.apurar_icms_st,"
                           "pkg_apuracao_difal.apurar_difal,pkg_apuracao_icms.gerar_apuracao_icms"));
  EXPECT_EQ(psql("SELECT argumentos FROM korva_fis.log_chamada_apuracao ORDER BY seq DESC LIMIT 1"),
            QStringLiteral("p_codigo_empresa=50, p_data_inicio=2024-03-01, p_data_final=2024-03-31, "
                           "p_id_apuracao_icms=501, p_id_apuracao_parcial=0, p_consolidar_empresa_cnpj=1"));

  // Debits and credits by CFOP: the group's March documents, the cancelled output left out.
  EXPECT_EQ(psql("SELECT string_agg(tipo_nota || cfop || ':' || valor_icms || '/' || valor_icms_st || '/' || vlr_ipi_item, "
                 "' ' ORDER BY tipo_nota, cfop) FROM korva_fis.apuracao_icms_cfop WHERE id_apuracao_icms = 501"),
            QStringLiteral("E1102:120.00/0.00/40.00 E1603:0.00/10.00/0.00 E2202:7.00/0.00/0.00 E2411:24.00/30.00/0.00 "
                           "S5102:180.00/0.00/100.00 S6108:35.00/0.00/0.00 S6403:240.00/200.00/0.00"));

  // Automatic entries: presumed credit of the outputs 30,00 (other credits), of the returned sale 5,00
  // under the period's history (other debits). The return was entered on 12/03, inside the partial
  // apuração: the principal leaves it to the partial's own apurar.
  const QString automaticos = QStringLiteral(
      "SELECT coalesce(string_agg(concat_ws(':', id_apuracao_icms, id_historico_icms, codigo_ajuste, valor, tipo_ajuste), ' ' "
      "ORDER BY id_apuracao_icms, id_historico_icms), '-') FROM korva_fis.apuracao_icms_item WHERE origem = 'A' AND automatico = 1");
  EXPECT_EQ(psql(automaticos), QStringLiteral("501:7:SP020001:30.00:CP"));
  psql("CALL pkg_apuracao_icms.gerar_apuracao_icms(50, DATE '2024-03-10', DATE '2024-03-15', 501, 502, 1);");
  EXPECT_EQ(psql(automaticos), QStringLiteral("501:7:SP020001:30.00:CP 502:8:SP000001:5.00:CP"));

  // ICMS book by hand:
  //   other debits 60 + 25 and 5 (the partial's entries; the copy of the 25 in March is left out) = 90
  //   total debit 455 + 90 + credit reversals 15 = 560
  //   other credits 20 + 30 = 50; subtotal 151 + 50 + debit reversals 10 = 211
  //   total credit 211 + 300 brought from February = 511; balance due 49
  //   deductions 5 (the 'U' entry does not count) -> 44 to pay; extra-apuração 33 outside the balance
  // IPI: total debit 100 + 10 + 5 = 115; total credit 40 + 20 + 50 = 110; balance due 5, deductions 8,
  //   to pay -3 (not limited at 0), nothing carried.
  const char* colunas =
      "concat_ws('|', valor_imposto_icms_debito::numeric(15,2), outros_debitos_icms::numeric(15,2), "
      "estornos_credito_icms::numeric(15,2), total_debito_imposto_icms::numeric(15,2), "
      "valor_imposto_icms_credito::numeric(15,2), outros_credito_icms::numeric(15,2), "
      "estornos_debito_icms::numeric(15,2), subtotal_icms::numeric(15,2), saldo_credor_icms::numeric(15,2), "
      "total_credito_imposto_icms::numeric(15,2), saldo_devedor_icms::numeric(15,2), deducao_icms::numeric(15,2), "
      "imposto_recolher_icms::numeric(15,2), saldocr_trans_seguinte_icms::numeric(15,2), "
      "debitos_extra_apuracao::numeric(15,2))";
  EXPECT_EQ(livro(50, "2024-03-01", "2024-03-31", 501, colunas),
            QStringLiteral("455.00|90.00|15.00|560.00|151.00|50.00|10.00|211.00|300.00|511.00|49.00|5.00|44.00|0.00|33.00"));
  const char* colunasIpi =
      "concat_ws('|', valor_imposto_ipi_debito::numeric(15,2), total_debito_imposto_ipi::numeric(15,2), "
      "valor_imposto_ipi_credito::numeric(15,2), saldo_credor_ipi::numeric(15,2), "
      "total_credito_imposto_ipi::numeric(15,2), saldo_devedor_ipi::numeric(15,2), deducao_ipi::numeric(15,2), "
      "imposto_recolher_ipi::numeric(15,2), saldocr_trans_seguinte_ipi::numeric(15,2))";
  EXPECT_EQ(livro(50, "2024-03-01", "2024-03-31", 501, colunasIpi),
            QStringLiteral("100.00|115.00|40.00|50.00|110.00|5.00|8.00|-3.00|0.00"));

  // Deductions above the balance: 560 - 511 - 105 = -56 is carried forward, nothing to pay.
  psql(lancamento(501, 5, 100));
  EXPECT_EQ(livro(50, "2024-03-01", "2024-03-31", 501,
                  "concat_ws('|', saldo_devedor_icms::numeric(15,2), imposto_recolher_icms::numeric(15,2), "
                  "saldocr_trans_seguinte_icms::numeric(15,2))"),
            QStringLiteral("49.00|0.00|56.00"));

  // ICMS-ST, only RJ: outputs 200 (the cancelled 70 left out), ressarcimento 10, returns 30, 20 carried.
  EXPECT_EQ(psql("SELECT string_agg(concat_ws(':', uf, valor_saida, valor_entrada, valor_devolucao_icms_st, "
                 "saldo_credor_periodo_anterior), ' ' ORDER BY uf) FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 501"),
            QStringLiteral("RJ:200.00:10.00:30.00:20.00"));

  // DIFAL and FCP: BA DIFAL 50 - 20 returned - 15 carried = 15; BA FCP 10 - 4 = 6; PR only a returned 8: -8.
  const QString difal = QStringLiteral(
      "SELECT string_agg(concat_ws(':', uf, origem, valor_saida_difal, valor_saida_fcp, valor_entrada_difal, "
      "valor_entrada_fcp, saldo_credor_periodo_anterior, deducao, imposto_recolher, saldo_devedor), ' ' "
      "ORDER BY uf, origem) FROM korva_fis.apuracao_difal WHERE id_apuracao_icms = 501");
  EXPECT_EQ(psql(difal), QStringLiteral("BA:D:50.00:0.00:20.00:0.00:15.00:0.00:15.00:15.00 "
                                        "BA:F:0.00:10.00:0.00:4.00:0.00:0.00:6.00:6.00 "
                                        "PR:D:0.00:0.00:8.00:0.00:0.00:0.00:-8.00:0.00"));

  // A second apurar keeps the state rows, their payment data and entries, and counts the entries.
  const QString chaves = QStringLiteral(
      "SELECT (SELECT string_agg(id_apuracao_icms_st::text, ',') FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms = 501) "
      "|| ';' || (SELECT string_agg(id_apuracao_difal::text, ',' ORDER BY id_apuracao_difal) FROM korva_fis.apuracao_difal "
      "WHERE id_apuracao_icms = 501)");
  const QString antes = psql(chaves);
  psql("UPDATE korva_fis.apuracao_icms_st SET codigo_receita_efd = '100099', id_tabela_obrigacao_icms = 999 "
       "WHERE id_apuracao_icms = 501;"
       "INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal, id_historico_icms, valor) "
       "SELECT id_apuracao_difal, 5, 2 FROM korva_fis.apuracao_difal WHERE id_apuracao_icms = 501 AND uf = 'BA' AND origem = 'D';"
       "INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal, id_historico_icms, valor) "
       "SELECT id_apuracao_difal, 1, 3 FROM korva_fis.apuracao_difal WHERE id_apuracao_icms = 501 AND uf = 'BA' AND origem = 'F';");
  psql(apurar(50, "2024-03-01", "2024-03-31", 501));
  EXPECT_EQ(psql(chaves), antes);
  EXPECT_EQ(psql("SELECT codigo_receita_efd || ':' || id_tabela_obrigacao_icms FROM korva_fis.apuracao_icms_st "
                 "WHERE id_apuracao_icms = 501"),
            QStringLiteral("100099:999"));
  EXPECT_EQ(psql(difal), QStringLiteral("BA:D:50.00:0.00:20.00:0.00:15.00:2.00:13.00:15.00 "
                                        "BA:F:0.00:10.00:0.00:4.00:0.00:0.00:9.00:9.00 "
                                        "PR:D:0.00:0.00:8.00:0.00:0.00:0.00:-8.00:0.00"));
  EXPECT_EQ(psql(automaticos), QStringLiteral("501:7:SP020001:30.00:CP 502:8:SP000001:5.00:CP"));
}

TEST_F(ApuracaoIcms, ACarryForwardOpensTheNextPeriod) {
  // A state whose credit was carried gets its row in the next month even without documents; a partial
  // apuração takes the carry of the apuração of the days before it.
  psql(periodo(510, 50, "2024-05-01", "2024-05-31", true) + periodo(511, 50, "2024-06-01", "2024-06-30") +
       periodo(512, 50, "2024-06-16", "2024-06-20") +
       "INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, id_apuracao_icms_principal) "
       "VALUES (512, 511);" +
       periodo(513, 50, "2024-06-03", "2024-06-10") +
       "INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms, uf, saldo_credor_transportar) VALUES "
       "(510, 'PR', 12.5), (513, 'PR', 7);"
       "INSERT INTO korva_fis.apuracao_difal (id_apuracao_icms, uf, origem, saldo_credor_transportar) VALUES "
       "(510, 'PR', 'F', 4);");
  psql("CALL pkg_apuracao_icms_st.apurar_icms_st(511); CALL pkg_apuracao_difal.apurar_difal(511);"
       "CALL pkg_apuracao_icms_st.apurar_icms_st(512);");
  EXPECT_EQ(psql("SELECT string_agg(id_apuracao_icms || ':' || uf || ':' || saldo_credor_periodo_anterior, ' ' "
                 "ORDER BY id_apuracao_icms) FROM korva_fis.apuracao_icms_st WHERE id_apuracao_icms IN (511, 512)"),
            QStringLiteral("511:PR:12.50 512:PR:7.00"));
  EXPECT_EQ(psql("SELECT uf || ':' || origem || ':' || imposto_recolher || ':' || saldo_devedor FROM korva_fis.apuracao_difal "
                 "WHERE id_apuracao_icms = 511"),
            QStringLiteral("PR:F:-4.00:0.00"));
}

TEST_F(ApuracaoIcms, ClosedOrForeignApuracoesAreRefused) {
  psql(periodo(520, 50, "2024-07-01", "2024-07-31", true) + periodo(521, 50, "2024-08-01", "2024-08-31") +
       periodo(522, 50, "2024-08-05", "2024-08-09") + periodo(523, 52, "2024-08-01", "2024-08-31") +
       saida(1, 1, 50, "2024-07-02", "RJ", 6403, 100, 12).num("valor_icms_st", 9).sql());
  const struct {
    const char* comando;
    const char* mensagem;
  } casos[] = {
      {"CALL pkg_apuracao_icms.gerar_apuracao_icms(50, DATE '2024-07-01', DATE '2024-07-31', 520, 0, 1);",
       "Apuração 520 está fechada! Para apurar é necessário reabrir a apuração."},
      {"CALL pkg_apuracao_icms_st.apurar_icms_st(520);",
       "Apuração 520 está fechada! Para apurar é necessário reabrir a apuração."},
      {"CALL pkg_apuracao_difal.apurar_difal(999);", "Apuração 999 não encontrada!"},
      {"CALL pkg_apuracao_icms.apurar_feef(50, DATE '2024-07-01', DATE '2024-07-31', 520, 0, 1);",
       "Apuração 520 está fechada! Para apurar é necessário reabrir a apuração."},
      {"CALL pkg_apuracao_icms.gerar_apuracao_icms(50, DATE '2024-08-01', DATE '2024-08-31', 521, 522, 1);",
       "Apuração parcial 522 não pertence à apuração 521!"},
      {"CALL pkg_apuracao_icms.gerar_apuracao_icms(50, DATE '2024-08-01', DATE '2024-08-31', 523, 0, 1);",
       "Apuração 523 não pertence à empresa 50!"},
      {"CALL pkg_apuracao_icms.gerar_apuracao_icms(50, DATE '2024-08-31', DATE '2024-08-01', 521, 0, 1);",
       "Período inválido! Data Inicial maior que a Data Final! Por favor, verifique!"},
      {"CALL pkg_apuracao_icms.atualiza_portaria_cat66(50, 521, DATE '2024-08-01', DATE '2024-08-31', 1, 'X');",
       "Tipo de nota inválido: X (use S para saídas ou E para entradas)."},
  };
  for (const auto& c : casos) EXPECT_EQ(falha(QString::fromUtf8(c.comando)), QString::fromUtf8(c.mensagem)) << c.comando;
  EXPECT_EQ(psql("SELECT count(*) FROM korva_fis.apuracao_icms_st"), QStringLiteral("0"));
}

TEST_F(ApuracaoIcms, FundosEstaduais) {
  psql(QStringLiteral(
           "INSERT INTO korva_fis.parametro_livros (codigo_empresa, percentual_feef, id_historico_feef, id_historico_fundersul) "
           "VALUES (60, 10, 9, 10);"
           "INSERT INTO korva_ven.parametros (codigo_empresa, gerar_contribuicao_fundeinfra, recolhimento_fundeinfra, "
           "dia_vencimento_fundeinfra) VALUES (60, 1, 'A', 20);"
           "INSERT INTO korva_ven.categoria_pedido VALUES (1, 'Venda'), (2, 'Bonificação');"
           "INSERT INTO korva_ven.categoria_ajustes_efd VALUES (1, 1, 'GO', 'FI', 11, 'GO200001'), (2, 1, 'SP', 'FI', 11, 'SP999999');") +
       periodo(600, 60, "2019-02-01", "2019-02-28") + periodo(601, 60, "2019-03-01", "2019-03-31") +
       periodo(602, 60, "2019-03-05", "2019-03-10") +
       "INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, id_apuracao_icms_principal) "
       "VALUES (602, 601);" +
       saida(1, 1, 60, "2019-02-10", "GO", 5102, 100, 17).num("valor_fundersul", 40).sql() +
       saida(2, 2, 60, "2019-03-02", "GO", 5102, 1000, 170)
           .num("valor_credito_presumido", 100).num("valor_desoneracao_icms", 50).num("valor_fundersul", 70)
           .num("valor_fundeinfra", 12).num("id_categoria_pedido", 1).sql() +
       saida(3, 3, 60, "2019-03-07", "GO", 5102, 500, 85).num("valor_fundeinfra", 8).num("id_categoria_pedido", 1).sql() +
       saida(4, 4, 60, "2019-03-08", "GO", 5910, 500, 0).num("valor_fundeinfra", 99).num("id_categoria_pedido", 2).sql());
  // FUNDERSUL is computed for periods starting on or after 01/03/2019 only.
  psql(apurar(60, "2019-02-01", "2019-02-28", 600));
  EXPECT_EQ(psql("SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms = 600 AND origem = 'U'"),
            QStringLiteral("0"));
  psql(apurar(60, "2019-03-01", "2019-03-31", 601));
  const QString fundos = QStringLiteral(
      "SELECT string_agg(concat_ws(':', origem, id_historico_icms, codigo_ajuste, valor, data_vencimento, "
      "coalesce(id_apuracao_icms_item_parcial::text, '-')), ' ' ORDER BY origem, id_apuracao_icms_item) "
      "FROM korva_fis.apuracao_icms_item WHERE id_apuracao_icms = %1 AND origem IN ('F', 'U', 'I')");
  // FEEF 10% of 100 + 50; FUNDERSUL 70 due on the 10th; FUNDEINFRA 12 of the category with a GO
  // adjustment (the 8 of 07/03 lie in the partial apuração), due on 20/04/2019, a Saturday, so on
  // Monday 22/04.
  EXPECT_EQ(psql(fundos.arg(601)),
            QStringLiteral("F:9:MT050001:15.00:2019-04-05:- I:11:GO200001:12.00:2019-04-22:- U:10:MS050002:70.00:2019-04-10:-"));
  // The FEEF and FUNDERSUL entries are paid outside the apuração.
  EXPECT_EQ(livro(60, "2019-03-01", "2019-03-31", 601, "debitos_extra_apuracao::numeric(15,2)"), QStringLiteral("85.00"));

  // The user's FUNDERSUL due date survives a new apurar; a typed FUNDEINFRA date is used as given.
  psql("UPDATE korva_fis.apuracao_icms_item SET data_vencimento = '2019-04-15' WHERE origem = 'U';"
       "CALL pkg_apuracao_icms.apurar_fundersul(60, DATE '2019-03-01', DATE '2019-03-31', 601, 0, 1);"
       "CALL pkg_apuracao_icms.apurar_fundeinfra(60, DATE '2019-03-01', DATE '2019-03-31', 601, 0, DATE '2019-04-18');");
  EXPECT_EQ(psql(fundos.arg(601)),
            QStringLiteral("F:9:MT050001:15.00:2019-04-05:- I:11:GO200001:12.00:2019-04-18:- U:10:MS050002:70.00:2019-04-15:-"));

  // A partial apuração: its entries, and their copies carried into the principal, once however often it runs.
  for (int vez = 0; vez < 2; ++vez)
    psql("CALL pkg_apuracao_icms.apurar_feef(60, DATE '2019-03-05', DATE '2019-03-10', 601, 602, 1);"
         "CALL pkg_apuracao_icms.apurar_fundeinfra(60, DATE '2019-03-05', DATE '2019-03-10', 601, 602, DATE '2019-04-12');");
  EXPECT_EQ(psql(fundos.arg(602)), QStringLiteral("I:11:GO200001:8.00:2019-04-12:-"));
  EXPECT_EQ(psql("SELECT count(*) || ':' || sum(c.valor) FROM korva_fis.apuracao_icms_item c "
                 "JOIN korva_fis.apuracao_icms_item o ON o.id_apuracao_icms_item = c.id_apuracao_icms_item_parcial "
                 "WHERE c.id_apuracao_icms = 601 AND o.id_apuracao_icms = 602"),
            QStringLiteral("1:8.00"));
  // Without the FEEF parameters the earlier FEEF entry goes.
  psql("UPDATE korva_fis.parametro_livros SET percentual_feef = NULL;"
       "CALL pkg_apuracao_icms.apurar_feef(60, DATE '2019-03-01', DATE '2019-03-31', 601, 0, 1);");
  EXPECT_EQ(psql("SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE origem = 'F' AND id_apuracao_icms = 601"),
            QStringLiteral("0"));
  EXPECT_EQ(psql("SELECT pkg_apuracao_icms.calcula_vencimento_fundeinfra(60, '2019-01-31') || ' ' || "
                 "pkg_apuracao_icms.calcula_vencimento_fundeinfra(999, '2019-05-15 08:00')"),
            QStringLiteral("2019-02-20 2019-06-20"));
}

TEST_F(ApuracaoIcms, DocumentosInconsistentes) {
  psql(saida(1, 1, 70, "2024-01-05", "SP", 5102, 100, 18).txt("situacao_nfe", "D").sql() +
       saida(2, 2, 70, "2024-01-06", "SP", 5102, 100, 18).txt("situacao_nfe", "P").txt("forma_emissao", "SCAN").sql() +
       saida(3, 3, 70, "2024-01-07", "SP", 5102, 100, 18).set("cfop", "NULL").sql() +
       entrada(4, 4, 70, "2024-01-08", "SP", 1102, 100, 18).set("cst_pis", "NULL").sql() +
       saida(5, 5, 70, "2024-01-09", "SP", 5102, 0, 0).txt("situacao_nfe", "C").set("cfop", "NULL").sql() +
       saida(6, 6, 70, "2024-01-10", "SP", 5102, 100, 18).sql() +
       saida(7, 7, 70, "2024-02-01", "SP", 5102, 100, 18).txt("situacao_nfe", "D").sql());
  const QString f = QStringLiteral("pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal(70, '2024-01-01', '2024-01-31 23:59:59', 1)");
  EXPECT_EQ(psql(QStringLiteral("SELECT string_agg(concat_ws(':', tipo, documento, situacao, descricao_inconsistencia), ' | ') "
                                "FROM %1 WHERE apuracao = 'ICMS/IPI'")
                     .arg(f)),
            QStringLiteral("Saída:1:Em Digitação:Nota fiscal em digitação | "
                           "Saída:2:Em Processamento:Nota fiscal emitida em contingência não autorizada | "
                           "Saída:3:Autorizada:Item sem CFOP"));
  EXPECT_EQ(psql(QStringLiteral("SELECT string_agg(documento, ',') FROM %1 WHERE apuracao = 'PIS/COFINS'").arg(f)),
            QStringLiteral("1,2,4"));
  // The counts the ledger window makes: without the contingency forms, and only those.
  EXPECT_EQ(psql(QStringLiteral("SELECT count(1) FROM %1 WHERE apuracao = 'ICMS/IPI' AND forma_emissao NOT IN "
                                "('Contigencia', 'SCAN', 'DPEC', 'FS-DA')").arg(f)),
            QStringLiteral("2"));
  EXPECT_EQ(psql(QStringLiteral("SELECT count(1) FROM %1 WHERE apuracao = 'ICMS/IPI' AND forma_emissao IN "
                                "('Contigencia', 'SCAN', 'DPEC', 'FS-DA')").arg(f)),
            QStringLiteral("1"));
  // Three arguments: the company group by default.
  EXPECT_EQ(psql("SELECT count(*) FROM pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal(70, '2024-01-01', '2024-01-31')"),
            QStringLiteral("6"));
}

TEST_F(ApuracaoIcms, AjustesPortariaCat66) {
  psql(periodo(530, 50, "2024-09-01", "2024-09-30") + periodo(531, 50, "2024-10-01", "2024-10-31", true) +
       "INSERT INTO korva_fis.parametro_livros (codigo_empresa, codigo_ajuste_cat66_saida) VALUES (50, 'SP90090278');" +
       saida(1, 1, 50, "2024-09-02", "SP", 5102, 100, 18).num("valor_icms_outras", 30).num("cst_icms", 90).sql() +
       saida(2, 1, 50, "2024-09-02", "SP", 5102, 100, 18).num("valor_icms_outras", 12.5).num("cst_icms", 90).sql() +
       saida(3, 1, 50, "2024-09-02", "SP", 5405, 100, 0).num("valor_icms_outras", 7).num("cst_icms", 60).sql() +
       saida(4, 2, 50, "2024-09-03", "SP", 5102, 100, 18).sql() +
       entrada(5, 3, 50, "2024-09-03", "SP", 1102, 100, 18).num("valor_icms_outras", 40).sql());
  for (int vez = 0; vez < 2; ++vez)
    psql("CALL pkg_apuracao_icms.atualiza_portaria_cat66(50, 530, DATE '2024-09-01', DATE '2024-09-30', 1, 'S');");
  EXPECT_EQ(psql("SELECT string_agg(concat_ws(':', a.id_nota_fiscal, cst, cfop, tipo_ajuste, cod_ajuste, outros_valores), ' ' "
                 "ORDER BY cfop) FROM korva_nfe.nota_fiscal_ajuste a JOIN korva_fis.observacao_livro o "
                 "USING (id_observacao_livro)"),
            QStringLiteral("1:90:5102:PC:SP90090278:42.50 1:60:5405:PC:SP90090278:7.00"));
  // No code for the entries: nothing is written for them.
  psql("CALL pkg_apuracao_icms.atualiza_portaria_cat66(50, 530, DATE '2024-09-01', DATE '2024-09-30', 1, 'E');");
  EXPECT_EQ(psql("SELECT count(*) FROM korva_nfe.nota_fiscal_ajuste WHERE tipo_nota = 'E'"), QStringLiteral("0"));
  EXPECT_EQ(falha("CALL pkg_apuracao_icms.atualiza_portaria_cat66(50, 531, DATE '2024-10-01', DATE '2024-10-31', 1, 'S');"),
            QStringLiteral("Apuração 531 está fechada! Para apurar é necessário reabrir a apuração."));
}

TEST_F(ApuracaoIcms, AlteracaoDoCreditoPresumidoDosItensListados) {
  psql(saida(1, 1, 50, "2024-09-02", "SP", 5102, 1000, 180).txt("cod_ajuste_credito_presumido", "OLD")
           .num("id_historico_cred_presumido", 3).sql() +
       saida(2, 2, 50, "2024-09-02", "SP", 5102, 2000, 360).txt("cod_ajuste_credito_presumido", "OLD").sql() +
       entrada(3, 3, 50, "2024-09-02", "SP", 1102, 500, 90).sql());
  const QString lista = QStringLiteral(
      "DELETE FROM korva.clausula_in WHERE chave = 99; INSERT INTO korva.clausula_in (chave, numero) VALUES (99, 1), (99, 3);");
  // Codes set, history cleared (0), rate 2,5 with base and value recomputed, on the outputs only.
  psql(lista + "CALL pkg_apuracao_icms.altera_credpresumido_outorgado(1, ' SP020001 ', 1, '', 1, 0, 1, 2.5, 1, 'S');");
  const QString itens = QStringLiteral(
      "SELECT string_agg(concat_ws(':', id_item_nota, tipo_nota, coalesce(cod_ajuste_credito_presumido, '-'), "
      "coalesce(cod_ajuste_presumido_apuracao, '-'), coalesce(id_historico_cred_presumido::text, '-'), "
      "aliquota_credito_presumido::numeric(7,2), base_credito_presumido, valor_credito_presumido), ' ' "
      "ORDER BY id_item_nota) FROM korva_nfe.item_nota");
  EXPECT_EQ(psql(itens), QStringLiteral("1:S:SP020001:-:-:2.50:1000.00:25.00 2:S:OLD:-:-:0.00:0.00:0.00 "
                                        "3:E:-:-:-:0.00:0.00:0.00"));
  // Only the ticked options change; the entries take 'E'; an unknown history stops the change.
  psql(lista + "CALL pkg_apuracao_icms.altera_credpresumido_outorgado(0, '', 0, '', 1, 7, 0, 0, 0, 'E');");
  EXPECT_EQ(psql("SELECT id_historico_cred_presumido FROM korva_mat.item_entrada WHERE id_item_nota = 3"),
            QStringLiteral("7"));
  EXPECT_EQ(falha("INSERT INTO korva.clausula_in (chave, numero) VALUES (99, 2);"
                  "CALL pkg_apuracao_icms.altera_credpresumido_outorgado(0, '', 0, '', 1, 77, 0, 0, 0, 'S');"),
            QStringLiteral("Código Histórico 77 inválido ou não cadastrado."));
  // An update through korva_nfe.item_nota reaches the item's own table; conference data stays.
  psql("UPDATE korva_fis.v_nota_saida_icms SET conferido = 1, usuario_conferido = 'ANA' WHERE id_item_nota = 2;"
       "UPDATE korva_nfe.item_nota SET cod_ajuste_icms_desonerado = 'SP10090720', conferido = conferido "
       "WHERE id_item_nota = 2;"
       "UPDATE korva_ven.item_saida_produto SET cod_ajuste_presumido_apuracao = NULL, cod_ajuste_credito_presumido = NULL "
       "WHERE id_item_nota = 2;");
  EXPECT_EQ(psql("SELECT concat_ws(':', cod_ajuste_icms_desonerado, coalesce(cod_ajuste_credito_presumido, '-'), conferido, "
                 "usuario_conferido) FROM korva_fis.v_nota_saida_icms WHERE id_item_nota = 2"),
            QStringLiteral("SP10090720:-:1:ANA"));
}

TEST_F(ApuracaoIcms, EmpresasVisiveisEFormatos) {
  const struct {
    const char* expressao;
    const char* resultado;
  } casos[] = {
      {"korva.formata_cnpj('47318295000102')", "47.318.295/0001-02"},
      {"korva.formata_cnpj(' 47.318.295/0001-02 ')", "47.318.295/0001-02"},
      {"korva.formata_cnpj('39053344705')", "390.533.447-05"},
      {"korva.formata_cnpj('123')", "123"},
      {"korva.formata_rg_inscricao('536182070017', 'J', 'SP')", "536.182.070.017"},
      {"korva.formata_rg_inscricao('0623079040081', 'J', 'MG')", "062.307.904/0081"},
      {"korva.formata_rg_inscricao('1011234567', 'J', 'PR')", "10112345-67"},
      {"korva.formata_rg_inscricao('12345', 'J', 'SP')", "12345"},
      {"korva.formata_rg_inscricao(' isento ', 'J', 'SP')", "isento"},
      {"korva.formata_rg_inscricao('123456789', 'F', 'SP')", "123456789"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(psql(QStringLiteral("SELECT %1").arg(QString::fromLatin1(c.expressao))), QString::fromUtf8(c.resultado))
        << c.expressao;

  // A user with no rows sees every company; one with rows sees those allowed.
  const QString visiveis = QStringLiteral(
      "SELECT string_agg(codigo_empresa::text, ',' ORDER BY codigo_empresa) FROM korva_fis.empresa "
      "WHERE korva.permissao_empresa(codigo_empresa) = 1");
  EXPECT_EQ(psql(visiveis), QStringLiteral("50,51,52,60,70"));
  psql("INSERT INTO korva.usuario_empresa (usuario, codigo_empresa, permitido) VALUES ('POSTGRES', 51, 1), ('postgres', 52, 0)");
  EXPECT_EQ(psql(visiveis), QStringLiteral("51"));
}

// The companies a file reads: the company alone (0 or null), its group of CNPJ and state registration
// (1), every company of its CNPJ (2); blanks around either are trimmed.
TEST_F(ApuracaoIcms, EmpresasDoGrupoPorEscopo) {
  psql("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf) VALUES "
       "(53, 'Outra inscrição', '11111111000111 ', '999999999999', 'SP')");
  const struct {
    const char* escopo;
    const char* empresas;
  } casos[] = {{"0", "50"}, {"NULL", "50"}, {"1", "50,51"}, {"2", "50,51,53"}};
  for (const auto& c : casos)
    EXPECT_EQ(psql(QStringLiteral("SELECT string_agg(g::text, ',' ORDER BY g) "
                                  "FROM pkg_apuracao_icms.empresas_grupo(50, %1) g").arg(QLatin1String(c.escopo))),
              QLatin1String(c.empresas))
        << c.escopo;
  EXPECT_EQ(psql("SELECT string_agg(g::text, ',' ORDER BY g) FROM pkg_apuracao_icms.empresas_grupo(52, 2) g"),
            QStringLiteral("52"));
}

TEST_F(ApuracaoIcms, ContaContabilDoItemDeEntrada) {
  // Company 51 has no accounts of its own: those of the company it is a branch of serve.
  psql(entrada(1, 1, 50, "2024-09-02", "SP", 1102, 100, 18).num("codigo_material", 7).txt("cod_cta_item", "1.1.3").sql() +
       entrada(2, 2, 51, "2024-09-02", "SP", 1102, 100, 18).num("codigo_material", 7).txt("cod_cta_item", "1.1.3").sql() +
       entrada(3, 3, 52, "2024-09-02", "SP", 1102, 100, 18).num("codigo_material", 7).txt("cod_cta_item", "1.1.3").sql() +
       "INSERT INTO korva_fis.conta_contabil (codigo_empresa, classificacao, conta) VALUES (50, '1.1.3', '11301');"
       "INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (50, 51);");
  EXPECT_EQ(psql("SELECT concat_ws(',', korva_fis.conta_contabil_item(1, 7), korva_fis.conta_contabil_item(2, 7), "
                 "coalesce(korva_fis.conta_contabil_item(3, 7), '-'), coalesce(korva_fis.conta_contabil_item(1, 8), '-'))"),
            QStringLiteral("11301,11301,-,-"));
}

// The routines as the windows call them: bound parameters through the data layer.
TEST_F(ApuracaoIcms, ChamadasPelaCamadaDeDados) {
  montaMarco();
  TDatabase db;
  db.DatabaseName = QStringLiteral("Data_Base");
  db.LoginPrompt = false;
  db.Params = QStringList{QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                          QStringLiteral("USER NAME=") + korva::test::superUser()};
  db.Open();

  TQuery call;
  call.DatabaseName = QStringLiteral("Data_Base");
  call.SQL.Add(QStringLiteral("CALL pkg_apuracao_icms.gerar_apuracao_icms(:p_codigo_empresa, :p_data_inicio, :p_data_final, "
                              ":p_id_apuracao_icms, :p_id_apuracao_parcial, :p_consolidar_empresa_cnpj)"));
  call.ParamByName(QStringLiteral("p_codigo_empresa")).SetAsFloat(50);
  call.ParamByName(QStringLiteral("p_data_inicio")).SetAsDate(QDate(2024, 3, 1));
  call.ParamByName(QStringLiteral("p_data_final")).SetAsDateTime(QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
  call.ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsInteger(501);
  call.ParamByName(QStringLiteral("p_id_apuracao_parcial")).SetAsInteger(0);
  call.ParamByName(QStringLiteral("p_consolidar_empresa_cnpj")).SetAsInteger(1);
  call.ExecSQL();

  TQuery st;
  st.DatabaseName = QStringLiteral("Data_Base");
  st.SQL.Add(QStringLiteral("CALL pkg_apuracao_icms_st.apurar_icms_st(:p_id_apuracao_icms)"));
  st.ParamByName(QStringLiteral("p_id_apuracao_icms")).SetAsFloat(501);
  st.ExecSQL();

  TQuery livro;
  livro.DatabaseName = QStringLiteral("Data_Base");
  livro.SQL.Add(QStringLiteral("SELECT * FROM pkg_apuracao_icms.resumo_apuracao_icms(:DATA_INICIAL, :DATA_FINAL, "
                               ":CODIGO_EMPRESA, :ID_APURACAO)"));
  livro.ParamByName(QStringLiteral("DATA_INICIAL")).SetAsDate(QDate(2024, 3, 1));
  livro.ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(QDate(2024, 3, 31));
  livro.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(50);
  livro.ParamByName(QStringLiteral("ID_APURACAO")).SetAsFloat(501);
  livro.Open();
  // 44,00 of the hand-worked March less the 5,00 of the return that only the partial's apurar writes.
  EXPECT_DOUBLE_EQ(livro.FieldByName(QStringLiteral("IMPOSTO_RECOLHER_ICMS"))->AsFloat(), 39.0);

  TQuery conta;
  conta.DatabaseName = QStringLiteral("Data_Base");
  conta.SQL.Add(QStringLiteral("SELECT COUNT(1) AS TOTAL FROM pkg_inconsistencia_fiscal.ppl_inconsistencia_fiscal("
                               ":P_CODIGO_EMPRESA, :P_DATA_INICIAL, :P_DATA_FINAL, :P_CONSOLIDAR_EMPRESA_CNPJ) "
                               "WHERE APURACAO = 'ICMS/IPI'"));
  conta.ParamByName(QStringLiteral("P_CODIGO_EMPRESA")).SetAsFloat(50);
  conta.ParamByName(QStringLiteral("P_DATA_INICIAL")).SetAsDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
  conta.ParamByName(QStringLiteral("P_DATA_FINAL")).SetAsDateTime(QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
  conta.ParamByName(QStringLiteral("P_CONSOLIDAR_EMPRESA_CNPJ")).SetAsInteger(1);
  conta.Open();
  EXPECT_EQ(conta.FieldByName(QStringLiteral("TOTAL"))->AsInteger(), 0);

  TQuery versao;
  versao.DatabaseName = QStringLiteral("Data_Base");
  versao.SQL.Add(QStringLiteral("SELECT substr(pkg_apuracao_icms.buscaversaoefdfiscal(a.data_inicial), 1, 3) AS versao_efd "
                                "FROM korva_fis.apuracao_icms a WHERE a.id_apuracao_icms = :id"));
  versao.ParamByName(QStringLiteral("id")).SetAsFloat(501);
  versao.Open();
  EXPECT_EQ(versao.FieldByName(QStringLiteral("VERSAO_EFD"))->AsString(), QStringLiteral("018"));
  db.Close();
}

} // namespace
