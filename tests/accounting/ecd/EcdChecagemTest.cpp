// The steps before the ECD file: each refusal with its text, type and focus, in the order the run
// checks; the branch and consolidation keys as the steps leave them; the accountant checks of the
// older layouts; the company's CNPJ, state and postal code; the head company; the output name.
//
//   company 10 (CEP 01001000), its branches: company 11 code "1" (id_filial 5), company 12 code "2"
//   (id_filial 6), company 16 code "3" (id_filial 7, affiliated); company 14 with an unknown CEP,
//   17 without a CNPJ, 18 without a state;
//   period 20 of company 10, consolidating company 10 itself.
#include "accounting/ecd/EcdChecagem.h"

#include "frame/Biblioteca.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "support/Conexao.h"
#include "support/TestEnv.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace korva::ecd;

namespace {

class EcdChecagemTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(QStringLiteral(
        "INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES (1, 'São Paulo', 'SP', 3550308);"
        "INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('01001000', 1);"
        "INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, cgc, uf, cep) VALUES"
        " (10, 'Matriz', '47318295000102', 'SP', '01001000'), (11, 'F1', NULL, 'RJ', NULL), (12, 'F2', NULL, 'MG', NULL),"
        " (14, 'Sem', '11444777000161', 'SP', '99999999'), (16, 'Coligada', NULL, 'SP', NULL),"
        " (17, 'Sem CNPJ', '../-', 'SP', '01001000'), (18, 'Sem UF', '11444777000161', ' ', '01001000');"
        "INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial, id_filial, codigo_filial, coligada) VALUES"
        " (10, 11, 5, '1', 0), (10, 12, 6, '2', 0), (10, 16, 7, '3', 1);"
        "INSERT INTO korva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial, data_final)"
        " VALUES (20, 10, '2022-01-01', '2022-12-31');"
        "INSERT INTO korva_fis.ecd_empresa_consolidada (id_apuracao_contabil, codigo_empresa) VALUES (20, 10);"));
    db_ = abreConexao();
  }
  static void TearDownTestSuite() { db_.reset(); }

  static EcdEntrada entrada(const char* layout = "9.00") {
    EcdEntrada e;
    e.Layout = QLatin1String(layout);
    e.CodigoEmpresa = 10;
    e.DataInicial = QDate(2022, 1, 1);
    e.DataFinal = QDate(2022, 12, 31);
    e.TextoDataInicial = QStringLiteral("01/01/2022");
    e.TextoDataFinal = QStringLiteral("31/12/2022");
    e.Ordem = QStringLiteral("1");
    e.Caminho = QStringLiteral("/tmp/ECD.txt");
    e.Filiais = QStringLiteral("0");
    e.IdApuracao = 20;
    return e;
  }

  // The session's rows of a key, sorted.
  static std::vector<int> chave(int k) {
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(QStringLiteral("SELECT numero FROM korva.clausula_in WHERE chave = %1").arg(k));
    q.Open();
    std::vector<int> r;
    for (; !q.Eof(); q.Next()) r.push_back(q.Fields(0)->AsInteger());
    std::sort(r.begin(), r.end());
    return r;
  }

  static inline std::unique_ptr<TDatabase> db_;
};

QString recusa(const std::optional<EcdRecusa>& r) {
  return r ? r->Texto + QStringLiteral(" @") + r->Foco + QStringLiteral(" #") + QString::number(int(r->Tipo))
           : QStringLiteral("ok");
}

QString erro(const QString& texto, const char* foco = "") {
  return texto + QStringLiteral(" @") + QLatin1String(foco) + QStringLiteral(" #") + QString::number(int(mtError));
}

const QString kPeriodo = msg::Periodo + QStringLiteral(" @ #") + QString::number(int(mtWarning));

TEST_F(EcdChecagemTest, RefusalsInOrder) {
  const QDate d2013(2013, 12, 31), d2014(2014, 1, 1);
  const struct {
    const char* nome;
    const char* layout;
    std::function<void(EcdEntrada&)> muda;
    QString esperado;
  } casos[] = {
      {"a period from 01/01/2014 passes", "9.00", [&](EcdEntrada& e) { e.DataInicial = e.DataFinal = d2014; }, "ok"},
      {"ending on 31/12/2013", "9.00", [&](EcdEntrada& e) { e.DataInicial = e.DataFinal = d2013; }, kPeriodo},
      {"starting on 31/12/2013", "3.00", [&](EcdEntrada& e) { e.DataInicial = d2013; }, kPeriodo},
      {"1.00 has no period check", "1.00", [&](EcdEntrada& e) { e.DataInicial = e.DataFinal = d2013; }, "ok"},
      {"empty dates: the period message first", "5.00",
       [](EcdEntrada& e) {
         e.DataInicial = e.DataFinal = QDate();
         e.TextoDataInicial = e.TextoDataFinal = kDataVazia;
       },
       kPeriodo},
      {"empty dates in 1.00: the date messages", "1.00",
       [](EcdEntrada& e) {
         e.DataInicial = e.DataFinal = QDate();
         e.TextoDataInicial = e.TextoDataFinal = kDataVazia;
       },
       erro(msg::DataInicial, "cxDateEdit1")},
      {"empty end date", "1.00",
       [](EcdEntrada& e) {
         e.DataFinal = QDate();
         e.TextoDataFinal = kDataVazia;
       },
       erro(msg::DataFinal, "cxDateEdit2")},
      {"start after end", "9.00", [&](EcdEntrada& e) { e.DataInicial = QDate(2022, 2, 1), e.DataFinal = QDate(2022, 1, 31); },
       erro(msg::DataFinalMaior, "cxDateEdit1")},
      {"equal dates pass", "9.00", [&](EcdEntrada& e) { e.DataFinal = e.DataInicial; }, "ok"},
      {"no order", "9.00", [](EcdEntrada& e) { e.Ordem.clear(); }, erro(msg::Ordem, "Edit2")},
      {"an order that is not a number", "9.00", [](EcdEntrada& e) { e.Ordem = QStringLiteral("1a"); },
       erro(msg::OrdemNumerica, "Edit2")},
      {"no path", "9.00", [](EcdEntrada& e) { e.Caminho.clear(); }, erro(msg::Caminho, "EditCaminho")},
      {"an unknown branch", "9.00", [](EcdEntrada& e) { e.Filiais = QStringLiteral("1\n9"); },
       erro(msg::FilialNaoCadastrada(QStringLiteral("9")), "MemoFilial")},
      {"a branch that is not a number", "9.00", [](EcdEntrada& e) { e.Filiais = QStringLiteral("x"); },
       erro(QStringLiteral("Filial (x) não cadastrada para empresa informada!"), "MemoFilial")},
      {"the branch check comes before the field checks", "9.00",
       [](EcdEntrada& e) {
         e.Filiais = QStringLiteral("9");
         e.Ordem.clear();
       },
       erro(msg::FilialNaoCadastrada(QStringLiteral("9")), "MemoFilial")},
      {"4.00 without an accountant", "4.00", [](EcdEntrada&) {}, erro(msg::Contador + QStringLiteral("10!"))},
      {"9.00 does not check the accountant", "9.00", [](EcdEntrada&) {}, "ok"},
      {"1.00 checks the accountant of a summarised diary", "1.00",
       [](EcdEntrada& e) { e.FormaEscrituracao = QStringLiteral("R"); }, erro(msg::Contador100 + QStringLiteral("10!"))},
      {"1.00 does not for a diary", "1.00", [](EcdEntrada& e) { e.FormaEscrituracao = QStringLiteral("G"); }, "ok"},
      {"a company without its CNPJ", "9.00", [](EcdEntrada& e) { e.CodigoEmpresa = 17; },
       erro(QStringLiteral("A empresa 17 não tem o CNPJ informado no seu cadastro! O arquivo ECD exige o CNPJ da empresa "
                           "(registro 0000). Por favor, verifique!"))},
      {"a company without its state, in 1.00 too", "1.00", [](EcdEntrada& e) { e.CodigoEmpresa = 18; },
       erro(QStringLiteral("A empresa 18 não tem a UF informada no seu cadastro! O arquivo ECD exige a UF da empresa "
                           "(registro 0000). Por favor, verifique!"))},
      {"a company whose CEP has no row", "9.00", [](EcdEntrada& e) { e.CodigoEmpresa = 14; },
       erro(QStringLiteral("O CEP 99999999 da empresa 14 não está cadastrado! O arquivo ECD exige o município da empresa "
                           "(registro 0000). Por favor, cadastre o CEP e verifique!"))},
  };
  for (const auto& c : casos) {
    EcdEntrada e = entrada(c.layout);
    c.muda(e);
    EXPECT_EQ(recusa(ChecaGeracao(e)), c.esperado) << c.nome;
  }
}

TEST_F(EcdChecagemTest, AccountantOfTheFiscalYear) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final,"
                                   " contador_nome) VALUES (10, '2022-01-01', '2022-12-31', 'Fulano')"));
  EXPECT_EQ(recusa(ChecaGeracao(entrada("4.00"))), QStringLiteral("ok"));
  // A configuration outside the dates does not count.
  EcdEntrada e = entrada("3.00");
  e.DataFinal = QDate(2022, 6, 30);
  EXPECT_EQ(recusa(ChecaGeracao(e)), erro(msg::Contador + QStringLiteral("10!")));
  korva::test::psql(QStringLiteral("DELETE FROM korva_fis.configuracao_exercicio"));
}

TEST_F(EcdChecagemTest, BranchAndConsolidationKeys) {
  EcdEntrada e = entrada();
  e.Filiais = QStringLiteral("1\r\n\r\n 0\n2");
  ASSERT_FALSE(ChecaGeracao(e));
  EXPECT_EQ(chave(3), (std::vector<int>{0, 5, 6}));
  EXPECT_EQ(chave(4), std::vector<int>{});  // not consolidated: cleared

  // Blank lines only, or an empty memo: key 3 cleared.
  for (const char* memo : {"  \n\n", ""}) {
    e.Filiais = QLatin1String(memo);
    ASSERT_FALSE(ChecaGeracao(e));
    EXPECT_EQ(chave(3), std::vector<int>{}) << memo;
  }

  // A refusal keeps the branches before the unknown line.
  e.Filiais = QStringLiteral("2\n9\n1");
  ASSERT_TRUE(ChecaGeracao(e));
  EXPECT_EQ(chave(3), std::vector<int>{6});

  // Consolidated: the active, non-affiliated branches of the consolidated companies, and 0.
  e = entrada();
  e.Consolidada = true;
  ASSERT_FALSE(ChecaGeracao(e));
  EXPECT_EQ(chave(4), (std::vector<int>{0, 5, 6}));
  // Layout 5.00 leaves key 4 alone.
  e.Consolidada = false;
  e.Layout = QStringLiteral("5.00");
  ASSERT_FALSE(ChecaGeracao(e));
  EXPECT_EQ(chave(4), (std::vector<int>{0, 5, 6}));
}

TEST_F(EcdChecagemTest, HeadCompanyAndOutputName) {
  EXPECT_EQ(EmpresaMatriz(11), 10);
  EXPECT_EQ(EmpresaMatriz(10), 10);
  EXPECT_EQ(EmpresaMatriz(99), 0);
  EXPECT_EQ(NomeArquivoEcd(QStringLiteral("/tmp/x/ECD2022.TXT"), true), QStringLiteral("/tmp/x/ECD2022.TXT"));
  EXPECT_EQ(NomeArquivoEcd(QStringLiteral("/tmp/x"), false), QStringLiteral("/tmp/x/ECD.txt"));
}

} // namespace
