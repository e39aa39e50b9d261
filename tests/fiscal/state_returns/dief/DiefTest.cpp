// The DIEF window headless over a company of Belém: the December file without and with Anexo III
// lines byte for byte (previous year zero-filled), a February with the previous year's balances, the
// declaration as the window starts it and stores it, the stored file and the stamps, and the runs
// refused or failed with nothing stored and no stamp.
#include "fiscal/state_returns/dief/U_ExportacaoDIEF.h"
#include "fiscal/state_returns/dief/ExecucaoDief.h"
#include "fiscal/state_returns/dief/U_ExportarDIEFDetImpostosDevidos.h"
#include "fiscal/state_returns/verificador/VerificadorDief.h"

#include <QDir>
#include <QFile>

#include "frame/Biblioteca.h"
#include "frame/print/ArquivoGerado.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ScriptedServices.h"
#include "platform/vcl/StdCtrls.h"
#include "support/ArquivoTrocado.h"
#include "support/Fixtures.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace korva::retornos;

QString golden(const char* nome) {
  return korva::test::sourceDir() + QStringLiteral("/tests/fiscal/state_returns/dief/golden/") + QLatin1String(nome);
}

class DiefTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    base_ = new korva::test::scenario::CaseDatabase(korva::test::dbName() + QStringLiteral("_dief"));
    fixture::cidade({.Codigo = 1501402, .Nome = QStringLiteral("Belém"), .Uf = QStringLiteral("PA")});
    fixture::Executa(QStringLiteral("UPDATE korva_fin.cidade SET codigo_gia = '427' WHERE codigo_cidade = 1501402"));
    fixture::empresa({.Codigo = 1, .Razao = QStringLiteral("Korva Pará Comércio Ltda"), .Fantasia = QStringLiteral("Korva Belém"),
                      .Cgc = QStringLiteral("12.345.678/0001-95"), .Inscricao = QStringLiteral("15.123.456-7"),
                      .Uf = QStringLiteral("PA"), .Cep = QStringLiteral("66035-000"), .CidadeCep = 1501402,
                      .Endereco = QStringLiteral("Avenida Nazaré, 1200"), .Bairro = QStringLiteral("Nazaré"),
                      .Telefone = QStringLiteral("(91) 3222-1234"), .Email = QStringLiteral("fiscal@korva.example")});
    // A company of a group with no generated declaration, and one whose registration is too short.
    fixture::empresa({.Codigo = 3, .Razao = QStringLiteral("Korva Marabá Ltda"), .Cgc = QStringLiteral("98765432000110"),
                      .Inscricao = QStringLiteral("1512345"), .Uf = QStringLiteral("PA"), .CidadeCep = 0});
    fixture::exercicio(1, QDate(2024, 1, 1), QDate(2024, 12, 31), QStringLiteral("Ana Contadora Paraense"));
    fixture::Executa(QStringLiteral("UPDATE korva_fis.configuracao_exercicio SET contador_cpf = '123.456.789-09', "
                                    "contador_crc = 'PA1234', contador_email = 'ana@contab.example', "
                                    "contador_fone = '(91) 98877-6655', contador_uf = 'PA' WHERE codigo_empresa = 1"));
    dezembro_ = fixture::periodo({.Empresa = 1, .Fechado = true});
    // Debits 1234.50 by exits and a negative "others" (1200 total), credits 100 + 50 others.
    fixture::Executa(QStringLiteral(
        "UPDATE korva_fis.apuracao_icms SET valor_saida = 1234.5, total_debito = 1200, valor_entrada = 100, "
        "total_credito = 150, saldo_devedor = 1050, imposto_recolher = 1050 WHERE id_apuracao_icms = %1").arg(dezembro_));
    for (auto [cfop, op] : {std::pair{1403, 2}, std::pair{5405, 1}, std::pair{1102, 0}, std::pair{5102, 0}}) {
      fixture::natureza(cfop, QStringLiteral("CFOP %1").arg(cfop));
      if (op) fixture::Executa(QStringLiteral("UPDATE korva_mat.natureza_operacao SET operacao_st_dief = %1 WHERE cfop = %2").arg(op).arg(cfop));
    }
    fixture::nota({.Entrada = true, .Empresa = 1, .CnpjCpf = QStringLiteral("11.222.333/0001-81"), .Uf = QStringLiteral("SP"),
                   .Itens = {{.Valor = 1234.5, .Cfop = 1102, .Aliquota = 12}, {.Valor = 200, .Cfop = 1403, .IcmsSt = 20}}});
    fixture::nota({.Empresa = 1, .CnpjCpf = QStringLiteral("123.456.789-09"), .Uf = QStringLiteral("pa"),
                   .TipoPessoa = QStringLiteral("F"), .Municipio = QStringLiteral("1501402"),
                   .Itens = {{.Valor = 300, .Cfop = 5405, .IcmsSt = 30}, {.Valor = 2000, .Cfop = 5102}}});
    fixture::nota({.Empresa = 1, .Situacao = QStringLiteral("C"), .Uf = QStringLiteral("PA"),
                   .Itens = {{.Valor = 999, .Cfop = 5102}}});
    // November: ST sales whose CFOPs have no operation code.
    novembro_ = fixture::periodo({.Empresa = 1, .Inicio = {2024, 11, 1}, .Fechado = true});
    for (int cfop : {5403, 5401}) {
      fixture::natureza(cfop, QStringLiteral("CFOP %1").arg(cfop));
      fixture::nota({.Empresa = 1, .Emissao = {2024, 11, 5}, .CnpjCpf = QStringLiteral("11222333000181"),
                     .Uf = QStringLiteral("PA"), .Itens = {{.Valor = 100, .Cfop = cfop, .IcmsSt = 5}}});
    }
    fevereiro_ = fixture::periodo({.Empresa = 1, .Inicio = {2025, 2, 1}, .Fechado = true});
    semGrupo_ = fixture::periodo({.Empresa = 3, .Fechado = true});
    // Previous year: two expense categories and three stock categories (the third left out of the totals).
    struct ContaDief {
      const char* Classificacao;
      int Grupo;
      const char* Tipo;
      bool Estoque;
      int Categoria;
      double Abertura;   // booked in 2023
      double Movimento;  // daily totals of 2024
    };
    const ContaDief contas[] = {{"4.1.01", 4, "D", false, 1, 0, 1000},   {"4.1.10", 4, "D", false, 10, 0, 234.5},
                                {"1.1.04.01", 1, "A", true, 1, 500, 100}, {"1.1.04.02", 1, "A", true, 2, 300, 0},
                                {"1.1.04.03", 1, "A", true, 3, 999, 1}};
    int lancamento = 0;
    for (const ContaDief& c : contas) {
      const int id = fixture::conta({.Empresa = 1, .Classificacao = QLatin1String(c.Classificacao)});
      fixture::Executa(QStringLiteral("UPDATE korva_fis.conta_contabil SET grupo_contas = %1, tipo_classificacao = '%2' "
                                      "WHERE codigo_conta_contabil = %3").arg(c.Grupo).arg(QLatin1String(c.Tipo)).arg(id));
      const QString tabela = c.Estoque ? QStringLiteral("estoque") : QStringLiteral("despesas");
      fixture::Executa(QStringLiteral("INSERT INTO korva_fis.parametros_%1_dief VALUES (%2, %3) ON CONFLICT DO NOTHING; "
                                      "INSERT INTO korva_fis.%1_contas_dief VALUES (%2, %4)")
                           .arg(tabela).arg(c.Categoria).arg(c.Categoria).arg(id));
      if (c.Abertura != 0) {
        ++lancamento;
        fixture::Executa(QStringLiteral(
            "INSERT INTO korva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, numero_lancamento, data_lancamento) "
            "VALUES (%1, 1, %1, DATE '2023-06-01'); INSERT INTO korva_fis.item_lancamento_contabil "
            "(id_lancamento_contabil, sequencia, codigo_conta_contabil, tipo, valor) VALUES (%1, 1, %2, 'D', %3)")
                             .arg(9000 + lancamento).arg(id).arg(fixture::Numero(c.Abertura)));
      }
      if (c.Movimento != 0)
        fixture::Executa(QStringLiteral("INSERT INTO korva_fis.saldo_conta (codigo_empresa, codigo_conta_contabil, data, "
                                        "total_debito, total_credito) VALUES (1, %1, DATE '2024-07-31', %2, 0)")
                             .arg(id).arg(fixture::Numero(c.Movimento)));
    }
    // An expense account of another classification is not summed.
    const int fora = fixture::conta({.Empresa = 1, .Classificacao = QStringLiteral("3.1.01")});
    fixture::Executa(QStringLiteral("UPDATE korva_fis.conta_contabil SET grupo_contas = 3, tipo_classificacao = 'D' "
                                    "WHERE codigo_conta_contabil = %1; INSERT INTO korva_fis.despesas_contas_dief VALUES (1, %1); "
                                    "INSERT INTO korva_fis.saldo_conta (codigo_empresa, codigo_conta_contabil, data, total_debito, "
                                    "total_credito) VALUES (1, %1, DATE '2024-03-31', 777, 0)").arg(fora));
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(base_ && base_->Ready());
    caminho_ = QDir(korva::test::outputDir()).filePath(QStringLiteral("DIEF-%1.txt").arg(
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())));
    QFile::remove(caminho_);
    // Every test starts from periods without declaration, stored file or stamps.
    fixture::Executa(QStringLiteral(
        "UPDATE korva_fis.apuracao_icms SET tipo_declaracao_dief = NULL, nome_contador_dief = NULL, cpf_contador_dief = NULL, "
        "crc_contador_dief = NULL, email_contador_dief = NULL, telefone_contador_dief = NULL, uf_contador_dief = NULL, "
        "tipo_tributacao_imposto_dief = NULL, forma_tributacao_imposto_dief = NULL, tipo_contribuinte_dief = NULL, "
        "troca_municipio_dief = NULL, usuario_geracao_dief = NULL, data_geracao_dief = NULL, arquivo_dief = NULL; "
        "DELETE FROM korva_fis.dief_anexo_iii"));
  }
  void TearDown() override {
    if (j_) j_->Free();
    j_ = nullptr;
    periodo_.reset();
  }

  // The window over the period row as the ledger window holds it, shown.
  TF_ExportacaoDIEF* abre(int id) {
    periodo_ = std::make_unique<TQuery>();
    periodo_->DatabaseName = QStringLiteral("Data_Base");
    periodo_->CachedUpdates = true;
    periodo_->SQL.Add(QStringLiteral(
        "SELECT a.id_apuracao_icms, a.codigo_empresa, a.data_inicial, a.data_final, "
        "CAST(extract(month FROM a.data_inicial) AS integer) AS mes, "
        "substr(pkg_apuracao_icms.buscaversaodief(CAST(a.data_inicial AS timestamp)), 1, 8) AS versao_dief, "
        "a.usuario_geracao_dief, a.data_geracao_dief FROM korva_fis.apuracao_icms a WHERE a.id_apuracao_icms = %1").arg(id));
    periodo_->Open();
    j_ = Create<TF_ExportacaoDIEF>(nullptr, periodo_.get(), caminho_);
    j_->FormShow(nullptr);
    return j_;
  }
  void declara(std::initializer_list<std::pair<const char*, QString>> valores) {
    for (const auto& [c, v] : valores) j_->Q_Dief->FieldByName(QLatin1String(c))->SetAsString(v);
  }
  void declaracaoCompleta() {
    declara({{"TIPO_DECLARACAO_DIEF", QStringLiteral("01")}, {"TIPO_TRIBUTACAO_IMPOSTO_DIEF", QStringLiteral("3")},
             {"FORMA_TRIBUTACAO_IMPOSTO_DIEF", QStringLiteral("2")}, {"TIPO_CONTRIBUINTE_DIEF", QStringLiteral("0")},
             {"TROCA_MUNICIPIO_DIEF", QStringLiteral("0")}, {"NOME_CONTADOR_DIEF", QStringLiteral("Ana Contadora Paraense")},
             {"CPF_CONTADOR_DIEF", QStringLiteral("123.456.789-09")}, {"CRC_CONTADOR_DIEF", QStringLiteral("PA1234")},
             {"TELEFONE_CONTADOR_DIEF", QStringLiteral("(91) 98877-6655")}, {"UF_CONTADOR_DIEF", QStringLiteral("PA")},
             {"EMAIL_CONTADOR_DIEF", QStringLiteral("ana@contab.example")}});
  }
  QByteArray gera() {
    j_->B_VisualizaClick(nullptr);
    QFile f(caminho_);
    const QByteArray a = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (!a.isEmpty()) EXPECT_EQ(verificador::VerificaDief(a).Erros.join('\n'), QString());
    return a;
  }
  static QList<QByteArray> linhas(const QByteArray& arquivo) {
    QList<QByteArray> l = arquivo.split('\n');
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    for (QByteArray& x : l) x.chop(1);
    return l;
  }
  static QString coluna(int periodo, const char* c) {
    return fixture::Executa(QStringLiteral("SELECT coalesce(%1::text, '<null>') FROM korva_fis.apuracao_icms "
                                           "WHERE id_apuracao_icms = %2").arg(QLatin1String(c)).arg(periodo)).trimmed();
  }
  void anexo(int id, int receita, const QString& valor, const QString& ressarcimento) {
    fixture::Executa(QStringLiteral("INSERT INTO korva_fis.dief_anexo_iii VALUES (%1, %2, %3, %4, %5, %4 - coalesce(%5, 0))")
                         .arg(id).arg(dezembro_).arg(receita).arg(valor, ressarcimento));
  }
  // A run that stored nothing: no file, nothing in ARQUIVO_DIEF, no stamp on the row or in the table.
  void nadaGravado(int periodo) {
    EXPECT_FALSE(QFile::exists(caminho_));
    EXPECT_FALSE(j_->ArquivoGerado());
    EXPECT_EQ(coluna(periodo, "arquivo_dief"), QStringLiteral("<null>"));
    EXPECT_EQ(coluna(periodo, "usuario_geracao_dief"), QStringLiteral("<null>"));
    EXPECT_TRUE(periodo_->FieldByName(QStringLiteral("USUARIO_GERACAO_DIEF"))->IsNull());
    EXPECT_TRUE(periodo_->FieldByName(QStringLiteral("DATA_GERACAO_DIEF"))->IsNull());
  }

  static korva::test::scenario::CaseDatabase* base_;
  static int dezembro_, novembro_, fevereiro_, semGrupo_;
  ScriptedServices s_;
  QString caminho_;
  std::unique_ptr<TQuery> periodo_;
  TF_ExportacaoDIEF* j_ = nullptr;
};

korva::test::scenario::CaseDatabase* DiefTest::base_ = nullptr;
int DiefTest::dezembro_ = 0;
int DiefTest::novembro_ = 0;
int DiefTest::fevereiro_ = 0;
int DiefTest::semGrupo_ = 0;

TEST(DiefValor, AmountsInTheFilesForm) {
  const std::pair<double, const char*> casos[] = {
      {0, "00000000000000"}, {1234.5, "00000000123450"}, {-1234.5, "0000000-123450"}, {0.005, "00000000000001"},
      {-0.01, "000000000000-1"}, {99999999999.99, "09999999999999"}};
  for (const auto& [v, esperado] : casos) EXPECT_EQ(dief::Valor(v), QLatin1String(esperado)) << v;
  EXPECT_EQ(dief::Valor(Variant()), QStringLiteral("00000000000000"));
  EXPECT_THROW(dief::Valor(1e13), Exception);
}

TEST_F(DiefTest, DecemberWithoutAnexoIIIByteForByteStoredAndStamped) {
  abre(dezembro_);
  EXPECT_FALSE(j_->tbsAnoAnterior->TabVisible());
  declaracaoCompleta();
  const QByteArray arquivo = gera();
  ASSERT_FALSE(arquivo.isEmpty()) << s_.MessageTexts().join('\n').toStdString();
  const auto m = s_.LastMessage();
  EXPECT_EQ(m.Text, QStringLiteral("Arquivo DIEF gerado com sucesso!"));
  EXPECT_EQ(m.Title, QStringLiteral("Exportação DIEF"));
  korva::test::scenario::CompareOrRewrite(golden("dief_dezembro.txt"), arquivo, QStringLiteral("dief_dezembro.txt"));
  const QList<QByteArray> l = linhas(arquivo);
  ASSERT_FALSE(l.isEmpty());
  EXPECT_EQ(l[0].mid(524, 1), QByteArray("1"));  // no Anexo III line
  EXPECT_EQ(l[0].mid(670, 14), QByteArray("   12345678909"));  // the CPF's digits after three blanks
  EXPECT_EQ(l[0].mid(446, 15), QByteArray("   91  32221234"));  // area code and number right-aligned
  // The stored copy is the file's bytes, stored with the stamps (the server's user and clock), which
  // the period row shows too.
  EXPECT_EQ(QByteArray::fromHex(coluna(dezembro_, "encode(arquivo_dief, 'hex')").toLatin1()), arquivo);
  EXPECT_EQ(periodo_->FieldByName(QStringLiteral("USUARIO_GERACAO_DIEF"))->AsString(), UsuarioBanco());
  const QDateTime stamp = periodo_->FieldByName(QStringLiteral("DATA_GERACAO_DIEF"))->AsDateTime();
  EXPECT_LE(qAbs(stamp.secsTo(DataServidor())), 60);
  EXPECT_EQ(coluna(dezembro_, "usuario_geracao_dief"), UsuarioBanco());
  EXPECT_EQ(coluna(dezembro_, "data_geracao_dief"), stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  EXPECT_EQ(coluna(dezembro_, "tipo_tributacao_imposto_dief"), QStringLiteral("3"));
}

TEST_F(DiefTest, AnexoIIILinesInKeyOrder) {
  anexo(7, 3, QStringLiteral("80"), QStringLiteral("NULL"));
  anexo(5, 1, QStringLiteral("1234.5"), QStringLiteral("234.5"));
  abre(dezembro_);
  ASSERT_EQ(j_->Q_AnexoIII->RecordCount(), 2);
  EXPECT_EQ(j_->dbtVersao->Caption(), QStringLiteral("02.00.00"));
  // The page's fixed lines: the third credit line shows the ledger's other credits, line 15 those plus
  // the Anexo III refunds, which the file's third credit field carries.
  auto grade = [](TQuery* q) {
    QStringList l;
    for (q->First(); !q->Eof(); q->Next())
      l << q->FieldByName(QStringLiteral("DISCRIMINACAO"))->AsString() + QStringLiteral("=") +
               QString::number(q->FieldByName(QStringLiteral("VALOR"))->AsFloat(), 'f', 2);
    return l;
  };
  const QStringList debitos = grade(j_->Q_88_Subtipo18_B);
  ASSERT_EQ(debitos.size(), 10);
  EXPECT_EQ(debitos[0], QStringLiteral("Por Saídas e/ou Prestação=1234.50"));
  EXPECT_EQ(debitos[1], QStringLiteral("Outros Débitos - Total=-34.50"));
  EXPECT_EQ(debitos[4], QStringLiteral("=0.00"));
  EXPECT_EQ(debitos[9], QStringLiteral("=1200.00"));
  const QStringList creditos = grade(j_->Q_88_Subtipo19_B);
  ASSERT_EQ(creditos.size(), 17);
  EXPECT_EQ(creditos[2], QStringLiteral("Outros Crédito - Total=50.00"));
  EXPECT_EQ(creditos[14], QStringLiteral("  Outros Créditos=284.50"));
  EXPECT_EQ(creditos[16], QStringLiteral("TOTAL=150.00"));
  const QStringList apuracao = grade(j_->Q_88_Subtipo20_B);
  ASSERT_EQ(apuracao.size(), 9);
  EXPECT_EQ(apuracao[5], QStringLiteral("Subtotal=1050.00"));
  EXPECT_EQ(apuracao[7], QStringLiteral("ICMS a Recolher=1050.00"));
  declaracaoCompleta();
  const QByteArray arquivo = gera();
  ASSERT_FALSE(arquivo.isEmpty()) << s_.MessageTexts().join('\n').toStdString();
  korva::test::scenario::CompareOrRewrite(golden("dief_anexo_iii.txt"), arquivo, QStringLiteral("dief_anexo_iii.txt"));
  const QList<QByteArray> l = linhas(arquivo);
  EXPECT_EQ(l[0].mid(524, 1), QByteArray("0"));
  for (const QByteArray& x : l)
    if (x.startsWith("8819")) EXPECT_EQ(x.mid(32, 14), QByteArray("00000000028450"));
  QList<QByteArray> l21;
  for (const QByteArray& x : l)
    if (x.startsWith("8821")) l21 << x;
  ASSERT_EQ(l21.size(), 2);
  EXPECT_EQ(l21[0], QByteArray("8821122024") + "1113" + "00000000123450" + "00000000023450" + "00000000100000");
  EXPECT_EQ(l21[1], QByteArray("8821122024") + "1210" + "00000000008000" + "00000000000000" + "00000000008000");
}

TEST_F(DiefTest, FebruaryCarriesThePreviousYear) {
  abre(fevereiro_);
  EXPECT_TRUE(j_->tbsAnoAnterior->TabVisible());
  EXPECT_FALSE(j_->cbxGeraDados->Checked());
  EXPECT_FALSE(j_->Q_Despesas->Active());
  j_->cbxGeraDados->SetChecked(true);
  j_->cbxGeraDadosClick(nullptr);
  ASSERT_TRUE(j_->Q_Estoque->Active());
  EXPECT_EQ(j_->Q_Estoque->RecordCount(), 3);
  EXPECT_EQ(j_->Q_Despesas->RecordCount(), 10);
  declaracaoCompleta();
  const QByteArray arquivo = gera();
  ASSERT_FALSE(arquivo.isEmpty()) << s_.MessageTexts().join('\n').toStdString();
  korva::test::scenario::CompareOrRewrite(golden("dief_fevereiro.txt"), arquivo, QStringLiteral("dief_fevereiro.txt"));
  QHash<QByteArray, QByteArray> por;
  for (const QByteArray& x : linhas(arquivo)) por[x.left(4)] = x.mid(4);
  const QByteArray z(14, '0');
  EXPECT_EQ(por["8813"], QByteArray("00000000100000") + z.repeated(8) + "00000000023450" + "00000000123450");
  EXPECT_EQ(por["8814"], QByteArray("00000000050000") + "00000000030000" + "00000000099900" + "00000000080000");
  EXPECT_EQ(por["8815"], QByteArray("00000000060000") + "00000000030000" + "00000000100000" + "00000000090000");
  EXPECT_EQ(coluna(fevereiro_, "gera_dados_ano_anterior"), QStringLiteral("1"));
}

TEST_F(DiefTest, GeraDadosOffWritesTheZeroForms) {
  abre(fevereiro_);
  declaracaoCompleta();
  const QList<QByteArray> l = linhas(gera());
  QHash<QByteArray, QByteArray> por;
  for (const QByteArray& x : l) por[x.left(4)] = x;
  EXPECT_EQ(por["8812"], QByteArray("8812") + QByteArray(42, '0'));
  EXPECT_EQ(por["8813"], QByteArray("8813") + QByteArray(154, '0'));
  EXPECT_EQ(por["8814"], QByteArray("8814") + QByteArray(56, '0'));
  EXPECT_EQ(por["8815"], QByteArray("8815") + QByteArray(56, '0'));
}

TEST_F(DiefTest, TheDeclarationStartsFromTheGroupsNewestGenerated) {
  // A group without declarations: the usual choices and the accountant of the fiscal year.
  abre(dezembro_);
  EXPECT_EQ(j_->Q_Dief->FieldByName(QStringLiteral("TIPO_DECLARACAO_DIEF"))->AsString(), QStringLiteral("01"));
  EXPECT_EQ(j_->Q_Dief->FieldByName(QStringLiteral("FORMA_TRIBUTACAO_IMPOSTO_DIEF"))->AsString(), QStringLiteral("1"));
  EXPECT_EQ(j_->dbeContador->Text(), QStringLiteral("Ana Contadora Paraense"));
  EXPECT_EQ(j_->dbeTelefone->Text(), QStringLiteral("(91) 98877-6655"));
  j_->Free();
  j_ = nullptr;
  // November generated with its declaration: December starts from it; November reopens its own.
  fixture::Executa(QStringLiteral("UPDATE korva_fis.apuracao_icms SET tipo_declaracao_dief = '02', "
                                  "tipo_tributacao_imposto_dief = '2', nome_contador_dief = 'Outro Contador', "
                                  "usuario_geracao_dief = 'X' WHERE id_apuracao_icms = %1").arg(novembro_));
  abre(dezembro_);
  EXPECT_EQ(j_->Q_Dief->FieldByName(QStringLiteral("TIPO_DECLARACAO_DIEF"))->AsString(), QStringLiteral("02"));
  EXPECT_EQ(j_->dbeContador->Text(), QStringLiteral("Outro Contador"));
  // Storing December's own declaration makes it December's starting point, not the group's.
  declara({{"TIPO_DECLARACAO_DIEF", QStringLiteral("03")}});
  j_->AtualizaDIEF();
  EXPECT_EQ(coluna(dezembro_, "tipo_declaracao_dief"), QStringLiteral("03"));
  EXPECT_EQ(coluna(dezembro_, "nome_contador_dief"), QStringLiteral("Outro Contador"));
  EXPECT_EQ(coluna(dezembro_, "troca_municipio_dief"), QStringLiteral("0"));  // empty number stored 0
  EXPECT_EQ(coluna(dezembro_, "usuario_geracao_dief"), QStringLiteral("<null>"));
  j_->Free();
  j_ = nullptr;
  abre(dezembro_);
  EXPECT_EQ(j_->Q_Dief->FieldByName(QStringLiteral("TIPO_DECLARACAO_DIEF"))->AsString(), QStringLiteral("03"));
  j_->Free();
  j_ = nullptr;
  abre(fevereiro_);
  EXPECT_EQ(j_->Q_Dief->FieldByName(QStringLiteral("TIPO_DECLARACAO_DIEF"))->AsString(), QStringLiteral("02"));
}

TEST_F(DiefTest, RefusedRunsStoreNoFileAndNoStamp) {
  struct Caso {
    const char* Nome;
    int Periodo;
    std::function<void()> Prepara;
    QString Mensagem;
    bool DeclaracaoGravada;
  };
  const Caso casos[] = {
      {"no accountant", dezembro_, [this] { declara({{"NOME_CONTADOR_DIEF", QString()}}); },
       dief::msg::SemContador, false},
      {"empty declaration type", dezembro_, [this] { declara({{"TIPO_DECLARACAO_DIEF", QString()}}); },
       dief::msg::SemTipoDeclaracao, false},
      {"CFOPs without an ST operation", novembro_, [] {},
       QStringLiteral("Atenção! Encontramos CFOPs no registros do tipo 88 - Subtipo 23 - Anexo II com o campo \"Operação "
                      "ST DIEF\" sem preenchimento! Por favor, verifique os códigos (5401,5403)"),
       true},
      {"registration of 7 digits", semGrupo_, [] {},
       dief::msg::DocumentoEmpresa(QStringLiteral("Inscrição Estadual"), 9, QStringLiteral("1512345")), true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    SetUp();
    s_.ClearMessages();
    abre(c.Periodo);
    declaracaoCompleta();
    c.Prepara();
    gera();
    EXPECT_EQ(s_.LastMessage().Text, c.Mensagem);
    nadaGravado(c.Periodo);
    EXPECT_EQ(coluna(c.Periodo, "tipo_declaracao_dief") != QStringLiteral("<null>"), c.DeclaracaoGravada);
    TearDown();
  }
}

TEST_F(DiefTest, AFailingQueryMidFileStoresNothing) {
  abre(dezembro_);
  declaracaoCompleta();
  fixture::Executa(QStringLiteral("ALTER VIEW korva_fis.v_apuracao_dief RENAME TO v_apuracao_dief_fora"));
  gera();
  fixture::Executa(QStringLiteral("ALTER VIEW korva_fis.v_apuracao_dief_fora RENAME TO v_apuracao_dief"));
  EXPECT_TRUE(s_.LastMessage().Text.startsWith(dief::msg::Falha)) << s_.LastMessage().Text.toStdString();
  EXPECT_TRUE(s_.LastMessage().Text.contains(QStringLiteral("v_apuracao_dief"))) << s_.LastMessage().Text.toStdString();
  EXPECT_FALSE(s_.MessageTexts().contains(dief::msg::Sucesso));
  nadaGravado(dezembro_);
}

// The file changed, replaced or removed between the run and its store: the warning, no success
// message, nothing stored and no stamp, neither in the table nor in the period row.
TEST_F(DiefTest, AFileChangedBeforeItsStoreIsNeitherStoredNorStamped) {
  for (const korva::test::TrocaDoArquivo& t : korva::test::kTrocasDoArquivo) {
    SCOPED_TRACE(t.Nome);
    SetUp();
    s_.ClearMessages();
    abre(dezembro_);
    declaracaoCompleta();
    QByteArray fica;
    const auto antes =
        korva::frame::TrocaAntesDeGuardar([&](const korva::rtl::WrittenFile& w) { fica = t.Troca(w.Path); });
    j_->B_VisualizaClick(nullptr);
    korva::frame::TrocaAntesDeGuardar(antes);
    EXPECT_EQ(s_.MessageTexts(), QStringList{korva::frame::MensagemArquivoAlterado(caminho_)});
    EXPECT_FALSE(j_->ArquivoGerado());
    EXPECT_EQ(coluna(dezembro_, "arquivo_dief"), QStringLiteral("<null>"));
    EXPECT_EQ(coluna(dezembro_, "usuario_geracao_dief"), QStringLiteral("<null>"));
    EXPECT_TRUE(periodo_->FieldByName(QStringLiteral("USUARIO_GERACAO_DIEF"))->IsNull());
    QFile f(caminho_);
    EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), fica);
    f.close();
    QFile::remove(caminho_ + QStringLiteral(".outro"));
    TearDown();
  }
}

TEST_F(DiefTest, AnexoIIIDialogChecksAndStoresItsLines) {
  abre(dezembro_);
  TQuery* q = j_->Q_AnexoIII;
  auto valor = [&](const char* c, const Variant& v) { q->FieldByName(QLatin1String(c))->SetValue(v); };
  // A new line: the code's id and description taken, an empty refund stored 0, the total on leaving the boxes.
  s_.ExpectModal([&](TForm* f) {
    auto* d = qobject_cast<TF_ExportarDIEFDetImpostosDevidos*>(f);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(q->FieldByName(QStringLiteral("REFERENCIA"))->AsString(), QStringLiteral("12/2024"));
    valor("CODIGO", 1113);
    d->dbeReceita->SetText(QStringLiteral("1113"));
    d->dbeReceitaExit(nullptr);
    EXPECT_EQ(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString(), QStringLiteral("ICMS Normal - Antecipação"));
    valor("VALOR", 500.0);
    valor("RESSARCIMENTO", Variant());
    d->CalculaValorTotal();
    ClickControl(f, QStringLiteral("B_Grava"));
  });
  j_->btnIncluirAnexoIIIClick(nullptr);
  EXPECT_EQ(fixture::Executa(QStringLiteral("SELECT id_dief_outras_obrigacoes || ';' || valor || ';' || ressarcimento || ';' || "
                                            "valor_total FROM korva_fis.dief_anexo_iii WHERE id_apuracao_icms = %1").arg(dezembro_)).trimmed(),
            QStringLiteral("1;500.00;0.00;500.00"));
  ASSERT_EQ(q->RecordCount(), 1);
  // The same code again is refused; a line without a value is refused and not stored.
  s_.ExpectModal([&](TForm* f) {
    auto* d = qobject_cast<TF_ExportarDIEFDetImpostosDevidos*>(f);
    valor("CODIGO", 1113);
    d->dbeReceita->SetText(QStringLiteral("1113"));
    EXPECT_THROW(d->dbeReceitaExit(nullptr), EAbort);
    EXPECT_EQ(s_.LastMessage().Text, dief::msg::ReceitaRepetida);
    valor("CODIGO", 1210);
    d->dbeReceita->SetText(QStringLiteral("1210"));
    d->dbeReceitaExit(nullptr);
    EXPECT_THROW(d->Grava(), EAbort);
    EXPECT_EQ(s_.LastMessage().Text, dief::msg::ReceitaEValor);
    s_.Answer(mrNo);  // leaves without saving
    ClickControl(f, QStringLiteral("B_Sair"));
  });
  j_->btnIncluirAnexoIIIClick(nullptr);
  EXPECT_EQ(q->RecordCount(), 1);
  // Changing the line without changing its code is no repetition.
  s_.ExpectModal([&](TForm* f) {
    auto* d = qobject_cast<TF_ExportarDIEFDetImpostosDevidos*>(f);
    d->dbeReceita->SetText(QStringLiteral("1113"));
    d->dbeReceitaExit(nullptr);
    valor("RESSARCIMENTO", 120.0);
    d->CalculaValorTotal();
    ClickControl(f, QStringLiteral("B_Grava"));
  });
  j_->btnAlteraAnexoIIIClick(nullptr);
  EXPECT_EQ(fixture::Executa(QStringLiteral("SELECT valor_total FROM korva_fis.dief_anexo_iii WHERE id_apuracao_icms = %1")
                                 .arg(dezembro_)).trimmed(),
            QStringLiteral("380.00"));
  // Deleting asks first.
  s_.Answer(mrYes);
  j_->btnExcluirAnexoIIIClick(nullptr);
  EXPECT_EQ(q->RecordCount(), 0);
  EXPECT_TRUE(F_ExportarDIEFDetImpostosDevidos.isNull());
}

}  // namespace
