// The Mato Grosso do Sul group of record 88 over a small December of a company of that state, a branch
// of another: entries and exits by item, a cattle entry with its order, reception, weighing and the
// producer's note, the accountant and the software house; the file byte for byte, the lines without
// entries or exits of each movement choice, a missing software-house setting, and the group beside
// the GRF group. Every file written passes the structural check.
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

class SintegraMsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    base_ = new korva::test::scenario::CaseDatabase(korva::test::dbName() + QStringLiteral("_sintegra_ms"));
    fixture::empresa({.Codigo = 20, .Razao = QStringLiteral("Korva Agropecuária Matriz Ltda"), .Cgc = QStringLiteral("03.470.727/0001-20"),
                      .Inscricao = QStringLiteral("28.346.271-0"), .Uf = QStringLiteral("MS"), .Cep = QStringLiteral("79002000"),
                      .CidadeCep = 5002704});
    fixture::empresa({.Codigo = 21, .Razao = QStringLiteral("Korva Pantanal Ltda"), .Cgc = QStringLiteral("03.470.727/0002-01"),
                      .Inscricao = QStringLiteral("28.346.272-9"), .Uf = QStringLiteral("MS"), .Cep = QStringLiteral("79002000"),
                      .CidadeCep = 5002704});
    fixture::Executa(QStringLiteral(
        "INSERT INTO korva_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (20, 21);"
        "UPDATE korva_fis.empresa SET cidade = 'Campo Grande', diretor = 'João Pereira', fone = '(67) 3321-0000' "
        "WHERE codigo_empresa IN (20, 21);"
        "INSERT INTO korva.configuracao_implantacao (chave, valor) VALUES "
        "('SINTEGRA_88SF_NOME', 'Korva Sistemas Ltda'), ('SINTEGRA_88SF_CNPJ', '11.222.333/0001-81'), "
        "('SINTEGRA_88SF_CPF', '123.456.789-09'), ('SINTEGRA_88SF_FONE', '(11) 3170-2000'), "
        "('SINTEGRA_88SF_EMAIL', 'sintegra@korva.example');"));
    // The accountant of the head office's exercise, with the entity of the same name.
    const int ex = fixture::exercicio(20, QDate(2024, 1, 1), QDate(2024, 12, 31), QStringLiteral("Maria Contadora da Silva"));
    fixture::Executa(QStringLiteral("UPDATE korva_fis.configuracao_exercicio SET contador_crc = 'MS-012345' "
                                    "WHERE id_configuracao_exercicio = %1").arg(ex));
    fixture::entidade({.Nome = QStringLiteral("Maria Contadora da Silva"), .TipoPessoa = QStringLiteral("F"),
                       .Cgc = QStringLiteral("987.654.321-00"), .Uf = QStringLiteral("MS"),
                       .Email = QStringLiteral("maria@contabil.example"), .Telefone = QStringLiteral("(67) 3321-4455")});
    // A purchase of feed from SP and a sale of beef, each marked for the group.
    const int e1 = fixture::nota({.Entrada = true, .Empresa = 21, .Documento = QStringLiteral("8101"), .Emissao = QDate(2024, 12, 3),
                                  .CnpjCpf = QStringLiteral("55.667.788/0001-86"), .Ie = QStringLiteral("567.891.230.115"),
                                  .Uf = QStringLiteral("SP"),
                                  .Itens = {{.Produto = QStringLiteral("RACAO"), .Descricao = QStringLiteral("Ração bovina"),
                                             .Quantidade = 40, .Unidade = QStringLiteral("SC"), .Valor = 2400, .Cfop = 2102,
                                             .Aliquota = 12}}});
    const int s1 = fixture::nota({.Empresa = 21, .Documento = QStringLiteral("3101"), .Emissao = QDate(2024, 12, 18),
                                  .CnpjCpf = QStringLiteral("12.345.678/0001-95"), .Ie = QStringLiteral("28.111.222-3"),
                                  .Uf = QStringLiteral("MS"),
                                  .Itens = {{.Produto = QStringLiteral("CARNE"), .Descricao = QStringLiteral("Carne bovina resfriada"),
                                             .Quantidade = 350.5, .Unidade = QStringLiteral("KG"), .Valor = 7010, .Cfop = 5101,
                                             .Aliquota = 17}}});
    fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_entrada_icms SET registro_88 = 1, tipo_registro_88 = 'I' WHERE id_nota_fiscal = %1;"
                                    "UPDATE korva_fis.v_nota_saida_icms SET registro_88 = 1, tipo_registro_88 = 'C' WHERE id_nota_fiscal = %2")
                         .arg(e1)
                         .arg(s1));
    // Twelve head of cattle from a rural property of the state, by the producer's note 4321.
    const fixture::ProdutorRural r = fixture::produtor({.Nome = QStringLiteral("José Antônio Ferreira"), .Cpf = QStringLiteral("12345678909"),
                                                        .Uf = QStringLiteral("MS"), .Propriedade = QStringLiteral("Fazenda Boa Vista"),
                                                        .InscricaoProdutor = QStringLiteral("28.700.123-4")});
    const int e2 = fixture::nota({.Entrada = true, .Empresa = 21, .Documento = QStringLiteral("8102"), .Emissao = QDate(2024, 12, 10),
                                  .Entidade = r.Entidade, .Uf = QStringLiteral("MS"), .Propriedade = r.Propriedade,
                                  .Itens = {{.Produto = QStringLiteral("BOI"), .Descricao = QStringLiteral("Boi gordo para abate"),
                                             .Quantidade = 12, .Unidade = QStringLiteral("CB"), .Valor = 36000, .Cfop = 1101,
                                             .Aliquota = 12, .Icms = 4320}}});
    fixture::Executa(QStringLiteral(
        "UPDATE korva_fis.v_nota_entrada_icms SET registro_88st = 1 WHERE id_nota_fiscal = %1;"
        "INSERT INTO korva_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_propriedade_rural, data_ordem) "
        "VALUES (1, 21, %2, DATE '2024-12-05');"
        "INSERT INTO korva_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_recebimento, quantidade_cabecas) "
        "VALUES (1, 1, DATE '2024-12-10', 12);"
        "INSERT INTO korva_pec.pesagem_gado (id_pesagem_gado, id_recebimento_gado, data_pesagem, peso) VALUES (1, 1, DATE '2024-12-10', 6240);"
        "INSERT INTO korva_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_nota_fiscal, id_entidade, numero, data_emissao, "
        "id_ordem_compra_gado, id_propriedade_rural) VALUES (1, %1, %3, '4321', DATE '2024-12-09', 1, %2);"
        "INSERT INTO korva_mat.nota_entrada (id_nota_fiscal, codigo_empresa, uf, data_livro, situacao, origem, nota_entrada, "
        "id_propriedade_rural, id_ordem_compra_gado) VALUES (%1, 21, 'MS', DATE '2024-12-10', 'A', 'F', '8102', %2, 1);")
                         .arg(e2)
                         .arg(r.Propriedade)
                         .arg(r.Entidade));
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(base_ && base_->Ready());
    pasta_ = QDir(korva::test::outputDir()).filePath(QStringLiteral("sintegra-ms-%1").arg(
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())));
    QDir(pasta_).removeRecursively();
    QDir().mkpath(pasta_);
    caminho_ = QDir(pasta_).filePath(QStringLiteral("SINTEGRA.txt"));
  }

  static Parametros dezembro(int empresa = 21) {
    return {.CodigoEmpresa = empresa, .DataInicial = QDate(2024, 12, 1), .DataFinal = QDate(2024, 12, 31),
            .UfEmpresa = QStringLiteral("MS")};
  }
  QByteArray le() const {
    QFile f(caminho_);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QByteArray gera(const Parametros& p) {
    ExecucaoSintegra run(caminho_);
    run.Define(p);
    run.Executa();
    const QByteArray a = le();
    EXPECT_EQ(verificador::VerificaSintegra(a).Erros.join('\n'), QString());
    return a;
  }
  // The record 88 lines by subtype ("01", "ST", "SME", "M" ...).
  static QByteArrayList subtipos(const QByteArray& arquivo) {
    static const QByteArrayList dois = {"01", "02", "ST", "EC", "SF"};
    QByteArrayList t;
    for (const QByteArray& l : arquivo.split('\n')) {
      if (!l.startsWith("88")) continue;
      const QByteArray s = l.mid(2, 3);
      t << (s == "SME" || s == "SMS" ? s : dois.contains(l.mid(2, 2)) ? l.mid(2, 2) : l.mid(2, 1));
    }
    return t;
  }

  static korva::test::scenario::CaseDatabase* base_;
  ScriptedServices s_;
  QString pasta_;
  QString caminho_;
};

korva::test::scenario::CaseDatabase* SintegraMsTest::base_ = nullptr;

TEST_F(SintegraMsTest, TheEntriesOfTheMonthWithTheGroupOfMatoGrossoDoSul) {
  Parametros p = dezembro();
  p.Saida = QStringLiteral("N");
  const QByteArray a = gera(p);
  korva::test::scenario::CompareOrRewrite(korva::test::sourceDir() + kGolden + QStringLiteral("sintegra_ms_entradas.txt"), a,
                                          QStringLiteral("sintegra_ms_entradas.txt"));
  EXPECT_EQ(subtipos(a), QByteArrayList({"01", "ST", "SMS", "EC", "SF"}));
}

TEST_F(SintegraMsTest, EachMovementChoiceWritesTheLineOfTheMovementLeftOut) {
  struct Caso {
    const char* Saida;
    const char* Entrada;
    QByteArrayList Esperado;
  };
  const QList<Caso> casos = {
      {"N", "S", {"01", "ST", "SMS", "EC", "SF"}},
      {"S", "N", {"02", "SME", "EC", "SF"}},
      {"S", "S", {"01", "02", "ST", "EC", "SF"}},
  };
  for (const Caso& c : casos) {
    Parametros p = dezembro();
    p.Saida = QString::fromLatin1(c.Saida);
    p.Entrada = QString::fromLatin1(c.Entrada);
    EXPECT_EQ(subtipos(gera(p)), c.Esperado) << c.Saida << c.Entrada;
  }
}

TEST_F(SintegraMsTest, TheHeadOfficeWithoutMovementHasNoAccountantLine) {
  // Nobody's branch: no 88EC; no entry and no exit: both lines, from the company itself.
  const QByteArray a = gera(dezembro(20));
  EXPECT_EQ(subtipos(a), QByteArrayList({"SME", "SMS", "SF"}));
  const QByteArrayList l = a.split('\n');
  ASSERT_GE(l.size(), 4);
  EXPECT_EQ(l[2].left(126), QByteArray("88SME03470727000120") + QByteArray("283462710").leftJustified(14, ' ') +
                                QByteArray("Sem movimento de entradas").leftJustified(34, ' ') + QByteArray(59, ' '));
}

TEST_F(SintegraMsTest, AMissingSoftwareHouseSettingRefusesTheRunNamingIt) {
  const QByteArray antes = gera(dezembro());
  fixture::Executa(QStringLiteral("UPDATE korva.configuracao_implantacao SET valor = '  ' WHERE chave = 'SINTEGRA_88SF_EMAIL'"));
  ExecucaoSintegra run(caminho_);
  run.Define(dezembro());
  s_.ClearMessages();
  try {
    run.Executa();
    ADD_FAILURE() << "the run did not fail";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("SINTEGRA_88SF_EMAIL"))) << e.Message().toStdString();
  }
  fixture::Executa(QStringLiteral("UPDATE korva.configuracao_implantacao SET valor = 'sintegra@korva.example' "
                                  "WHERE chave = 'SINTEGRA_88SF_EMAIL'"));
  EXPECT_EQ(le(), antes);
  EXPECT_NE(s_.LastMessage().Text, QStringLiteral("Processamento Concluído!"));
}

TEST_F(SintegraMsTest, WithTipo88GrfBothGroupsAreWrittenAndCounted) {
  Parametros p = dezembro();
  p.Tipo54e75 = true;
  p.Grf = true;
  p.Saida = QStringLiteral("N");
  const QByteArray a = gera(p);
  // The MS group's item records read nothing in a GRF file; its company lines stay, then 88M (no GRF
  // entry of a company of São Paulo). The checker holds record 90's count of type 88 to all four.
  EXPECT_EQ(subtipos(a), QByteArrayList({"SMS", "EC", "SF", "M"}));
  EXPECT_TRUE(a.contains("8800000004"));
}

}  // namespace
