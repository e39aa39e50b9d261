// Block E of layout 018 over small periods: one case a row, each with its own company's apuração and
// the lines it expects of the registers it names, in file order; a small period whose block E is
// compared byte for byte with its expected text; and the demo December, closed, whose block E carries
// the ledger's book. Every file also passes the structural check.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/FixturesBlocoE.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace korva::efd;
using namespace korva::sped;
using namespace efdteste;

namespace {

const EfdLayout& leiaute() { return Layout018(); }

// Runs a period and returns the file's lines, every one checked (the cross-references too unless the
// period is a case's `fragmento`).
QStringList roda(int empresa, int periodo, const QDate& inicio, bool fragmento = true) {
  return linhas(rodaPeriodo(leiaute(), empresa, periodo, inicio, {.Mensagens = concluido(), .Fragmento = fragmento}));
}

// The lines of block E, its opener and closer included.
QStringList blocoE(const QStringList& linhas) {
  QStringList out;
  for (const QString& l : linhas)
    if (l.startsWith(u"|E")) out << l;
  return out;
}

// Field `n` (1 = the register code) of the first line of register `reg`.
QString primeiroCampo(const QStringList& linhas, const QString& reg, int n) {
  for (const QString& l : linhas)
    if (l.mid(1, 4) == reg) return l.split(u'|').value(n);
  return QStringLiteral("<sem %1>").arg(reg);
}

const QString kZeros310 = QStringLiteral("0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0");

// History codes of the cases.
enum Historico {
  OutrosDebitos = 901,
  EstornoCreditos = 902,
  OutrosCreditos = 903,
  DebitosEspeciais = 906,
  ForaDoEfd = 907,
  Feef = 908,
  Fundersul = 909,
};

void historicos() {
  using fixture::HistoricoIcms;
  for (const HistoricoIcms& h :
       {HistoricoIcms{.Id = OutrosDebitos, .Descricao = QStringLiteral("Outros débitos"), .Tipo = QStringLiteral("D")},
        HistoricoIcms{.Id = EstornoCreditos, .Descricao = QStringLiteral("Estorno de créditos"), .Tipo = QStringLiteral("C"),
                      .Estorno = 1},
        HistoricoIcms{.Id = OutrosCreditos, .Descricao = QStringLiteral("Outros créditos"), .Tipo = QStringLiteral("C")},
        HistoricoIcms{.Id = DebitosEspeciais, .Descricao = QStringLiteral("Débitos especiais"), .Tipo = QStringLiteral("D"),
                      .ExtraApuracao = 1},
        HistoricoIcms{.Id = ForaDoEfd, .Descricao = QStringLiteral("Fora do EFD"), .Tipo = QStringLiteral("D"), .EfdGia = 0},
        HistoricoIcms{.Id = Feef, .Descricao = QStringLiteral("FEEF"), .Tipo = QStringLiteral("D"), .ExtraApuracao = 1},
        HistoricoIcms{.Id = Fundersul, .Descricao = QStringLiteral("FUNDERSUL"), .Tipo = QStringLiteral("D"),
                      .ExtraApuracao = 1}})
    fixture::historicoIcmsEfd(h);
  fixture::historicoIpi(901, QStringLiteral("Outros créditos de IPI"), QStringLiteral("C"));
  fixture::historicoIpi(902, QStringLiteral("Estorno de créditos de IPI"), QStringLiteral("C"), 1);
}

// ---- the data of the cases (company e, period e * 10 of December 2024) ----------------------------

void ajuste(int e, int historico, const char* codigo, double valor, const QString& origem = QStringLiteral("M"),
            int automatico = 0, const QString& tipo = QString(), const QString& observacao = QString(),
            const QDate& vencimento = {}) {
  fixture::ajusteIcms({.Periodo = e * 10, .Historico = historico, .Codigo = QLatin1String(codigo), .Valor = valor,
                       .Origem = origem, .Automatico = automatico, .TipoAjuste = tipo, .Observacao = observacao,
                       .Vencimento = vencimento});
}

// Two entries, each with its information, the first with a model 55 document of two items, the second
// with a model 01 one; the documents' participant is e * 100 + 50, their materials e * 100 + 51 and 52.
void ajustesComDetalhes(int e) {
  const int emitente = fixture::entidade({.Id = e * 100 + 50, .Cgc = QStringLiteral("60746948000112"),
                                          .Inscricao = QStringLiteral("114814878119")});
  const int m1 = fixture::material({.Codigo = e * 100 + 51});
  const int m2 = fixture::material({.Codigo = e * 100 + 52});
  const int a = fixture::ajusteIcms({.Periodo = e * 10, .Historico = OutrosCreditos, .Codigo = QStringLiteral("SP029999"),
                                     .Valor = 100});
  fixture::infoAdicional({.Ajuste = a, .Documento = QStringLiteral("GARE 123")});
  fixture::documentoAjuste({.Ajuste = a, .Entidade = emitente, .Numero = 4521, .Emissao = {2024, 12, 5},
                            .Chave = QStringLiteral("35241260746948000112550010000045211000045210"),
                            .Itens = {{m1, 60}, {m2, 40}}});
  const int b = fixture::ajusteIcms({.Periodo = e * 10, .Historico = EstornoCreditos, .Codigo = QStringLiteral("SP019999"),
                                     .Valor = 40});
  fixture::infoAdicional({.Ajuste = b, .Processo = QStringLiteral("0001234-56.2024"), .OrigemProcesso = 1,
                          .Descricao = QStringLiteral("Mandado de segurança"), .Complemento = QStringLiteral("Liminar")});
  fixture::documentoAjuste({.Ajuste = b, .Entidade = emitente, .Numero = 77, .Modelo = QStringLiteral("01"),
                            .Subserie = QStringLiteral("2"), .Emissao = {2024, 12, 3}, .Itens = {{m1, 30}}});
}

// The MG state's ICMS-ST ledger row with a debit and a credit entry and its payment data.
void substituicaoMg(int e) {
  const int st = fixture::livroSt(e * 10, QStringLiteral("MG"), 600);
  fixture::Executa(QStringLiteral("UPDATE korva_fis.apuracao_icms_st SET saldo_credor_periodo_anterior = 3, "
                                  "valor_devolucao_icms_st = 150, estorno_debito = 2, estorno_credito = 1, saldo_devedor = 450, "
                                  "imposto_recolher = 450, id_tabela_obrigacao_icms = 999, codigo_receita_efd = '100099', "
                                  "data_vencimento_recolher = DATE '2025-01-09' WHERE id_apuracao_icms_st = %1")
                       .arg(st));
  fixture::ajusteSt(st, e * 10, OutrosCreditos, QStringLiteral("MG120001"), 15);
  fixture::ajusteSt(st, e * 10, OutrosDebitos, QStringLiteral("MG100001"), 8);
}

// DIFAL and FCP rows of BA and a DIFAL row of PR, with entries of BA.
void difalBaPr(int e) {
  const QDate vencimento(2025, 1, 9);
  const int ba = fixture::livroDifal({.Periodo = e * 10, .Uf = QStringLiteral("BA"), .SaidaDifal = 270, .SaldoDevedor = 270,
                                      .Recolher = 270, .EstornoCredito = 1, .Receita = QStringLiteral("100102"),
                                      .Vencimento = vencimento});
  fixture::ajusteDifal(ba, OutrosDebitos, QStringLiteral("BA000001"), 4);
  fixture::ajusteDifal(ba, OutrosDebitos, QStringLiteral("BA000001"), 6);
  fixture::ajusteDifal(ba, OutrosCreditos, QStringLiteral("BA020001"), 3);
  fixture::livroDifal({.Periodo = e * 10, .Uf = QStringLiteral("BA"), .Origem = QStringLiteral("F"), .SaidaFcp = 40,
                       .Recolher = 40, .Receita = QStringLiteral("100129"), .Vencimento = vencimento});
  fixture::livroDifal({.Periodo = e * 10, .Uf = QStringLiteral("PR"), .SaidaDifal = 75, .EntradaDifal = 5, .Recolher = 70,
                       .Receita = QStringLiteral("100102"), .Vencimento = vencimento});
}

// Output notes with IPI (two of the same total, one cancelled), an entry with IPI, the IPI ledger row
// and two credit entries (one a reversal).
void ipi(int e) {
  const int cliente = fixture::entidade({.Id = e * 100 + 1, .Cgc = QStringLiteral("04252011000110"),
                                          .Inscricao = QStringLiteral("110042490114"), .Cliente = true});
  const QString produto = fixture::produto({.Codigo = QStringLiteral("IPI-%1").arg(e)});
  for (int n : {1, 2, 3})
    fixture::nota({.Id = e * 100 + n, .Empresa = e, .CodSit = n == 3 ? QStringLiteral("02") : QStringLiteral("00"),
                   .Situacao = n == 3 ? QStringLiteral("C") : QStringLiteral("A"), .Entidade = cliente,
                   .Itens = {{.Produto = produto, .Valor = 1000, .Cfop = 5101, .AliquotaIpi = 10, .Ipi = 100}}});
  const int fornecedor = fixture::entidade({.Id = e * 100 + 2, .Cgc = QStringLiteral("60746948000112"),
                                             .Inscricao = QStringLiteral("114814878119")});
  fixture::nota({.Entrada = true, .Id = e * 100 + 4, .Empresa = e, .Entidade = fornecedor,
                 .Itens = {{.Material = fixture::material({.Codigo = e * 100 + 1}), .Valor = 500, .Cfop = 1101,
                            .AliquotaIpi = 10, .Ipi = 50}}});
  fixture::Executa(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET cst_ipi = 50 WHERE codigo_empresa = %1;"
                                  "UPDATE korva_fis.v_nota_entrada_icms SET cst_ipi = 0 WHERE codigo_empresa = %1")
                       .arg(e));
  fixture::livroIpiEfd({.Periodo = e * 10, .SaldoAnterior = 10, .Saida = 200, .Entrada = 50, .EstornoDebito = 1,
                        .EstornoCredito = 3, .Recolher = 140});
  fixture::ajusteIpi(e * 10, 901, QStringLiteral("IPI01"), 5.5, QStringLiteral("Crédito de IPI\r\nsobre devolução\t"));
  fixture::ajusteIpi(e * 10, 902, QString(), 3, QStringLiteral("Estorno"));
}

struct Caso {
  const char* Nome;
  std::function<void(int e)> Dados;
  QStringList Linhas;              // its lines of the registers below, in file order ("%e": the company)
  QStringList Registros{};         // the registers compared; empty: the whole block
  QString Uf = QStringLiteral("SP");
  int Atividade = 0;
};

class BlocoETest : public SuiteEfd {
protected:
  static void SetUpTestSuite() {
    SuiteEfd::SetUpTestSuite();
    historicos();
  }

  // Company `e` of state `uf`, its exercise and its period of December 2024 (id e * 10).
  static void empresaDoCaso(int e, const QString& uf, int atividade) {
    fixture::empresa({.Codigo = e, .Razao = QStringLiteral("Empresa do caso %1 Ltda").arg(e),
                      .Cgc = QStringLiteral("%1000100").arg(30000000 + e),
                      .Inscricao = QStringLiteral("%1").arg(120000000000LL + e), .Uf = uf});
    fixture::exercicio(e, QDate(2024, 1, 1), QDate(2024, 12, 31));
    fixture::periodo({.Id = e * 10, .Empresa = e, .Inicio = QDate(2024, 12, 1), .Atividade = atividade});
  }

};

} // namespace

// The demo December, closed as the ledger closes it (the book's totals copied into the period row, the
// IPI ledger row and the ICMS-ST balances), carries the book in E110, the payment data of the "Fechamento" page in E116 and
// the figures of the ICMS-ST and DIFAL/FCP sub-ledgers in E210 and E310.
TEST(DemoBlocoE, DecemberCarriesTheLedgersBook) {
  ASSERT_NO_FATAL_FAILURE(carregaDemo());
  fechaDezembroDemo();
  const auto db = conecta();
  const QStringList ls = blocoE(roda(1, 12, QDate(2024, 12, 1), false));

  // The book: debits 3.140,00, credit reversal 40,00, credits 1.560,00, other credits 100,00 (SP029999),
  // November's 1.250,00, to pay 270,00.
  EXPECT_TRUE(ls.contains(QStringLiteral(
      "|E110|3140,00|0,00|0,00|40,00|1560,00|0,00|100,00|0,00|1250,00|270,00|0,00|270,00|0,00|0,00|")))
      << ls.join(u'\n').toStdString();
  EXPECT_TRUE(ls.contains(QStringLiteral("|E111|SP019999|Estorno de créditos|40|")));
  EXPECT_TRUE(ls.contains(QStringLiteral("|E111|SP029999|Outros créditos|100|")));
  EXPECT_TRUE(ls.contains(QStringLiteral("|E116|000|270|20012025|046-2|||||122024|")));
  // ICMS-ST to MG: 600,00 withheld, 150,00 returned, with its payment data.
  EXPECT_EQ(primeiroCampo(ls, QStringLiteral("E200"), 2), QStringLiteral("MG"));
  EXPECT_EQ(primeiroCampo(ls, QStringLiteral("E210"), 4), QStringLiteral("150,00"));
  EXPECT_EQ(primeiroCampo(ls, QStringLiteral("E210"), 8), QStringLiteral("600,00"));
  EXPECT_EQ(primeiroCampo(ls, QStringLiteral("E250"), 2), QStringLiteral("999"));
  EXPECT_EQ(primeiroCampo(ls, QStringLiteral("E250"), 5), QStringLiteral("100099"));
  // DIFAL to BA 270,00 with its FCP 40,00, DIFAL to PR 75,00.
  QStringList estados, debitosDifal, debitosFcp;
  for (const QString& l : ls) {
    const QStringList f = l.split(u'|');
    if (f.value(1) == u"E300") estados << f.value(2);
    if (f.value(1) == u"E310") {
      debitosDifal << f.value(4);
      debitosFcp << f.value(14);
    }
  }
  EXPECT_EQ(estados, (QStringList{QStringLiteral("BA"), QStringLiteral("PR")}));
  EXPECT_EQ(debitosDifal, (QStringList{QStringLiteral("270,00"), QStringLiteral("75,00")}));
  EXPECT_EQ(debitosFcp, (QStringList{QStringLiteral("40,00"), QStringLiteral("0,00")}));
  // An industrial company: IPI 1.000,00 out, 300,00 in, 700,00 due.
  EXPECT_TRUE(ls.contains(QStringLiteral("|E520|0,00|1000,00|300,00|0,00|0,00|0,00|700,00|")))
      << ls.join(u'\n').toStdString();
}

TEST_F(BlocoETest, EdgeCasesOfTheApuracao) {
  const QList<Caso> casos{
      {"a period without adjustments or sub-ledgers: E100, E110 with zeros, one E300 for the own state with an "
       "all-zero E310, and the IPI lines of an industrial company",
       [](int) {},
       {QStringLiteral("|E001|0|"), QStringLiteral("|E100|01122024|31122024|"),
        QStringLiteral("|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"),
        QStringLiteral("|E300|SP|01122024|31122024|"), QStringLiteral("|E310|0|") + kZeros310 + u'|' + kZeros310 + u'|',
        QStringLiteral("|E500|0|01122024|31122024|"), QStringLiteral("|E520|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"),
        QStringLiteral("|E990|8|")}},

      {"an activity other than industrial writes no E500 family",
       [](int) {},
       {QStringLiteral("|E001|0|"), QStringLiteral("|E100|01122024|31122024|"),
        QStringLiteral("|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"),
        QStringLiteral("|E300|RJ|01122024|31122024|"), QStringLiteral("|E310|0|") + kZeros310 + u'|' + kZeros310 + u'|',
        QStringLiteral("|E990|6|")},
       {},
       QStringLiteral("RJ"),
       1},

      {"E110 takes the period's totals and sums the entries by history type and code positions; E111 lists the "
       "manual entries usable in the EFD; E116 the ICMS due with its payment data",
       [](int e) {
         fixture::totaisPeriodo(e * 10, {.Saida = 1000, .Entrada = 400, .EstornoCredito = 1, .EstornoDebito = 2,
                                         .SaldoAnterior = 3, .SaldoDevedor = 4, .Deducao = 5, .Recolher = 6,
                                         .SaldoTransportar = 7, .Obrigacao = 1, .Receita = QStringLiteral("046-2"),
                                         .Vencimento = {2025, 1, 20}});
         ajuste(e, OutrosDebitos, "SP000001", 10);       // third and fourth '0': total of adjustments of debits
         ajuste(e, OutrosDebitos, "SP300001", 20);       // third '3': adjustments of debits
         ajuste(e, OutrosCreditos, "SP020001", 30);      // '0' and '2': total of adjustments of credits
         ajuste(e, OutrosCreditos, "SP100001", 40);      // '1' and '0': adjustments of credits
         ajuste(e, EstornoCreditos, "SP010001", 5);      // a reversal: in no sum
         ajuste(e, DebitosEspeciais, "SP050001", 7);     // paid outside the apuração, not a fund: in no sum
         ajuste(e, ForaDoEfd, "SP000002", 99);           // not usable in the EFD: nowhere
         ajuste(e, OutrosCreditos, "SP020002", 11, QStringLiteral("M"), 1, QStringLiteral("CP"));  // automatic
         ajuste(e, OutrosDebitos, "SP000003", 2.5);
       },
       {QStringLiteral("|E110|1000,00|20,00|12,50|1,00|400,00|40,00|41,00|2,00|3,00|4,00|5,00|6,00|7,00|0,00|"),
        QStringLiteral("|E111|SP000001|Outros débitos|10|"), QStringLiteral("|E111|SP300001|Outros débitos|20|"),
        QStringLiteral("|E111|SP020001|Outros créditos|30|"), QStringLiteral("|E111|SP100001|Outros créditos|40|"),
        QStringLiteral("|E111|SP010001|Estorno de créditos|5|"), QStringLiteral("|E111|SP050001|Débitos especiais|7|"),
        QStringLiteral("|E111|SP000003|Outros débitos|2,5|"), QStringLiteral("|E116|000|6|20012025|046-2|||||122024|")},
       {QStringLiteral("E110"), QStringLiteral("E111"), QStringLiteral("E116")}},

      {"two entries with additional information and documents: each E111 followed by its own E112 and E113",
       ajustesComDetalhes,
       {QStringLiteral("|E111|SP029999|Outros créditos|100|"), QStringLiteral("|E112|GARE 123||0|||"),
        QStringLiteral("|E113|%e50|55|1||4521|05122024|M%e51|60,00|35241260746948000112550010000045211000045210|"),
        QStringLiteral("|E113|%e50|55|1||4521|05122024|M%e52|40,00|35241260746948000112550010000045211000045210|"),
        QStringLiteral("|E111|SP019999|Estorno de créditos|40|"),
        QStringLiteral("|E112||0001234-56.2024|1|Mandado de segurança|Liminar|"),
        QStringLiteral("|E113|%e50|01|1|2|77|03122024|M%e51|30,00||")},
       {QStringLiteral("E111"), QStringLiteral("E112"), QStringLiteral("E113")}},

      {"a manual FEEF entry of a company in SP is an E111 and a special debit, with its E116 of default codes",
       [](int e) { ajuste(e, Feef, "MT050001", 50, QStringLiteral("F"), 0, QString(), QStringLiteral("FEEF de dezembro")); },
       {QStringLiteral("|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|50,00|"),
        QStringLiteral("|E111|MT050001|FEEF de dezembro|50|"),
        QStringLiteral("|E116|090|50|05012025|9800||||Fundo Estadual de Equilíbrio Fiscal de Mato Grosso - FEEF/MT|122024|")},
       {QStringLiteral("E110"), QStringLiteral("E111"), QStringLiteral("E115"), QStringLiteral("E116")}},

      {"the same FEEF entry of a company in MG is an E115",
       [](int e) { ajuste(e, Feef, "MT050001", 50, QStringLiteral("F"), 0, QString(), QStringLiteral("FEEF de dezembro")); },
       {QStringLiteral("|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|50,00|"),
        QStringLiteral("|E115|MT050001|50|FEEF de dezembro|"),
        QStringLiteral("|E116|090|50|05012025|9800||||Fundo Estadual de Equilíbrio Fiscal de Mato Grosso - FEEF/MT|122024|")},
       {QStringLiteral("E110"), QStringLiteral("E111"), QStringLiteral("E115"), QStringLiteral("E116")},
       QStringLiteral("MG")},

      {"the four kinds of E116 with their default codes: the ICMS due without payment data, FEEF, FUNDERSUL per "
       "due date and the rate difference of the entry notes",
       [](int e) {
         fixture::totaisPeriodo(e * 10, {.Recolher = 270});
         ajuste(e, Feef, "MT050001", 50, QStringLiteral("F"));
         ajuste(e, Fundersul, "MS050002", 10, QStringLiteral("U"), 1, QString(), QString(), {2025, 1, 15});
         ajuste(e, Fundersul, "MS050002", 20, QStringLiteral("U"), 1, QString(), QString(), {2025, 1, 15});
         ajuste(e, Fundersul, "MS050002", 5, QStringLiteral("U"), 1, QString(), QString(), {2025, 1, 25});
         fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET gera_registro_e116_difal = 1, gerar_registro_c197 = 1 "
                                         "WHERE codigo_empresa = %1")
                              .arg(e));
         const int fornecedor = fixture::entidade({.Id = e * 100 + 1, .Cgc = QStringLiteral("60746948000112"),
                                                   .Inscricao = QStringLiteral("114814878119")});
         for (int n : {1, 2})
           fixture::nota({.Entrada = true, .Id = e * 100 + n, .Empresa = e,
                          .CodSit = n == 2 ? QStringLiteral("02") : QStringLiteral("00"), .Entidade = fornecedor,
                          .Itens = {{.Material = fixture::material({.Codigo = e * 100 + n}), .Cfop = 2556, .Aliquota = 12,
                                     .DiferencialAliquota = 6, .ValorDiferencial = 30.456,
                                     .CodigoAjusteDifal = QStringLiteral("SP70000001")}}});
       },
       // The special debits: FEEF 50,00, FUNDERSUL 35,00 and the rate difference 30,45 of C100 notes.
       {QStringLiteral("|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|270,00|0,00|115,45|"),
        QStringLiteral("|E111|MT050001||50|"),
        QStringLiteral("|E116||270|||||||122024|"),
        QStringLiteral("|E116|090|50|05012025|9800||||Fundo Estadual de Equilíbrio Fiscal de Mato Grosso - FEEF/MT|122024|"),
        QStringLiteral("|E116|090|30|15012025|910||||Recolhimento da contribuição destinada ao FUNDERSUL|122024|"),
        QStringLiteral("|E116|090|5|25012025|910||||Recolhimento da contribuição destinada ao FUNDERSUL|122024|"),
        QStringLiteral("|E116|090|30,45|10012025|1141||||Diferencial de Aliquota|122024|")},
       {QStringLiteral("E110"), QStringLiteral("E111"), QStringLiteral("E115"), QStringLiteral("E116")}},

      {"the book parameters of the company give the codes of the funds and of the rate difference",
       [](int e) {
         ajuste(e, Feef, "MT050001", 50, QStringLiteral("F"));
         ajuste(e, Fundersul, "MS050002", 10, QStringLiteral("U"), 1, QString(), QString(), {2025, 1, 15});
         fixture::Executa(QStringLiteral("INSERT INTO korva_fis.parametro_livros (codigo_empresa, codigo_receita_feef, "
                                         "id_tabela_obrigacao_feef, codigo_receita_fundersul, id_tabela_obrigacao_fundersul) "
                                         "VALUES (%1, 'R-FEEF', 6, 'R-FUND', 7)")
                              .arg(e));
       },
       {QStringLiteral("|E116|005|50|05012025|R-FEEF||||Fundo Estadual de Equilíbrio Fiscal de Mato Grosso - FEEF/MT|122024|"),
        QStringLiteral("|E116|006|10|15012025|R-FUND||||Recolhimento da contribuição destinada ao FUNDERSUL|122024|")},
       {QStringLiteral("E116")}},

      {"a state with ICMS-ST has its E200 family; a state without has none",
       substituicaoMg,
       {QStringLiteral("|E200|MG|01122024|31122024|"),
        QStringLiteral("|E210|1|3,00|150,00|0,00|17,00|0,00|600,00|9,00|0,00|450,00|0,00|450,00|0,00|0,00|"),
        QStringLiteral("|E220|MG100001|Outros débitos|8|"), QStringLiteral("|E220|MG120001|Outros créditos|15|"),
        QStringLiteral("|E250|999|450|09012025|100099|||||122024|")},
       {QStringLiteral("E200"), QStringLiteral("E210"), QStringLiteral("E220"), QStringLiteral("E250")}},

      {"DIFAL and FCP per state: the rows of a state summed, its entries per code, its payments per due date "
       "and revenue code; a state of register 0015 without a row gets an all-zero E310",
       [](int e) {
         difalBaPr(e);
         // RJ is a state of register 0015 through a note under substitution to a partner there.
         fixture::substituto(e, QStringLiteral("RJ"), QStringLiteral("81281645"));
         const int carioca = fixture::entidade({.Id = e * 100 + 1, .Cgc = QStringLiteral("33000167000101"),
                                                .Inscricao = QStringLiteral("81281645"), .Uf = QStringLiteral("RJ"),
                                                .Municipio = QStringLiteral("3304557"), .Cliente = true});
         fixture::nota({.Id = e * 100 + 1, .Empresa = e, .Entidade = carioca,
                        .Itens = {{.Produto = fixture::produto({.Codigo = QStringLiteral("ST-%1").arg(e)}), .Valor = 100,
                                   .Cfop = 6403, .Cst = 10, .Aliquota = 12, .BaseSt = 150, .AliquotaSt = 18,
                                   .IcmsSt = 15}}});
       },
       {QStringLiteral("|E300|BA|01122024|31122024|"),
        QStringLiteral("|E310|1|0,00|270,00|11,00|0,00|3,00|270,00|0,00|270,00|0,00|0|"
                       "0,00|40,00|0,00|0,00|0,00|0,00|0,00|40,00|0,00|0|"),
        QStringLiteral("|E311|BA000001|Outros débitos|10|"), QStringLiteral("|E311|BA020001|Outros créditos|3|"),
        QStringLiteral("|E316|003|270,00|09012025|100102|||||122024|"),
        QStringLiteral("|E316|003|40,00|09012025|100129|||||122024|"),
        QStringLiteral("|E300|PR|01122024|31122024|"),
        QStringLiteral("|E310|1|0,00|75,00|0,00|5,00|0,00|0,00|0,00|70,00|0,00|0|") + kZeros310 + u'|',
        QStringLiteral("|E316|003|70,00|09012025|100102|||||122024|"),
        QStringLiteral("|E300|RJ|01122024|31122024|"), QStringLiteral("|E310|0|") + kZeros310 + u'|' + kZeros310 + u'|'},
       {QStringLiteral("E300"), QStringLiteral("E310"), QStringLiteral("E311"), QStringLiteral("E316")}},

      {"IPI of an industrial company: every note line counts in VL_CONT_IPI, a cancelled note in nothing; E520 from "
       "the IPI ledger; E530 its non-reversal credit entries",
       ipi,
       {QStringLiteral("|E500|0|01122024|31122024|"), QStringLiteral("|E510|1101|00|550|500|50|"),
        QStringLiteral("|E510|5101|50|2200|2000|200|"), QStringLiteral("|E520|10,00|200,00|50,00|1,00|8,50|0,00|140,00|"),
        QStringLiteral("|E530|1|5,50|IPI01|9||Credito de IPIsobre devolucao|")},
       {QStringLiteral("E500"), QStringLiteral("E510"), QStringLiteral("E520"), QStringLiteral("E530")}},
  };

  int e = 100;
  for (const Caso& c : casos) {
    ++e;
    SCOPED_TRACE(c.Nome);
    empresaDoCaso(e, c.Uf, c.Atividade);
    c.Dados(e);
    const QStringList bloco = blocoE(roda(e, e * 10, QDate(2024, 12, 1)));
    QStringList escritas;
    for (const QString& l : bloco)
      if (c.Registros.isEmpty() || c.Registros.contains(l.mid(1, 4))) escritas << l;
    QStringList esperadas;
    for (QString l : c.Linhas) esperadas << l.replace(QStringLiteral("%e"), QString::number(e));
    EXPECT_EQ(escritas, esperadas) << escritas.join(u'\n').toStdString();
  }
}

// A small period with every family of block E; the block compared byte for byte.
TEST_F(BlocoETest, BlockEOfASmallPeriodIsTheExpectedText) {
  const int e = 150;
  empresaDoCaso(e, QStringLiteral("SP"), 0);
  fixture::totaisPeriodo(e * 10, {.Saida = 1800, .Entrada = 1080, .EstornoCredito = 40, .SaldoAnterior = 100,
                                  .SaldoDevedor = 560, .Recolher = 560, .Obrigacao = 1, .Receita = QStringLiteral("046-2"),
                                  .Vencimento = {2025, 1, 20}});
  ajustesComDetalhes(e);
  substituicaoMg(e);
  difalBaPr(e);
  ipi(e);

  const QStringList ls = roda(e, e * 10, QDate(2024, 12, 1));
  // The participant and the materials of E113 are listed in block 0.
  for (const char* prefixo : {"|0150|15050|", "|0200|M15051|", "|0200|M15052|"})
    EXPECT_TRUE(std::any_of(ls.begin(), ls.end(), [&](const QString& l) { return l.startsWith(QLatin1String(prefixo)); }))
        << prefixo;
  const QStringList bloco = blocoE(ls);
  QFile f(korva::test::sourceDir() + QStringLiteral("/tests/fiscal/efd_icms_ipi/golden/bloco_e.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray esperado = f.readAll();
  QByteArray produzido;
  for (const QString& l : bloco) produzido += l.toLatin1() + "\r\n";
  EXPECT_EQ(produzido, esperado) << produzido.toStdString();
}
