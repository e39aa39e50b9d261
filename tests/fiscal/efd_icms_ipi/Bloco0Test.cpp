// Block 0 of the EFD ICMS/IPI file (registers 0150 to 0600) over small periods, one case a row: each
// case builds its own company's data, may feed the scratch keys the later blocks' pre-passes fill
// (through a test layout that inserts them where those pre-passes run) and set the run's options,
// and names the registers whose lines it expects, in file order. Every file also passes the
// structural check.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace korva::efd;
using namespace korva::sped;
using namespace efdteste;

namespace {

// A scratch-key row that a later block's pre-pass would add before register 0150.
struct Chave {
  int Numero;
  QString Caracter;
  double Valor;
};

// Layout 018 with the case's key rows inserted right after the 0150 work table is emptied, where the
// pre-passes of the later blocks feed keys 6, 10, 11 and 13.
EfdLayout comChaves(const std::vector<Chave>& chaves) {
  EfdLayout l = Layout018();
  l.Table.InsertAfter(QStringLiteral("Q_DeleteTable0150"), Action(QStringLiteral("chaves do teste"), [chaves](SpedRun& run) {
                        for (const Chave& c : chaves) run.IncluirClausulaIN(c.Numero, c.Caracter, c.Valor);
                      }));
  return l;
}

// The company of a case: its own CNPJ (so that no case sees another's notes), an exercise and
// December 2024 as period `empresa` * 10.
int empresaDoCaso(int empresa) {
  fixture::empresa({.Codigo = empresa, .Razao = QStringLiteral("Empresa do caso %1 Ltda").arg(empresa),
                    .Cgc = QStringLiteral("%1000100").arg(20000000 + empresa),
                    .Inscricao = QStringLiteral("%1").arg(110000000000LL + empresa)});
  fixture::exercicio(empresa, QDate(2024, 1, 1), QDate(2024, 12, 31));
  return fixture::periodo({.Id = empresa * 10, .Empresa = empresa, .Inicio = QDate(2024, 12, 1)});
}

// A check of state registrations for the test: refuses the "number|state" pairs given.
struct Validador {
  QSet<QString> Recusadas;
  std::function<int(const QString&, const QString&)> Funcao() const {
    return [r = Recusadas](const QString& ie, const QString& uf) { return r.contains(ie + u'|' + uf) ? 1 : 0; };
  }
};

struct Caso {
  const char* Nome;
  // Builds the case's data for company `e`; entity, note and asset ids start at e * 100.
  std::function<void(int e)> Dados;
  QStringList Registros;  // the registers compared
  QStringList Linhas;     // their lines, in file order ("%e" stands for the case's company)
  std::function<std::vector<Chave>(int e)> Chaves{};
  std::function<void(EfdRun&)> Prepara{};
  bool Validar = false;   // the registration check switched on
  std::function<void(int e)> Depois{};  // further checks after the run
};

class Bloco0Test : public SuiteEfd {
protected:
  static void SetUpTestSuite() {
    SuiteEfd::SetUpTestSuite();
    fixture::unidade(QStringLiteral("UN"), QStringLiteral("Unidade"));
    fixture::unidade(QStringLiteral("CX"), QStringLiteral("Caixa"));
    fixture::unidade(QStringLiteral("KG"), QStringLiteral("Quilograma"));
    fixture::unidade(QStringLiteral("LT"), QStringLiteral("Litro"));
    fixture::Executa(QStringLiteral("UPDATE korva.config_korva SET data_inicio_cest = '2016-01-01'"));
  }

  // Runs December of company `e` and returns the file's lines.
  QStringList roda(const Caso& c, int e) {
    const EfdLayout layout = comChaves(c.Chaves ? c.Chaves(e) : std::vector<Chave>{});
    fixture::Executa(QStringLiteral("UPDATE korva.config_korva SET validar_inscricao_estadual = %1").arg(c.Validar ? 1 : 0));
    Execucao como{.Mensagens = concluido(c.Validar), .Fragmento = true};
    if (c.Prepara) como.Prepara = c.Prepara;
    const QByteArray bytes = rodaPeriodo(layout, e, e * 10, QDate(2024, 12, 1), como);
    fixture::Executa(QStringLiteral("UPDATE korva.config_korva SET validar_inscricao_estadual = 0"));
    return linhas(bytes);
  }

};


QString id(int e, int n) { return QString::number(e * 100 + n); }

} // namespace

TEST_F(Bloco0Test, EdgeCasesOfTheParticipantsItemsAndAssets) {
  // A material in stock (key 6) and a main product (key 10), as the inventory or block K lists them.
  const auto estoque = [](int e) {
    fixture::material({.Codigo = e * 100 + 1, .Nome = QStringLiteral("Óleo em estoque"), .Unidade = QStringLiteral("LT"),
                       .Ncm = QStringLiteral("15079011"), .Familia = 1});
    fixture::material({.Codigo = e * 100 + 2, .Nome = QStringLiteral("Produto em estoque"), .Tipo = QStringLiteral("P"),
                       .Unidade = QStringLiteral("KG"), .Familia = 1});
    fixture::produto({.Codigo = QStringLiteral("P%1").arg(e), .Material = e * 100 + 2,
                      .Descricao = QStringLiteral("Produto em estoque"), .Unidade = QStringLiteral("KG")});
    const int a = fixture::almoxarifado(e);
    fixture::estoque(e * 100 + 1, a, {2024, 12, 20}, 5);
  };
  const QList<Caso> casos{
      {"a period without CIAP installments writes no 0300, 0305, 0500 or 0600",
       [](int e) {
         // One asset credited only until November, one never credited; the first bought from a supplier.
         const int fornecedor = fixture::entidade({.Id = e * 100 + 1, .Nome = QStringLiteral("Fornecedor do bem"),
                                                   .Cgc = QStringLiteral("60746948000112")});
         fixture::material({.Codigo = e * 100 + 1, .Nome = QStringLiteral("Prensa"), .TipoItem = QStringLiteral("08")});
         fixture::nota({.Entrada = true, .Id = e * 100 + 1, .Empresa = e, .Emissao = {2024, 1, 8}, .Entidade = fornecedor,
                        .Itens = {{.Material = e * 100 + 1, .Cfop = 1551}}});
         const QString item = fixture::Executa(
             QStringLiteral("SELECT id_item_nota FROM korva_fis.v_nota_entrada_icms WHERE id_nota_fiscal = %1").arg(e * 100 + 1));
         fixture::ativo({.Id = e * 100 + 1, .Empresa = e, .ObjetoCusto = QStringLiteral("CC-%1").arg(e),
                         .ItemEntrada = item.toInt(), .PrimeiraParcela = {2024, 8, 1}, .Parcelas = 4});
         fixture::ativo({.Id = e * 100 + 2, .Empresa = e, .ObjetoCusto = QStringLiteral("CC-%1").arg(e)});
       },
       {QStringLiteral("0150"), QStringLiteral("0200"), QStringLiteral("0300"), QStringLiteral("0305"),
        QStringLiteral("0500"), QStringLiteral("0600")},
       {}},

      {"an asset written off in the period is listed with its principal; one written off before is not",
       [](int e) {
         fixture::ativo({.Id = e * 100 + 1, .Empresa = e, .Codigo = QStringLiteral("LINHA-%1").arg(e),
                         .Descricao = QStringLiteral("Linha de envase"), .PrimeiraParcela = {2023, 1, 1}, .Parcelas = 48});
         fixture::ativo({.Id = e * 100 + 2, .Empresa = e, .Codigo = QStringLiteral("BOMBA-%1").arg(e),
                         .Descricao = QStringLiteral("Bomba da linha"), .Principal = e * 100 + 1,
                         .Baixa = {2024, 12, 20}, .PrimeiraParcela = {2024, 1, 1}, .Parcelas = 48});
         fixture::ativo({.Id = e * 100 + 3, .Empresa = e, .Codigo = QStringLiteral("TORNO-%1").arg(e),
                         .Baixa = {2024, 11, 30}, .PrimeiraParcela = {2024, 1, 1}, .Parcelas = 48});
       },
       {QStringLiteral("0300"), QStringLiteral("0305"), QStringLiteral("0600")},
       // The principal is listed for its component (it has installments of its own here too).
       {QStringLiteral("|0300|LINHA-%e|1|Linha de envase||1.2.3.01|48|"),
        QStringLiteral("|0300|BOMBA-%e|2|Bomba da linha|LINHA-%e|1.2.3.01|48|")}},

      {"a participant named with the separator and a line break is written on one line, its name cut to 60",
       [](int e) {
         const int c = fixture::entidade({.Id = e * 100 + 1,
                                          .Nome = QStringLiteral("Bar | Lanches\r\nDo Zé e Companhia Comércio de Alimentos e Bebidas Ltda"),
                                          .Fantasia = QStringLiteral("Bar do Zé"), .Cgc = QStringLiteral("11444777000161"),
                                          .Inscricao = QStringLiteral("110.042.490.114"),
                                          .Endereco = QStringLiteral("Rua A|B"), .Numero = QStringLiteral("12\n"),
                                          .Bairro = QStringLiteral("Vila\r\nNova")});
         fixture::nota({.Id = e * 100 + 1, .Empresa = e, .Emissao = {2024, 12, 3}, .Entidade = c});
       },
       {QStringLiteral("0150")},
       {QStringLiteral("|0150|%e01|Bar   Lanches  Do Zé e Companhia Comércio de Alimentos e Beb|01058|11444777000161||"
                       "110042490114|3550308||Rua A B|12||Vila  Nova|")}},

      {"participants in code order; one found in the notes and in key 13 once; key-13 people and agencies",
       [](int e) {
         for (int n : {9, 10, 100}) {
           fixture::entidade({.Id = e * 1000 + n, .Nome = QStringLiteral("Cliente %1").arg(n),
                              .Cgc = QStringLiteral("%1").arg(33000167000000LL + n), .Inscricao = QStringLiteral("81281645"),
                              .Uf = QStringLiteral("RJ"), .Municipio = QStringLiteral("3304557")});
           fixture::nota({.Id = e * 1000 + n, .Empresa = e, .Emissao = {2024, 12, 3}, .Entidade = e * 1000 + n});
         }
         // A producer known only to a later block: its registration is not listed from key 13.
         fixture::entidade({.Id = e * 1000 + 500, .Nome = QStringLiteral("Pedro Produtor"), .TipoPessoa = QStringLiteral("F"),
                            .Cgc = QStringLiteral("11144477735")});
         fixture::produtor({.Entidade = e * 1000 + 500});
         fixture::agencia({.Nome = QStringLiteral("Agência Centro"), .Cnpj = QStringLiteral("00.000.000/1234-39")});
         fixture::agencia({.Codigo = QStringLiteral("77-1"), .Nome = QStringLiteral("Banco de Asunción"),
                           .Cnpj = QStringLiteral("00000000987655"), .Pais = 5860, .Uf = QStringLiteral("EX")});
       },
       {QStringLiteral("0150")},
       {QStringLiteral("|0150|%e009|Cliente 9|01058|33000167000009||81281645|3304557||||||"),
        QStringLiteral("|0150|%e010|Cliente 10|01058|33000167000010||81281645|3304557||||||"),
        QStringLiteral("|0150|%e100|Cliente 100|01058|33000167000100||81281645|3304557||||||"),
        QStringLiteral("|0150|%e500|Pedro Produtor|01058||11144477735||3550308||||||"),
        QStringLiteral("|0150|123439|Agência Centro|01058|00000000123439|||3550308||Rua XV de Novembro|||Centro|"),
        QStringLiteral("|0150|987655|Banco de Asunción|05860||||||Rua XV de Novembro|||Centro|")},
       [](int e) {
         return std::vector<Chave>{{13, QString(), double(e * 1000 + 10)}, {13, QString(), double(e * 1000 + 10)},
                                   {13, QString(), double(e * 1000 + 500)}, {13, QString(), 123439},
                                   {13, QString(), 987655}};
       }},

      {"a refused registration the entity's record cannot mend is written as the entity's and reported",
       [](int e) {
         fixture::entidade({.Id = e * 100 + 1, .Nome = QStringLiteral("Distribuidora Carioca Ltda"),
                            .Cgc = QStringLiteral("33111222000101"), .Inscricao = QStringLiteral("77.452.816"),
                            .Uf = QStringLiteral("RJ"), .Municipio = QStringLiteral("3304557")});
         fixture::entidade({.Id = e * 100 + 2, .Nome = QStringLiteral("Atacado Fluminense Ltda"),
                            .Cgc = QStringLiteral("33222333000102"), .Inscricao = QStringLiteral("81.281.645"),
                            .Uf = QStringLiteral("RJ"), .Municipio = QStringLiteral("3304557")});
         // The first note carries a mistyped registration, mended from the entity's record; the
         // second the entity's own, refused again.
         fixture::nota({.Id = e * 100 + 1, .Empresa = e, .Emissao = {2024, 12, 3}, .Entidade = e * 100 + 2,
                        .Ie = QStringLiteral("81.281.699")});
         fixture::nota({.Id = e * 100 + 2, .Empresa = e, .Emissao = {2024, 12, 4}, .Entidade = e * 100 + 1});
       },
       {QStringLiteral("0150")},
       {QStringLiteral("|0150|%e01|Distribuidora Carioca Ltda|01058|33111222000101||77452816|3304557||||||"),
        QStringLiteral("|0150|%e02|Atacado Fluminense Ltda|01058|33222333000102||81281645|3304557||||||")},
       {},
       [](EfdRun& run) {
         Validador v;
         v.Recusadas = {QStringLiteral("77452816|RJ"), QStringLiteral("81281699|RJ")};
         run.ValidaInscricao = v.Funcao();
       },
       true,
       [](int e) {
         EXPECT_EQ(naSessao(QStringLiteral("SELECT string_agg(CAST(numero AS varchar), ' ' ORDER BY numero) "
                                           "FROM korva.clausula_in WHERE chave = 7")),
                   id(e, 1));
       }},

      {"without the inventory option the stock's units are not listed",
       estoque,
       // Block K's items (keys 6 and 10) are listed; the stock's units only with the option.
       {QStringLiteral("0190"), QStringLiteral("0200")},
       {QStringLiteral("|0200|M%e01|Oleo em estoque|||LT|00|15079011||15||||"),
        QStringLiteral("|0200|P%e|Produto em estoque|||KG|00|I%e02||||||")},
       [](int e) {
         return std::vector<Chave>{{6, QString::number(e * 100 + 1), double(e * 100 + 1)},
                                   {10, QStringLiteral("P%1").arg(e), 0}};
       }},

      {"with the inventory option the stock's units are listed, and key 11's",
       estoque,
       {QStringLiteral("0190"), QStringLiteral("0200")},
       {QStringLiteral("|0190|CX|Caixa|"), QStringLiteral("|0190|LT|Litro|"),
        QStringLiteral("|0200|M%e01|Oleo em estoque|||LT|00|15079011||15||||"),
        QStringLiteral("|0200|P%e|Produto em estoque|||KG|00|I%e02||||||")},
       [](int e) {
         return std::vector<Chave>{{6, QString::number(e * 100 + 1), double(e * 100 + 1)},
                                   {10, QStringLiteral("P%1").arg(e), 0}, {11, QStringLiteral("CX"), 0}};
       },
       [](EfdRun& run) { run.SetValue(QStringLiteral("enviar_inventario"), QStringLiteral("S")); }},

      {"children read in step with the items whatever the codes' letters",
       [](int e) {
         // Codes in the character order of the file: upper case, digits by character, lower case, accents.
         const QStringList codigos{QStringLiteral("ABC%1").arg(e), QStringLiteral("Abc%1").arg(e),
                                   QStringLiteral("M10"), QStringLiteral("M9"),
                                   QStringLiteral("abc%1").arg(e), QStringLiteral("ÁGUA%1").arg(e)};
         QList<fixture::ItemNota> itens;
         int n = 0;
         for (const QString& c : codigos) {
           ++n;
           if (c.startsWith(u'M')) {
             const int m = fixture::material({.Codigo = c.mid(1).toInt(), .Nome = QStringLiteral("Material %1").arg(n),
                                              .Ncm = QStringLiteral("39269090")});
             fixture::conversao(m, QStringLiteral("CX"), 12);
             fixture::alteracao({.Tabela = QStringLiteral("KORVA_MAT.MATERIAL"), .Campo = QStringLiteral("NOME"),
                                 .Chave = QString::number(m), .Anterior = QStringLiteral("Antigo %1").arg(n),
                                 .Novo = QStringLiteral("Material %1").arg(n), .Quando = QDateTime({2024, 12, 2}, {8, 0})});
             itens.append({.Material = m, .Unidade = QStringLiteral("CX")});
             continue;
           }
           fixture::produto({.Codigo = c, .Descricao = QStringLiteral("Produto %1").arg(n), .Ncm = QStringLiteral("39269090")});
           if (n % 2) {
             fixture::alteracao({.Chave = c, .Anterior = QStringLiteral("Antigo %1").arg(n),
                                 .Novo = QStringLiteral("Produto %1").arg(n), .Quando = QDateTime({2024, 12, 2}, {8, 0})});
           } else {
             const QString material = fixture::Executa(
                 QStringLiteral("SELECT codigo_material FROM korva_ven.produto WHERE codigo_produto = %1").arg(fixture::Texto(c)));
             fixture::conversao(material.toInt(), QStringLiteral("CX"), 6);
           }
           itens.append({.Produto = c, .Unidade = n % 2 ? QString() : QStringLiteral("CX"), .Gtin = QStringLiteral("SEM GTIN")});
         }
         fixture::nota({.Entrada = true, .Id = e * 100 + 1, .Empresa = e, .Emissao = {2024, 12, 2}, .Itens = itens});
       },
       {QStringLiteral("0200"), QStringLiteral("0205"), QStringLiteral("0220")},
       {QStringLiteral("|0200|ABC%e|Produto 1|||UN|00|39269090||39||18,00||"),
        QStringLiteral("|0205|Antigo 1|01122024|02122024||"),
        QStringLiteral("|0200|Abc%e|Produto 2|||UN|00|39269090||39||18,00||"), QStringLiteral("|0220|CX|6||"),
        QStringLiteral("|0200|M10|Material 3|||UN|00|39269090||39||18,00||"),
        QStringLiteral("|0205|Antigo 3|01122024|02122024||"), QStringLiteral("|0220|CX|12||"),
        QStringLiteral("|0200|M9|Material 4|||UN|00|39269090||39||18,00||"),
        QStringLiteral("|0205|Antigo 4|01122024|02122024||"), QStringLiteral("|0220|CX|12||"),
        QStringLiteral("|0200|abc%e|Produto 5|||UN|00|39269090||39||18,00||"),
        QStringLiteral("|0205|Antigo 5|01122024|02122024||"),
        QStringLiteral("|0200|ÁGUA%e|Produto 6|||UN|00|39269090||39||18,00||"), QStringLiteral("|0220|CX|6||")}},

      {"units of a CT-e starting in MT; items of an export invoice, of a C197/D197 line and of a cattle entry",
       [](int e) {
         fixture::cidade({.Codigo = 5103403, .Nome = QStringLiteral("Cuiabá"), .Uf = QStringLiteral("MT")});
         fixture::produto({.Codigo = QStringLiteral("FRETE%1").arg(e), .Descricao = QStringLiteral("Frete"),
                           .Unidade = QStringLiteral("KG"), .TipoItem = QStringLiteral("09")});
         fixture::nota({.Id = e * 100 + 1, .Empresa = e, .Registro = QStringLiteral("D100"), .Modelo = QStringLiteral("57"),
                        .Emissao = {2024, 12, 5},
                        .Itens = {{.Produto = QStringLiteral("FRETE%1").arg(e), .GeraRegistroItem = 0}}});
         fixture::Executa(QStringLiteral("INSERT INTO korva_fis.cte (id_cte, id_nota_fiscal, codigo_cidade_inicio) "
                                         "VALUES (%1, %1, 5103403)").arg(e * 100 + 1));
         // An export note of November shipped in December.
         fixture::produto({.Codigo = QStringLiteral("EXP%1").arg(e), .Descricao = QStringLiteral("Café exportado"),
                           .Ncm = QStringLiteral("09011110")});
         fixture::nota({.Id = e * 100 + 2, .Empresa = e, .Emissao = {2024, 11, 28},
                        .Itens = {{.Produto = QStringLiteral("EXP%1").arg(e), .Cfop = 7101}}});
         fixture::Executa(QStringLiteral(
             "INSERT INTO korva_ven.ordem_venda (id_ordem_venda, codigo_empresa, situacao) VALUES (%1, %2, 'F');"
             "INSERT INTO korva_mat.nota_saida (id_nota_fiscal, codigo_empresa, id_ordem_venda) VALUES (%1, %2, %1);"
             "INSERT INTO korva_ven.invoice (id_invoice, codigo_empresa, numero, data_bl) VALUES (%1, %2, 'INV', '2024-12-02');"
             "INSERT INTO korva_ven.container (id_container, id_invoice, id_ordem_venda) VALUES (%1, %1, %1)")
                              .arg(e * 100 + 2)
                              .arg(e));
         // A freight taken (D100, not an item source of its own) with a rate difference and its code.
         fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET gerar_registro_d197 = 1 WHERE codigo_empresa = %1").arg(e));
         fixture::material({.Codigo = e * 100 + 3, .Nome = QStringLiteral("Frete sobre compras"), .TipoItem = QStringLiteral("09")});
         fixture::nota({.Entrada = true, .Id = e * 100 + 3, .Empresa = e, .Registro = QStringLiteral("D100"),
                        .Modelo = QStringLiteral("57"), .Emissao = {2024, 12, 6},
                        .Itens = {{.Material = e * 100 + 3, .Cfop = 2353, .DiferencialAliquota = 5, .ValorDiferencial = 10,
                                   .CodigoAjusteDifal = QStringLiteral("SP40090207")}}});
         // A cattle entry is the species' receiving material.
         fixture::material({.Codigo = e * 100 + 4, .Nome = QStringLiteral("Boi em pé"), .Unidade = QStringLiteral("KG"),
                            .TipoItem = QStringLiteral("01")});
         fixture::material({.Codigo = e * 100 + 5, .Nome = QStringLiteral("Bovino recebido"), .Unidade = QStringLiteral("KG"),
                            .TipoItem = QStringLiteral("01")});
         fixture::Executa(QStringLiteral("INSERT INTO korva_pec.especie (id_especie, descricao, codigo_material_recebimento) "
                                         "VALUES (%1, 'Bovino', %2)").arg(e).arg(e * 100 + 5));
         fixture::nota({.Entrada = true, .Id = e * 100 + 4, .Empresa = e, .Emissao = {2024, 12, 7},
                        .Itens = {{.Material = e * 100 + 4, .Cfop = 1101}}});
         fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_entrada_icms SET id_especie = %1 WHERE id_nota_fiscal = %2")
                              .arg(e)
                              .arg(e * 100 + 4));
       },
       {QStringLiteral("0190"), QStringLiteral("0200")},
       {QStringLiteral("|0190|KG|Quilograma|"), QStringLiteral("|0200|EXP%e|Cafe exportado|||UN|00|09011110||09||18,00||"),
        QStringLiteral("|0200|M%e03|Frete sobre compras|||UN|09|||||18,00||"),
        QStringLiteral("|0200|M%e05|Bovino recebido|||KG|01|I%e05||||18,00||")}},

      {"observations and book observations only of the period's notes that are written, never blank ones",
       [](int e) {
         const int p = fixture::entidade({.Id = e * 100 + 1, .Cgc = QStringLiteral("60746948000112")});
         struct Obs {
           fixture::Nota Nota;
           const char* Livro;
         };
         // 1 written; 2 blank texts; 3 a consumer note; 4 cancelled; 5 issued in November; 6 an entry
         // issued in November and entered in December; 7 an entry issued in December and entered in
         // January.
         const QList<Obs> notas{
             {{.Id = e * 100 + 1, .Observacoes = QStringLiteral("Saida com observacao")}, "Livro da saida\nsegunda linha"},
             {{.Id = e * 100 + 2, .Observacoes = QStringLiteral("   ")}, "   "},
             {{.Id = e * 100 + 3, .Modelo = QStringLiteral("65"), .Observacoes = QStringLiteral("Consumidor")}, "Livro 65"},
             {{.Id = e * 100 + 4, .CodSit = QStringLiteral("02"), .Observacoes = QStringLiteral("Cancelada")}, "Livro cancelada"},
             {{.Id = e * 100 + 5, .Emissao = {2024, 11, 29}, .Observacoes = QStringLiteral("Novembro")}, "Livro novembro"},
             {{.Entrada = true, .Id = e * 100 + 6, .Emissao = {2024, 11, 28}, .EntradaSaida = {2024, 12, 3},
               .Observacoes = QStringLiteral("Entrada de dezembro")},
              "Livro da entrada"},
             {{.Entrada = true, .Id = e * 100 + 7, .Emissao = {2024, 12, 30}, .EntradaSaida = {2025, 1, 2},
               .Observacoes = QStringLiteral("Entrada de janeiro")},
              "Livro janeiro"},
         };
         for (Obs o : notas) {
           o.Nota.Empresa = e;
           o.Nota.Entidade = p;
           o.Nota.Itens = {{.Material = fixture::material({.Codigo = o.Nota.Id, .Nome = QStringLiteral("Material")}),
                            .Cfop = o.Nota.Entrada ? 1102 : 5102}};
           fixture::nota(o.Nota);
           fixture::Executa(QStringLiteral("INSERT INTO korva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, "
                                           "observacao) VALUES (%1, %1, '%2')")
                                .arg(o.Nota.Id)
                                .arg(QLatin1String(o.Livro)));
         }
       },
       {QStringLiteral("0450"), QStringLiteral("0460")},
       {QStringLiteral("|0450|00%e01|Saida com observacao|"), QStringLiteral("|0450|00%e06|Entrada de dezembro|"),
        QStringLiteral("|0460|00%e01|Livro da saida segunda linha|"), QStringLiteral("|0460|00%e06|Livro da entrada|")}},
  };

  int empresa = 20;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    ++empresa;
    empresaDoCaso(empresa);
    c.Dados(empresa);
    const QStringList obtidas = doRegistro(roda(c, empresa), c.Registros);
    QStringList esperadas;
    for (QString l : c.Linhas) esperadas << l.replace(QStringLiteral("%e"), QString::number(empresa));
    EXPECT_EQ(obtidas, esperadas) << obtidas.join(u'\n').toStdString();
    if (c.Depois) c.Depois(empresa);
  }
}

// The work tables of the run (the participants of 0150, the item list of 0200) hold the rows of the
// session that wrote them: another session sees none, a row naming another session is refused, and
// a second run of the same session starts from empty tables and writes the same file.
TEST_F(Bloco0Test, TheWorkTablesBelongToTheSession) {
  const int e = 40;
  empresaDoCaso(e);
  fixture::produto({.Codigo = QStringLiteral("SESSAO"), .Descricao = QStringLiteral("Produto da sessão"),
                    .Ncm = QStringLiteral("39269090")});
  const int c = fixture::entidade({.Id = 4001, .Cgc = QStringLiteral("11444777000161")});
  fixture::nota({.Id = 4001, .Empresa = e, .Emissao = {2024, 12, 3}, .Entidade = c,
                 .Itens = {{.Produto = QStringLiteral("SESSAO")}, {.Produto = QStringLiteral("SESSAO")}}});
  const Caso caso{"", [](int) {}, {}, {}};
  const QStringList primeiro = roda(caso, e);
  // The note's two lines say the same of the item: one row of the item list.
  EXPECT_EQ(naSessao(QStringLiteral("SELECT count(*) FROM korva_nfe.temp_itens_bloco0")), QStringLiteral("1"));
  EXPECT_EQ(naSessao(QStringLiteral("SELECT count(*) FROM korva_nfe.temp_inscricao_estadual_0150")), QStringLiteral("1"));
  EXPECT_EQ(fixture::Executa(QStringLiteral("SELECT count(*) FROM korva_nfe.temp_itens_bloco0")), QStringLiteral("0"));
  EXPECT_EQ(fixture::Executa(QStringLiteral("SELECT count(*) FROM korva_nfe.temp_inscricao_estadual_0150")),
            QStringLiteral("0"));
  EXPECT_THROW(naSessao(QStringLiteral("INSERT INTO korva_nfe.temp_itens_bloco0 (sessao, cod_item) "
                                       "VALUES ('outra', 'X') RETURNING cod_item")),
               Exception);
  EXPECT_EQ(roda(caso, e), primeiro);
  EXPECT_EQ(naSessao(QStringLiteral("SELECT count(*) FROM korva_nfe.temp_itens_bloco0")), QStringLiteral("1"));
  EXPECT_EQ(doRegistro(primeiro, {QStringLiteral("0200")}),
            QStringList{QStringLiteral("|0200|SESSAO|Produto da sessao|||UN|00|39269090||39||18,00||")});
}
