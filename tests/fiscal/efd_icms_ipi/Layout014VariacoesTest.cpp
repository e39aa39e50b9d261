// Layout 014 over variations of one scenario (dezembro_2020_leiaute_014), loaded once: each case
// changes a few rows, runs the writer, reads the lines it must and must not have, and puts the rows
// back, so that every case sees the scenario as it is plus its own change.
#include "EfdArquivo.h"
#include "EfdScenario.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/engine/GeracaoEfd.h"
#include "fiscal/efd_icms_ipi/layouts_014_016/Layout014.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "platform/core/Exceptions.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/FixturesBloco1.h"
#include "support/FixturesBlocoK.h"
#include "support/SpedScenario.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <tuple>
#include <ostream>

using namespace korva::efd;
using namespace efdteste;
namespace sc = korva::test::scenario;

namespace {

const char* const kCenario = "dezembro_2020_leiaute_014";

struct Variacao {
  const char* Nome;
  QStringList Muda;     // statements applied before the run
  std::function<void()> Monta{};  // rows built by the fixtures after them
  QStringList Desfaz;   // and after it
  QStringList Tem;      // whole lines the file must have
  QStringList NaoTem;   // register codes with no line ("0002" for "|0002|...")
  int Periodo = 10;
  bool BlocoH = false;
  bool Leiaute018 = false;  // the same data through layout 018
};

void PrintTo(const Variacao& v, std::ostream* os) { *os << v.Nome; }

QString periodo(const char* conjunto) {
  return QStringLiteral("UPDATE korva_fis.apuracao_icms SET %1 WHERE id_apuracao_icms = 10").arg(QLatin1String(conjunto));
}

// A second company of the same CNPJ and state registration (a group), with the output note 9006.
const QStringList kGrupo = {
    QStringLiteral("INSERT INTO korva_fis.empresa SELECT (jsonb_populate_record(NULL::korva_fis.empresa, "
                   "to_jsonb(e) || '{\"codigo_empresa\": 2}')).* FROM korva_fis.empresa e WHERE codigo_empresa = 1"),
    QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET codigo_empresa = 2 WHERE id_nota_fiscal = 9006")};
const QStringList kSemGrupo = {
    QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET codigo_empresa = 1 WHERE id_nota_fiscal = 9006"),
    QStringLiteral("DELETE FROM korva_fis.empresa WHERE codigo_empresa = 2")};

const QString kVoltaPeriodo =
    periodo("atividade_preponderante = 0, gera_bloco_k = 0, bloco_k_completo = 0, tipo_doc_bloco_k = 0");

// A product weighed in KG with a material of its own.
void produtoK() {
  const int m = fixture::material({.Codigo = 800001, .Tipo = QStringLiteral("P"), .Unidade = QStringLiteral("KG"),
                                   .TipoItem = QStringLiteral("04")});
  fixture::produto({.Codigo = QStringLiteral("K-PRESUNTO"), .Material = m, .Unidade = QStringLiteral("KG")});
}
// Two orders of that product, of the 2nd to the 5th and of the 9th to the 12th, each served with
// Kit de reparo (material 300) on its start.
void duasOrdens() {
  produtoK();
  const auto ordem = [](int id, QDate inicio, int fim, double peso, double kits) {
    fixture::ordemProducao({.Id = id, .Inicio = inicio, .Fim = QDateTime(QDate(2020, 12, fim), QTime(17, 0)),
                            .Lotes = {{.Produto = QStringLiteral("K-PRESUNTO"), .Quantidade = 1, .Peso = peso,
                                       .Data = QDate(2020, 12, fim)}},
                            .Insumos = {{.Material = 300, .Quantidade = kits}}, .Almoxarifado = 1});
  };
  ordem(901, QDate(2020, 12, 2), 5, 100, 2);
  ordem(902, QDate(2020, 12, 9), 12, 50.5, 3);
}
const QStringList kSemOrdens = {
    QStringLiteral("DELETE FROM korva_mat.item_requisicao WHERE id_requisicao IN "
                   "(SELECT id_requisicao FROM korva_mat.requisicao WHERE id_tabela_pcp IN (901, 902))"),
    QStringLiteral("DELETE FROM korva_mat.requisicao WHERE id_tabela_pcp IN (901, 902)"),
    QStringLiteral("DELETE FROM korva_pcp.lote_entrada WHERE id_tabela_pcp IN (901, 902)"),
    QStringLiteral("DELETE FROM korva_pcp.item_tabela_pcp WHERE id_tabela_pcp IN (901, 902)"),
    QStringLiteral("DELETE FROM korva_pcp.tabela_pcp WHERE id_tabela_pcp IN (901, 902)"),
    QStringLiteral("DELETE FROM korva_ven.produto WHERE codigo_produto = 'K-PRESUNTO'"),
    QStringLiteral("DELETE FROM korva_mat.material WHERE codigo_material = 800001")};

// A technical sheet of the produced item with a quarter of Kit de reparo, block K complete.
const QStringList kFicha = {
    periodo("gera_bloco_k = 1, bloco_k_completo = 0"),
    QStringLiteral("INSERT INTO korva_pcp.ficha_tecnica (id_ficha_tecnica, codigo_produto) VALUES (901, 'K-PRESUNTO')"),
    QStringLiteral("INSERT INTO korva_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, codigo_material, "
                   "quantidade) VALUES (9011, 901, 300, 0.25)")};
const QStringList kSemFicha = {
    QStringLiteral("DELETE FROM korva_pcp.ficha_tecnica_item WHERE id_ficha_tecnica = 901"),
    QStringLiteral("DELETE FROM korva_pcp.ficha_tecnica WHERE id_ficha_tecnica = 901")};

std::vector<Variacao> variacoes() {
  return {
      {.Nome = "industrial",
       .Tem = {QStringLiteral("|0002|00|"), QStringLiteral("|E500|0|01122020|31122020|"), QStringLiteral("|K001|1|"),
               QStringLiteral("|K990|2|"), QStringLiteral("|C001|0|")},
       .NaoTem = {QStringLiteral("K100"), QStringLiteral("0210")}},
      // In SP the entry of no origin and the FEEF debit are adjustments of the apuração (E111); the
      // FUNDERSUL entry is only in DEB_ESP. An item of type 04 without NCM shows "I" and its material.
      {.Nome = "sp_fundos_no_e111",
       .Tem = {QStringLiteral("|E111|SP000099|Outros débitos|12,5|"), QStringLiteral("|E111|SP050001|FEEF do mês|3|"),
               QStringLiteral("|E110|44,64|0,00|12,50|0,00|37,20|0,00|0,00|0,00|0,00|19,94|0,00|19,94|0,00|5,00|"),
               QStringLiteral("|0200|M300|Kit de reparo|||UN|04|I300||||0,00||")},
       .NaoTem = {QStringLiteral("E115")}},
      // In RJ (a state of table 5.2) both fund entries are additional information (E115), not E111.
      {.Nome = "rj_fundos_no_e115",
       .Muda = {QStringLiteral("UPDATE korva_fis.empresa SET uf = 'RJ' WHERE codigo_empresa = 1")},
       .Desfaz = {QStringLiteral("UPDATE korva_fis.empresa SET uf = 'SP' WHERE codigo_empresa = 1")},
       .Tem = {QStringLiteral("|E111|SP000099|Outros débitos|12,5|"), QStringLiteral("|E115|SP050001|3|FEEF do mês|"),
               QStringLiteral("|E115|MS050002|2|FUNDERSUL|")}},
      {.Nome = "nao_industrial",
       .Muda = {periodo("atividade_preponderante = 1")},
       .Desfaz = {kVoltaPeriodo},
       .NaoTem = {QStringLiteral("0002"), QStringLiteral("E500"), QStringLiteral("E510"), QStringLiteral("E520")}},
      // Stock without the production registers: K100 and K200 only, no technical sheets in block 0.
      {.Nome = "bloco_k_so_estoque",
       .Muda = {periodo("gera_bloco_k = 1, bloco_k_completo = 1")},
       .Desfaz = {kVoltaPeriodo},
       .Tem = {QStringLiteral("|K001|0|"), QStringLiteral("|K100|01122020|31122020|"),
               QStringLiteral("|K200|31122020|M300|3,000|0||")},
       .NaoTem = {QStringLiteral("0210"), QStringLiteral("K220"), QStringLiteral("K230"), QStringLiteral("K235"),
                  QStringLiteral("K250"), QStringLiteral("K010")}},
      {.Nome = "bloco_k_desligado_com_estoque",
       .Muda = {periodo("gera_bloco_k = 0, bloco_k_completo = 1")},
       .Desfaz = {kVoltaPeriodo},
       .Tem = {QStringLiteral("|K001|1|"), QStringLiteral("|K990|2|")},
       .NaoTem = {QStringLiteral("K100"), QStringLiteral("K200")}},
      // A state of the 0015 list without a DIFAL apuração: its E300 line with an E310 of zeros.
      {.Nome = "uf_0015_sem_difal",
       .Muda = {QStringLiteral("INSERT INTO korva_fis.substituto_tributario (codigo_empresa, uf, inscricao_estadual) "
                               "VALUES (1, 'RJ', '11.223.344')"),
                QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET aliquota_icms_st = 18 WHERE id_nota_fiscal = 9002")},
       .Desfaz = {QStringLiteral("DELETE FROM korva_fis.substituto_tributario WHERE uf = 'RJ'"),
                  QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET aliquota_icms_st = 0 WHERE id_nota_fiscal = 9002")},
       .Tem = {QStringLiteral("|0015|RJ|11223344|"), QStringLiteral("|E300|RJ|01122020|31122020|"),
               QStringLiteral("|E310|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                              "0,00|0|")}},
      // A month without documents: C001 and D001 without movement, E001 with it.
      {.Nome = "mes_sem_notas",
       .Muda = {QStringLiteral("INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, "
                               "data_final, atividade_preponderante) "
                               "SELECT 11, codigo_empresa, tipo, DATE '2020-11-01', DATE '2020-11-30', 0 "
                               "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 10")},
       .Desfaz = {QStringLiteral("DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 11")},
       .Tem = {QStringLiteral("|C001|1|"), QStringLiteral("|D001|1|"), QStringLiteral("|E001|0|"),
               QStringLiteral("|H001|1|")},
       .NaoTem = {QStringLiteral("C100"), QStringLiteral("C400"), QStringLiteral("C500"), QStringLiteral("C800"),
                  QStringLiteral("C860")},
       .Periodo = 11},
      // Layout 014 reads the company alone; 018 reads the note of the group's other company.
      {.Nome = "grupo_so_a_empresa", .Muda = kGrupo, .Desfaz = kSemGrupo,
       .NaoTem = {QStringLiteral("C100|1|0|806|55|00|1|9006")}},
      {.Nome = "grupo_no_018", .Muda = kGrupo, .Desfaz = kSemGrupo,
       .Tem = {QStringLiteral("|C100|1|0|806|55|00|1|9006||09122020|09122020|100,00|0|0,00|0|100,00|9|0,00|0|0,00|100,00|"
                              "0,00|0,00|0,00|0,00|0,00|0,00|0|0|")},
       .Leiaute018 = true},
      // The export note 9003 under an invoice whose container is no indirect export (NAT_EXP 0): 1100
      // and its 1105, no 1110.
      {.Nome = "exportacao_nat_exp_0",
       .Monta =
           [] {
             fixture::invoice({.Id = 70, .DataDeclaracao = {2020, 12, 3}, .DataBl = {2020, 12, 5}, .Averbacao = {2020, 12, 9}});
             fixture::ordemVenda(70, 1);
             fixture::container(70, 70, 70);
             fixture::notaDaOrdem(9003, 1, 70);
           },
       .Desfaz = {QStringLiteral("UPDATE korva_mat.nota_saida SET id_ordem_venda = NULL WHERE id_nota_fiscal = 9003"),
                  QStringLiteral("DELETE FROM korva_ven.container WHERE id_container = 70"),
                  QStringLiteral("DELETE FROM korva_ven.ordem_venda WHERE id_ordem_venda = 70"),
                  QStringLiteral("DELETE FROM korva_ven.invoice WHERE id_invoice = 70")},
       .Tem = {QStringLiteral("|1001|0|"), QStringLiteral("|1010|S|N|N|N|N|N|N|N|N|N|N|N|N|"),
               QStringLiteral("|1100|0|2412345678|03122020|0|241234567001|05122020|BL-77|05122020|09122020|10|249|"),
               QStringLiteral("|1105|55|1|9003||04122020|P-CANETA|"), QStringLiteral("|1990|5|")},
       .NaoTem = {QStringLiteral("1110")}},
      // One note in November: C100 alone of the five queries has a row, and C001 has movement.
      {.Nome = "c001_so_c100",
       .Muda = {QStringLiteral("INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, "
                               "data_final, atividade_preponderante) "
                               "SELECT 11, codigo_empresa, tipo, DATE '2020-11-01', DATE '2020-11-30', 0 "
                               "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 10"),
                QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET data_emissao = DATE '2020-11-09', "
                               "data_saida_entrada = DATE '2020-11-09' WHERE id_nota_fiscal = 9006")},
       .Desfaz = {QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET data_emissao = DATE '2020-12-09', "
                                 "data_saida_entrada = DATE '2020-12-09' WHERE id_nota_fiscal = 9006"),
                  QStringLiteral("DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 11")},
       .Tem = {QStringLiteral("|C001|0|"), QStringLiteral("|C100|1|0|806|55|00|1|9006||09112020|09112020|100,00|0|0,00|0|"
                                                          "100,00|9|0,00|0|0,00|100,00|0,00|0,00|0,00|0,00|0,00|0,00|0|0|")},
       .NaoTem = {QStringLiteral("C400"), QStringLiteral("C500"), QStringLiteral("C800"), QStringLiteral("C860")},
       .Periodo = 11},
      // Production with consumption: by the start month (tipo_doc_bloco_k 0) the two orders are one
      // K230 with the earliest start and latest end, its K235 summing both services at the last day.
      {.Nome = "bloco_k_producao_por_mes",
       .Muda = {periodo("gera_bloco_k = 1, bloco_k_completo = 0, tipo_doc_bloco_k = 0")},
       .Monta = duasOrdens,
       .Desfaz = kSemOrdens + QStringList{kVoltaPeriodo},
       .Tem = {QStringLiteral("|K001|0|"), QStringLiteral("|K230|02122020|12122020|1-202012|K-PRESUNTO|150,500|"),
               QStringLiteral("|K235|09122020|M300|5,000||")},
       .NaoTem = {QStringLiteral("K230|02122020|05122020"), QStringLiteral("K230|09122020|12122020")}},
      // By the start day (tipo_doc_bloco_k 1) each order is its own K230 with its own dates.
      {.Nome = "bloco_k_producao_por_dia",
       .Muda = {periodo("gera_bloco_k = 1, bloco_k_completo = 0, tipo_doc_bloco_k = 1")},
       .Monta = duasOrdens,
       .Desfaz = kSemOrdens + QStringList{kVoltaPeriodo},
       .Tem = {QStringLiteral("|K230|02122020|05122020|1-20201202|K-PRESUNTO|100,000|"),
               QStringLiteral("|K235|02122020|M300|2,000||"),
               QStringLiteral("|K230|09122020|12122020|1-20201209|K-PRESUNTO|50,500|"),
               QStringLiteral("|K235|09122020|M300|3,000||")}},
      // The produced item's technical sheet: a material component, a 0210 line under the item's 0200.
      {.Nome = "componente_material_0210",
       .Muda = kFicha,
       .Monta = duasOrdens,
       .Desfaz = kSemFicha + kSemOrdens + QStringList{kVoltaPeriodo},
       .Tem = {QStringLiteral("|0210|M300|0,250000|0,0000|")}},
      // A product component is listed by its text code (as a number it stopped the run).
      {.Nome = "componente_produto_0210",
       .Muda = kFicha + QStringList{QStringLiteral("INSERT INTO korva_pcp.ficha_tecnica_item (id_ficha_tecnica_item, "
                                                   "id_ficha_tecnica, codigo_produto, quantidade) VALUES (9012, 901, 'P-CADERNO', 2)")},
       .Monta = duasOrdens,
       .Desfaz = kSemFicha + kSemOrdens + QStringList{kVoltaPeriodo},
       .Tem = {QStringLiteral("|0210|M300|0,250000|0,0000|"), QStringLiteral("|0210|P-CADERNO|2,000000|0,0000|")}},
      // Coupons paid by card, one by credit and one by debit, through an operator whose entity block 0
      // lists only for its 1600 line.
      {.Nome = "cartoes_1600",
       .Monta =
           [] {
             fixture::operadora(70, 807);
             fixture::cupomCartao(71, 1, 70, 80, {2020, 12, 10});
             fixture::cupomCartao(72, 1, 70, 20.5, {2020, 12, 31});
             fixture::Executa(QStringLiteral("UPDATE korva_pdv.cupom_recebimento SET tipo_cartao = CASE id_cupom "
                                             "WHEN 71 THEN 'C' ELSE 'D' END WHERE id_cupom IN (71, 72)"));
           },
       .Desfaz = {QStringLiteral("DELETE FROM korva_pdv.cupom_recebimento WHERE id_cupom IN (71, 72)"),
                  QStringLiteral("DELETE FROM korva_pdv.cupom WHERE id_cupom IN (71, 72)"),
                  QStringLiteral("DELETE FROM korva_pdv.cartao_operadora WHERE id_cartao_operadora = 70")},
       .Tem = {QStringLiteral("|1010|N|N|N|N|N|N|S|N|N|N|N|N|N|"), QStringLiteral("|1600|807|80,00|20,50|"),
               QStringLiteral("|1990|4|"), QStringLiteral("|0150|807|Consumidor da Loja|01058||11144477735||3550308||||||")}},
      // Hanging quarters into the item's batches: another company's quarters of the same item and days
      // are not the company's consumption.
      {.Nome = "k235_tendal_so_a_empresa",
       .Muda = {periodo("gera_bloco_k = 1, bloco_k_completo = 0"), kGrupo.first()},
       .Monta =
           [] {
             produtoK();
             const int especie = fixture::especieGado(QStringLiteral("P-PAPEL"));
             for (const auto& [id, empresa, peso] : {std::tuple{901, 1, 100.0}, std::tuple{903, 2, 40.0}})
               fixture::ordemProducao({.Id = id, .Empresa = empresa, .Inicio = QDate(2020, 12, 2),
                                       .Fim = QDateTime(QDate(2020, 12, 5), QTime(17, 0)),
                                       .Lotes = {{.Produto = QStringLiteral("K-PRESUNTO"), .Quantidade = 1, .Peso = peso,
                                                  .Data = QDate(2020, 12, 5), .Especie = especie}},
                                       .Almoxarifado = 1});
           },
       .Desfaz = QStringList{QStringLiteral("DELETE FROM korva_pcp.quarteio WHERE id_lote_entrada IN (SELECT id_lote_entrada "
                                            "FROM korva_pcp.lote_entrada WHERE id_tabela_pcp IN (901, 903))"),
                             QStringLiteral("DELETE FROM korva_pec.especie_gado WHERE codigo_produto = 'P-PAPEL'"),
                             QStringLiteral("DELETE FROM korva_pcp.lote_entrada WHERE id_tabela_pcp = 903"),
                             QStringLiteral("DELETE FROM korva_pcp.item_tabela_pcp WHERE id_tabela_pcp = 903"),
                             QStringLiteral("DELETE FROM korva_pcp.tabela_pcp WHERE id_tabela_pcp = 903"),
                             QStringLiteral("DELETE FROM korva_pcp.linha_producao WHERE codigo_empresa = 2")} +
                 kSemOrdens + QStringList{kSemGrupo.last(), kVoltaPeriodo},
       .Tem = {QStringLiteral("|K230|02122020|05122020|1-202012|K-PRESUNTO|100,000|"),
               QStringLiteral("|K235|05122020|P-PAPEL|100,000||")},
       .NaoTem = {QStringLiteral("K235|05122020|P-PAPEL|140")}},
      // The inventory ticked: H005 with the total of its three items, each H010 at the average cost.
      {.Nome = "bloco_h",
       .Tem = {QStringLiteral("|H001|0|"), QStringLiteral("|H005|31122020|321,99|01|")},
       .BlocoH = true},
  };
}

class Layout014Variacoes : public ::testing::TestWithParam<Variacao> {
public:
  static void TearDownTestSuite() { carregado.Release(); }

protected:
  static sc::LoadedScenario carregado;
};

sc::LoadedScenario Layout014Variacoes::carregado;

QByteArray le(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_P(Layout014Variacoes, WritesWhatTheVariationAsks) {
  const Variacao& v = GetParam();
  const Cenario cenario = LeCenario(PastaCenarios() + u'/' + QLatin1String(kCenario));
  ASSERT_TRUE(carregado.Use(cenario.Nome, [&] { cenario.Carrega(); })) << "the scenario's data could not be built";
  for (const QString& sql : v.Muda) fixture::Executa(sql);
  if (v.Monta) v.Monta();

  const Execucao e = cenario.Para(QStringLiteral("014"));
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  EfdParams p;
  p.CodigoEmpresa = e.Empresa;
  p.IdApuracao = v.Periodo;
  p.DataInicial = v.Periodo == 10 ? e.Inicio : QDate(2020, 11, 1);
  p.DataFinal = v.Periodo == 10 ? e.Fim : QDate(2020, 11, 30);
  p.CaminhoArquivo = pasta.filePath(QStringLiteral("EFD.txt"));
  ScriptedServices s;
  EfdRun run(v.Leiaute018 ? Layout018() : Layout014(), p);
  OpcoesBlocoH h;
  h.Gerar = v.BlocoH;
  h.Custo = 1;
  AplicaBlocoH(run, h);
  QString falha;
  try {
    run.Execute();
  } catch (const Exception& x) {
    falha = x.Message();
  }
  for (const QString& sql : v.Desfaz) fixture::Executa(sql);
  ASSERT_TRUE(falha.isEmpty()) << falha.toStdString() << "\n" << s.MessageTexts().join(u'\n').toStdString();

  const QByteArray bytes = le(p.CaminhoArquivo);
  if (!v.Leiaute018) confereArquivo(bytes, verificadorDeFragmento());
  const QStringList l = linhas(bytes);
  for (const QString& t : v.Tem) EXPECT_TRUE(l.contains(t)) << "no line " << t.toStdString();
  for (const QString& code : v.NaoTem)
    for (const QString& x : l) EXPECT_FALSE(x.startsWith(u'|' + code + u'|')) << x.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, Layout014Variacoes, ::testing::ValuesIn(variacoes()),
                         [](const ::testing::TestParamInfo<Variacao>& i) { return std::string(i.param.Nome); });
