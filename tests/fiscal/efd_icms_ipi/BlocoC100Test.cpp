// Block B and the C100 family of block C over small periods, one case a row: each case builds its
// own company's notes and names the registers whose lines it expects, in file order. Every file also
// passes the structural check. Then a golden block C of one period byte for byte, with its C190
// lines against the sums of their C170 lines, and the pre-passes that feed scratch keys 13 and 16.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "frame/sped/SpedSql.h"
#include "platform/core/Exceptions.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Conexao.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <tuple>

using namespace korva::efd;
using namespace korva::sped;
using namespace efdteste;

namespace {

const QString kChave = QStringLiteral("35241247318295000102550010000000011000000013");

// The company of a case with its own CNPJ, an exercise and the period that starts on `inicio` (a
// month) as period `empresa` * 10.
void empresaDoCaso(int empresa, const QDate& inicio = QDate(2024, 12, 1), int gerarC197 = 0) {
  fixture::empresa({.Codigo = empresa, .Razao = QStringLiteral("Empresa do caso %1 Ltda").arg(empresa),
                    .Cgc = QStringLiteral("%1000100").arg(30000000 + empresa),
                    .Inscricao = QStringLiteral("%1").arg(120000000000LL + empresa), .GerarC197 = gerarC197});
  fixture::exercicio(empresa, QDate(inicio.year(), 1, 1), QDate(inicio.year(), 12, 31));
  fixture::periodo({.Id = empresa * 10, .Empresa = empresa, .Inicio = inicio});
}

// COD_OBS of a book observation, as registers 0460 and C195 write it.
QString codObs(int id) { return QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')).right(6); }

QString cnpjCliente(int id) { return QString::number(61000000000100LL + id * 10000LL); }

int cliente(int id, const QString& uf = QStringLiteral("SP")) {
  return fixture::entidade({.Id = id, .Nome = QStringLiteral("Cliente %1").arg(id),
                            .Cgc = cnpjCliente(id),
                            .Uf = uf, .Municipio = uf == u"SP" ? QStringLiteral("3550308") : QStringLiteral("2927408")});
}

struct Caso {
  const char* Nome;
  // Builds the data of company e (note ids e * 100 + n, entity ids e * 100 + 50 + n) and returns the
  // values that "{0}", "{1}" ... of the lines stand for.
  std::function<QStringList(int e)> Dados;
  QStringList Registros;
  QStringList Linhas;  // "%e" stands for the company
  QDate Inicio{2024, 12, 1};
  int GerarC197 = 0;
};

class BlocoC100Test : public SuiteEfd {
protected:
  static void SetUpTestSuite() {
    SuiteEfd::SetUpTestSuite();
    fixture::unidade(QStringLiteral("UN"), QStringLiteral("Unidade"));
  }

  // Runs the period of company `e` and returns the file's lines; `mensagens` the texts the run shows.
  static QStringList roda(int e, const QDate& inicio = QDate(2024, 12, 1),
                          const QStringList& mensagens = QStringList{msg::Concluido}, QByteArray* arquivo = nullptr) {
    const QByteArray bytes = rodaPeriodo(Layout018(), e, e * 10, inicio, {.Mensagens = mensagens, .Fragmento = true});
    if (arquivo) *arquivo = bytes;
    return linhas(bytes);
  }

};


QStringList campos(const QString& linha) { return linha.mid(1, linha.size() - 2).split(u'|'); }

double valor(const QString& campo) { return QString(campo).replace(u',', u'.').toDouble(); }

} // namespace

TEST_F(BlocoC100Test, BlockBIsAlwaysEmptyAndBlockCWithoutNotesHasNoMovement) {
  const int e = 20;
  empresaDoCaso(e);
  const QStringList ls = roda(e);
  EXPECT_EQ(doRegistro(ls, {QStringLiteral("B001"), QStringLiteral("B990"), QStringLiteral("C001"), QStringLiteral("C990")}),
            (QStringList{QStringLiteral("|B001|1|"), QStringLiteral("|B990|2|"), QStringLiteral("|C001|1|"),
                         QStringLiteral("|C990|2|")}));
}

TEST_F(BlocoC100Test, EdgeCasesOfTheNoteFamily) {
  const QList<Caso> casos{
      {"a cancelled note keeps its identification, with blank values and no children",
       [](int e) {
         const int c = cliente(e * 100 + 51);
         const int n = fixture::nota({.Id = e * 100 + 1, .Empresa = e, .CodSit = QStringLiteral("02"),
                                      .ChaveNfe = kChave, .Entidade = c, .Observacoes = QStringLiteral("Cancelada")});
         fixture::observacaoLivro(n, QStringLiteral("Nota cancelada pelo emitente"));
         return QStringList{};
       },
       {QStringLiteral("C100"), QStringLiteral("C110"), QStringLiteral("C170"), QStringLiteral("C190"), QStringLiteral("C195"),
        QStringLiteral("C197")},
       {QStringLiteral("|C100|1|0||55|02|1|%e01|%1|||||||||||||||||||||").arg(kChave)}},

      {"a note without observation gets no C110 nor the documents it refers to; one with observation gets both",
       [](int e) {
         const int c = cliente(e * 100 + 51);
         const int fornecedor = fixture::entidade({.Id = e * 100 + 52, .Cgc = QStringLiteral("60746948000112")});
         const int devolvida = fixture::nota({.Entrada = true, .Id = e * 100 + 1, .Empresa = e, .Serie = QStringLiteral("2"),
                                              .ChaveNfe = kChave, .Emissao = {2024, 11, 20}, .Entidade = fornecedor});
         for (int n : {2, 3}) {
           fixture::nota({.Id = e * 100 + n, .Empresa = e, .Entidade = c,
                          .Observacoes = n == 3 ? QStringLiteral("Devolução da nota %1").arg(devolvida) : QString(),
                          .Itens = {{.Cfop = 5202}}});
           fixture::devolucao(e * 100 + n, devolvida);
         }
         return QStringList{};
       },
       {QStringLiteral("C110"), QStringLiteral("C113")},
       {QStringLiteral("|C110|00%e03|Devolução da nota %e01|"),
        QStringLiteral("|C113|0|1|%e52|55|2||%e01|20112024|%1|").arg(kChave)}},

      {"before 01/04/2012 a third party's model 55 note has an empty key, the company's own keeps it",
       [](int e) {
         const int fornecedor = fixture::entidade({.Id = e * 100 + 51, .Cgc = QStringLiteral("60746948000112")});
         fixture::nota({.Entrada = true, .Id = e * 100 + 1, .Empresa = e, .ChaveNfe = kChave, .Emissao = {2012, 3, 5},
                        .Entidade = fornecedor, .Itens = {{.Cfop = 1102, .Aliquota = 0}}});
         fixture::nota({.Id = e * 100 + 2, .Empresa = e, .ChaveNfe = kChave, .Emissao = {2012, 3, 6},
                        .Entidade = fornecedor, .Itens = {{.Aliquota = 0}}});
         return QStringList{};
       },
       {QStringLiteral("C100")},
       {QStringLiteral("|C100|0|1|%e51|55|00|1|%e01||05032012|05032012|1000,00|0|0,00|0|1000,00|9|0,00|0|0,00|1000,00|"
                       "0,00|0,00|0,00|0,00|0,00|0,00|0|0|"),
        QStringLiteral("|C100|1|0|%e51|55|00|1|%e02|%1|06032012|06032012|1000,00|0|0,00|0|1000,00|9|0,00|0|0,00|1000,00|"
                       "0,00|0,00|0,00|0,00|0,00|0,00|0|0|").arg(kChave)},
       QDate(2012, 3, 1)},

      {"two C195 lines of one note: its C197 lines follow the first only",
       [](int e) {
         const int fornecedor = fixture::entidade({.Id = e * 100 + 51, .Cgc = QStringLiteral("60746948000112")});
         const int n = fixture::nota({.Entrada = true, .Id = e * 100 + 1, .Empresa = e, .Entidade = fornecedor,
                                      .Itens = {{.Material = fixture::material({.Codigo = e * 100 + 1}), .Cfop = 1556,
                                                 .Aliquota = 12, .DiferencialAliquota = 6, .ValorDiferencial = 60,
                                                 .CodigoAjusteDifal = QStringLiteral("SP90090104")}}});
         const int uso = fixture::observacaoLivro(n, QStringLiteral("Material de uso e consumo"));
         const int dif = fixture::observacaoLivro(n, QStringLiteral("Dif. Aliquota no vr de 60,00"));
         return QStringList{codObs(uso), codObs(dif)};
       },
       {QStringLiteral("C195"), QStringLiteral("C197")},
       {QStringLiteral("|C195|{1}|Dif. Aliquota no vr de 60,00|"),
        QStringLiteral("|C197|SP90090104|DIFERENCIAL DE ALIQUOTA|M%e01|1000,00|6,00|60,00|0,00|"),
        QStringLiteral("|C195|{0}|Material de uso e consumo|")},
       QDate(2024, 12, 1), 1},

      {"a CAT 66 observation gets the C197 lines of its own adjustment after its C195 line",
       [](int e) {
         const int fornecedor = fixture::entidade({.Id = e * 100 + 51, .Cgc = QStringLiteral("60746948000112")});
         const int n = fixture::nota({.Entrada = true, .Id = e * 100 + 1, .Empresa = e, .Entidade = fornecedor,
                                      .Itens = {{.Material = fixture::material({.Codigo = e * 100 + 1}), .Cfop = 1556,
                                                 .Aliquota = 12, .DiferencialAliquota = 6, .ValorDiferencial = 60,
                                                 .CodigoAjusteDifal = QStringLiteral("SP90090104")}}});
         const int dif = fixture::observacaoLivro(n, QStringLiteral("Dif. Aliquota no vr de 60,00"));
         const int cat66 = fixture::observacaoLivro(n, QStringLiteral("Crédito presumido da Portaria CAT 66"));
         for (double base : {600.0, 400.0})
           fixture::ajusteNota({.Nota = n, .Aliquota = 7, .Base = base, .Icms = base * 0.07, .Observacao = cat66});
         return QStringList{codObs(dif), codObs(cat66)};
       },
       {QStringLiteral("C195"), QStringLiteral("C197")},
       {QStringLiteral("|C195|{0}|Dif. Aliquota no vr de 60,00|"),
        QStringLiteral("|C197|SP90090104|DIFERENCIAL DE ALIQUOTA|M%e01|1000,00|6,00|60,00|0,00|"),
        QStringLiteral("|C195|{1}|Crédito presumido da Portaria CAT 66|"),
        QStringLiteral("|C197|SP10090719|Crédito presumido CAT 66||1000,00|7,00|70,00|0,00|")},
       QDate(2024, 12, 1), 1},

      {"a model 01 note without a bill gets no C140 nor C141; one with a bill both, installments by due date",
       [](int e) {
         const int c = cliente(e * 100 + 51);
         for (int n : {1, 2}) fixture::nota({.Id = e * 100 + n, .Empresa = e, .Modelo = QStringLiteral("01"), .Entidade = c});
         fixture::titulo({.Nota = e * 100 + 2, .Empresa = e, .Documento = QStringLiteral("DP-%1").arg(e), .Parcela = 2,
                          .Vencimento = {2025, 2, 10}, .Valor = 600});
         fixture::titulo({.Nota = e * 100 + 2, .Empresa = e, .Documento = QStringLiteral("DP-%1").arg(e), .Parcela = 1,
                          .Vencimento = {2025, 1, 10}, .Valor = 400});
         return QStringList{};
       },
       {QStringLiteral("C100"), QStringLiteral("C140"), QStringLiteral("C141")},
       {QStringLiteral("|C100|1|0|%e51|01|00|1|%e01||02122024|02122024|1000,00|0|0,00|0|1000,00|9|0,00|0|0,00|1000,00|"
                       "180,00|0,00|0,00|0,00|0,00|0,00|0|0|"),
        QStringLiteral("|C100|1|0|%e51|01|00|1|%e02||02122024|02122024|1000,00|1|0,00|0|1000,00|9|0,00|0|0,00|1000,00|"
                       "180,00|0,00|0,00|0,00|0,00|0,00|0|0|"),
        QStringLiteral("|C140|0|00||DP-%e|1|1000,00|"), QStringLiteral("|C141|01|10012025|400,00|"),
        QStringLiteral("|C141|02|10022025|600,00|")}},

      {"item amounts rounded, note and analytic amounts truncated, where the two differ in the second decimal",
       [](int e) {
         const int c = cliente(e * 100 + 51);
         fixture::nota({.Id = e * 100 + 1, .Empresa = e, .Entidade = c,
                        .Itens = {{.Quantidade = 2.1259, .Valor = 100, .BasePis = 100, .AliquotaPis = 1.65, .Pis = 0.015},
                                  {.Quantidade = 1, .Valor = 100, .BasePis = 100, .AliquotaPis = 1.65, .Pis = 0.015}}});
         // An entry whose relieved base times its rate is 2,49975.
         fixture::nota({.Entrada = true, .Id = e * 100 + 2, .Empresa = e, .Entidade = c,
                        .Itens = {{.Valor = 100, .Cfop = 1102, .Aliquota = 0, .BaseDesoneracao = 33.33,
                                   .AliquotaDesoneracao = 7.5}}});
         return QStringList{};
       },
       {QStringLiteral("C100"), QStringLiteral("C170"), QStringLiteral("C190")},
       {QStringLiteral("|C100|1|0|%e51|55|00|1|%e01||02122024|02122024|200,00|0|0,00|0|200,00|9|0,00|0|0,00|200,00|"
                       "36,00|0,00|0,00|0,00|0,04|0,00|0|0|"),
        QStringLiteral("|C170|1|||2,12500|UN|100,00|0,00|0|000|5102|5102|100,00|18,00|18,00|0,00|0,00|0,00|0|||0,00|0,00|"
                       "0,00|01|100,00|1,6500|||0,02|01|0,00|0,0000|||0,00||0,00|"),
        QStringLiteral("|C170|2|||1,00000|UN|100,00|0,00|0|000|5102|5102|100,00|18,00|18,00|0,00|0,00|0,00|0|||0,00|0,00|"
                       "0,00|01|100,00|1,6500|||0,02|01|0,00|0,0000|||0,00||0,00|"),
        QStringLiteral("|C190|000|5102|18,00|200,00|200,00|36,00|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|C100|0|1|%e51|55|00|1|%e02||02122024|02122024|100,00|0|0,00|0|100,00|9|0,00|0|0,00|100,00|"
                       "0,00|0,00|0,00|0,00|0,00|0,00|0|0|"),
        QStringLiteral("|C170|1|||1,00000|UN|100,00|0,00|0|000|1102|1102|100,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|"
                       "0,00|01|0,00|0,0000|||0,00|01|0,00|0,0000|||0,00||0,00|"),
        QStringLiteral("|C190|000|1102|0,00|100,00|100,00|0,00|0,00|0,00|2,49|0,00||")}},

      {"C191 once under each C190 group whose items carry FCP; none for a note whose FCP C101 declares",
       [](int e) {
         fixture::nota({.Id = e * 100 + 1, .Empresa = e, .Entidade = cliente(e * 100 + 51),
                        .Itens = {{.Valor = 100, .Fcp = 2.5}, {.Valor = 50, .Fcp = 1.25},
                                  {.Valor = 80, .Cfop = 5405, .Cst = 60, .Aliquota = 0}, {.Valor = 20, .Fcp = 0}}});
         fixture::nota({.Id = e * 100 + 2, .Empresa = e, .Entidade = cliente(e * 100 + 52, QStringLiteral("BA")),
                        .ConsumidorFinal = 1,
                        .Itens = {{.Valor = 500, .Cfop = 6108, .Aliquota = 7, .DifalDestino = 55, .Fcp = 10,
                                   .InterestadualDestino = 18, .IcmsRemetente = 0}}});
         return QStringList{};
       },
       {QStringLiteral("C101"), QStringLiteral("C190"), QStringLiteral("C191")},
       {QStringLiteral("|C190|000|5102|18,00|170,00|170,00|30,60|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|C191|3,75|0,00|0,00|"),
        QStringLiteral("|C190|060|5405|0,00|80,00|80,00|0,00|0,00|0,00|0,00|0,00||"),
        QStringLiteral("|C101|10,00|55,00|0,00|"),
        QStringLiteral("|C190|000|6108|7,00|500,00|500,00|35,00|0,00|0,00|0,00|0,00||")}},

      {"a model 01 output with its other taxes, carrier and the ISSQN of its service item; the carrier in 0150",
       [](int e) {
         const int transportadora = fixture::entidade({.Id = e * 100 + 52, .Nome = QStringLiteral("Transportadora"),
                                                       .Cgc = QStringLiteral("11444777000161")});
         const int n = fixture::nota({.Id = e * 100 + 1, .Empresa = e, .Modelo = QStringLiteral("01"),
                                      .Entidade = cliente(e * 100 + 51),
                                      .Itens = {{.Valor = 300}, {.Valor = 200, .Aliquota = 0, .TipoItem = QStringLiteral("S"),
                                                                 .BaseIssqn = 200, .AliquotaIssqn = 5, .Issqn = 10}}});
         fixture::impostoNota(n, 11, 200, 10, 200);
         fixture::impostoNota(n, 5, 500, 7.5);
         fixture::transporte(n, transportadora, QStringLiteral("XYZ9A87"), QStringLiteral("SP"), 3, 120.5, 118);
         return QStringList{cnpjCliente(e * 100 + 51)};
       },
       {QStringLiteral("0150"), QStringLiteral("C130"), QStringLiteral("C160"), QStringLiteral("C172")},
       {QStringLiteral("|0150|%e51|Cliente %e51|01058|{0}|||3550308||||||"),
        QStringLiteral("|0150|%e52|Transportadora|01058|11444777000161|||3550308||||||"),
        QStringLiteral("|C130|200,00|200,00|10,00|500,00|7,50|0,00|0,00|"),
        QStringLiteral("|C160|%e52|XYZ9A87|3|120,50|118,00|SP|"), QStringLiteral("|C172|200,00|5,00|10,00|")}},

      {"an imported item of a model 01 entry gets its import document",
       [](int e) {
         fixture::nota({.Entrada = true, .Id = e * 100 + 1, .Empresa = e, .Modelo = QStringLiteral("01"),
                        .Entidade = fixture::entidade({.Id = e * 100 + 51, .TipoPessoa = QStringLiteral("E"),
                                                       .Uf = QStringLiteral("EX"), .Pais = 2496}),
                        .Itens = {{.Cfop = 3102, .Pis = 16.5, .Cofins = 76, .Importacao = 0,
                                   .DocumentoImportacao = QStringLiteral("2412345678")}}});
         return QStringList{};
       },
       {QStringLiteral("C120")},
       {QStringLiteral("|C120|0|2412345678|16,50|76,00||")}},

      {"the coupon, the CF-e and the delivery place a note with observation refers to",
       [](int e) {
         fixture::Executa(QStringLiteral(
             "INSERT INTO korva_fin.pdv (id_pdv, codigo_empresa, codigo_pdv, serie_nota, modelo_documento_efd, numero_serie, "
             "codigo_caixa, sat_numero_serie_equipamento) VALUES (%1, %2, 'CX1', 'E1', '2D', 'BE091010100011234567', '001', "
             "NULL), (%3, %2, 'SAT1', NULL, '59', NULL, NULL, '900012345')").arg(e * 10 + 1).arg(e).arg(e * 10 + 2));
         const int entrega = fixture::entidade({.Id = e * 100 + 52, .Cgc = QStringLiteral("11444777000161"),
                                                .Inscricao = QStringLiteral("110.042.490.114"),
                                                .Municipio = QStringLiteral("3509502")});
         const int n = fixture::nota({.Id = e * 100 + 1, .Empresa = e, .Entidade = cliente(e * 100 + 51),
                                      .Observacoes = QStringLiteral("Referente ao cupom e ao CF-e")});
         fixture::referencia(n, QStringLiteral("2D"), QStringLiteral("123456789"), {2024, 12, 1}, e * 10 + 1);
         fixture::referencia(n, QStringLiteral("59"), QStringLiteral("000456"), {2024, 12, 1}, e * 10 + 2, kChave);
         fixture::Executa(QStringLiteral("INSERT INTO korva_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_entidade, "
                                         "id_entidade_entrega) VALUES (%1, %2, %3, %4); "
                                         "INSERT INTO korva_mat.nota_saida (id_nota_fiscal, codigo_empresa, id_ordem_venda) "
                                         "VALUES (%5, %2, %1)")
                              .arg(e * 10)
                              .arg(e)
                              .arg(e * 100 + 51)
                              .arg(entrega)
                              .arg(n));
         return QStringList{QStringLiteral("%1000100").arg(30000000 + e), QString::number(120000000000LL + e)};
       },
       {QStringLiteral("C114"), QStringLiteral("C115"), QStringLiteral("C116")},
       {QStringLiteral("|C114|2D|BE091010100011234567|001|123456|01122024|"),
        QStringLiteral("|C115|0|{0}|{1}||3550308|11444777000161|110042490114||3509502|"),
        QStringLiteral("|C116|59|900012345|%1|000456|01122024|").arg(kChave)}},
  };

  int empresa = 20;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    ++empresa;
    empresaDoCaso(empresa, c.Inicio, c.GerarC197);
    const QStringList valores = c.Dados(empresa);
    const QStringList obtidas = doRegistro(roda(empresa, c.Inicio), c.Registros);
    QStringList esperadas;
    for (QString l : c.Linhas) {
      l.replace(QStringLiteral("%e"), QString::number(empresa));
      for (int i = 0; i < valores.size(); ++i) l.replace(QStringLiteral("{%1}").arg(i), valores[i]);
      esperadas << l;
    }
    EXPECT_EQ(obtidas, esperadas) << obtidas.join(u'\n').toStdString();
  }
}

namespace {

// The period of the golden block C: outputs of models 55, 01 and 65, a cancelled one, and entries with
// a relieved ICMS, a rate difference and a CAT 66 adjustment, with observations, a bill and a carrier.
void periodoDourado(int e) {
  empresaDoCaso(e, QDate(2024, 12, 1), 1);
  fixture::Executa(QStringLiteral("UPDATE korva_fis.apuracao_icms SET gera_registro_c197 = 1 WHERE id_apuracao_icms = %1")
                       .arg(e * 10));
  const int c1 = cliente(e * 100 + 51);
  const int c2 = cliente(e * 100 + 52, QStringLiteral("BA"));
  const int f1 = fixture::entidade({.Id = e * 100 + 53, .Nome = QStringLiteral("Fornecedor Paraná"),
                                    .Cgc = QStringLiteral("60746948000112"), .Uf = QStringLiteral("PR"),
                                    .Municipio = QStringLiteral("4106902")});
  const int transportadora = fixture::entidade({.Id = e * 100 + 54, .Nome = QStringLiteral("Transportadora"),
                                                .Cgc = QStringLiteral("11444777000161")});
  fixture::produto({.Codigo = QStringLiteral("CAD-%1").arg(e), .Descricao = QStringLiteral("Caderno\tuniversitário")});
  fixture::produto({.Codigo = QStringLiteral("CAN-%1").arg(e), .Descricao = QStringLiteral("Caneta azul")});
  const QString cad = QStringLiteral("CAD-%1").arg(e), can = QStringLiteral("CAN-%1").arg(e);

  // Output 55 with two CFOPs and an ST item, its PIS and COFINS, an observation and a book observation.
  const int n1 = fixture::nota({.Id = e * 100 + 1, .Empresa = e, .ChaveNfe = kChave, .Emissao = {2024, 12, 2},
                                .Entidade = c1, .Observacoes = QStringLiteral("Pedido 4471\nentrega em duas etapas"),
                                .Itens = {{.Produto = cad, .Quantidade = 10, .Valor = 250, .BasePis = 250, .AliquotaPis = 1.65,
                                           .Pis = 4.125, .BaseCofins = 250, .AliquotaCofins = 7.6, .Cofins = 19},
                                          {.Produto = can, .Quantidade = 100, .Valor = 150, .Cfop = 5405, .Cst = 60,
                                           .Aliquota = 0, .BaseSt = 0, .IcmsSt = 0},
                                          {.Produto = cad, .Quantidade = 4, .Valor = 100, .BasePis = 100, .AliquotaPis = 1.65,
                                           .Pis = 1.65, .BaseCofins = 100, .AliquotaCofins = 7.6, .Cofins = 7.6}}});
  fixture::observacaoLivro(n1, QStringLiteral("Venda de material escolar"));
  // Cancelled.
  fixture::nota({.Id = e * 100 + 2, .Empresa = e, .CodSit = QStringLiteral("02"), .Emissao = {2024, 12, 3}, .Entidade = c1,
                 .Itens = {{.Produto = can}}});
  // Consumer note (65).
  fixture::nota({.Id = e * 100 + 3, .Empresa = e, .Modelo = QStringLiteral("65"), .Serie = QStringLiteral("2"),
                 .ChaveNfe = kChave, .Emissao = {2024, 12, 4}, .Itens = {{.Produto = can, .Quantidade = 2, .Valor = 3}}});
  // Output 01 to another state's consumer with FCP and the interstate shares, a bill of two installments
  // and a carrier.
  const int n4 = fixture::nota({.Id = e * 100 + 4, .Empresa = e, .Modelo = QStringLiteral("01"), .Emissao = {2024, 12, 5},
                                .Entidade = c2, .ConsumidorFinal = 1, .ModalidadeFrete = 0,
                                .Itens = {{.Produto = cad, .Quantidade = 20, .Valor = 500, .Cfop = 6108, .Aliquota = 7,
                                           .DifalDestino = 55, .Fcp = 10, .InterestadualDestino = 18, .Frete = 20}}});
  fixture::titulo({.Nota = n4, .Empresa = e, .Documento = QStringLiteral("D-%1").arg(n4), .Parcela = 1,
                   .Vencimento = {2025, 1, 5}, .Valor = 260});
  fixture::titulo({.Nota = n4, .Empresa = e, .Documento = QStringLiteral("D-%1").arg(n4), .Parcela = 2,
                   .Vencimento = {2025, 2, 5}, .Valor = 260});
  fixture::transporte(n4, transportadora);
  // Entry from Paraná: use and consumption with a rate difference, a relieved ICMS, a CAT 66 adjustment.
  const int m = fixture::material({.Codigo = e * 100 + 1, .Nome = QStringLiteral("Material de limpeza")});
  const int n5 = fixture::nota({.Entrada = true, .Id = e * 100 + 5, .Empresa = e, .ChaveNfe = kChave,
                                .Emissao = {2024, 12, 6}, .EntradaSaida = {2024, 12, 9}, .Entidade = f1,
                                .Observacoes = QStringLiteral("Compra para uso e consumo"),
                                .Itens = {{.Material = m, .Quantidade = 3.5, .Valor = 350, .Cfop = 2556, .Aliquota = 12,
                                           .DiferencialAliquota = 6, .ValorDiferencial = 21,
                                           .CodigoAjusteDifal = QStringLiteral("SP90090104"), .BaseDesoneracao = 100,
                                           .AliquotaDesoneracao = 12, .Desoneracao = 12,
                                           .CodigoDesoneracao = QStringLiteral("SP10000001")}}});
  fixture::observacaoLivro(n5, QStringLiteral("Dif. Aliquota no vr de 21,00"));
  const int cat66 = fixture::observacaoLivro(n5, QStringLiteral("Crédito outorgado CAT 66"));
  fixture::ajusteNota({.Nota = n5, .Aliquota = 7, .Base = 350, .Icms = 24.5, .Observacao = cat66});
}

QByteArray blocoC(const QByteArray& arquivo) {
  QByteArray out;
  for (const QByteArray& l : arquivo.split('\n'))
    if (l.startsWith("|C")) out += l + '\n';
  return out;
}

} // namespace

// Block C of one period byte for byte against golden/bloco_c_periodo.txt (the produced block is kept in
// the test output folder when they differ), and each C190 line the sums of its note's C170 lines of
// that CST, CFOP and rate.
TEST_F(BlocoC100Test, GoldenBlockCAndAnalyticLinesSumTheItems) {
  const int e = 60;
  periodoDourado(e);
  QByteArray arquivo;
  const QStringList ls = roda(e, QDate(2024, 12, 1), {msg::Concluido}, &arquivo);
  const QByteArray produzido = blocoC(arquivo);
  QFile f(korva::test::sourceDir() + QStringLiteral("/tests/fiscal/efd_icms_ipi/golden/bloco_c_periodo.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "golden/bloco_c_periodo.txt";
  const QByteArray esperado = f.readAll();
  if (produzido != esperado) {
    QDir().mkpath(korva::test::outputDir());
    QFile o(korva::test::outputDir() + QStringLiteral("/bloco_c_periodo.txt"));
    if (o.open(QIODevice::WriteOnly)) o.write(produzido);
  }
  EXPECT_EQ(QString::fromLatin1(produzido).toStdString(), QString::fromLatin1(esperado).toStdString());

  // Per note: (CST, CFOP, rate) -> base, ICMS, ST base, ST value of its C170 lines and of its C190 lines.
  using Grupo = std::tuple<QString, QString, QString>;
  using Somas = std::map<Grupo, std::array<double, 4>>;
  std::vector<std::pair<Somas, Somas>> notas;
  for (const QString& l : ls) {
    const QStringList c = campos(l);
    if (c[0] == u"C100") notas.emplace_back();
    if (c[0] == u"C170") {
      auto& s = notas.back().first[{c[9], c[10], c[13]}];
      for (int i = 0; i < 4; ++i) s[i] += valor(c[std::array{12, 14, 15, 17}[i]]);
    }
    if (c[0] == u"C190") {
      auto& s = notas.back().second[{c[1], c[2], c[3]}];
      for (int i = 0; i < 4; ++i) s[i] += valor(c[std::array{5, 6, 7, 8}[i]]);
    }
  }
  int comparadas = 0;
  for (const auto& [itens, analiticos] : notas) {
    if (itens.empty()) continue;  // a note without C170 lines (model 65, cancelled)
    EXPECT_EQ(itens.size(), analiticos.size());
    for (const auto& [g, s] : itens) {
      ASSERT_TRUE(analiticos.count(g)) << std::get<0>(g).toStdString() << "/" << std::get<1>(g).toStdString();
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(s[i], analiticos.at(g)[i], 0.005);
      ++comparadas;
    }
  }
  EXPECT_GE(comparadas, 4);
}

// The pre-passes before block 0: the input notes with a rate difference but no adjustment code go to
// key 16 and the inconsistency report (C100 and D100 alike), the carriers of C160 to key 13 and so to
// register 0150; the fiscal-printer validation runs first, once the companies the queries read are set.
TEST_F(BlocoC100Test, PrePassesFeedTheParticipantsAndTheInconsistencies) {
  const EfdLayout& l = Layout018();
  ASSERT_GE(l.Table.Start.size(), 6u);
  EXPECT_EQ(l.Table.Start[0].Type, SpedStep::Kind::Action);
  EXPECT_EQ(l.Table.Start[1].Reg.Query, QStringLiteral("Q_ValidaRegistroC400"));
  EXPECT_EQ(l.Table.Start[2].Reg.Query, QStringLiteral("Q_ValidaRegistroC197"));
  EXPECT_EQ(l.Table.Start[3].Reg.Query, QStringLiteral("Q_ValidaRegistroD197"));

  const int e = 70;
  empresaDoCaso(e, QDate(2024, 12, 1), 1);
  fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET gerar_registro_d197 = 1 WHERE codigo_empresa = %1").arg(e));
  const int f = fixture::entidade({.Id = e * 100 + 51, .Cgc = QStringLiteral("60746948000112")});
  const int transportadora = fixture::entidade({.Id = e * 100 + 52, .Nome = QStringLiteral("Transportes Ltda"),
                                                .Cgc = QStringLiteral("11444777000161")});
  fixture::Executa(QStringLiteral("INSERT INTO korva_mat.categoria_nota_entrada (id_categoria_nota_entrada, descricao) "
                                  "VALUES (%1, 'Uso e consumo sem código')").arg(e));
  // Without a code (C100 and D100), with the item's code, and without code but without observation.
  int n = 0;
  for (const auto& [registro, codigo, observa] :
       {std::tuple{"C100", "", true}, std::tuple{"D100", "", true}, std::tuple{"C100", "SP90090104", true},
        std::tuple{"C100", "", false}}) {
    ++n;
    fixture::nota({.Entrada = true, .Id = e * 100 + n, .Empresa = e, .Registro = QLatin1String(registro),
                   .Modelo = QLatin1String(registro) == u"D100" ? QStringLiteral("57") : QStringLiteral("55"),
                   .Documento = QStringLiteral("E%1").arg(n), .Categoria = e, .NomeCategoria = QStringLiteral("Uso e consumo"),
                   .Entidade = f,
                   .Itens = {{.Cfop = 1556, .DiferencialAliquota = 6, .ValorDiferencial = 60,
                              .CodigoAjusteDifal = QLatin1String(codigo)}}});
    if (observa) fixture::observacaoLivro(e * 100 + n, QStringLiteral("Dif. Aliquota no vr de 60,00"));
  }
  // A model 01 output whose carrier no note names.
  const int s = fixture::nota({.Id = e * 100 + 9, .Empresa = e, .Modelo = QStringLiteral("01"),
                               .Entidade = cliente(e * 100 + 53)});
  fixture::transporte(s, transportadora);

  const QStringList ls = roda(e, QDate(2024, 12, 1), {msg::Inconsistencias, msg::Concluido});
  EXPECT_EQ(umValor(QStringLiteral("SELECT string_agg(CAST(numero AS varchar), ',' ORDER BY numero) FROM korva.clausula_in "
                                   "WHERE chave = 16")),
            QStringLiteral("%1,%2").arg(e * 100 + 1).arg(e * 100 + 2));
  // The report's query for the company and the period.
  const QString inscricao = FindSql(Layout018().Table.SqlFolders, QStringLiteral("Q_Inscricao"))
                                .replace(QStringLiteral(":codigo_empresa"), QString::number(e))
                                .replace(QStringLiteral(":data_inicial"), QStringLiteral("'2024-12-01'"))
                                .replace(QStringLiteral(":data_final"), QStringLiteral("'2024-12-31'"));
  EXPECT_EQ(umValor(QStringLiteral("SELECT string_agg(detalhe, ',' ORDER BY codigo) FROM (%1) r WHERE ordem = 3").arg(inscricao)),
            QStringLiteral("Uso e consumo,Uso e consumo"));
  QStringList participantes;
  for (const QString& linha : doRegistro(ls, {QStringLiteral("0150")})) participantes << campos(linha)[1];
  EXPECT_EQ(participantes, (QStringList{QString::number(e * 100 + 51), QString::number(e * 100 + 52),
                                        QString::number(e * 100 + 53)}));
  EXPECT_TRUE(doRegistro(ls, {QStringLiteral("C160")}).contains(QStringLiteral("|C160|%1|ABC1D23|1|10,00|9,00|SP|")
                                                                     .arg(transportadora)));
}

// The notes of C100 that the family's children and C160's pre-pass select among are listed again in
// every run: a note entered after a run reaches the next run's children (observation, carrier, book
// observation) and its participants, another company's run in between lists only its own notes, and
// no run leaves its list behind in the session.
TEST_F(BlocoC100Test, EveryRunListsItsOwnNotesForTheChildren) {
  const int e = 90, outra = 91;
  empresaDoCaso(e);
  empresaDoCaso(outra);
  const int transportadora = fixture::entidade({.Id = e * 100 + 99, .Nome = QStringLiteral("Transportes Ltda"),
                                                .Cgc = QStringLiteral("11444777000161")});
  const auto notaCompleta = [&](int empresa, int id) {
    const int n = fixture::nota({.Id = id, .Empresa = empresa, .Modelo = QStringLiteral("01"),
                                 .Documento = QString::number(id), .Entidade = cliente(id + 50),
                                 .Observacoes = QStringLiteral("Observação da nota %1").arg(id)});
    fixture::transporte(n, transportadora);
    fixture::observacaoLivro(n, QStringLiteral("Observação do livro da nota %1").arg(id));
  };
  const QStringList filhos{QStringLiteral("C110"), QStringLiteral("C160"), QStringLiteral("C195")};
  const auto c110 = [](int id) { return QStringLiteral("|C110|%1|Observação da nota %2|").arg(codObs(id)).arg(id); };
  const QString listadas = QStringLiteral("SELECT count(*) FROM korva_fis.temp_notas_c100");

  notaCompleta(e, e * 100 + 1);
  QStringList ls = roda(e);
  EXPECT_EQ(doRegistro(ls, {QStringLiteral("C100")}).size(), 1);
  EXPECT_EQ(doRegistro(ls, filhos).size(), 3) << ls.join(u'\n').toStdString();
  EXPECT_EQ(umValor(listadas), QStringLiteral("0"));

  notaCompleta(outra, outra * 100 + 1);
  ls = roda(outra);
  EXPECT_EQ(doRegistro(ls, {QStringLiteral("C100")}).size(), 1);
  EXPECT_EQ(doRegistro(ls, {QStringLiteral("C110")}), (QStringList{c110(outra * 100 + 1)}));

  notaCompleta(e, e * 100 + 2);
  ls = roda(e);
  EXPECT_EQ(doRegistro(ls, {QStringLiteral("C100")}).size(), 2);
  EXPECT_EQ(doRegistro(ls, {QStringLiteral("C110")}), (QStringList{c110(e * 100 + 1), c110(e * 100 + 2)}));
  EXPECT_EQ(doRegistro(ls, {QStringLiteral("C160")}).size(), 2);
  EXPECT_EQ(doRegistro(ls, {QStringLiteral("C195")}).size(), 2);
  EXPECT_EQ(umValor(listadas), QStringLiteral("0"));
  // The carrier reached register 0150 through C160's pre-pass.
  QStringList participantes;
  for (const QString& linha : doRegistro(ls, {QStringLiteral("0150")})) participantes << campos(linha)[1];
  EXPECT_TRUE(participantes.contains(QString::number(transportadora))) << participantes.join(u',').toStdString();
}

TEST_F(BlocoC100Test, NumberFormatsOfTheBlock) {
  // Zero of any scale, sign, rounding half away from zero against truncation, Null.
  const std::array<std::pair<const char*, const char*>, 17> casos{{
      {"korva.efd_valor(0)", "0,00"},
      {"korva.efd_valor(CAST(0 AS numeric(15,4)))", "0,00"},
      {"korva.efd_valor(-0.009)", "0,00"},
      {"korva.efd_valor(1234.569)", "1234,56"},
      {"korva.efd_valor(-1234.569)", "-1234,56"},
      {"korva.efd_valor(7)", "7,00"},
      {"coalesce(korva.efd_valor(NULL), 'nulo')", "nulo"},
      {"korva.efd_arredondado(0, 2)", "0,00"},
      {"korva.efd_arredondado(CAST(0 AS numeric(15,2)), 4)", "0,0000"},
      {"korva.efd_arredondado(0, 3)", "0,000"},
      {"korva.efd_arredondado(0.004, 2)", "0,00"},
      {"korva.efd_arredondado(0.005, 2)", "0,01"},
      {"korva.efd_arredondado(-2.345, 2)", "-2,35"},
      {"korva.efd_arredondado(1.65, 4)", "1,6500"},
      {"coalesce(korva.efd_arredondado(NULL, 2), 'nulo')", "nulo"},
      {"korva.efd_quantidade(2.1259)", "2,12500"},
      {"korva.efd_quantidade(0)", "0,00000"},
  }};
  for (const auto& [expressao, esperado] : casos)
    EXPECT_EQ(umValor(QStringLiteral("SELECT %1").arg(QLatin1String(expressao))), QLatin1String(esperado)) << expressao;
}
