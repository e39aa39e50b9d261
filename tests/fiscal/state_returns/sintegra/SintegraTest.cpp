// The Sintegra file over a small December of a São Paulo company: the file and its side files byte
// for byte (a cancelled note, item lines 991 and 999, a CFOP "0000" item, a multi-line description, a
// product code without digits and an export), the same month as a GRF file (its entries, then 88C to
// 88T) and 88M without GRF entries, the plate rule of 88T, the smallest file, the gates of records 54,
// 75 and the GRF switch, and a failed run that leaves the previous file and side files as they were.
// Every file written passes the structural check.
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
    // A freight document without its covered note (record 70, and the side file of 71), one of a
    // number of seven digits with two covered notes (70 and two lines of 71), a voided CT-e range, a
    // fiscal coupon (61), a telecommunication note with two items (76, 77, and 75 for their products
    // whatever "Tipo 54, 75") and a sale to a consumer the note does not identify (50 in the company's
    // state).
    const int s4 = fixture::nota({.Modelo = QStringLiteral("57"), .Especie = QStringLiteral("CTE"), .Serie = QStringLiteral("D12"),
                                  .Documento = QStringLiteral("3001"), .Emissao = QDate(2024, 12, 15),
                                  .CnpjCpf = QStringLiteral("12.345.678/0001-95"), .Ie = QStringLiteral("110.042.490.114"),
                                  .Uf = QStringLiteral("SP"), .Itens = {{.Valor = 120, .Cfop = 5353, .Aliquota = 12}}});
    const int s8 = fixture::nota({.Modelo = QStringLiteral("57"), .Especie = QStringLiteral("CTE"), .Documento = QStringLiteral("1234567"),
                                  .Emissao = QDate(2024, 12, 16), .CnpjCpf = QStringLiteral("12.345.678/0001-95"),
                                  .Ie = QStringLiteral("110.042.490.114"), .Uf = QStringLiteral("SP"),
                                  .Itens = {{.Valor = 80, .Cfop = 5353, .Aliquota = 12}}});
    fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET registro_50 = 0, registro_54 = 0, registro_75 = 0, "
                                    "registro_70 = 1, registro_71 = 1 WHERE id_nota_fiscal IN (%1, %2);"
                                    "INSERT INTO korva_fis.nota_transportada (id_nota_transportada, id_nota_fiscal, cnpj_cpf, ie, uf, "
                                    "tipo_pessoa, modelo, serie, documento, data_emissao, valor_total) VALUES "
                                    "(1, %2, '55.667.788/0001-86', '567.891.230.115', 'SP', 'J', '55', '2', '88123', DATE '2024-12-12', 1500),"
                                    "(2, %2, '123.456.789-01', NULL, 'PR', 'F', '1', 'U', '77', DATE '2024-12-14', 320.5)")
                         .arg(s4)
                         .arg(s8));
    fixture::nota({.Modelo = QStringLiteral("65"), .Especie = QStringLiteral("NFCE"), .Serie = QStringLiteral("2"),
                   .Documento = QStringLiteral("501"), .Emissao = QDate(2024, 12, 13), .ConsumidorFinal = 1,
                   .Itens = {{.Produto = QStringLiteral("100"), .Valor = 45, .Cfop = 5102, .Aliquota = 18}}});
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
    fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_entrada_icms SET registro_88_grf = 1, descricao = 'Tinta', "
                                    "base_calculo_icms_st = 100, valor_icms_st = 11 WHERE id_nota_fiscal = %1").arg(e2));
    // A GRF purchase in the state, of three items (its ST, CFOP 1403, stays out of 88C), with a number
    // of seven digits.
    const int e3 = fixture::nota({.Entrada = true, .Serie = QStringLiteral("2"), .Documento = QStringLiteral("1234567"),
                                  .Emissao = QDate(2024, 12, 20), .CnpjCpf = QStringLiteral("55.667.788/0001-86"),
                                  .Ie = QStringLiteral("567.891.230.115"), .Uf = QStringLiteral("SP"),
                                  .Itens = {{.Produto = QStringLiteral("630"), .Quantidade = 3, .Valor = 90, .Cfop = 1403, .Aliquota = 0,
                                             .BaseSt = 120, .AliquotaSt = 18, .IcmsSt = 21.6},
                                            {.Produto = QStringLiteral("610"), .Valor = 20, .Cfop = 1403, .Aliquota = 0},
                                            {.Produto = QStringLiteral("620"), .Quantidade = 2, .Valor = 44, .Cfop = 1403, .Aliquota = 0}}});
    fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_entrada_icms SET registro_88_grf = 1, descricao = 'Pincel' "
                                    "WHERE id_nota_fiscal = %1").arg(e3));
    // The book of the entries: the two GRF notes under a GRF category with their suppliers, a carrier
    // and transport modes; the purchase from PR under another category stays out of 88T.
    const int mg = fixture::entidade({.Nome = QStringLiteral("Tintas Minas Ltda"), .Cgc = QStringLiteral("33.000.167/0001-01"),
                                      .Uf = QStringLiteral("MG"), .Fornecedor = QStringLiteral("A")});
    const int sp = fixture::entidade({.Nome = QStringLiteral("Pincéis Paulistas Ltda"), .Cgc = QStringLiteral("55.667.788/0001-86"),
                                      .Uf = QStringLiteral("SP"), .Fornecedor = QStringLiteral("A")});
    const int pr = fixture::entidade({.Nome = QStringLiteral("Parafusos do Paraná"), .Cgc = QStringLiteral("76.543.210/0001-44"),
                                      .Uf = QStringLiteral("PR"), .Fornecedor = QStringLiteral("A")});
    fixture::Executa(QStringLiteral(
        "INSERT INTO korva_mat.categoria_nota_entrada (id_categoria_nota_entrada, descricao, registro_88_grf, livro_fiscal) "
        "VALUES (88, 'Compra GRF', 1, 1), (89, 'Compra para revenda', 0, 1);"
        "INSERT INTO korva_ven.transportadora (codigo_transportadora, razao_social, cgc, inscricao_estadual, uf, placa_veiculo, uf_placa) "
        "VALUES (1, 'Transportes Rápidos Ltda', '11.222.333/0001-81', '110.042.490.114', 'SP', 'ABC 1D23', 'SP');"
        "INSERT INTO korva_mat.modalidade_transporte (id_modalidade_transporte, descricao, codigo_modalidade_transporte, utiliza_placa) "
        "VALUES (1, 'Rodoviário', '1', 1), (2, 'Ferroviário', '2', 0);"
        "INSERT INTO korva_mat.nota_entrada (id_nota_fiscal, codigo_empresa, uf, data_livro, situacao, id_categoria_nota_entrada, "
        "codigo_fornecedor, nota_entrada, serie, especie, tipo_frete, codigo_transportadora, id_modalidade_transporte, "
        "placa_veiculo, uf_placa) VALUES "
        "(%1, 1, 'MG', DATE '2024-12-12', 'A', 88, %4, '777', '1', 'NFE', 'C', 1, NULL, NULL, NULL),"
        "(%2, 1, 'SP', DATE '2024-12-20', 'A', 88, %5, '1234567', '2', 'nfe', 'F', NULL, 2, 'XYZ 9A87', 'SP'),"
        "(%3, 1, 'PR', DATE '2024-12-05', 'A', 89, %6, '555', '1', 'NFE', 'F', 1, 1, NULL, NULL);"
        "INSERT INTO korva_fis.produto_sefaz_grf (codigo_produto, codigo_produto_grf) VALUES ('400', '7891234'), ('610', 'P610');")
                         .arg(e2).arg(e3).arg(e1).arg(mg).arg(sp).arg(pr));
    // An export to Paraguay by its invoice and container (record 85; record 86 lists no note).
    const int s7 = fixture::nota({.Documento = QStringLiteral("1009"), .Emissao = QDate(2024, 12, 11),
                                  .CnpjCpf = QStringLiteral("0"), .Ie = QStringLiteral("ISENTO"), .Uf = QStringLiteral("EX"),
                                  .Itens = {{.Produto = QStringLiteral("100"), .Quantidade = 10, .Valor = 1000, .Cfop = 7102,
                                             .Cst = 41, .Aliquota = 0}}});
    fixture::Executa(QStringLiteral(
        "UPDATE korva_fis.v_nota_saida_icms SET registro_85 = 1, registro_86 = 1 WHERE id_nota_fiscal = %1;"
        "INSERT INTO korva_ven.ordem_venda (id_ordem_venda, codigo_empresa, situacao) VALUES (71, 1, 'F');"
        "INSERT INTO korva_mat.nota_saida (id_nota_fiscal, codigo_empresa, id_ordem_venda) VALUES (%1, 1, 71);"
        "INSERT INTO korva_ven.invoice (id_invoice, codigo_empresa, numero, numero_declaracao, data_declaracao, numero_re, "
        "data_aprovacao_documento, numero_bl, data_bl, data_averbacao_sd, codigo_pais_destino) VALUES "
        "(71, 1, 'INV-71', '24BR0012345678', DATE '2024-12-10', '24/1234567-001', DATE '2024-12-09', 'BL-2024-77', "
        "DATE '2024-12-12', DATE '2024-12-14', 5860);"
        "INSERT INTO korva_ven.container (id_container, id_invoice, id_ordem_venda, numero) VALUES (71, 71, 71, 'CONT-1');")
                         .arg(s7));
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

TEST_F(SintegraTest, WithoutTipo54And75No54LineRecord75OnlyFor77AndTheOldSideFileStays) {
  QFile velho(QDir(pasta_).filePath(arquivo::Inconsistencia54));
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
  velho.write("de antes\r\n");
  velho.close();
  const QByteArray a = gera(dezembro());
  EXPECT_FALSE(tipos(a).contains("54"));
  // Record 77 is always written, and its products with it.
  QByteArrayList codigos75;
  for (const QByteArray& l : a.split('\n'))
    if (l.startsWith("75")) codigos75 << l.mid(18, 14).trimmed();
  EXPECT_EQ(codigos75, QByteArrayList({"TEL1", "TEL2"}));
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
    EXPECT_TRUE(t == "10" || t == "11" || t == "50" || t == "51" || t == "54" || t == "75" || t == "88" || t == "90" ||
                (t == "70" && l.at(125) == '4'))
        << l.constData();
    if (t == "50" || t == "54")
      EXPECT_TRUE(l.mid(2, 14) == "33000167000101" || l.mid(2, 14) == "55667788000186") << l.constData();
  }
  EXPECT_TRUE(tipos(a).contains("50"));
  EXPECT_EQ(tipos(a).count("70"), 2);
}

// The lines of a record type (and a record 88 subtype) of a file, without their line ends.
QByteArrayList linhas(const QByteArray& arquivo, const QByteArray& inicio) {
  QByteArrayList r;
  for (QByteArray l : arquivo.split('\n')) {
    if (l.endsWith('\r')) l.chop(1);
    if (l.startsWith(inicio)) r << l;
  }
  return r;
}

TEST_F(SintegraTest, TheGrfFileHoldsTheGrfEntriesAndTheirGroup) {
  Parametros p = dezembro();
  p.Tipo54e75 = true;
  p.Grf = true;
  p.Saida = QStringLiteral("N");
  const QByteArray a = gera(p);
  confere(QStringLiteral("sintegra_dezembro_grf.txt"), a);
  // The note of three items: 88C numbered in product code order, its in-state ST left out; three
  // equal 88D lines.
  QByteArrayList itens;
  for (const QByteArray& l : linhas(a, "88C55667788000186"))
    itens << l.mid(32, 3) + ' ' + l.mid(35, 14).trimmed() + ' ' + l.mid(60, 24);
  EXPECT_EQ(itens, QByteArrayList({"001 610 000000000000000000000000", "002 620 000000000000000000000000",
                                   "003 630 000000000000000000000000"}));
  const QByteArrayList d = linhas(a, "88D55667788000186");
  ASSERT_EQ(d.size(), 3);
  EXPECT_EQ(d[0], d[1]);
  EXPECT_EQ(d[1], d[2]);
  // The interstate note keeps its ST.
  const QByteArrayList mg = linhas(a, "88C33000167000101");
  ASSERT_EQ(mg.size(), 1);
  EXPECT_EQ(mg[0].mid(60, 24), QByteArray("000000010000000000001100"));
  // 88T: the two GRF notes of the book, not the purchase of another category.
  EXPECT_EQ(linhas(a, "88T").size(), 2);
  EXPECT_TRUE(linhas(a, "88M").isEmpty());
  // Record 90 counts every line of the group.
  EXPECT_EQ(linhas(a, "90").last().mid(80, 10), QByteArray("88") + QByteArray::number(linhas(a, "88").size()).rightJustified(8, '0'));
}

TEST_F(SintegraTest, WithoutGrfEntriesTheGroupIsOne88MLine) {
  Parametros p = dezembro(5);
  p.Tipo54e75 = true;
  p.Grf = true;
  p.Saida = QStringLiteral("N");
  const QByteArray a = gera(p);
  EXPECT_EQ(tipos(a), QByteArrayList({"10", "11", "88", "90", "90"}));
  const QByteArrayList m = linhas(a, "88");
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m[0], QByteArray("88M11444777000161") + QString::fromUtf8("Sem Movimento de Entradas/Saídas").toLatin1() +
                      QByteArray(77, ' '));
  EXPECT_TRUE(a.endsWith(QByteArray("9900000005") + QByteArray(25, ' ') + '2'));
}

TEST_F(SintegraTest, ThePlateOf88TFollowsTheTransportMode) {
  struct Caso {
    int UsaPlaca;
    const char* Placa;  // the note's
    const char* Uf;
    QByteArray Esperado;  // PLACA_1 and UF_1
  };
  const QList<Caso> casos = {
      {1, nullptr, nullptr, "ABC1D23SP"},     // no plate on the note: the carrier's
      {1, "DEF 4G56", "MG", "DEF4G56MG"},     // the note's own
      {1, "ABC 1D23", "SP", "ABC1D23SP"},     // the carrier's plate on the note too
      {1, "   ", "MG", "ABC1D23MG"},          // a blank plate: the carrier's, with the note's state
      {0, "DEF 4G56", "MG", QByteArray(9, ' ')},  // a mode without plates
  };
  Parametros p = dezembro();
  p.Tipo54e75 = true;
  p.Grf = true;
  p.Saida = QStringLiteral("N");
  for (const Caso& c : casos) {
    fixture::Executa(QStringLiteral("UPDATE korva_mat.modalidade_transporte SET utiliza_placa = %1 WHERE id_modalidade_transporte = 1;"
                                    "UPDATE korva_mat.nota_entrada SET placa_veiculo = %2, uf_placa = %3 WHERE nota_entrada = '777'")
                         .arg(c.UsaPlaca)
                         .arg(fixture::Texto(c.Placa ? QString::fromLatin1(c.Placa) : QString()),
                              fixture::Texto(c.Uf ? QString::fromLatin1(c.Uf) : QString())));
    const QByteArrayList t = linhas(gera(p), "88T33000167000101");
    ASSERT_EQ(t.size(), 1) << c.Esperado.constData();
    EXPECT_EQ(t[0].mid(71, 9), c.Esperado) << c.Esperado.constData();
    EXPECT_EQ(t[0].mid(70, 1), QByteArray("1"));
  }
  fixture::Executa(QStringLiteral("UPDATE korva_mat.modalidade_transporte SET utiliza_placa = 1 WHERE id_modalidade_transporte = 1;"
                                  "UPDATE korva_mat.nota_entrada SET placa_veiculo = NULL, uf_placa = NULL WHERE nota_entrada = '777'"));
}

TEST_F(SintegraTest, AParticipantWithoutAStateIsInTheCompanysState) {
  // The sale 501 to a consumer the note does not identify, marked in turn for each record that
  // writes the participant's state: the state of its line (1-based position) is the company's.
  struct Caso {
    const char* Marca;
    QByteArray Tipo;
    int Numero, Largura, Uf;
  };
  const QList<Caso> casos = {{"registro_50 = 1", "50", 46, 6, 39},
                             {"incide_ipi = 1", "51", 44, 6, 39},
                             {"base_calculo_icms_st = 60, valor_icms_st = 5.4", "53", 46, 6, 39},
                             {"registro_70 = 1", "70", 46, 6, 39},
                             {"registro_76 = 1", "76", 37, 10, 60}};
  const QString nota = QStringLiteral("documento = '501' AND especie = 'NFCE'");
  for (const Caso& c : casos) {
    fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET %1 WHERE %2").arg(QString::fromLatin1(c.Marca), nota));
    QByteArrayList achadas;
    for (const QByteArray& l : linhas(gera(dezembro()), c.Tipo))
      if (l.mid(c.Numero - 1, c.Largura).endsWith("000501")) achadas << l.mid(c.Uf - 1, 2);
    EXPECT_EQ(achadas, QByteArrayList({"SP"})) << c.Tipo.constData();
  }
  fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET incide_ipi = 0, base_calculo_icms_st = 0, "
                                  "valor_icms_st = 0, registro_70 = 0, registro_76 = 0 WHERE %1").arg(nota));
}

TEST_F(SintegraTest, TheExportIsInRecord85AndRecord86ListsNoNote) {
  // A single declaration (DU-E) has no registration: its number is zeros and its date the
  // declaration's, never blanks in a date field.
  struct Caso {
    const char* Registro;
    const char* Data;
    QByteArray Esperado;  // number and date of the registration
  };
  const QList<Caso> casos = {{"'24/1234567-001'", "DATE '2024-12-09'", "24123456700120241209"},
                             {"NULL", "NULL", "00000000000020241210"}};
  for (const Caso& c : casos) {
    fixture::Executa(QStringLiteral("UPDATE korva_ven.invoice SET numero_re = %1, data_aprovacao_documento = %2 WHERE id_invoice = 71")
                         .arg(QString::fromLatin1(c.Registro), QString::fromLatin1(c.Data)));
    const QByteArray a = gera(dezembro());
    const QByteArrayList e = linhas(a, "85");
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0], QByteArray("85") + "24001234567" + "20241210" + "1" + c.Esperado +
                        QByteArray("BL-2024-77").leftJustified(16, ' ') + "20241212" + "99" + "5860" + "00000000" +
                        "20241214" + "001009" + "20241211" + "55" + "1  " + QByteArray(19, ' '));
    EXPECT_TRUE(linhas(a, "86").isEmpty());
  }
  fixture::Executa(QStringLiteral("UPDATE korva_ven.invoice SET numero_re = '24/1234567-001', "
                                  "data_aprovacao_documento = DATE '2024-12-09' WHERE id_invoice = 71"));
}

TEST_F(SintegraTest, Record71ListsTheNotesATransportDocumentCarriesUnderItsRecord70) {
  const QByteArray a = gera(dezembro());
  // The CT-e 1234567 of model 57: its record 70 line, and one 71 line per covered note that names it
  // as that line does (taker, date, model, series, subseries, number).
  QByteArrayList setenta;
  for (const QByteArray& l : linhas(a, "70"))
    if (l.mid(45, 6) == "234567") setenta << l;
  ASSERT_EQ(setenta.size(), 1);
  const QByteArray conhecimento = setenta[0].mid(2, 49);
  EXPECT_EQ(conhecimento, QByteArray("12345678000195110042490114  20241216SP571  234567"));
  const QByteArrayList setenta1 = linhas(a, "71");
  ASSERT_EQ(setenta1.size(), 2);
  EXPECT_EQ(setenta1[0], "71" + conhecimento + "SP" + "55667788000186" + QByteArray("567891230115").leftJustified(14, ' ') +
                             "20241212" + "55" + "2  " + "088123" + "00000000150000" + QByteArray(12, ' '));
  EXPECT_EQ(setenta1[1], "71" + conhecimento + "PR" + "00012345678901" + QByteArray("ISENTO").leftJustified(14, ' ') +
                             "20241214" + "01" + "   " + "000077" + "00000000032050" + QByteArray(12, ' '));
  // The CT-e 3001 carries no note: no line of its own, a line of the side file.
  EXPECT_EQ(le(arquivo::Inconsistencia71),
            QString::fromUtf8("CTRC SEM NOTA FISCAL(SAIDA) QUE ACOBERTA A CARGA TRANSPORTADA NÚMERO CTRC: 003001\r\n").toLatin1());
  EXPECT_EQ(linhas(a, "90")[0].mid(100, 10), QByteArray("7100000002"));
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
  // "Tipo 74" alone: record 75 still describes the stock's products (and 77's), no 54 is written.
  p.Tipo54e75 = false;
  const QByteArray so74 = gera(p);
  EXPECT_FALSE(tipos(so74).contains("54"));
  QByteArrayList codigos;
  for (const QByteArray& l : linhas(so74, "75")) codigos << l.mid(18, 14).trimmed();
  EXPECT_TRUE(codigos.contains("9100")) << codigos.join(' ').constData();
  EXPECT_TRUE(codigos.contains("TEL1")) << codigos.join(' ').constData();
  p.Tipo54e75 = true;
  // Without "Tipo 74" neither.
  p.Tipo74 = false;
  const QByteArray b = gera(p);
  EXPECT_FALSE(tipos(b).contains("74"));
  EXPECT_FALSE(b.contains("9100          35069190"));
}

TEST_F(SintegraTest, TheLines997OfAComplementNoteKeepTheOrderOfItsItems) {
  // Two items of one CFOP and one product: every column the lines sort by is the same. The rows are
  // stored in reverse order of their items, so only the item order can put them right.
  const int n = fixture::nota({.Empresa = 5, .Documento = QStringLiteral("2001"), .Emissao = QDate(2024, 12, 9),
                               .CnpjCpf = QStringLiteral("12.345.678/0001-95"), .Ie = QStringLiteral("110.042.490.114"),
                               .Uf = QStringLiteral("SP"),
                               .Itens = {{.Produto = QStringLiteral("100"), .Quantidade = 1, .Valor = 11, .Aliquota = 18},
                                         {.Produto = QStringLiteral("100"), .Quantidade = 2, .Valor = 22, .Aliquota = 18}}});
  struct Apaga {
    int Nota;
    ~Apaga() { fixture::Executa(QStringLiteral("DELETE FROM korva_fis.v_nota_saida_icms WHERE id_nota_fiscal = %1").arg(Nota)); }
  } apaga{n};
  fixture::Executa(QStringLiteral("CREATE TEMP TABLE itens_complemento AS SELECT * FROM korva_fis.v_nota_saida_icms "
                                  "WHERE id_nota_fiscal = %1;"
                                  "UPDATE itens_complemento SET tipo_registro_54 = 'C';"
                                  "DELETE FROM korva_fis.v_nota_saida_icms WHERE id_nota_fiscal = %1;"
                                  "INSERT INTO korva_fis.v_nota_saida_icms SELECT * FROM itens_complemento ORDER BY id_item_nota DESC;"
                                  "DROP TABLE itens_complemento")
                       .arg(n));
  Parametros p = dezembro(5);
  p.Tipo54e75 = true;
  QByteArrayList itens;
  for (const QByteArray& l : linhas(gera(p), "54")) itens << l.mid(27, 4) + ' ' + l.mid(34, 3) + ' ' + l.mid(51, 11) + ' ' + l.mid(62, 12);
  EXPECT_EQ(itens.join('\n').toStdString(), "5102 997 00000001000 000000001100\n5102 997 00000002000 000000002200");
}

}  // namespace
