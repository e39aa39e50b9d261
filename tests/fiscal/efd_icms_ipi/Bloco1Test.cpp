// Block 1 over small periods: one case a row, each with its own company's data and the lines of
// block 1 it expects (1001 to 1990), plus lines block 0 must then hold for what block 1 names (the
// participants and units of the pre-passes). Every file also passes the structural check. Then the
// inconsistency report's rows of the intermediaries, agencies and accounts a file cannot name.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "frame/sped/SpedSql.h"
#include "frame/sped/SpedTree.h"
#include "support/FixturesBloco1.h"

#include <functional>

using namespace korva::efd;
using namespace korva::sped;
using namespace efdteste;

namespace {

void periodo(int e, const QString& atribuicoes) {
  fixture::Executa(QStringLiteral("UPDATE korva_fis.apuracao_icms SET %1 WHERE id_apuracao_icms = %2").arg(atribuicoes).arg(e * 10));
}

QStringList comPrefixo(const QStringList& linhas, const QString& prefixo) {
  QStringList out;
  for (const QString& l : linhas)
    if (l.startsWith(prefixo)) out << l;
  return out;
}

const QString kVazio1010 = QStringLiteral("|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|");

// The access key of an output note of the cases.
QString chave(int nota) { return QStringLiteral("3524120000000000000055002%1").arg(nota, 19, 10, QLatin1Char('0')); }

// An output note of an order (its one item `produto`), of situation `codSit`.
int notaExportada(int e, int id, int ordem, const QString& produto, const QString& codSit = QStringLiteral("00")) {
  const int nota = fixture::nota({.Id = id, .Empresa = e, .CodSit = codSit, .Serie = QStringLiteral("2"),
                                  .ChaveNfe = chave(id),
                                  .Emissao = {2024, 12, 4},
                                  .Itens = {{.Produto = produto, .Valor = 500, .Cfop = 7101, .Aliquota = 0, .Base = 0}}});
  fixture::notaDaOrdem(nota, e, ordem);
  return nota;
}

struct Caso {
  const char* Nome;
  std::function<void(int e)> Dados;
  QStringList Linhas;         // block 1, in file order ("%e" the case's company)
  QStringList Bloco0{};       // lines block 0 must hold
};

class Bloco1Test : public SuiteEfd {
protected:
  static void SetUpTestSuite() {
    SuiteEfd::SetUpTestSuite();
    fixture::unidade(QStringLiteral("UN"), QStringLiteral("Unidade"));
    fixture::unidade(QStringLiteral("KG"), QStringLiteral("Quilograma"));
    fixture::unidade(QStringLiteral("SC"), QStringLiteral("Saca"));
    for (const char* p : {"CAFE-EXP", "SOJA-GRAO"})
      fixture::produto({.Codigo = QLatin1String(p), .Descricao = QLatin1String(p)});
  }

  QStringList roda(int e) { return linhas(rodaPeriodo(Layout018(), e, e * 10, QDate(2024, 12, 1), {.Fragmento = true})); }

};

} // namespace

// Every child of block 1 is read in step with its parent: its query orders its rows by the key first.
TEST_F(Bloco1Test, TheChildrenAreOrderedByTheirParentsKeys) {
  QStringList faltas;
  for (const QString& f : UnorderedMerges(Layout018().Table))
    if (f.startsWith(u'1')) faltas << f;
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
}

TEST_F(Bloco1Test, EdgeCasesOfBlock1) {
  const QList<Caso> casos{
      {"no exports, VA data, card sales or contingency: 1001 with data, 1010 all N, 1990 3",
       [](int) {},
       {QStringLiteral("|1001|0|"), kVazio1010, QStringLiteral("|1990|3|")}},

      {"an export without an indirect-export container: 1100 and its 1105, no 1110",
       [](int e) {
         fixture::invoice({.Id = e * 10 + 1, .Empresa = e});
         fixture::ordemVenda(e * 10 + 1, e);
         fixture::container(e * 10 + 1, e * 10 + 1, e * 10 + 1);
         notaExportada(e, e * 100 + 1, e * 10 + 1, QStringLiteral("CAFE-EXP"));
         // An order not finished and an invoice of another month are no exports of the period.
         fixture::invoice({.Id = e * 10 + 2, .Empresa = e, .DataBl = {2024, 11, 28}});
         fixture::ordemVenda(e * 10 + 2, e);
         fixture::container(e * 10 + 2, e * 10 + 2, e * 10 + 2);
         notaExportada(e, e * 100 + 2, e * 10 + 2, QStringLiteral("CAFE-EXP"));
         fixture::invoice({.Id = e * 10 + 3, .Empresa = e});
         fixture::ordemVenda(e * 10 + 3, e, QStringLiteral("A"));
         fixture::container(e * 10 + 3, e * 10 + 3, e * 10 + 3);
         notaExportada(e, e * 100 + 3, e * 10 + 3, QStringLiteral("CAFE-EXP"));
       },
       {QStringLiteral("|1001|0|"), QStringLiteral("|1010|S|N|N|N|N|N|N|N|N|N|N|N|N|"),
        QStringLiteral("|1100|0|2412345678|03122024|0|241234567001|05122024|BL-77|05122024|09122024|10|249|"),
        QStringLiteral("|1105|55|2|%e01|%c1|04122024|CAFE-EXP|"),
        QStringLiteral("|1990|5|")}},

      {"an indirect export selected by its clearance date: 1110 under each item, its supplier and unit in block 0",
       [](int e) {
         periodo(e, QStringLiteral("utiliza_data_averbacao_1100 = 1"));
         fixture::entidade({.Id = e * 100 + 50, .Cgc = QStringLiteral("11222333000181")});
         // The bill of lading is of November; the clearance of December.
         fixture::invoice({.Id = e * 10 + 1, .Empresa = e, .TipoDeclaracao = 2, .DataBl = {2024, 11, 29}});
         fixture::ordemVenda(e * 10 + 1, e);
         fixture::container(e * 10 + 1, e * 10 + 1, e * 10 + 1, 1, e * 100 + 50);
         notaExportada(e, e * 100 + 1, e * 10 + 1, QStringLiteral("SOJA-GRAO"));
         const int compra = fixture::nota({.Entrada = true, .Id = e * 100 + 20, .Empresa = e, .Documento = QStringLiteral("4455"),
                                           .ChaveNfe = QStringLiteral("35241111222333000181550010000044551000044550"),
                                           .Emissao = {2024, 11, 20}, .Entidade = e * 100 + 50,
                                           .Itens = {{.Produto = QStringLiteral("SOJA-GRAO"), .Cfop = 1501}}});
         fixture::compraIndireta(e * 10 + 1, e * 10 + 1, QStringLiteral("SOJA-GRAO"), compra, 1250.5, QStringLiteral("SC"));
       },
       {QStringLiteral("|1001|0|"), QStringLiteral("|1010|S|N|N|N|N|N|N|N|N|N|N|N|N|"),
        QStringLiteral("|1100|2|2412345678|03122024|1|||BL-77|29112024|09122024|10|249|"),
        QStringLiteral("|1105|55|2|%e01|%c1|04122024|SOJA-GRAO|"),
        QStringLiteral("|1110|%e50|55|1|4455|20112024|35241111222333000181550010000044551000044550||1250,5|SC|"),
        QStringLiteral("|1990|6|")},
       {QStringLiteral("|0150|%e50|"), QStringLiteral("|0190|SC|")}},

      {"cancelled export notes count with the period's option on",
       [](int e) {
         periodo(e, QStringLiteral("considera_nota_cancelada_1100 = 1"));
         fixture::invoice({.Id = e * 10 + 1, .Empresa = e, .TipoDeclaracao = 2});
         fixture::ordemVenda(e * 10 + 1, e);
         fixture::container(e * 10 + 1, e * 10 + 1, e * 10 + 1);
         notaExportada(e, e * 100 + 1, e * 10 + 1, QStringLiteral("CAFE-EXP"));
         notaExportada(e, e * 100 + 2, e * 10 + 1, QStringLiteral("CAFE-EXP"), QStringLiteral("02"));
       },
       {QStringLiteral("|1001|0|"), QStringLiteral("|1010|S|N|N|N|N|N|N|N|N|N|N|N|N|"),
        QStringLiteral("|1100|2|2412345678|03122024|0|||BL-77|05122024|09122024|10|249|"),
        QStringLiteral("|1105|55|2|%e01|%c1|04122024|CAFE-EXP|"),
        QStringLiteral("|1105|55|2|%e02|%c2|04122024|CAFE-EXP|"),
        QStringLiteral("|1990|6|")}},

      {"without the option the cancelled note has no 1105 line",
       [](int e) {
         fixture::invoice({.Id = e * 10 + 1, .Empresa = e, .TipoDeclaracao = 2});
         fixture::ordemVenda(e * 10 + 1, e);
         fixture::container(e * 10 + 1, e * 10 + 1, e * 10 + 1);
         notaExportada(e, e * 100 + 1, e * 10 + 1, QStringLiteral("CAFE-EXP"));
         notaExportada(e, e * 100 + 2, e * 10 + 1, QStringLiteral("CAFE-EXP"), QStringLiteral("02"));
       },
       {QStringLiteral("|1001|0|"), QStringLiteral("|1010|S|N|N|N|N|N|N|N|N|N|N|N|N|"),
        QStringLiteral("|1100|2|2412345678|03122024|0|||BL-77|05122024|09122024|10|249|"),
        QStringLiteral("|1105|55|2|%e01|%c1|04122024|CAFE-EXP|"),
        QStringLiteral("|1990|5|")}},

      {"a contingency range with a void inside: 1700 to the range's end, then 1710 for the void",
       [](int e) {
         fixture::contingencia(e, e, QStringLiteral("1"), QStringLiteral("AUT%1").arg(e));
         for (int n : {101, 102, 104}) {
           const int nota = fixture::nota({.Id = e * 1000 + n, .Empresa = e, .Documento = QString::number(n)});
           fixture::emContingencia(nota, e);
         }
         fixture::inutilizacao(e, e, QStringLiteral("1"), 103, 103, {2024, 12, 6});
         // An FS-DA note of another series is a range of its own; a normal note is none.
         const int fsda = fixture::nota({.Id = e * 1000 + 500, .Empresa = e, .Serie = QStringLiteral("7"),
                                         .Documento = QStringLiteral("500")});
         fixture::emContingencia(fsda, e, QStringLiteral("FS-DA"));
         fixture::nota({.Id = e * 1000 + 105, .Empresa = e, .Documento = QStringLiteral("105")});
       },
       {QStringLiteral("|1001|0|"), QStringLiteral("|1010|N|N|N|N|N|N|N|S|N|N|N|N|N|"),
        QStringLiteral("|1700|02|55|1||101|104|AUT%e|"), QStringLiteral("|1710|103|103|"),
        QStringLiteral("|1700|01|55|7||500|500|AUT%e|"), QStringLiteral("|1990|6|")}},

      {"1400 off: no 1400 and IND_VA N, though the period has DIPAM entries",
       [](int e) {
         fixture::dipamEntrada(e, e, e, QStringLiteral("SPDIPAM01"));
         const int n = fixture::nota({.Entrada = true, .Id = e * 100 + 1, .Empresa = e, .Origem = QStringLiteral("FE"),
                                      .Categoria = e, .Itens = {{.Produto = QStringLiteral("SOJA-GRAO"), .Cfop = 1102}}});
         fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_entrada_icms SET codigo_gia = '12345' "
                                         "WHERE id_nota_fiscal = %1").arg(n));
       },
       {QStringLiteral("|1001|0|"), kVazio1010, QStringLiteral("|1990|3|")}},

      {"1400 on: one line per item, municipality and unit, so one item in two units has two lines",
       [](int e) {
         periodo(e, QStringLiteral("gera_bloco_1400 = 1"));
         fixture::dipamEntrada(e, e, e, QStringLiteral("SPDIPAM01"));
         auto entrada = [e](int id, const char* unidade, double valor, const char* municipio) {
           const int n = fixture::nota({.Entrada = true, .Id = id, .Empresa = e, .Origem = QStringLiteral("FE"),
                                        .Categoria = e, .Municipio = QLatin1String(municipio),
                                        .Itens = {{.Produto = QStringLiteral("SOJA-GRAO"), .Unidade = QLatin1String(unidade),
                                                   .Valor = valor, .Cfop = 1102}}});
           fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_entrada_icms SET codigo_gia = '12345' "
                                           "WHERE id_nota_fiscal = %1").arg(n));
         };
         entrada(e * 100 + 1, "KG", 300, "3550308");
         entrada(e * 100 + 2, "KG", 200.25, "3550308");
         entrada(e * 100 + 3, "SC", 50, "3550308");
         // Without a GIA code a note gives no value.
         fixture::nota({.Entrada = true, .Id = e * 100 + 4, .Empresa = e, .Origem = QStringLiteral("FE"), .Categoria = e,
                        .Itens = {{.Produto = QStringLiteral("SOJA-GRAO"), .Unidade = QStringLiteral("KG"), .Cfop = 1102}}});
       },
       {QStringLiteral("|1001|0|"), QStringLiteral("|1010|N|N|N|N|S|N|N|N|N|N|N|N|N|"),
        QStringLiteral("|1400|SPDIPAM01|3550308|500,25|"), QStringLiteral("|1400|SPDIPAM01|3550308|50,00|"),
        QStringLiteral("|1990|5|")},
       {QStringLiteral("|0190|SC|")}},

      {"card sales and receivables through a bank: 1601 per operator and per agency",
       [](int e) {
         fixture::opcoes1601(e, 0, 1, 0, 0);
         fixture::entidade({.Id = e * 100 + 60, .Cgc = QStringLiteral("01027058000191")});
         fixture::operadora(e, e * 100 + 60);
         fixture::cupomCartao(e * 10 + 1, e, e, 80, {2024, 12, 31});
         fixture::cupomCartao(e * 10 + 2, e, e, 20.5, {2024, 12, 12});
         // A cancelled coupon and one of January are not counted.
         fixture::cupomCartao(e * 10 + 3, e, e, 99, {2024, 12, 12}, 0, QStringLiteral("C"));
         fixture::cupomCartao(e * 10 + 4, e, e, 99, {2025, 1, 1});
         const int ag = fixture::agencia({.Id = e, .Cnpj = QStringLiteral("00.000.000/1234-39")});
         fixture::movimento({.Id = e * 10 + 1, .Empresa = e, .Agencia = ag, .Origem = QStringLiteral("R"), .Valor = 999,
                             .Titulos = 310});
         // A manual movement does not count while its switch is off.
         fixture::movimento({.Id = e * 10 + 2, .Empresa = e, .Agencia = ag, .Origem = QStringLiteral("B"), .Valor = 45});
       },
       {QStringLiteral("|1001|0|"), QStringLiteral("|1010|N|N|N|N|N|N|S|N|N|N|N|N|N|"),
        QStringLiteral("|1601|123439||310|0|310|"), QStringLiteral("|1601|%e60||100,5|0|100,5|"),
        QStringLiteral("|1990|5|")},
       {QStringLiteral("|0150|%e60|")}},
  };

  int e = 7100;
  for (const Caso& c : casos) {
    ++e;
    SCOPED_TRACE(c.Nome);
    empresaDoCaso(e, QDate(2024, 12, 1));
    c.Dados(e);
    const QStringList arquivo = roda(e);
    QStringList esperadas;
    for (QString l : c.Linhas) {
      for (int n = 1; n <= 2; ++n) l.replace(QStringLiteral("%c%1").arg(n), chave(e * 100 + n));
      esperadas << l.replace(QStringLiteral("%e"), QString::number(e));
    }
    EXPECT_EQ(comPrefixo(arquivo, QStringLiteral("|1")), esperadas) << c.Nome;
    for (const QString& l : c.Bloco0) {
      const QString prefixo = QString(l).replace(QStringLiteral("%e"), QString::number(e));
      EXPECT_FALSE(comPrefixo(arquivo, prefixo).isEmpty()) << c.Nome << ": block 0 lacks " << prefixo.toStdString();
    }
  }
}

// The inconsistency report's sections of what the file cannot name: one case a row, each with its
// company's data and the report's rows it expects (section title, code, name, detail, count), read
// from the report's query on the run's own session.
TEST_F(Bloco1Test, TheReportListsTheIntermediariesAgenciesAndAccountsTheFileCannotName) {
  struct Linha {
    QString Secao, Codigo, Nome, Detalhe, Quantidade;
  };
  const auto categoria = [](int id, const QString& intermediador) {
    fixture::Executa(QStringLiteral("INSERT INTO korva_ven.categoria_pedido (id_categoria_pedido, descricao, "
                                    "cnpj_intermediador) VALUES (%1, 'Vendas do marketplace %1', %2)")
                         .arg(id)
                         .arg(fixture::Texto(intermediador)));
  };
  // Card sales of the company's coupons through the operator of entity e * 100 + 60, and a receivable
  // of origin `origem` through an agency of CNPJ `cnpj`.
  const auto vendas = [categoria](int e, const QString& intermediador) {
    fixture::opcoes1601(e, 0, 1, 0, 0);
    fixture::entidade({.Id = e * 100 + 60, .Cgc = QStringLiteral("01027058000191")});
    fixture::operadora(e, e * 100 + 60);
    categoria(e, intermediador);
    fixture::cupomCartao(e * 10 + 1, e, e, 80, {2024, 12, 10}, e);
    fixture::cupomCartao(e * 10 + 2, e, e, 20, {2024, 12, 11});
  };
  const auto recebimento = [](int e, const QString& cnpj, const QString& origem = QStringLiteral("R"), bool gera1601 = true) {
    if (gera1601) fixture::opcoes1601(e, 1, 1, 0, 0);
    const int ag = fixture::agencia({.Id = e, .Codigo = QStringLiteral("%1-0").arg(e), .Nome = QStringLiteral("Agência %1").arg(e),
                                     .Cnpj = cnpj});
    fixture::movimento({.Id = e * 10 + 1, .Empresa = e, .Agencia = ag, .Origem = origem, .Valor = 50, .Titulos = 200});
  };
  const QString semEntidade = QStringLiteral("CNPJ do Intermediador sem Cadastro de Entidade");
  const QString semCnpj = QStringLiteral("Agência do Intermediador sem Cadastro de CNPJ ");
  const QString invalido = QStringLiteral("Agência do Intermediador com CNPJ inválido ");
  const QString semConta = QStringLiteral("Contas Contábeis sem Cadastro no Plano de Contas");
  const struct {
    const char* nome;
    std::function<void(int e)> dados;
    QList<Linha> linhas;  // "%e" the case's company
  } casos[] = {
      {"card sales through an intermediary without an entity: its coupon, the CNPJ and the category",
       [&](int e) { vendas(e, QStringLiteral("12.345.678/0001-95")); },
       {{semEntidade, QStringLiteral("%e1"), QStringLiteral("12.345.678/0001-95"), QStringLiteral("Vendas do marketplace %e"),
         QStringLiteral("1")}}},
      {"an intermediary that is an entity", [&](int e) {
         fixture::entidade({.Id = e * 100 + 61, .Cgc = QStringLiteral("12345678000195")});
         vendas(e, QStringLiteral("12.345.678/0001-95"));
       }, {}},
      {"a cancelled coupon through an intermediary without an entity", [&](int e) {
         vendas(e, QString());
         categoria(e + 1000, QStringLiteral("12.345.678/0001-95"));
         fixture::cupomCartao(e * 10 + 3, e, e, 30, {2024, 12, 12}, e + 1000, QStringLiteral("C"));
       }, {}},
      {"an agency without a CNPJ: its code and name", [&](int e) { recebimento(e, QString()); },
       {{semCnpj, QStringLiteral("%e-0"), QStringLiteral("Agência %e"), QStringLiteral(" "), QStringLiteral("1")}}},
      {"an agency whose CNPJ the check refuses: its code, name and CNPJ",
       [&](int e) { recebimento(e, QStringLiteral("00.000.000/1234-55")); },
       {{invalido, QStringLiteral("%e-0"), QStringLiteral("Agência %e"), QStringLiteral("00.000.000/1234-55"),
         QStringLiteral("1")}}},
      {"an agency of a manual movement, not of a receivable", [&](int e) { recebimento(e, QString(), QStringLiteral("B")); },
       {}},
      {"an agency of a company that writes no 1601", [&](int e) { recebimento(e, QString(), QStringLiteral("R"), false); }, {}},
      {"an item's account the chart lacks, and one it has: the register that names it", [&](int e) {
         fixture::conta({.Empresa = e, .Classificacao = QStringLiteral("3.1.1.01")});
         fixture::nota({.Id = e * 100 + 1, .Empresa = e,
                        .Itens = {{.Produto = QStringLiteral("SOJA-GRAO"), .Conta = QStringLiteral("9.9.9.%1").arg(e)},
                                  {.Produto = QStringLiteral("CAFE-EXP"), .Conta = QStringLiteral("3.1.1.01")}}});
       },
       {{semConta, QStringLiteral("9.9.9.%e"), QStringLiteral("C170"), QStringLiteral(" "), QStringLiteral("1")}}},
  };

  int e = 7200;
  for (const auto& c : casos) {
    ++e;
    SCOPED_TRACE(c.nome);
    empresaDoCaso(e, QDate(2024, 12, 1));
    c.dados(e);
    rodaPeriodo(Layout018(), e, e * 10, QDate(2024, 12, 1), {.Mensagens = concluido(!c.linhas.isEmpty()), .Fragmento = true});
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(FindSql(Layout018().Table.SqlFolders, QStringLiteral("Q_Inscricao")));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetValue(e);
    q.ParamByName(QStringLiteral("data_inicial")).SetValue(QDate(2024, 12, 1));
    q.ParamByName(QStringLiteral("data_final")).SetValue(QDate(2024, 12, 31));
    q.Open();
    QStringList obtidas, esperadas;
    for (; !q.Eof(); q.Next()) {
      QStringList l;
      for (const char* f : {"SECAO", "CODIGO", "NOME", "DETALHE", "QUANTIDADE"}) l << q.FieldByName(QLatin1String(f))->AsString();
      obtidas << l.join(u'|');
    }
    for (const Linha& l : c.linhas)
      esperadas << QStringList{l.Secao, l.Codigo, l.Nome, l.Detalhe, l.Quantidade}.join(u'|').replace(QStringLiteral("%e"),
                                                                                                     QString::number(e));
    EXPECT_EQ(obtidas, esperadas);
  }
}
