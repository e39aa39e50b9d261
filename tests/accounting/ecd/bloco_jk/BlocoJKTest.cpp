// Blocks J and K of the ECD file on small books: the expected files (golden/), byte for byte and
// through the structural checker, then the pre-passes' order and the cases the files do not show.
//
// Company 60 "Demonstrações Ltda" (form "G"), books listed: the head office alone (keys 3 and 4).
//   1 ATIVO > 1.1 > 1.1.01 Caixa 1234,50 D (80 in 2021); 1.1.02 300 D, eliminated 100 "D" against
//   1.1.06; 1.1.03 300 D, eliminated 100 "C"; 1.1.04 100 D, eliminated 100 "D", and the
//   counterpart of an elimination of 1.1.05; 1.1.05 500 D, eliminated 50 "D" and 20 "C";
//   1.1.06 no balance, a counterpart
//   2 PASSIVO > 2.1 Fornecedores 10 C   3 PL > 3.1 Capital
//   4 RESULTADO > 4.1 Receitas (80 C in 2021, 5 C in 2020), 4.2 Despesas (10 D in 2022, closed
//   into capital on 31/12/2022 by an entry of origin 9; 5 D in 2020), 4.9 never moved
//   9 > 9.1 > 9.1.1 > 9.1.1.01: no values of its own, mapped onto by company 61's "7.7" (40 D)
// Fiscal years 2021 and 2022 closed at their ends; 2020 not closed.
// Periods: 60 (2022, consolidated with company 61), 61 (2021), 62 (2022, substitute book with a
// document of three lines, accountant, attorney, responsible for the term), 63 (2023: no closing).
// Company 62: three fiscal years in 2022 (January-April, May-August, September-December), each
// closed, a revenue in each and one in February 2021; period 70, and 71 consolidated without a
// company listed.
#include "accounting/ecd/BlocoJ.h"
#include "accounting/ecd/BlocoI.h"
#include "accounting/ecd/EcdLayout.h"
#include "accounting/ecd/EcdRun.h"

#include "frame/Biblioteca.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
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
#include <QTemporaryDir>
#include <memory>
#include <gtest/gtest.h>

using namespace korva::ecd;
using namespace korva::sped;
using contabil::CriaConta;
using contabil::CriaLancamento;
using contabil::Valor;

namespace {

class BlocoJKTest : public korva::test::EcdBlocoTeste {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(QStringLiteral(
        "INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES (1, 'São Paulo', 'SP', 3550308);"
        "INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('01001000', 1);"
        "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, cep, nire, data_nire,"
        " empresa_grande_porte, forma_escrituracao_sped, id_pais) VALUES"
        " (60, 'Demonstrações Ltda', '11.222.333/0001-44', '111.222.333.444', 'SP', '01001000', '35211112222',"
        "  '2010-01-01', 0, 'G', 1058),"
        " (61, 'Coligada SA', '55.666.777/0001-88', 'ISENTO', 'SP', '01001000', NULL, NULL, 0, 'G', 1058),"
        " (62, 'Trimestres Ltda', '99.888.777/0001-66', 'ISENTO', 'SP', '01001000', NULL, NULL, 0, 'G', 1058);"
        "INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial, data_final,"
        " codigo_plano_referencial, escrituracao_consolidada, ecf_contador_nome, ecf_contador_cnpj_cpf,"
        " ecf_contador_cod_qualif, ecf_contador_crc, ecf_contador_email, ecf_contador_fone, ecf_contador_crc_uf,"
        " ecf_contador_crc_data, ecf_contador_resp_legal, id_ecf_cod_qualificacao) VALUES"
        " (60, 60, '2022-01-01', '2022-12-31', '1', 1, 'Ana Contadora', '12345678909', '900', '1SP123456',"
        "  'ana@exemplo.com', '1133334444', 'SP', '2015-03-10', 'N', 16),"
        " (61, 60, '2021-01-01', '2021-12-31', '1', 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
        " (62, 60, '2022-01-01', '2022-12-31', '1', 0, 'Ana Contadora', '12345678909', '900', '1SP123456',"
        "  'ana@exemplo.com', '1133334444', 'SP', '2015-03-10', 'S', 16),"
        " (63, 60, '2023-01-01', '2023-12-31', '1', 0, 'Ana Contadora', '12345678909', '205', '1SP123456',"
        "  'ana@exemplo.com', '1133334444', 'SP', '2015-03-10', 'N', 16),"
        " (70, 62, '2022-01-01', '2022-12-31', '1', 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
        " (71, 62, '2022-01-01', '2022-12-31', '1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
        // The substitute book: the attorney, the responsible for the term and the document.
        "UPDATE korva_fis.apuracao_contabil SET ecd_finalidade_escrituracao = 1, ecd_hash_escritu_substituida ="
        " 'ABCDEF0123456789ABCDEF0123456789ABCDEF01', codigo_motivo_substituicao = '02',"
        " ecd_nome_arquivo_rtf = 'C:\\Termos\\termo.rtf',"
        " ecd_arquivo_rtf = convert_to(E'{\\\\rtf1 Termo de verificação}\\r\\nLinha 2\\nLinha 3\\r\\n', 'WIN1252'),"
        " ecf_procurador_nome = 'Paulo Procurador', ecf_procurador_cnpj_cpf = '98765432100', ecf_procurador_cod_qualif = '309',"
        " ecf_procurador_resp_legal = 'S', id_ecf_proc_cod_qualificacao = 10,"
        " ecd_resp_termo_nome = 'Rita Responsável', ecd_resp_termo_cnpj_cpf = '11122233344', ecd_resp_termo_cod_qualif = '900',"
        " ecd_resp_termo_crc = '1SP999', ecd_resp_termo_crc_uf = 'SP', ecd_resp_termo_crc_data = '2019-05-06',"
        " id_ecd_resp_termo_cod_qualif = 16 WHERE id_apuracao_contabil = 62;"
        "INSERT INTO korva_fis.configuracao_exercicio (id_configuracao_exercicio, codigo_empresa, data_inicio,"
        " data_final, contador_nome, contador_cpf, contador_crc, contador_uf, contador_ano_crc, contador_data_valid_crc,"
        " diretor_nome, diretor_cpf) VALUES"
        " (60, 60, '2022-01-01', '2022-12-31', 'Ana Contadora ', '123.456.789-09', '123456', 'SP', '2015', '2025-12-31',"
        "  'Davi Diretor', '111.222.333-96'),"
        " (61, 60, '2021-01-01', '2021-12-31', 'Ana Contadora', NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
        " (62, 62, '2022-01-01', '2022-04-30', 'C', NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
        " (63, 62, '2022-05-01', '2022-08-31', 'C', NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
        " (64, 62, '2022-09-01', '2022-12-31', 'C', NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
        "INSERT INTO korva_fis.encerramento_exercicio (id_configuracao_exercicio, data_base, data_cancelamento) VALUES"
        " (60, '2022-12-31', NULL), (61, '2021-12-31', NULL), (61, '2021-12-30', '2022-01-05'),"
        " (64, '2022-12-31', NULL), (63, '2022-08-31', NULL), (62, '2022-04-30', NULL);"));
    for (const auto& [codigo, classificacao, grupo] :
         {std::tuple{600, "1", 1}, {601, "1.1", 1}, {602, "1.1.01", 1}, {603, "1.1.02", 1}, {604, "1.1.03", 1},
          {605, "1.1.04", 1}, {606, "1.1.05", 1}, {607, "1.1.06", 1}, {610, "2", 2}, {611, "2.1", 2}, {620, "3", 3},
          {621, "3.1", 3}, {630, "4", 4}, {631, "4.1", 4}, {632, "4.2", 4}, {639, "4.9", 4}, {690, "9", 1},
          {691, "9.1", 1}, {692, "9.1.1", 1}, {693, "9.1.1.01", 1}, {700, "7", 1}, {701, "7.7", 1}, {702, "7.8", 2},
          {800, "1", 1}, {801, "1.1", 1}, {830, "4", 4}, {831, "4.1", 4}})
      CriaConta(codigo < 700 ? 60 : codigo < 800 ? 61 : 62, codigo, QLatin1String(classificacao), grupo);
    korva::test::psql(QStringLiteral(
        "UPDATE korva_fis.conta_contabil SET descricao = 'Caixa' WHERE codigo_conta_contabil = 602;"
        "UPDATE korva_fis.conta_contabil SET descricao = 'Receitas', tipo_classificacao = 'R' WHERE codigo_conta_contabil = 631;"
        "UPDATE korva_fis.conta_contabil SET balanco_patrimonial = 0 WHERE grupo_contas = 4;"));
    CriaLancamento(6001, 60, 0, QDate(2020, 5, 1), {{632, 'D', 5}, {631, 'C', 5}});
    CriaLancamento(6002, 60, 0, QDate(2021, 6, 1), {{602, 'D', 80}, {631, 'C', 80}});
    CriaLancamento(6003, 60, 0, QDate(2022, 2, 1), {{602, 'D', 1154.5}, {603, 'D', 300}, {604, 'D', 300},
                                                    {605, 'D', 100}, {606, 'D', 500}, {621, 'C', 2354.5}});
    CriaLancamento(6004, 60, 0, QDate(2022, 3, 1), {{632, 'D', 10}, {611, 'C', 10}});
    CriaLancamento(6005, 60, 0, QDate(2022, 12, 31), {{632, 'C', 10}, {621, 'D', 10}}, 9);
    CriaLancamento(7001, 61, 0, QDate(2022, 4, 1), {{701, 'D', 40}, {702, 'C', 40}});
    CriaLancamento(8001, 62, 0, QDate(2021, 2, 1), {{801, 'D', 7}, {831, 'C', 7}});
    CriaLancamento(8002, 62, 0, QDate(2022, 2, 1), {{801, 'D', 11}, {831, 'C', 11}});
    CriaLancamento(8003, 62, 0, QDate(2022, 6, 1), {{801, 'D', 13}, {831, 'C', 13}});
    CriaLancamento(8004, 62, 0, QDate(2022, 10, 1), {{801, 'D', 17}, {831, 'C', 17}});
    for (int e : {60, 61, 62}) contabil::MontaSaldoConta(e);
    korva::test::psql(QStringLiteral(
        "INSERT INTO korva_fis.ecd_empresa_consolidada VALUES (60, 61, '2022-01-01', '2022-12-31', 75.5, 100);"
        "INSERT INTO korva_fis.ecd_conta_consolidada VALUES (60, 693, 61, 701);"
        "INSERT INTO korva_fis.ecd_valor_eliminado VALUES (60, 603, 61, 607, 100, 'D'), (60, 604, 61, 611, 100, 'C'),"
        " (60, 605, 61, 611, 100, 'D'), (60, 606, 61, 605, 50, 'D'), (60, 606, 61, 611, 20, 'C');"));
    db_ = abreConexao();
  }

  void SetUp() override {
    for (int chave : {3, 4}) {
      ApagaClausulaIn(chave);
      InsereValorClausulaIn(chave, 0.0);
    }
  }

  QByteArray roda(const QString& layout, int periodo, int empresa = 60) {
    const QString inicio = Valor(QStringLiteral("SELECT to_char(data_inicial, 'YYYY-MM-DD') FROM korva_fis.apuracao_contabil"
                                                " WHERE id_apuracao_contabil = %1").arg(periodo));
    EcdParams p;
    p.CodigoEmpresa = empresa;
    p.IdApuracao = periodo;
    p.DataInicial = QDate::fromString(inicio, Qt::ISODate);
    p.DataFinal = p.DataInicial.addYears(1).addDays(-1);
    EcdEntrada e;
    e.Ordem = QStringLiteral("3");
    return rodaEcd(Layout(layout), p, e);
  }

  // The records of the registers named, in file order (J801 over its physical lines).
  static QStringList linhas(const QByteArray& bytes, const QString& prefixo) {
    return korva::test::LinhasEcd(bytes, {prefixo});
  }

  // What a year's statements of these books show on purpose: the results of 2020 and 2021 were never
  // closed into equity (no closing entries), so a balance sheet of groups 1 to 3 misses them (7.00's,
  // of every group, does not); up to 6.00 the entries, which have no standard history, are written
  // without their items, which the monthly balances count.
  static QStringList mostradas(const QString& layout) {
    const int v = layout.left(1).toInt();
    QStringList m;
    if (v != 7) m << QStringLiteral("(J005): assets ");
    if (v <= 6)
      m << QStringLiteral("(I200): entry 600") << QStringLiteral("its I250 lines of the month by 0 and 0");
    return m;
  }

  // `consolidada`: the period's flag is 1, so a file from 6.00 on has block K. `mostradas`: the
  // cross-reference faults the books show on purpose (EcdBlocoTeste::faltasEcd).
  static void estrutura(const QByteArray& bytes, const QString& layout, bool consolidada, const QStringList& mostradas = {}) {
    if (consolidada && layout.left(1).toInt() >= 6) {
      EXPECT_TRUE(bytes.contains("|K001|")) << layout.toStdString();
    }
    const QStringList faltas = faltasEcd(bytes, layout, mostradas);
    EXPECT_TRUE(faltas.isEmpty()) << layout.toStdString() << "\n" << faltas.join(u'\n').toStdString();
  }

  // The file against golden/<nome>.txt; a differing file is kept in the test output folder.
  static void comoEsperado(const QByteArray& bytes, const QString& nome) {
    korva::test::scenario::CompareOrRewrite(
        korva::test::sourceDir() + QStringLiteral("/tests/accounting/ecd/bloco_jk/golden/") + nome + QStringLiteral(".txt"), bytes,
        QStringLiteral("ecd_bloco_jk_") + nome);
  }

  // One value on the run's own connection (the scratch rows belong to its session).
  static QString naSessao(const QString& sql) {
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(sql);
    q.Open();
    const QString v = q.Eof() ? QString() : q.Fields(0)->AsString();
    q.Close();
    return v;
  }

};

// 9.00 consolidated with a previous-year closing; 8.00 with three closings and none before; 9.00
// with a single closing and none before; the substitute book; 7.00's J150, 6.00's J100 and 1.00's
// J930 from the fiscal years.
TEST_F(BlocoJKTest, ExpectedFiles) {
  const struct {
    const char* nome;
    const char* layout;
    int periodo;
    int empresa;
  } casos[] = {
      {"9.00_consolidada", "9.00", 60, 60}, {"8.00_tres_encerramentos", "8.00", 70, 62},
      {"9.00_um_encerramento", "9.00", 61, 60}, {"9.00_substituta", "9.00", 62, 60},
      {"7.00_consolidada", "7.00", 60, 60},  {"6.00_consolidada", "6.00", 60, 60},
      {"1.00", "1.00", 60, 60},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const QByteArray bytes = roda(QLatin1String(c.layout), c.periodo, c.empresa);
    comoEsperado(bytes, QLatin1String(c.nome));
    estrutura(bytes, QLatin1String(c.layout), c.periodo == 60, mostradas(QLatin1String(c.layout)));
  }
}

// The pre-passes right after I030, from the call log: key 5 from the two K200 openings, then per
// closing (the previous year's first) the income-statement balances and that closing's J150 codes in
// key 5, then the chart's key 6. Two openings reach the grandparent of the mapped 9.1.1.01, not "9".
TEST_F(BlocoJKTest, PrePassesInOrder) {
  korva::test::psql(QStringLiteral(
      "CREATE FUNCTION korva_fis.registra_chave() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$"
      " BEGIN IF NEW.chave IN (5, 6) THEN"
      "   INSERT INTO korva_fis.log_chamada_apuracao (rotina, argumentos) VALUES ('chave', NEW.chave::text);"
      " END IF; RETURN NEW; END $$;"
      "CREATE TRIGGER registra_chave AFTER INSERT ON korva.clausula_in_sessao"
      " FOR EACH ROW EXECUTE FUNCTION korva_fis.registra_chave();"
      "DELETE FROM korva_fis.log_chamada_apuracao;"));
  roda(QStringLiteral("9.00"), 60);
  korva::test::psql(QStringLiteral("DROP TRIGGER registra_chave ON korva.clausula_in_sessao;"));
  QStringList passos;
  const QString log = Valor(QStringLiteral("SELECT string_agg(CASE rotina WHEN 'chave' THEN 'chave ' || argumentos"
                                           " ELSE argumentos END, ';' ORDER BY seq) FROM korva_fis.log_chamada_apuracao"));
  for (const QString& p : log.split(u';'))
    if (passos.isEmpty() || passos.last() != p) passos << p;
  EXPECT_EQ(passos.join(u'\n'), QStringLiteral("chave 5\n01/01/2021, 31/12/2021, 60\nchave 5\n"
                                                "01/01/2022, 31/12/2022, 60\nchave 5\nchave 6"));
  EXPECT_EQ(naSessao(QStringLiteral("SELECT string_agg(caracter, ' ' ORDER BY caracter) FROM korva.clausula_in"
                                    " WHERE chave = 5 AND caracter LIKE '9%'")),
            QStringLiteral("9.1 9.1.1 9.1.1"));
  // The J150 codes of each closing: 4.9, which has no values, is there once per closing.
  EXPECT_EQ(naSessao(QStringLiteral("SELECT count(*) FROM korva.clausula_in WHERE chave = 5 AND caracter = '4.9'")),
            QStringLiteral("2"));
}

// J150's initial values of the first statement of the period: with one statement row (2021, no closing
// the year before) and with two (2022 and the previous year's 2021) the run's own final values, the
// previous year's in the second; with three (company 62's closings, none the year before) the first
// takes its key-21 balance of the year before.
TEST_F(BlocoJKTest, FirstStatementInitialValuesByItsRows) {
  const struct {
    const char* layout;
    int periodo, empresa;
    const char* j150;  // COD_AGL:VL_CTA_INI:IND_DC_CTA_INI:VL_CTA_FIN:IND_DC_CTA_FIN of the first statement
  } casos[] = {
      {"9.00", 61, 60, "4:80:C:80:C 4.1:80:C:80:C 4.2:0:D:0:D 4.9:0:D:0:D"},
      {"9.00", 60, 60, "4:80:C:10:D 4.1:80:C:0:D 4.2:0:D:10:D 4.9:0:D:0:D"},
      {"8.00", 70, 62, "4:7:C:11:C 4.1:7:C:11:C"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.periodo);
    const QByteArray bytes = roda(QLatin1String(c.layout), c.periodo, c.empresa);
    QStringList j150;
    for (const QString& l : linhas(bytes, QStringLiteral("J150|"))) {
      if (l.section(u'|', 2, 2) == u"1" && !j150.isEmpty()) break;  // the next statement
      j150 << QStringList{l.section(u'|', 3, 3), l.section(u'|', 8, 8), l.section(u'|', 9, 9), l.section(u'|', 10, 10),
                          l.section(u'|', 11, 11)}
                  .join(u':');
    }
    EXPECT_EQ(j150.join(u' '), QLatin1String(c.j150));
  }
}

// Layout 7.00 clears key 20 only (the previous run's 2021 rows of key 21 stay); 6.00 and older run
// no statement pre-pass and call nothing.
TEST_F(BlocoJKTest, StatementPrePassByLayout) {
  const struct {
    const char* layout;
    const char* chamadas;
    const char* chaves;  // the closings' rows of keys 20 and 21 a run leaves
  } casos[] = {
      {"9.00", "01/01/2021, 31/12/2021, 60;01/01/2022, 31/12/2022, 60", "6 6"},
      {"7.00", "01/01/2022, 31/12/2022, 60", "3 6"},
      {"6.00", "", "3 6"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.layout);
    korva::test::psql(QStringLiteral("DELETE FROM korva_fis.log_chamada_apuracao;"));
    roda(QLatin1String(c.layout), 60);
    EXPECT_EQ(Valor(QStringLiteral("SELECT coalesce(string_agg(argumentos, ';' ORDER BY seq), '')"
                                   " FROM korva_fis.log_chamada_apuracao")),
              QLatin1String(c.chamadas));
    EXPECT_EQ(naSessao(QStringLiteral("SELECT count(DISTINCT (caracter, data)) FILTER (WHERE chave = 20) || ' ' ||"
                                      " count(DISTINCT (caracter, data)) FILTER (WHERE chave = 21)"
                                      " FROM korva.clausula_in WHERE caracter IN ('4', '4.1', '4.2')")),
              QLatin1String(c.chaves));
  }
}

// No closing in the period, only the previous year's: J001, J900, the J930 lines, J990 = 3 + their
// count; the accountant's code is not 900, so NUM_SEQ_CRC is empty.
TEST_F(BlocoJKTest, BlockJWithoutStatements) {
  const QByteArray bytes = roda(QStringLiteral("9.00"), 63);
  const QStringList j = linhas(bytes, QStringLiteral("J"));
  ASSERT_EQ(j.size(), 4) << j.join(u'\n').toStdString();
  EXPECT_EQ(j[0], QStringLiteral("|J001|0|"));
  EXPECT_TRUE(j[1].startsWith(QStringLiteral("|J900|TERMO DE ENCERRAMENTO|3|"))) << j[1].toStdString();
  EXPECT_EQ(j[2], QStringLiteral("|J930|Ana Contadora|12345678909|Contador|205|1SP123456|ana@exemplo.com|1133334444|SP||"
                                 "10032015|N|"));
  EXPECT_EQ(j[3], QStringLiteral("|J990|4|"));
  estrutura(bytes, QStringLiteral("9.00"), false);
}

// A period whose consolidation flag is not 1: 0000 says "N", no K line, no K row in block 9; key 5
// is built all the same and I050 lists the never moved 4.9 through it.
TEST_F(BlocoJKTest, NotConsolidatedNoBlockK) {
  const QByteArray bytes = roda(QStringLiteral("9.00"), 62);
  EXPECT_TRUE(linhas(bytes, QStringLiteral("0000|")).value(0).contains(QStringLiteral("|N|0|0|1|")));
  EXPECT_TRUE(linhas(bytes, QStringLiteral("K")).isEmpty());
  EXPECT_TRUE(linhas(bytes, QStringLiteral("9900|K")).isEmpty());
  EXPECT_EQ(linhas(bytes, QStringLiteral("I050|")).filter(QStringLiteral("|4.9|")).size(), 1);
  EXPECT_EQ(naSessao(QStringLiteral("SELECT count(*) FROM korva.clausula_in WHERE chave = 5 AND caracter = '4.9'")),
            QStringLiteral("2"));
}

// The substitute book down the layouts: J801 from 5.00 (its reason code from 7.00), J932 from 7.00,
// J930 from the period row from 5.00 and from the fiscal years before (accountant and director).
TEST_F(BlocoJKTest, ClosingTermsByLayout) {
  const struct {
    const char* layout;
    const char* j801;  // its line up to the document, empty without one
    int j930;
    bool j932;
  } casos[] = {
      {"9.00", "|J801|001|termo.rtf|02||", 3, true}, {"8.00", "|J801|001|termo.rtf|02||", 3, true},
      {"7.00", "|J801|001|termo.rtf|02||", 3, true}, {"6.00", "|J801|001|termo.rtf||", 3, false},
      {"5.00", "|J801|001|termo.rtf||", 3, false},   {"4.00", "", 2, false},
      {"3.00", "", 2, false},                        {"1.00", "", 2, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.layout);
    const QByteArray bytes = roda(QLatin1String(c.layout), 62);
    const QStringList j801 = linhas(bytes, QStringLiteral("J801|"));
    EXPECT_EQ(j801.isEmpty() ? QString() : j801.first().left(QLatin1String(c.j801).size()), QLatin1String(c.j801));
    EXPECT_EQ(linhas(bytes, QStringLiteral("J930|")).size(), c.j930);
    EXPECT_EQ(linhas(bytes, QStringLiteral("J932|")).size(), c.j932 ? 1 : 0);
    estrutura(bytes, QLatin1String(c.layout), false, mostradas(QLatin1String(c.layout)));
  }
}

// Consolidated without a company listed: K001 says 1, K030 the period, no K100, K200 and K210 of the
// company's own accounts, K300, K990 counting the block.
TEST_F(BlocoJKTest, ConsolidatedWithoutCompanies) {
  const QByteArray bytes = roda(QStringLiteral("9.00"), 71, 62);
  EXPECT_EQ(linhas(bytes, QStringLiteral("K")).join(u'\n'),
            QStringLiteral("|K001|1|\n|K030|01012022|31122022|\n"
                           "|K200|01|S|1|1||Conta 1|\n|K200|01|A|2|1.1|1|Conta 1.1|\n|K210|62|1.1|\n"
                           "|K200|04|S|1|4||Conta 4|\n|K200|04|A|2|4.1|4|Conta 4.1|\n|K210|62|4.1|\n"
                           "|K300|1.1|48,00|D|0,00|D|48,00|D|\n|K300|4.1|48,00|C|0,00|D|48,00|C|\n|K990|11|"));
  estrutura(bytes, QStringLiteral("9.00"), true, mostradas(QStringLiteral("9.00")));
}

// The stored document: by its byte-order mark or as Windows-1252, every line break made CR LF.
TEST(TextoDocumento, DecodesAndBreaksLines) {
  const struct {
    QByteArray bytes;
    QString texto;
  } casos[] = {
      {QByteArray("a\r\nb\nc\rd"), QStringLiteral("a\r\nb\r\nc\r\nd")},
      {QByteArray("\xE9\x80\x93\n"), QStringLiteral("é€“\r\n")},
      {QByteArray("\xEF\xBB\xBF\xC3\xA9\r\r\n"), QStringLiteral("é\r\n\r\n")},
      {QByteArray("\xFF\xFE\xE9\x00\n\x00", 6), QStringLiteral("é\r\n")},
      {QByteArray("\xFE\xFF\x20\xAC", 4), QStringLiteral("€")},
      {QByteArray(), QString()},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoDocumento(c.bytes), c.texto) << c.bytes.toHex().toStdString();
}

}  // namespace
