// Block D of layout 018 over small periods: one case a row, each with its own company's documents and
// the lines it expects of the registers it names, in file order. Every file also passes the
// structural check.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "frame/sped/SpedTree.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace korva::efd;
using namespace korva::sped;
using namespace efdteste;

namespace {

const EfdLayout& leiaute() { return Layout018(); }

const QString kChave57 = QStringLiteral("35241260746948000112570010000000011000000010");

struct Caso {
  const char* Nome;
  // The case's data for company `e`; returns the texts that replace %1, %2 ... in the lines.
  std::function<QStringList(int e)> Dados;
  QStringList Linhas;       // its lines of the registers below, in file order ("%e": the company)
  QStringList Registros{};  // the registers compared; empty: the whole block
};

class BlocoDTest : public SuiteEfd {
protected:

  static void empresaDoCaso(int e) {
    fixture::empresa({.Codigo = e, .Razao = QStringLiteral("Empresa do caso %1 Ltda").arg(e),
                      .Cgc = QStringLiteral("%1000100").arg(31000000 + e),
                      .Inscricao = QStringLiteral("%1").arg(130000000000LL + e)});
    fixture::exercicio(e, QDate(2024, 1, 1), QDate(2024, 12, 31));
    fixture::periodo({.Id = e * 10, .Empresa = e, .Inicio = QDate(2024, 12, 1), .Atividade = 1});
  }

  static QStringList roda(int e) {
    return linhas(rodaPeriodo(leiaute(), e, e * 10, QDate(2024, 12, 1), {.Mensagens = concluido(), .Fragmento = true}));
  }

};

int fornecedor(int e) {
  return fixture::entidade({.Id = e * 100 + 50, .Cgc = QStringLiteral("60746948000112"),
                            .Inscricao = QStringLiteral("114814878119")});
}
int cliente(int e) {
  return fixture::entidade({.Id = e * 100 + 51, .Cgc = QStringLiteral("04252011000110"),
                            .Inscricao = QStringLiteral("110042490114"), .Cliente = true});
}

// An output transport note of model `modelo` (e * 100 + 1) with a freight record carrying the sale
// note e * 100 + 2 from São Paulo to Rio de Janeiro; returns the ids the lines name: the transport
// note, the sale note, the customer.
QStringList frete(int e, const char* modelo) {
  fixture::cidade({.Codigo = 3304557, .Nome = QStringLiteral("Rio de Janeiro"), .Uf = QStringLiteral("RJ")});
  fixture::cep(QStringLiteral("20040002"), 3304557);
  const int c = cliente(e);
  const int remetente = fixture::entidade({.Id = e * 100 + 52, .Cgc = QStringLiteral("60.746.948/0001-12"),
                                           .Inscricao = QStringLiteral("114814878119"), .Cep = QStringLiteral("01310100")});
  const int destinatario = fixture::entidade({.Id = e * 100 + 53, .TipoPessoa = QStringLiteral("F"),
                                              .Cgc = QStringLiteral("529.982.247-25"), .Uf = QStringLiteral("RJ"),
                                              .Municipio = QStringLiteral("3304557"), .Cep = QStringLiteral("20040002")});
  const int transporte = fixture::nota({.Id = e * 100 + 1, .Empresa = e, .Registro = QStringLiteral("D100"),
                                        .Modelo = QLatin1String(modelo), .Entidade = c,
                                        .Itens = {{.Produto = fixture::produto({.Codigo = QStringLiteral("FRT-%1").arg(e)}),
                                                   .Valor = 800, .Cfop = 5353, .Aliquota = 12}}});
  const int venda = fixture::nota({.Id = e * 100 + 2, .Empresa = e, .Entidade = c,
                                   .Itens = {{.Produto = fixture::produto({.Codigo = QStringLiteral("VND-%1").arg(e)}),
                                              .Valor = 5000}}});
  fixture::transporte(venda, remetente, QStringLiteral("ABC1D23"), QStringLiteral("SP"), 10, 250.5, 240);
  fixture::Executa(QStringLiteral("INSERT INTO korva_pec.frete_ctrc (id_frete_ctrc, id_nota_fiscal, id_cidade_coleta, "
                                  "id_cidade_entrega, placa, uf_placa, codigo_pagador_frete, valor_frete, valor_sec_cat, "
                                  "valor_despacho, valor_pedagio, valor_outros, id_entidade_remetente, "
                                  "id_entidade_destinatario, id_nota_fiscal_venda) VALUES (%1, %2, 3550308, 3304557, "
                                  "' ABC1D23 ', 'SP', 1, 800, 10, 5, 12.5, 0, %3, %4, %5)")
                       .arg(e * 100 + 1)
                       .arg(transporte)
                       .arg(remetente)
                       .arg(destinatario)
                       .arg(venda));
  return QStringList{QString::number(transporte), QString::number(venda), QString::number(c)};
}

} // namespace

// Every child of block D is read in step with its parent: its query orders its rows by the key first.
TEST_F(BlocoDTest, TheChildrenAreOrderedByTheirParentsKeys) {
  QStringList faltas;
  for (const QString& f : UnorderedMerges(leiaute().Table))
    if (f.startsWith(u'D')) faltas << f;
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(u'\n').toStdString();
}

TEST_F(BlocoDTest, EdgeCasesOfTheTransportAndCommunicationDocuments) {
  const QList<Caso> casos{
      {"no D documents: D001 without movement and D990 with 2",
       [](int) { return QStringList{}; },
       {QStringLiteral("|D001|1|"), QStringLiteral("|D990|2|")}},

      {"D500 only: its family, and a document in situation '02' with its identification and blank values",
       [](int e) {
         const int c = cliente(e);
         const QString produto = fixture::produto({.Codigo = QStringLiteral("TEL-%1").arg(e)});
         const int n1 = fixture::nota({.Id = e * 100 + 1, .Empresa = e, .Registro = QStringLiteral("D500"),
                                       .Modelo = QStringLiteral("22"), .Entidade = c,
                                       .Itens = {{.Produto = produto, .Valor = 100, .Cfop = 5303, .Aliquota = 25}}});
         const int n2 = fixture::nota({.Id = e * 100 + 2, .Empresa = e, .Registro = QStringLiteral("D500"),
                                       .Modelo = QStringLiteral("22"), .CodSit = QStringLiteral("02"),
                                       .Situacao = QStringLiteral("C"), .Entidade = c,
                                       .Itens = {{.Produto = produto, .Valor = 100, .Cfop = 5303, .Aliquota = 25}}});
         return QStringList{QString::number(n1), QString::number(n2), QString::number(c), produto};
       },
       {QStringLiteral("|D001|0|"),
        QStringLiteral("|D500|1|0|%3|22|00|1||%1|02122024|02122024|100,00|0,00|100,00|0|0|0|100,00|25,00||0,00|0,00||1|"),
        QStringLiteral("|D510|1|%4||1,000|UN|100,00|0,00|000|5303|100,00|25,00|25,00|0,00|0,00|0|%3|0,00|0,00||"),
        QStringLiteral("|D590|000|5303|25,00|100,00|100,00|25,00|0,00|0,00|0,00||"),
        QStringLiteral("|D500|1|0||22|02|1||%2|02122024|||||||||||||||"), QStringLiteral("|D990|6|")}},

      {"a model 57 and a model 55 document in D100: the 57 with its key, route and analytic line, the 55 with "
       "its observation and rate-difference adjustment only",
       [](int e) {
         const int f = fornecedor(e);
         fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET gerar_registro_d197 = 1 WHERE codigo_empresa = %1").arg(e));
         const int n1 = fixture::nota({.Entrada = true, .Id = e * 100 + 1, .Empresa = e, .Registro = QStringLiteral("D100"),
                                       .Modelo = QStringLiteral("57"), .ChaveNfe = kChave57, .Entidade = f,
                                       .MunicipioOrigem = QStringLiteral("3550308"),
                                       .MunicipioDestino = QStringLiteral("3304557"),
                                       .Itens = {{.Material = fixture::material({.Codigo = e * 100 + 1}), .Valor = 300,
                                                  .Cfop = 1353, .Aliquota = 12}}});
         const int m = fixture::material({.Codigo = e * 100 + 2});
         const int n2 = fixture::nota({.Entrada = true, .Id = e * 100 + 2, .Empresa = e, .Registro = QStringLiteral("D100"),
                                       .Entidade = f,
                                       .Itens = {{.Material = m, .Valor = 200, .Cfop = 2353, .Aliquota = 12,
                                                  .DiferencialAliquota = 6, .ValorDiferencial = 12,
                                                  .CodigoAjusteDifal = QStringLiteral("SP99990001")}}});
         const int obs = fixture::observacaoLivro(n2, QStringLiteral("Frete sobre compra\r\nde material"));
         return QStringList{QString::number(n1), QString::number(n2), QString::number(f), QString::number(m),
                            QStringLiteral("%1").arg(obs, 6, 10, QLatin1Char('0'))};
       },
       {QStringLiteral("|D100|0|1|%3|57|00|1||%1|") + kChave57 +
            QStringLiteral("|02122024|02122024|0||300,00|0,00|9|300,00|300,00|36,00|0,00|||3550308|3304557|"),
        QStringLiteral("|D190|000|1353|12,00|300,00|300,00|36,00|0,00||"),
        QStringLiteral("|D100|0|1|%3|55|00|1||%2||02122024|02122024|||200,00|0,00|9|200,00|200,00|24,00|0,00|||||"),
        QStringLiteral("|D195|%5|Frete sobre compra  de material|"),
        QStringLiteral("|D197|SP99990001||M%4|200,00|6,00|12,00|0,00|")},
       {QStringLiteral("D100"), QStringLiteral("D101"), QStringLiteral("D110"), QStringLiteral("D120"),
        QStringLiteral("D130"), QStringLiteral("D160"), QStringLiteral("D190"), QStringLiteral("D195"),
        QStringLiteral("D197")}},

      {"a document's observation: D100 and D500 name its code of 0450 (the last six digits of the note), a cancelled "
       "document none",
       [](int e) {
         const int f = fornecedor(e);
         const int c = cliente(e);
         const int t = fixture::nota({.Entrada = true, .Id = e * 100 + 1, .Empresa = e, .Registro = QStringLiteral("D100"),
                                      .Modelo = QStringLiteral("57"), .ChaveNfe = kChave57, .Entidade = f,
                                      .MunicipioOrigem = QStringLiteral("3550308"),
                                      .MunicipioDestino = QStringLiteral("3304557"),
                                      .Observacoes = QStringLiteral("Transportador optante pelo Simples Nacional."),
                                      .Itens = {{.Material = fixture::material({.Codigo = e * 100 + 1}), .Valor = 300,
                                                 .Cfop = 1353, .Aliquota = 12}}});
         const QString produto = fixture::produto({.Codigo = QStringLiteral("TEL-%1").arg(e)});
         int telefonia[2] = {};
         for (int i = 0; i < 2; ++i)
           telefonia[i] = fixture::nota({.Id = e * 100 + 2 + i, .Empresa = e, .Registro = QStringLiteral("D500"),
                                         .Modelo = QStringLiteral("22"), .CodSit = i == 0 ? QStringLiteral("00") : QStringLiteral("02"),
                                         .Situacao = i == 0 ? QStringLiteral("A") : QStringLiteral("C"), .Entidade = c,
                                         .Observacoes = QStringLiteral("Telefonia de dezembro."),
                                         .Itens = {{.Produto = produto, .Valor = 100, .Cfop = 5303, .Aliquota = 25}}});
         const auto codigo = [](int nota) { return QStringLiteral("%1").arg(nota % 1000000, 6, 10, QLatin1Char('0')); };
         return QStringList{QString::number(t), QString::number(telefonia[0]), QString::number(telefonia[1]),
                            QString::number(f), QString::number(c), codigo(t), codigo(telefonia[0])};
       },
       {QStringLiteral("|D100|0|1|%4|57|00|1||%1|") + kChave57 +
            QStringLiteral("|02122024|02122024|0||300,00|0,00|9|300,00|300,00|36,00|0,00|%6||3550308|3304557|"),
        QStringLiteral("|D500|1|0|%5|22|00|1||%2|02122024|02122024|100,00|0,00|100,00|0|0|0|100,00|25,00|%7|0,00|0,00||1|"),
        QStringLiteral("|D500|1|0||22|02|1||%3|02122024|||||||||||||||")},
       {QStringLiteral("D100"), QStringLiteral("D500")}},

      {"a document of two lines: the lines summed, the participant and number of its first line",
       [](int e) {
         const int f = fornecedor(e);
         const int outro = fixture::entidade({.Id = e * 100 + 52, .Cgc = QStringLiteral("11444777000161")});
         const int m = fixture::material({.Codigo = e * 100 + 1});
         const int n = fixture::nota({.Entrada = true, .Id = e * 100 + 1, .Empresa = e, .Registro = QStringLiteral("D100"),
                                      .Modelo = QStringLiteral("57"), .ChaveNfe = kChave57, .Entidade = f,
                                      .MunicipioOrigem = QStringLiteral("3550308"),
                                      .MunicipioDestino = QStringLiteral("3304557"),
                                      .Itens = {{.Material = m, .Valor = 300, .Cfop = 1353, .Aliquota = 12},
                                                {.Material = m, .Valor = 100, .Cfop = 1353, .Aliquota = 12}}});
         fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_entrada_icms SET id_entidade = %1, documento = 'X2' "
                                         "WHERE id_nota_fiscal = %2 AND numero_item = 2")
                              .arg(outro)
                              .arg(n));
         return QStringList{QString::number(n), QString::number(f)};
       },
       {QStringLiteral("|D100|0|1|%2|57|00|1||%1|") + kChave57 +
            QStringLiteral("|02122024|02122024|0||400,00|0,00|9|400,00|400,00|48,00|0,00|||3550308|3304557|"),
        QStringLiteral("|D190|000|1353|12,00|400,00|400,00|48,00|0,00||")},
       {QStringLiteral("D100"), QStringLiteral("D190")}},

      {"a note with two observations and a FUNDERSUL amount writes its FUNDERSUL D197 line once",
       [](int e) {
         const int c = cliente(e);
         const int n = fixture::nota({.Id = e * 100 + 1, .Empresa = e, .Registro = QStringLiteral("D100"),
                                      .Modelo = QStringLiteral("57"), .Entidade = c,
                                      .Itens = {{.Produto = fixture::produto({.Codigo = QStringLiteral("FRT-%1").arg(e)}),
                                                 .Valor = 500, .Cfop = 5353, .Aliquota = 12, .Fundersul = 5}}});
         const int o1 = fixture::observacaoLivro(n, QStringLiteral("Transporte de gado"));
         const int o2 = fixture::observacaoLivro(n, QStringLiteral("Contribuição ao FUNDERSUL"));
         return QStringList{QStringLiteral("%1").arg(o1, 6, 10, QLatin1Char('0')),
                            QStringLiteral("%1").arg(o2, 6, 10, QLatin1Char('0'))};
       },
       {QStringLiteral("|D195|%1|Transporte de gado|"), QStringLiteral("|D197|SP90090104|||0,00|0,00|5,00|0,00|"),
        QStringLiteral("|D195|%2|Contribuição ao FUNDERSUL|")},
       {QStringLiteral("D195"), QStringLiteral("D197")}},

      {"an output of model 08 with its freight record: D130 from the record, D160 with sender and recipient and "
       "D162 with the sale note carried, and the analytic line",
       [](int e) { return frete(e, "08"); },
       {QStringLiteral("|D100|1|0|%3|08|00|1||%1||02122024|02122024|||800,00|0,00|9|800,00|800,00|96,00|0,00|||3550308|3550308|"),
        QStringLiteral("|D130|||2|3550308|3304557|ABC1D23|800,00|10,00|5,00|12,50|0,00|800,00|SP|"),
        QStringLiteral("|D160||60746948000112|114814878119|3550308|52998224725||3304557|"),
        QStringLiteral("|D162|55|1|%2|02122024|5000,00|5000,00|10|250,50|240,00|"),
        QStringLiteral("|D190|000|5353|12,00|800,00|800,00|96,00|0,00||")},
       {QStringLiteral("D100"), QStringLiteral("D110"), QStringLiteral("D120"), QStringLiteral("D130"),
        QStringLiteral("D160"), QStringLiteral("D162"), QStringLiteral("D190")}},

      {"an output of model 07: its items and route, and no freight records of D130 and D160",
       [](int e) { return frete(e, "07"); },
       {QStringLiteral("|D110|1|FRT-%e|800,00|0|"), QStringLiteral("|D120|3550308|3304557|ABC1D23|SP|"),
        QStringLiteral("|D190|000|5353|12,00|800,00|800,00|96,00|0,00||")},
       {QStringLiteral("D110"), QStringLiteral("D120"), QStringLiteral("D130"), QStringLiteral("D160"),
        QStringLiteral("D162"), QStringLiteral("D190")}},
  };

  int e = 200;
  for (const Caso& c : casos) {
    ++e;
    SCOPED_TRACE(c.Nome);
    empresaDoCaso(e);
    const QStringList valores = c.Dados(e);
    QStringList escritas;
    for (const QString& l : roda(e))
      if (l.startsWith(u"|D") && (c.Registros.isEmpty() || c.Registros.contains(l.mid(1, 4)))) escritas << l;
    QStringList esperadas;
    for (QString l : c.Linhas) {
      l.replace(QStringLiteral("%e"), QString::number(e));
      for (int i = valores.size(); i >= 1; --i) l.replace(QStringLiteral("%%1").arg(i), valores[i - 1]);
      esperadas << l;
    }
    EXPECT_EQ(escritas, esperadas) << escritas.join(u'\n').toStdString();
  }
}

// A small period with the transport and communication families; block D compared byte for byte.
TEST_F(BlocoDTest, BlockDOfASmallPeriodIsTheExpectedText) {
  const int e = 250;
  empresaDoCaso(e);
  frete(e, "08");
  const int f = fornecedor(e);
  fixture::nota({.Entrada = true, .Id = e * 100 + 3, .Empresa = e, .Registro = QStringLiteral("D100"),
                 .Modelo = QStringLiteral("57"), .ChaveNfe = kChave57, .Entidade = f,
                 .MunicipioOrigem = QStringLiteral("3550308"), .MunicipioDestino = QStringLiteral("3304557"),
                 .Itens = {{.Material = fixture::material({.Codigo = e * 100 + 3}), .Valor = 300, .Cfop = 1353,
                            .Aliquota = 12}}});
  fixture::Executa(QStringLiteral("INSERT INTO korva_fis.observacao_livro (id_observacao_livro, id_nota_fiscal, observacao) "
                                  "VALUES (25003, 25003, 'Frete de compra')"));
  const QString produto = fixture::produto({.Codigo = QStringLiteral("TEL-%1").arg(e)});
  fixture::nota({.Id = e * 100 + 4, .Empresa = e, .Registro = QStringLiteral("D500"), .Modelo = QStringLiteral("22"),
                 .Entidade = e * 100 + 51, .Itens = {{.Produto = produto, .Valor = 100, .Cfop = 5303, .Aliquota = 25}}});

  QStringList bloco;
  for (const QString& l : roda(e))
    if (l.startsWith(u"|D")) bloco << l;
  QFile arquivo(korva::test::sourceDir() + QStringLiteral("/tests/fiscal/efd_icms_ipi/golden/bloco_d.txt"));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const QByteArray esperado = arquivo.readAll();
  QByteArray produzido;
  for (const QString& l : bloco) produzido += l.toLatin1() + "\r\n";
  EXPECT_EQ(produzido, esperado) << produzido.toStdString();
}
