// Block I of the ECD file on small books: the expected files of forms "G", "R" and "B" in 9.00 and of
// form "G" in 8.00, 6.00 and 1.00 (golden/), byte for byte and through the structural checker; then
// short tables of the cases the files do not show.
//
// Company 30 "Livros Contábeis Ltda" (form by case), period 40 (2022), books listed: head office and
// branch 5 (company 31). Accountant "João da Conceição". One closing, 31/12/2022.
//   1 ATIVO > 1.1 > 1.1.01 Caixa (banks; created 01/02/2022; referential 100)
//                   1.1.02 Clientes (clients; inactive, with movement)
//   2 PASSIVO > 2.1 Fornecedores (suppliers; created after the period; referential 103 by its column)
//   3 PL > 3.1 Lucros   4 RESULTADO > 4.1 Receita (mapped to 101, which ends after the period; column
//   102), 4.2 Despesas (moved only by an extemporaneous entry of branch 7, not listed), 4.3 > a
//   classification of 29 characters (no movement)
//   Entries: 2021 opening 500 (cash/profits); 10/03 sale 100 (history "V|1", cost object ADM);
//   05/05 clients 50 (history REC); 01/06 branch 5 cash/suppliers 20 (history "V|1"); 20/12/2021
//   branch 7 extemporaneous 30 (history EXT); 01/07 an adjustment on the inactive 1.1.02 alone
//   (history AJ: in 9.00's I075 only); 31/12 closing entry (origin 9) 150 (history ENC).
//   Company 31's cash "1.1.01" (banks) shares the classification and origin of 1.1.01: one I015 line.
#include "accounting/ecd/BlocoI.h"
#include "accounting/ecd/EcdLayout.h"
#include "accounting/ecd/EcdRun.h"
#include "accounting/ecd/Sha1.h"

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
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

using namespace korva::ecd;
using namespace korva::sped;
using contabil::Item;

namespace {

using korva::test::Caixas;
using korva::test::caixas;

class BlocoITest : public korva::test::EcdBlocoTeste {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(QStringLiteral(
        "INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES (1, 'São Paulo', 'SP', 3550308);"
        "INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('01001000', 1);"
        "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, inscricao_estadual, uf, cep,"
        " inscricao_municipal, nire, data_nire, empresa_grande_porte, forma_escrituracao_sped) VALUES"
        " (30, 'Livros Contábeis Ltda', '12.345.678/0001-90', '123.456.789.110', 'SP', '01001000', '9876',"
        "  '35212345678', '2010-03-15', 0, 'G'),"
        " (31, 'Filial Campinas', '12.345.678/0002-71', '987.654.321.000', 'SP', NULL, NULL, NULL, NULL, 0, NULL),"
        " (32, 'Filial Santos', '12.345.678/0003-52', '555.444.333.222', 'SP', NULL, NULL, NULL, NULL, 0, NULL),"
        " (50, 'Casos', '98.765.432/0001-10', 'ISENTO', 'SP', '01001000', NULL, NULL, NULL, 0, 'G');"
        "INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, id_filial, codigo_filial) VALUES"
        " (30, 31, 5, '1'), (30, 32, 7, '2');"
        "INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial, data_final,"
        " codigo_plano_referencial) VALUES (40, 30, '2022-01-01', '2022-12-31', '1'),"
        " (41, 50, '2022-01-01', '2022-12-31', '1');"
        "INSERT INTO korva_fis.configuracao_exercicio (id_configuracao_exercicio, codigo_empresa, data_inicio,"
        " data_final, contador_nome) VALUES (1, 30, '2022-01-01', '2022-12-31', 'João da Conceição'),"
        " (2, 30, '2021-01-01', '2021-12-31', 'Outro Contador');"
        "INSERT INTO korva_fis.encerramento_exercicio (id_configuracao_exercicio, data_base, data_cancelamento)"
        " VALUES (1, '2022-12-31', NULL), (2, '2021-12-31', NULL);"
        "INSERT INTO korva_fis.plano_contas_referencial (id_plano_contas_referencial, codigo, descricao, tipo,"
        " data_inicio_validade, data_fim_validade, cod_instituicao_responsavel) VALUES"
        " (100, '1.01.01.01.01', 'Caixa', 'A', '2020-01-01', NULL, '10'),"
        " (101, '3.01.01.01.01', 'Receita', 'A', '2020-01-01', '2023-06-30', '10'),"
        " (102, '3.01.01.01.02', 'Receita bruta', 'A', '2015-01-01', NULL, '10'),"
        " (103, '2.01.01.01.01', 'Fornecedores', 'A', '2020-01-01', NULL, '10');"
        "INSERT INTO korva_fis.historico (id_historico, codigo_empresa, descricao, codigo_historico) VALUES"
        " (1, 30, 'Venda à vista', 'V|1'), (2, 30, 'Recebimento de clientes', 'REC'),"
        " (3, 30, 'Lançamento extemporâneo', 'EXT'), (4, 30, 'Encerramento do exercício', 'ENC'),"
        " (5, 30, 'Ajuste de clientes', 'AJ'), (6, 30, 'Nunca usado', 'NU');"
        "INSERT INTO korva_ger.objeto_custo (id_objeto_custo, codigo_empresa, codigo, descricao, codigo_objeto_custo,"
        " data_criacao) VALUES (1, 30, 'CC01', 'Administração', 'ADM', '2021-05-10'),"
        " (2, 99, 'CC99', 'Outra empresa', NULL, NULL);"));
    using contabil::CriaConta;
    CriaConta(30, 10, QStringLiteral("1"), 1, QStringLiteral("ATIVO"));
    CriaConta(30, 11, QStringLiteral("1.1"), 1, QStringLiteral("ATIVO CIRCULANTE"));
    CriaConta(30, 12, QStringLiteral("1.1.01"), 1, QStringLiteral("Caixa"));
    CriaConta(30, 13, QStringLiteral("1.1.02"), 1, QStringLiteral("Clientes"));
    CriaConta(30, 20, QStringLiteral("2"), 2, QStringLiteral("PASSIVO"));
    CriaConta(30, 21, QStringLiteral("2.1"), 2, QStringLiteral("Fornecedores"));
    CriaConta(30, 30, QStringLiteral("3"), 3, QStringLiteral("PATRIMÔNIO LÍQUIDO"));
    CriaConta(30, 31, QStringLiteral("3.1"), 3, QStringLiteral("Lucros Acumulados"));
    CriaConta(30, 40, QStringLiteral("4"), 4, QStringLiteral("RESULTADO"));
    CriaConta(30, 41, QStringLiteral("4.1"), 4, QStringLiteral("Receita de Vendas"));
    CriaConta(30, 42, QStringLiteral("4.2"), 4, QStringLiteral("Despesas Gerais"));
    CriaConta(30, 43, QStringLiteral("4.3"), 4, QStringLiteral("Outras Despesas"));
    CriaConta(30, 44, QStringLiteral("4.3.01.0001.00001.000001.0001"), 4, QStringLiteral("Conta de código longo"));
    CriaConta(31, 60, QStringLiteral("1.1.01"), 1, QStringLiteral("Caixa Filial"));
    korva::test::psql(QStringLiteral(
        "UPDATE korva_fis.conta_contabil SET origem_analitica = 'B' WHERE codigo_conta_contabil IN (12, 60);"
        "UPDATE korva_fis.conta_contabil SET origem_analitica = 'C', ativa = 0 WHERE codigo_conta_contabil = 13;"
        "UPDATE korva_fis.conta_contabil SET origem_analitica = 'F', data_criacao = '2023-05-01',"
        " id_plano_contas_referencial = 103 WHERE codigo_conta_contabil = 21;"
        "UPDATE korva_fis.conta_contabil SET data_criacao = '2022-02-01', id_plano_contas_referencial = 100"
        " WHERE codigo_conta_contabil = 12;"
        "UPDATE korva_fis.conta_contabil SET id_plano_contas_referencial = 102 WHERE codigo_conta_contabil = 41;"
        "UPDATE korva_fis.conta_contabil SET balanco_patrimonial = 0 WHERE codigo_conta_contabil IN (40, 41, 42, 43, 44);"
        "UPDATE korva_fis.conta_contabil SET sequencial_pai = 43 WHERE codigo_conta_contabil = 44;"
        "INSERT INTO korva_fis.conta_contabil_referencial (codigo_conta_contabil, id_plano_contas_referencial,"
        " ano_inicio) VALUES (12, 100, 2020), (41, 101, 2020);"));
    using contabil::CriaLancamento;
    CriaLancamento(1000, 30, 0, QDate(2021, 6, 1), {{12, 'D', 500}, {31, 'C', 500}});
    CriaLancamento(1001, 30, 0, QDate(2022, 3, 10), {{12, 'D', 100}, {41, 'C', 100}});
    CriaLancamento(1002, 30, 0, QDate(2022, 5, 5), {{13, 'D', 50}, {41, 'C', 50}});
    CriaLancamento(1003, 30, 5, QDate(2022, 6, 1), {{12, 'D', 20}, {21, 'C', 20}});
    CriaLancamento(1004, 30, 7, QDate(2021, 12, 20), {{42, 'D', 30}, {21, 'C', 30}});
    CriaLancamento(1005, 30, 0, QDate(2022, 12, 31), {{41, 'D', 150}, {31, 'C', 150}}, 9);
    CriaLancamento(1006, 30, 0, QDate(2022, 7, 1), {{13, 'D', 5}, {13, 'C', 5}});
    korva::test::psql(QStringLiteral(
        "UPDATE korva_fis.lancamento_contabil SET id_historico = CASE id_lancamento_contabil WHEN 1001 THEN 1"
        " WHEN 1002 THEN 2 WHEN 1003 THEN 1 WHEN 1004 THEN 3 WHEN 1005 THEN 4 WHEN 1006 THEN 5 END WHERE id_lancamento_contabil > 1000;"
        "UPDATE korva_fis.item_lancamento_contabil SET id_objeto_custo = 1 WHERE id_lancamento_contabil = 1001"
        " AND sequencia = 1;"
        "INSERT INTO korva_fis.lancamento_extemporaneo VALUES (1004, 40, 'tardio');"));
    contabil::MontaSaldoConta(30);

    // Company 50: the chart's cases (see ChartCases).
    CriaConta(50, 500, QStringLiteral("5"), 1);
    CriaConta(50, 501, QStringLiteral("5.1"), 1);
    CriaConta(50, 502, QStringLiteral("6.7"), 1);
    CriaConta(50, 506, QStringLiteral("6.9"), 1);
    CriaConta(50, 503, QStringLiteral("7"), 1);
    CriaConta(50, 504, QStringLiteral("7.1"), 1);
    CriaConta(50, 505, QStringLiteral("6.8"), 1);
    CriaConta(50, 510, QStringLiteral("1"), 1);
    CriaConta(50, 511, QStringLiteral("1.1"), 1);
    CriaConta(50, 512, QStringLiteral("1.10"), 1);
    CriaConta(50, 513, QStringLiteral("1.1.5"), 1);
    CriaConta(50, 520, QStringLiteral("9.9"), 1);
    korva::test::psql(QStringLiteral(
        "UPDATE korva_fis.conta_contabil SET sequencial_pai = 501 WHERE codigo_conta_contabil IN (502, 506);"
        "UPDATE korva_fis.conta_contabil SET sequencial_pai = 504 WHERE codigo_conta_contabil = 505;"
        "UPDATE korva_fis.conta_contabil SET ativa = 0 WHERE codigo_conta_contabil = 504;"
        "INSERT INTO korva_fis.configuracao_exercicio (id_configuracao_exercicio, codigo_empresa, data_inicio,"
        " data_final, contador_nome) VALUES (3, 50, '2021-07-01', '2022-06-30', 'A'),"
        " (4, 50, '2022-07-01', '2023-06-30', 'B');"
        "INSERT INTO korva_fis.encerramento_exercicio (id_configuracao_exercicio, data_base) VALUES"
        " (4, '2022-12-31'), (3, '2022-06-30');"));
    CriaLancamento(2001, 50, 0, QDate(2022, 4, 1), {{502, 'D', 10}, {505, 'D', 5}, {520, 'D', 3}, {512, 'C', 18}});
    CriaLancamento(2002, 50, 0, QDate(2022, 9, 1), {{506, 'D', 7}, {512, 'C', 7}});
    contabil::MontaSaldoConta(50);
    // Consolidation: "1.2" mapped to company 51's "3.3", which moved on its head office (key 4); "7",
    // without balance, the contra-account of an eliminated value.
    CriaConta(50, 514, QStringLiteral("1.2"), 1);
    korva::test::psql(QStringLiteral("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, uf) VALUES (51, 'Consolidada', 'SP');"));
    CriaConta(51, 530, QStringLiteral("3.3"), 3);
    CriaConta(51, 531, QStringLiteral("3.4"), 3);
    CriaLancamento(2003, 51, 0, QDate(2022, 5, 1), {{530, 'D', 4}, {531, 'C', 4}});
    contabil::MontaSaldoConta(51);
    korva::test::psql(QStringLiteral(
        "INSERT INTO korva_fis.ecd_empresa_consolidada (id_apuracao_contabil, codigo_empresa) VALUES (41, 51);"
        "INSERT INTO korva_fis.ecd_conta_consolidada VALUES (41, 514, 51, 530);"
        "INSERT INTO korva_fis.ecd_valor_eliminado VALUES (41, 500, 51, 503, 10, 'D');"));
    db_ = abreConexao();
  }

  void SetUp() override {
    ApagaClausulaIn(3);
    for (int f : {0, 5}) InsereValorClausulaIn(3, double(f));
    ApagaClausulaIn(4);
    ApagaClausulaIn(5);
    forma(QStringLiteral("'G'"));
  }

  static void forma(const QString& valor, int empresa = 30) {
    korva::test::psql(QStringLiteral("UPDATE korva_fis.empresa SET forma_escrituracao_sped = %1 WHERE codigo_empresa = %2")
                          .arg(valor)
                          .arg(empresa));
  }

  QByteArray roda(const QString& layout, const Caixas& naturezas = {}, int empresa = 30, int periodo = 40) {
    const SpedLayout& l = Layout(layout);
    EcdParams p;
    p.CodigoEmpresa = empresa;
    p.IdApuracao = periodo;
    p.DataInicial = QDate(2022, 1, 1);
    p.DataFinal = QDate(2022, 12, 31);
    EcdEntrada e;
    e.Naturezas = naturezas;
    e.Ordem = QStringLiteral("7");
    return rodaEcd(l, p, e);
  }

  // The lines of the registers named, in file order.
  static QStringList linhas(const QByteArray& bytes, const QStringList& registros) {
    QStringList prefixos;
    for (const QString& r : registros) prefixos << r + u'|';
    return korva::test::LinhasEcd(bytes, prefixos);
  }

  // The structural and cross-reference faults: none but what the inactive 1.1.02 shows from 8.00
  // down, where the journal and the balance sheet leave it out (entry 1002 keeps its debit on it in
  // VL_LCTO, the assets lack its 50).
  static void estrutura(const QByteArray& bytes, const QString& layout) {
    QStringList mostradas;
    if (layout != u"9.00")
      mostradas = {QStringLiteral("(I200): entry 1002 of 50: its I250 lines debit 0 and credit 50"),
                   QStringLiteral("(J005): assets 620 D and liabilities with equity 670 C differ at the end 31122022")};
    const QStringList faltas = faltasEcd(bytes, layout, mostradas);
    EXPECT_TRUE(faltas.isEmpty()) << layout.toStdString() << "\n" << faltas.join(u'\n').toStdString();
  }

  // The file against golden/<nome>.txt; a differing file is kept in the test output folder.
  static void comoEsperado(const QByteArray& bytes, const QString& nome) {
    korva::test::scenario::CompareOrRewrite(
        korva::test::sourceDir() + QStringLiteral("/tests/accounting/ecd/bloco_i/golden/") + nome + QStringLiteral(".txt"), bytes,
        QStringLiteral("ecd_bloco_i_") + nome);
  }

};

// Form "G" in 9.00, 8.00, 6.00 and 1.00; "R" with the general diary and the summarised diary ticked;
// "B" with the general diary.
TEST_F(BlocoITest, ExpectedFiles) {
  const struct {
    const char* nome;
    const char* layout;
    const char* forma;
    Caixas naturezas;
  } casos[] = {
      {"9.00_G", "9.00", "'G'", caixas({1, 2, 11})},  // no I012 whatever is ticked
      {"8.00_G", "8.00", "'G'", {}},
      {"6.00_G", "6.00", "'G'", {}},
      {"1.00_G", "1.00", "'G'", {}},
      {"9.00_R", "9.00", "'R'", caixas({1, 11})},
      {"9.00_B", "9.00", "'B'", caixas({1})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    forma(QLatin1String(c.forma));
    const QByteArray bytes = roda(QLatin1String(c.layout), c.naturezas);
    comoEsperado(bytes, QLatin1String(c.nome));
    estrutura(bytes, QLatin1String(c.layout));
  }
}

// The digest in I012 is the accountant's name's, upper-cased, for forms "R" and "B" only; forms "A"
// and "Z" list the accounts under each book; a form the file does not know gets I012 lines without
// digest, no I015 and an empty title; the banks', clients' and suppliers' books list their accounts.
TEST_F(BlocoITest, BooksAndTheirAccounts) {
  const QString hash = Sha1Hex(Sha1Texto(QStringLiteral("João da Conceição"))).toUpper();
  const QString todas = QStringLiteral("|I015|1.1.01                      |\n|I015|2.1                         |\n"
                                       "|I015|3.1                         |\n|I015|4.1                         |\n"
                                       "|I015|4.2                         |\n|I015|4.3.01.0001.00001.000001.000|");
  const struct {
    const char* forma;
    Caixas naturezas;
    QString esperado;  // the I012, I015 and I030 lines up to the title
  } casos[] = {
      {"'A'", caixas({11}),
       QStringLiteral("|I012|1|DIARIO COM ESCRITURACAO RESUMIDA|0||\n") + todas +
           QStringLiteral("\n|I030|TERMO DE ABERTURA|7|LIVRO DIÁRIO AUXILIAR AO DIÁRIO COM ESCRITURAÇÃO RESUMIDA|")},
      {"'Z'", caixas({12}),
       QStringLiteral("|I012|1|LIVRO BALANCETE DIARIO|0||\n") + todas +
           QStringLiteral("\n|I030|TERMO DE ABERTURA|7|RAZÃO AUXILIAR|")},
      {"'R'", caixas({3, 4, 5, 6}),
       QStringLiteral("|I012|1|DIARIO AUXILIAR DE BANCOS|0|%1|\n|I015|1.1.01                      |\n"
                      "|I012|2|DIARIO AUXILIAR DE CLIENTES|0|%1|\n"
                      "|I012|3|DIARIO AUXILIAR DE FORNECEDORES|0|%1|\n|I015|2.1                         |\n"
                      "|I012|4|REGISTRO DE ENTRADAS|0|%1|\n")
               .arg(hash) +
           todas + QStringLiteral("\n|I030|TERMO DE ABERTURA|7|LIVRO DIÁRIO COM ESCRITURAÇÃO RESUMIDA|")},
      {"'X'", caixas({2, 12}),
       QStringLiteral("|I012|1|RAZAO|0||\n|I012|2|LIVRO BALANCETE DIARIO|0||\n|I030|TERMO DE ABERTURA|7||")},
      {"'X'", {}, QStringLiteral("|I030|TERMO DE ABERTURA|7||")},
      {"NULL", caixas({1}), QStringLiteral("|I012|1|DIARIO GERAL|0||\n|I030|TERMO DE ABERTURA|7||")},
  };
  for (const auto& c : casos) {
    forma(QLatin1String(c.forma));
    const QByteArray bytes = roda(QStringLiteral("9.00"), c.naturezas);
    QStringList l = linhas(bytes, {QStringLiteral("I012"), QStringLiteral("I015"), QStringLiteral("I030")});
    ASSERT_FALSE(l.isEmpty());
    l.last() = l.last().section(u'|', 0, 4) + u'|';
    EXPECT_EQ(l.join(u'\n'), c.esperado) << c.forma;
  }
}

// A history code that holds a "|" ("V|1") is written with a blank in its place in I250's COD_HIST_PAD
// as in I075, in every layout: the journal names only codes that I075 declares.
TEST_F(BlocoITest, HistoryCodesAsI075WritesThem) {
  for (const char* layout : {"9.00", "7.00", "6.00", "1.00"}) {
    const QByteArray bytes = roda(QLatin1String(layout));
    QStringList declarados, usados;
    for (const QString& l : linhas(bytes, {QStringLiteral("I075")})) declarados << l.section(u'|', 2, 2);
    for (const QString& l : linhas(bytes, {QStringLiteral("I250")})) usados << l.section(u'|', 7, 7);
    EXPECT_TRUE(declarados.contains(QStringLiteral("V 1")) && usados.contains(QStringLiteral("V 1"))) << layout;
    for (const QString& u : usados) EXPECT_TRUE(u.isEmpty() || declarados.contains(u)) << layout << " " << u.toStdString();
  }
}

// Only the form "B" exactly goes without standard histories.
TEST_F(BlocoITest, StandardHistoriesButForFormB) {
  const QString todas = QStringLiteral("|I075|AJ|Ajuste de clientes|\n|I075|ENC|Encerramento do exercício|\n"
                                       "|I075|REC|Recebimento de clientes|\n|I075|V 1|Venda à vista|");
  const struct {
    const char* forma;
    bool escreve;
  } casos[] = {{"'B'", false}, {"'b'", true}, {"NULL", true}, {"'Z'", true}};
  for (const auto& c : casos) {
    forma(QLatin1String(c.forma));
    const QByteArray bytes = roda(QStringLiteral("9.00"), caixas({1, 12}));
    EXPECT_EQ(linhas(bytes, {QStringLiteral("I075")}).join(u'\n'), c.escreve ? todas : QString()) << c.forma;
  }
}

// The nature check against the company's form, with the run's input checks (no file).
TEST_F(BlocoITest, NatureCheck) {
  const struct {
    const char* forma;
    Caixas naturezas;
    bool recusa;
  } casos[] = {
      {"'G'", {}, false},          {"'R'", {}, true},           {"'R'", caixas({11}), true},
      {"'R'", caixas({10}), false}, {"'B'", caixas({12}), true}, {"'B'", caixas({1}), false},
      {"'A'", caixas({1, 2}), true}, {"'A'", caixas({11}), false}, {"'Z'", {}, true},
      {"'Z'", caixas({12}), false}, {"'X'", {}, false},          {"NULL", {}, false},
      {"'r'", {}, false},
  };
  for (const auto& c : casos) {
    forma(QLatin1String(c.forma));
    EcdEntrada e;
    e.CodigoEmpresa = 30;
    e.Naturezas = c.naturezas;
    const auto r = ChecaNaturezas(e);
    EXPECT_EQ(bool(r), c.recusa) << c.forma;
    if (r) {
      EXPECT_EQ(r->Texto, msg::NaturezaLivro);
      EXPECT_EQ(r->Tipo, mtError);
    }
  }
}

// Company 50's chart in each layout: "1.10" lies outside "1.1"'s subtree; "5.1", active, reached only
// as the parent of "6.7" (key 6), while the inactive "7.1" stays out; "5", the parent of "5.1", comes
// from 6.00 with block K's parent accounts (key 5) and stays out before; "9.9",
// below level 1 without a parent, is never written; from 6.00 "1.2" by consolidation and "7" by an
// eliminated value. Two closings in the period: "6.9" moves only in the second fiscal year and takes
// its I052 from the second closing.
TEST_F(BlocoITest, ChartCases) {
  ApagaClausulaIn(4);
  InsereValorClausulaIn(4, 0.0);
  const QString desde6 = QStringLiteral(
      "|I050|01012020|01|S|1|1||Conta 1|\n|I050|01012020|01|A|2|1.10|1|Conta 1.10|\n|I052||1.10|\n"
      "|I050|01012020|01|A|2|1.2|1|Conta 1.2|\n"
      "|I050|01012020|01|S|1|5||Conta 5|\n"
      "|I050|01012020|01|S|2|5.1|5|Conta 5.1|\n"
      "|I050|01012020|01|A|2|6.7|5.1|Conta 6.7|\n|I052||6.7|\n|I050|01012020|01|A|2|6.8|7.1|Conta 6.8|\n|I052||6.8|\n"
      "|I050|01012020|01|A|2|6.9|5.1|Conta 6.9|\n|I052||6.9|\n"
      "|I050|01012020|01|S|1|7||Conta 7|");
  const QString ate5 = QStringLiteral(
      "|I050|01012020|01|S|1|1||Conta 1|\n|I050|01012020|01|A|2|1.10|1|Conta 1.10|\n|I052||1.10|\n"
      "|I050|01012020|01|A|2|6.7|5.1|Conta 6.7|\n|I052||6.7|\n|I050|01012020|01|A|2|6.8|7.1|Conta 6.8|\n|I052||6.8|\n"
      "|I050|01012020|01|A|2|6.9|5.1|Conta 6.9|\n|I052||6.9|");
  for (const char* layout : {"9.00", "8.00", "7.00", "6.00", "5.00", "4.00", "1.00"}) {
    const bool seis = QLatin1String(layout) >= QLatin1String("6.00");
    const QByteArray bytes = roda(QLatin1String(layout), {}, 50, 41);
    EXPECT_EQ(linhas(bytes, {QStringLiteral("I050"), QStringLiteral("I052")}).join(u'\n'), seis ? desde6 : ate5) << layout;
  }
}

// The subtree test itself, on the stand-in's function: "1.10" is not under "1.1".
TEST_F(BlocoITest, SubtreeBalances) {
  const struct {
    const char* classificacao;
    const char* somas;  // branches' opening, head office's opening, debits, credits
  } casos[] = {
      {"1", "0|0|0.00|25.00"}, {"1.1", "0|0|0|0"}, {"1.10", "0|0|0.00|25.00"}, {"5", "0|0|0|0"}, {"6.7", "0|0|10.00|0.00"},
  };
  for (const auto& c : casos) {
    // The psql session has its own scratch rows: key 3 as the run would have it.
    const QString somas = contabil::Valor(
        QStringLiteral("INSERT INTO korva.clausula_in (chave, numero) VALUES (3, 0);"
                       "SELECT saldo_filiais || '|' || saldo_matriz || '|' || debitos || '|' || creditos"
                       " FROM korva_fis.ecd_saldos_subarvore(50, '%1', DATE '2022-01-01', DATE '2022-12-31', 3)")
            .arg(QLatin1String(c.classificacao)));
    EXPECT_EQ(somas.section(u'\n', -1).trimmed(), QLatin1String(c.somas)) << c.classificacao;
  }
}

// I010 names the layout; I030 has 11 fields in 1.00; block I's line count and the file's are filled
// on the remembered lines in every layout.
TEST_F(BlocoITest, EveryLayoutOpensAndClosesTheBlock) {
  for (const QString& layout : Layouts()) {
    const QByteArray bytes = roda(layout);
    const QStringList l = linhas(bytes, {QStringLiteral("I001"), QStringLiteral("I010"), QStringLiteral("I030"),
                                         QStringLiteral("I990"), QStringLiteral("9999")});
    ASSERT_EQ(l.size(), 5) << layout.toStdString();
    EXPECT_EQ(l[0], QStringLiteral("|I001|0|"));
    EXPECT_EQ(l[1], QStringLiteral("|I010|G|%1|").arg(layout));
    const QString total = l[4].section(u'|', 2, 2);
    EXPECT_EQ(l[2].section(u'|', 5, 5), total) << layout.toStdString();
    EXPECT_EQ(l[2].count(u'|') - 1, layout == QLatin1String("1.00") ? 11 : 12) << layout.toStdString();
    int noBloco = 0;
    for (const QString& x : QString::fromLatin1(bytes).split(QStringLiteral("\r\n")))
      if (x.startsWith(QLatin1String("|I"))) ++noBloco;
    EXPECT_EQ(l[3], QStringLiteral("|I990|%1|").arg(noBloco)) << layout.toStdString();
    estrutura(bytes, layout);
  }
}

} // namespace
