// The Sintegra file over a small December of a São Paulo company: the file and its side files byte
// for byte (a cancelled note, item lines 991 and 999, a CFOP "0000" item, a multi-line description and
// a product code without digits), the smallest file, the gates of records 54, 75 and the GRF switch,
// and a failed run that leaves the previous file and side files as they were. Every file written
// passes the structural check.
#include "fiscal/state_returns/sintegra/ExecucaoSintegra.h"
#include "fiscal/state_returns/verificador/VerificadorSintegra.h"

#include <QDir>
#include <QFile>

#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using namespace korva::retornos;
using namespace korva::retornos::sintegra;

const QString kGolden = QStringLiteral("/tests/fiscal/state_returns/sintegra/golden/");

class SintegraTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    base_ = new korva::test::scenario::CaseDatabase(korva::test::dbName() + QStringLiteral("_sintegra"));
    fixture::empresa({.Codigo = 1, .Razao = QStringLiteral("Korva Comércio Paulista Ltda"), .Fax = QStringLiteral("(11) 3170-2001")});
    fixture::empresa({.Codigo = 2, .Razao = QStringLiteral("Korva Filial Paulista"), .Fax = QStringLiteral("(11) 3170-2001")});
    fixture::empresa({.Codigo = 5, .Razao = QStringLiteral("Korva Sem Movimento Ltda"), .Cgc = QStringLiteral("11.444.777/0001-61"),
                      .Inscricao = QStringLiteral("110.042.490.114")});
    fixture::Executa(QStringLiteral("INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2)"));
    fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET cidade = 'São Paulo', diretor = 'Ana Souza', "
                                    "fone = '(11) 3170-2000' WHERE codigo_empresa IN (1, 2)"));
    // Exits: a sale of two items with accessory expenses, a cancelled sale, a sale with IPI to a
    // person, from the branch.
    const int s1 = fixture::nota({.Documento = QStringLiteral("1001"), .CnpjCpf = QStringLiteral("12.345.678/0001-95"),
                                  .Ie = QStringLiteral("110.042.490.114"), .Uf = QStringLiteral("SP"),
                                  .Itens = {{.Produto = QStringLiteral("200"), .Quantidade = 2, .Valor = 300, .Aliquota = 18},
                                            {.Produto = QStringLiteral("100"), .Quantidade = 1.5, .Valor = 150.5, .Aliquota = 18}}});
    fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET valor_despesas_acessorias = 10, descricao = 'Caneta azul' "
                                    "WHERE id_nota_fiscal = %1").arg(s1));
    fixture::nota({.Situacao = QStringLiteral("C"), .Documento = QStringLiteral("1002"),
                   .CnpjCpf = QStringLiteral("12.345.678/0001-95"), .Ie = QStringLiteral("110.042.490.114"),
                   .Uf = QStringLiteral("SP"), .Itens = {{.Produto = QStringLiteral("300"), .Valor = 99}}});
    const int s3 = fixture::nota({.Empresa = 2, .Documento = QStringLiteral("12345678"), .Emissao = QDate(2024, 12, 10),
                                  .CnpjCpf = QStringLiteral("123.456.789-01"), .Ie = QStringLiteral("RG 1234567 SSP/SP"),
                                  .Uf = QStringLiteral("SP"), .TipoPessoa = QStringLiteral("F"),
                                  .Itens = {{.Produto = QStringLiteral("100"), .Valor = 200, .Aliquota = 18, .AliquotaIpi = 10, .Ipi = 20}}});
    fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET incide_ipi = 1 WHERE id_nota_fiscal = %1").arg(s3));
    // A freight document without its covered note (records 70 and 71, and the side file of 71), a
    // voided CT-e range, a fiscal coupon (61) and a telecommunication note with two items (76, 77).
    const int s4 = fixture::nota({.Modelo = QStringLiteral("57"), .Especie = QStringLiteral("CTE"), .Serie = QStringLiteral("D12"),
                                  .Documento = QStringLiteral("3001"), .Emissao = QDate(2024, 12, 15),
                                  .CnpjCpf = QStringLiteral("12.345.678/0001-95"), .Ie = QStringLiteral("110.042.490.114"),
                                  .Uf = QStringLiteral("SP"), .Itens = {{.Valor = 120, .Cfop = 5353, .Aliquota = 12}}});
    fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET registro_50 = 0, registro_54 = 0, registro_75 = 0, "
                                    "registro_70 = 1, registro_71 = 1, sequencial_nota = NULL WHERE id_nota_fiscal = %1").arg(s4));
    fixture::Executa(QStringLiteral("INSERT INTO korva_fis.cte_inutilizacao (id_cte_inutilizacao, codigo_empresa, serie, numero_inicial, "
                                    "numero_final, data_criacao) VALUES (1, 1, '1', 15, 16, TIMESTAMP '2024-12-20 10:00:00')"));
    const int s5 = fixture::nota({.Especie = QStringLiteral("ECF"), .Serie = QStringLiteral("A-2"), .Documento = QStringLiteral("81"),
                                  .Emissao = QDate(2024, 12, 18), .Itens = {{.Produto = QStringLiteral("100"), .Valor = 10, .Aliquota = 18}}});
    const int s6 = fixture::nota({.Especie = QStringLiteral("NFSC"), .Serie = QStringLiteral("U23"), .Documento = QStringLiteral("4001"),
                                  .Emissao = QDate(2024, 12, 19), .CnpjCpf = QStringLiteral("12.345.678/0001-95"),
                                  .Ie = QStringLiteral("110.042.490.114"), .Uf = QStringLiteral("SP"),
                                  .Itens = {{.Produto = QStringLiteral("TEL2"), .Valor = 60, .Cfop = 5303, .Aliquota = 25},
                                            {.Produto = QStringLiteral("TEL1"), .Valor = 40, .Cfop = 5303, .Aliquota = 25}}});
    fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET registro_50 = 0, registro_54 = 0, registro_75 = 0, "
                                    "registro_61 = 1, operacao_categoria = 'V' WHERE id_nota_fiscal = %1").arg(s5));
    fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET registro_50 = 0, registro_54 = 0, registro_75 = 0, "
                                    "registro_76 = 1, tipo_registro_76 = 1, registro_77 = 1, tipo_registro_77 = 1 "
                                    "WHERE id_nota_fiscal = %1").arg(s6));
    // Entries: a purchase from PR with freight and ST; an item of CFOP 0 with a description of two
    // lines and a code without digits; a GRF-marked note from MG.
    const int e1 = fixture::nota({.Entrada = true, .Documento = QStringLiteral("555"), .Emissao = QDate(2024, 12, 3),
                                  .EntradaSaida = QDate(2024, 12, 5), .CnpjCpf = QStringLiteral("76.543.210/0001-44"),
                                  .Ie = QStringLiteral("90.123.456-78"), .Uf = QStringLiteral("PR"),
                                  .Itens = {{.Produto = QStringLiteral("100"), .Valor = 500, .Cfop = 2102, .Aliquota = 12,
                                             .BaseSt = 100, .AliquotaSt = 18, .IcmsSt = 6, .Frete = 25},
                                            {.Produto = QStringLiteral("PARAFUSO"), .Valor = 40, .Cfop = 0, .Aliquota = 12}}});
    fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_entrada_icms SET descricao = E'Parafuso\\r\\n  sextavado  ' "
                                    "WHERE id_nota_fiscal = %1 AND codigo_produto = 'PARAFUSO'").arg(e1));
    const int e2 = fixture::nota({.Entrada = true, .Documento = QStringLiteral("777"), .Emissao = QDate(2024, 12, 12),
                                  .CnpjCpf = QStringLiteral("33.000.167/0001-01"), .Ie = QStringLiteral("062.307.904/0081"),
                                  .Uf = QStringLiteral("MG"), .Itens = {{.Produto = QStringLiteral("400"), .Valor = 80, .Cfop = 2102, .Aliquota = 7}}});
    fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_entrada_icms SET registro_88_grf = 1, descricao = 'Tinta' "
                                    "WHERE id_nota_fiscal = %1").arg(e2));
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(base_ && base_->Ready());
    pasta_ = QDir(korva::test::outputDir()).filePath(QStringLiteral("sintegra-%1").arg(
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())));
    QDir(pasta_).removeRecursively();
    QDir().mkpath(pasta_);
    caminho_ = QDir(pasta_).filePath(QStringLiteral("SINTEGRA.txt"));
  }

  static Parametros dezembro(int empresa = 1) {
    return {.CodigoEmpresa = empresa, .DataInicial = QDate(2024, 12, 1), .DataFinal = QDate(2024, 12, 31)};
  }
  QByteArray le(const QString& nome) const {
    QFile f(QDir(pasta_).filePath(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool existe(const QString& nome) const { return QFile::exists(QDir(pasta_).filePath(nome)); }
  QByteArray gera(const Parametros& p) {
    ExecucaoSintegra run(caminho_);
    run.Define(p);
    run.Executa();
    const QByteArray a = le(QStringLiteral("SINTEGRA.txt"));
    EXPECT_EQ(verificador::VerificaSintegra(a).Erros.join('\n'), QString());
    return a;
  }
  static QByteArrayList tipos(const QByteArray& arquivo) {
    QByteArrayList t;
    for (const QByteArray& l : arquivo.split('\n')) t << l.left(2);
    return t;
  }
  static void confere(const QString& nome, const QByteArray& produzido) {
    korva::test::scenario::CompareOrRewrite(korva::test::sourceDir() + kGolden + nome, produzido, nome);
  }

  static korva::test::scenario::CaseDatabase* base_;
  ScriptedServices s_;
  QString pasta_;
  QString caminho_;
};

korva::test::scenario::CaseDatabase* SintegraTest::base_ = nullptr;

TEST_F(SintegraTest, TheSmallestFileIsTheHeaderAndRecord90) {
  const QByteArray a = gera(dezembro(5));
  EXPECT_EQ(s_.LastMessage().Text, QStringLiteral("Processamento Concluído!"));
  EXPECT_EQ(tipos(a), QByteArrayList({"10", "11", "90", "90"}));
  EXPECT_FALSE(a.endsWith('\n'));
  EXPECT_TRUE(a.endsWith(QByteArray("9900000004") + QByteArray(25, ' ') + '2'));
  EXPECT_FALSE(existe(arquivo::Inconsistencia71));
  confere(QStringLiteral("sintegra_sem_movimento.txt"), a);
}

TEST_F(SintegraTest, TheMonthWithRecords54And75AndTheSideFile) {
  Parametros p = dezembro();
  p.Tipo54e75 = true;
  const QByteArray a = gera(p);
  confere(QStringLiteral("sintegra_dezembro_54_75.txt"), a);
  confere(QStringLiteral("inconsistencia_registro54.txt"), le(arquivo::Inconsistencia54));
  confere(QStringLiteral("inconsistencia_registro71.txt"), le(arquivo::Inconsistencia71));
  // The cancelled note is in 50 with "S", absent from 54 and 75.
  int canceladas50 = 0, nota1002 = 0;
  for (const QByteArray& l : a.split('\n')) {
    if (l.startsWith("50") && l.mid(45, 6) == "001002") canceladas50 += l.at(125) == 'S';
    if (l.startsWith("54") && l.mid(21, 6) == "001002") ++nota1002;
  }
  EXPECT_EQ(canceladas50, 1);
  EXPECT_EQ(nota1002, 0);
  // The code without digits sorts last in 75.
  QByteArrayList codigos75;
  for (const QByteArray& l : a.split('\n'))
    if (l.startsWith("75")) codigos75 << l.mid(18, 14).trimmed();
  ASSERT_FALSE(codigos75.isEmpty());
  EXPECT_EQ(codigos75.last(), QByteArray("PARAFUSO"));
}

TEST_F(SintegraTest, WithoutTipo54And75NoSuchLinesAndTheOldSideFileStays) {
  QFile velho(QDir(pasta_).filePath(arquivo::Inconsistencia54));
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
  velho.write("de antes\r\n");
  velho.close();
  const QByteArray a = gera(dezembro());
  EXPECT_FALSE(tipos(a).contains("54"));
  EXPECT_FALSE(tipos(a).contains("75"));
  EXPECT_EQ(le(arquivo::Inconsistencia54), QByteArray("de antes\r\n"));
}

TEST_F(SintegraTest, TheGrfSwitchReadsOnlyGrfEntries) {
  Parametros p = dezembro();
  p.Tipo54e75 = true;
  p.Grf = true;
  p.Saida = QStringLiteral("N");
  const QByteArray a = gera(p);
  for (const QByteArray& l : a.split('\n')) {
    const QByteArray t = l.left(2);
    // Record 70 keeps only the voided CT-e numbers (situation "4").
    EXPECT_TRUE(t == "10" || t == "11" || t == "50" || t == "51" || t == "54" || t == "75" || t == "90" ||
                (t == "70" && l.at(125) == '4'))
        << l.constData();
    if (t == "50" || t == "54") EXPECT_EQ(l.mid(2, 14), QByteArray("33000167000101")) << l.constData();
  }
  EXPECT_TRUE(tipos(a).contains("50"));
  EXPECT_EQ(tipos(a).count("70"), 2);
}

TEST_F(SintegraTest, AFailedRunKeepsThePreviousFiles) {
  Parametros p = dezembro();
  p.Tipo54e75 = true;
  const QByteArray antes = gera(p);
  const QByteArray lateral = le(arquivo::Inconsistencia54);
  ASSERT_FALSE(lateral.isEmpty());
  // A value too large for its field.
  fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET valor_contabil = 99999999999 WHERE documento = '1001'"));
  ExecucaoSintegra run(caminho_);
  run.Define(p);
  s_.ClearMessages();
  try {
    run.Executa();
    ADD_FAILURE() << "the run did not fail";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(msg::ErroGeracao)) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("registro 50, campo VALOR_CONTABIL"))) << e.Message().toStdString();
  }
  fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET valor_contabil = valor_total_produtos WHERE documento = '1001'"));
  EXPECT_EQ(le(QStringLiteral("SINTEGRA.txt")), antes);
  EXPECT_EQ(le(arquivo::Inconsistencia54), lateral);
  EXPECT_NE(s_.LastMessage().Text, QStringLiteral("Processamento Concluído!"));
}

TEST_F(SintegraTest, Tipo74WritesTheStockAndLetsRecord75TakeItsProducts) {
  const int m = fixture::material({.Codigo = 9100, .Nome = QStringLiteral("Cola branca")});
  const QString produto = fixture::produto({.Codigo = QStringLiteral("9100"), .Material = m,
                                            .Descricao = QStringLiteral("Cola branca 1 kg"), .Ncm = QStringLiteral("35069190")});
  fixture::estoque(m, fixture::almoxarifado(1), QDate(2024, 12, 20), 12.5);
  fixture::Executa(QStringLiteral("INSERT INTO korva_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao) VALUES (71, 71, 'Estoque')"));
  fixture::Executa(QStringLiteral("INSERT INTO korva_ven.item_tabela_preco (sequencial_tabela_preco, codigo_produto, data_vigencia, preco) "
                                  "VALUES (71, '%1', DATE '2024-01-01', 4.2)").arg(produto));
  fixture::Executa(QStringLiteral("INSERT INTO korva_ven.parametros (codigo_empresa, tabela_preco_estoque) VALUES (1, 71) "
                                  "ON CONFLICT (codigo_empresa) DO UPDATE SET tabela_preco_estoque = 71"));
  Parametros p = dezembro();
  p.Tipo54e75 = true;
  p.Tipo74 = true;
  p.DataBase = QDate(2024, 12, 31);
  const QByteArray a = gera(p);
  QByteArrayList l74, l75;
  for (const QByteArray& l : a.split('\n')) {
    if (l.startsWith("74")) l74 << l.left(126);
    if (l.startsWith("75") && l.mid(18, 14).trimmed() == "9100") l75 << l.left(126);
  }
  ASSERT_EQ(l74.size(), 1);
  EXPECT_EQ(l74[0], (QByteArray("7420241231") + QByteArray("9100").leftJustified(14, ' ') + "0000000012500" + "0000000005250" +
                     "1" + QByteArray(14, '0') + QByteArray(61, ' ')));
  ASSERT_EQ(l75.size(), 1);
  EXPECT_EQ(l75[0].mid(32, 8), QByteArray("35069190"));
  EXPECT_EQ(l75[0].mid(40, 53).trimmed(), QByteArray("Cola branca 1 kg"));
  // Without "Tipo 74" neither.
  p.Tipo74 = false;
  const QByteArray b = gera(p);
  EXPECT_FALSE(tipos(b).contains("74"));
  EXPECT_FALSE(b.contains("9100          35069190"));
}

TEST(VerificadorSintegra, FindsWhatAWriterCouldGetWrong) {
  auto linha = [](const QByteArray& inicio) { return inicio.leftJustified(126, ' '); };
  auto noventa = [&](int n50, int total) {
    QByteArray a = QByteArray("90") + QByteArray(28, '0') + "50" + QByteArray::number(n50).rightJustified(8, '0');
    a = a.leftJustified(120, ' ') + "     2";
    QByteArray b = QByteArray("90") + QByteArray(28, '0') + "99" + QByteArray::number(total).rightJustified(8, '0');
    b = b.leftJustified(125, ' ') + "2";
    return a + "\r\n" + b;
  };
  const QByteArray cabeca = linha("10") + "\r\n" + linha("11") + "\r\n";
  const QByteArray certo = cabeca + linha("50") + "\r\n" + noventa(1, 5);
  EXPECT_TRUE(verificador::VerificaSintegra(certo).Ok()) << verificador::VerificaSintegra(certo).Erros.join('\n').toStdString();
  const QList<std::pair<QByteArray, const char*>> errados = {
      {certo + "\r\n", "termina em CR LF"},
      {cabeca + linha("50").left(125) + "\r\n" + noventa(1, 5), "125 posições"},
      {cabeca + linha("58") + "\r\n" + noventa(0, 5), "desconhecido"},
      {cabeca + linha("50") + "\r\n" + noventa(2, 5), "declara 2 linhas do tipo 50"},
      {cabeca + linha("50") + "\r\n" + noventa(1, 6), "declara 6 linhas do tipo 99"},
      {cabeca + linha("50") + "\n" + noventa(1, 5), "sem CR LF"},
      {linha("11") + "\r\n" + linha("10") + "\r\n" + linha("50") + "\r\n" + noventa(1, 5), "fora da ordem"},
  };
  for (const auto& [arquivo, erro] : errados) {
    const QString e = verificador::VerificaSintegra(arquivo).Erros.join('\n');
    EXPECT_TRUE(e.contains(QString::fromUtf8(erro))) << erro << " in: " << e.toStdString();
  }
}

}  // namespace
