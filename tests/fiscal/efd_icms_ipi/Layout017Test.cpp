// The layout-017 writer: its table is layout 018's with the differences given as data, COD_VER "017"
// whatever the period, and its own SQL folder holding only the queries that differ. One small period
// written by both windows is compared byte for byte with golden/leiaute_017.txt and
// golden/leiaute_018.txt, and the lines in which the two files differ are exactly those the
// differences give.
#include "PeriodoEfd.h"

#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/U_ExportacaoEFD312.h"
#include "frame/sped/SpedTree.h"
#include "support/FixturesBloco1.h"
#include "support/FixturesBlocoC.h"

#include <QDir>
#include <QFile>

using namespace korva::efd;
using namespace korva::sped;
using namespace efdteste;

namespace {

QByteArray le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The golden file, or an empty text; the produced file is kept in the test output folder when they differ.
void comparaDourado(const QByteArray& produzido, const QString& nome) {
  const QByteArray esperado = le(korva::test::sourceDir() + QStringLiteral("/tests/fiscal/efd_icms_ipi/golden/") + nome);
  if (produzido != esperado) {
    QDir().mkpath(korva::test::outputDir());
    QFile o(korva::test::outputDir() + QStringLiteral("/") + nome);
    if (o.open(QIODevice::WriteOnly)) o.write(produzido);
  }
  EXPECT_EQ(QString::fromLatin1(produzido).toStdString(), QString::fromLatin1(esperado).toStdString()) << nome.toStdString();
}

// The lines of `a` that `b` lacks, in order, counted as a multiset.
QStringList faltamEm(const QStringList& a, const QStringList& b) {
  QStringList resto = b;
  QStringList out;
  for (const QString& l : a)
    if (!resto.removeOne(l)) out << l;
  return out;
}

class Layout017Test : public SuiteEfd {
protected:
  static void SetUpTestSuite() {
    SuiteEfd::SetUpTestSuite();
    fixture::unidade(QStringLiteral("UN"), QStringLiteral("Unidade"));
    for (const char* p : {"LIVRO-01", "CANETA-02"})
      fixture::produto({.Codigo = QLatin1String(p), .Descricao = QLatin1String(p)});
  }

};

} // namespace

// The table is 018's: the same registers in the same order with the same field counts, its SQL
// folder first; every difference names a step of 018's table, and the gates it lifts are gone. (That
// it is 018 plus its rows and nothing else is the layout dumps' test.)
TEST_F(Layout017Test, TheTableIsLayout018PlusItsDifferences) {
  const SpedLayout& t17 = Layout017().Table;
  const SpedLayout& t18 = Layout018().Table;
  EXPECT_EQ(t17.Code, QStringLiteral("017"));
  EXPECT_EQ(t17.Base, QStringLiteral("018"));
  EXPECT_EQ(t17.SqlFolders, QStringList{PastaSql017} + t18.SqlFolders);
  QStringList r17, r18;
  for (const Register* r : t17.Registers()) r17 << QStringLiteral("%1/%2").arg(r->Code).arg(t17.WrittenFields(*r));
  for (const Register* r : t18.Registers()) r18 << QStringLiteral("%1/%2").arg(r->Code).arg(t18.WrittenFields(*r));
  EXPECT_EQ(r17, r18);
  ASSERT_EQ(t17.Differences.size(), DiferencasLeiaute017().size());
  for (const SpedDifference& d : DiferencasLeiaute017()) {
    SCOPED_TRACE(d.Describe().toStdString());
    EXPECT_FALSE(d.Reason.isEmpty());
    if (d.Target.isEmpty()) continue;
    EXPECT_NE(t18.Find(d.Target), nullptr);
    if (d.Operation == SpedDifference::Op::Gate && d.When.IsAlways()) {
      EXPECT_TRUE(t17.At(d.Target).When.IsAlways());
      EXPECT_FALSE(t18.At(d.Target).When.IsAlways());
    }
  }
}

TEST_F(Layout017Test, CodVerIsAlways017) {
  for (const QDate& d : {QDate(2023, 1, 1), QDate(2023, 12, 1), QDate(2024, 1, 1), QDate(2025, 6, 1)}) {
    EXPECT_EQ(Layout017().CodVer(d), QStringLiteral("017")) << d.toString().toStdString();
    EXPECT_EQ(Layout018().CodVer(d), d >= QDate(2024, 1, 1) ? QStringLiteral("018") : QStringLiteral("017"));
  }
}

// The window of layout 017: its caption, and the table it writes.
TEST_F(Layout017Test, TheWindowOfLayout017) {
  TF_ExportacaoEFD312 w(nullptr, 1, 10, 0, QDate(2023, 12, 1), QDate(2023, 12, 31), QStringLiteral("/tmp/x.txt"), Variant());
  EXPECT_EQ(w.Caption(), QStringLiteral("Escrituração Fiscal Digital - V. 3.1.2"));
  EXPECT_EQ(&w.Layout(), &Layout017());
}

// One period from 01/01/2024 written by both windows: the 017 file carries "017"; a model 65 note
// gets its children; two C195 lines of one note (one of them a CAT 66 observation) open C197 once;
// C191 under every C190 line; relieved ICMS of outputs for every company; C500's voltage group
// whatever the connection type; no CAT 66 source in D197; 0150 only of the establishments with the
// same CNPJ and state registration; a manual bank credit counts in 1601 only under 018.
TEST_F(Layout017Test, GoldenFilesOfBothLayoutsDifferAsTheTableSays) {
  const int e = 7301;
  empresaDoCaso(e, QDate(2024, 12, 1));
  const int cliente = fixture::entidade({.Id = e * 100 + 1, .Cgc = QStringLiteral("22333444000155"), .Cliente = true});
  // A consumer note (model 65) and a model 55 output.
  fixture::nota({.Id = e * 100 + 10, .Empresa = e, .Modelo = QStringLiteral("65"), .Serie = QStringLiteral("3"),
                 .Itens = {{.Produto = QStringLiteral("CANETA-02"), .Valor = 12, .Cfop = 5102}}});
  fixture::nota({.Id = e * 100 + 11, .Empresa = e, .Entidade = cliente,
                 .Itens = {{.Produto = QStringLiteral("LIVRO-01"), .Valor = 80, .Cfop = 5102}}});
  // An input note with two book observations, one of them with a CAT 66 adjustment.
  const int entrada = fixture::nota({.Entrada = true, .Id = e * 100 + 20, .Empresa = e, .Entidade = cliente,
                                     .Itens = {{.Produto = QStringLiteral("LIVRO-01"), .Valor = 300, .Cfop = 1102}}});
  fixture::observacaoLivro(entrada, QStringLiteral("Observação comum da nota"));
  const int cat66 = fixture::observacaoLivro(entrada, QStringLiteral("Crédito CAT 66 da nota"));
  fixture::ajusteNota({.Nota = entrada, .Base = 300, .Icms = 12, .Observacao = cat66});
  // An input note without observation that settles supplies of the output note and the input note.
  const int suprimento = fixture::nota({.Entrada = true, .Id = e * 100 + 30, .Empresa = e, .Entidade = cliente,
                                        .Itens = {{.Produto = QStringLiteral("CANETA-02"), .Valor = 40, .Cfop = 1949}}});
  fixture::documentoReferenciado(e * 10 + 1, suprimento, e * 100 + 11, 0);
  fixture::documentoReferenciado(e * 10 + 2, suprimento, 0, entrada);
  // An output note with relieved ICMS and a book observation (the company has GERAR_REGISTRO_C197 0).
  const int desonerada = fixture::nota({.Id = e * 100 + 40, .Empresa = e, .Entidade = cliente,
                                        .Itens = {{.Produto = QStringLiteral("LIVRO-01"), .Valor = 100, .Cfop = 5102,
                                                   .Cst = 40, .Aliquota = 0, .Base = 0, .BaseDesoneracao = 100,
                                                   .AliquotaDesoneracao = 18, .Desoneracao = 18,
                                                   .CodigoDesoneracao = QStringLiteral("SP10000001")}}});
  fixture::observacaoLivro(desonerada, QStringLiteral("ICMS desonerado"));
  // An electricity bill without connection type but with its voltage group.
  fixture::contaConsumo({.Id = e * 100 + 50, .Empresa = e, .Documento = QStringLiteral("77001"),
                         .Entidade = cliente, .TipoLigacao = 0, .GrupoTensao = 14});
  // An input transport document whose observation carries a CAT 66 adjustment.
  const int transporte = fixture::nota({.Entrada = true, .Id = e * 100 + 60, .Empresa = e, .Registro = QStringLiteral("D100"),
                                        .Modelo = QStringLiteral("57"), .Entidade = cliente,
                                        .Itens = {{.Produto = QStringLiteral("CANETA-02"), .Valor = 90, .Cfop = 1353}}});
  const int obsFrete = fixture::observacaoLivro(transporte, QStringLiteral("Frete CAT 66"));
  fixture::ajusteNota({.Nota = transporte, .Codigo = QStringLiteral("SP10090720"), .Base = 90, .Icms = 3,
                       .Observacao = obsFrete});
  // An establishment with the company's CNPJ and another state registration: its supplier is a
  // participant only under 018.
  fixture::empresa({.Codigo = e + 1, .Razao = QStringLiteral("Filial do caso %1").arg(e),
                    .Cgc = QStringLiteral("%1000100").arg(31000000 + e), .Inscricao = QStringLiteral("139999999999")});
  const int fornecedorFilial =
      fixture::entidade({.Id = e * 100 + 2, .Nome = QStringLiteral("Fornecedor da filial"), .Cgc = QStringLiteral("33444555000166")});
  fixture::nota({.Entrada = true, .Id = e * 100 + 70, .Empresa = e + 1, .Entidade = fornecedorFilial,
                 .Itens = {{.Produto = QStringLiteral("CANETA-02"), .Valor = 30, .Cfop = 1102}}});
  // A manual credit and a receivable at one bank.
  fixture::opcoes1601(e, 1, 1, 0, 0);
  const int ag = fixture::agencia({.Id = e, .Cnpj = QStringLiteral("00000000777714")});
  fixture::movimento({.Id = e * 10 + 1, .Empresa = e, .Agencia = ag, .Origem = QStringLiteral("R"), .Valor = 50, .Titulos = 200});
  fixture::movimento({.Id = e * 10 + 2, .Empresa = e, .Agencia = ag, .Origem = QStringLiteral("B"), .Valor = 45});

  const QByteArray a17 = rodaPeriodo(Layout017(), e, e * 10, QDate(2024, 12, 1), {.Fragmento = true});
  const QByteArray a18 = rodaPeriodo(Layout018(), e, e * 10, QDate(2024, 12, 1), {.Fragmento = true});
  comparaDourado(a17, QStringLiteral("leiaute_017.txt"));
  comparaDourado(a18, QStringLiteral("leiaute_018.txt"));

  const QStringList l17 = linhas(a17), l18 = linhas(a18);
  ASSERT_FALSE(l17.isEmpty());
  ASSERT_FALSE(l18.isEmpty());
  EXPECT_TRUE(l17.first().startsWith(u"|0000|017|0|01122024|31122024|")) << l17.first().toStdString();
  EXPECT_TRUE(l18.first().startsWith(u"|0000|018|0|01122024|31122024|")) << l18.first().toStdString();
  // Block 9 and the closers count what differs; the data lines themselves, in file order, by prefix:
  const auto semContagens = [](const QStringList& ls) {
    QStringList out;
    for (const QString& l : ls)
      if (!l.startsWith(u"|9") && l.mid(2, 4) != u"990|") out << l;
    return out;
  };
  const auto prefixos = [](const QStringList& ls, const QStringList& esperados) {
    QStringList out;
    for (qsizetype i = 0; i < ls.size(); ++i)
      out << (i < esperados.size() && ls[i].startsWith(esperados[i]) ? esperados[i] : ls[i]);
    return out;
  };
  const QStringList s17 = semContagens(l17), s18 = semContagens(l18);
  // Layout 017: COD_VER; the supply note's 0450, C110 and its C113 lines for the output and the input
  // note it names; the model 65 note's C170 (both write its C190); a C191 under every C190 line, FCP
  // or not; the relieved ICMS of an output item in C197 though the company has GERAR_REGISTRO_C197 0;
  // C500's voltage group without a connection type; 1601 only of the receivables.
  const QString c191 = QStringLiteral("|C191|0,00|0,00|0,00|");
  const QStringList so17{QStringLiteral("|0000|017|"),
                         QStringLiteral("|0450|730130|NOTA SUPRIMENTOS REFERENCIADA|"),
                         QStringLiteral("|C170|1|CANETA-02|CANETA-02|1,00000|UN|12,00|"),
                         c191, c191, c191,
                         QStringLiteral("|C110|730130|NOTA SUPRIMENTOS REFERENCIADA|"),
                         QStringLiteral("|C113|1|0|730101|55|1||730111|02122024||"),
                         QStringLiteral("|C113|0|1|730101|55|1||730120|02122024||"),
                         c191, c191,
                         QStringLiteral("|C197|SP10000001|ICMS DESONERADO||100,00|18,00|18,00|0,00|"),
                         QStringLiteral("|C500|0|1|730101|06|00|1|||77001|05122024|05122024|1960,00|0,00|1960,00|0|0|"
                                        "0,00|1960,00|0,00|0|0||0,00|0,00||14|"),
                         QStringLiteral("|1601|777714||200|0|200|")};
  // Layout 018: COD_VER; the supplier of the establishment with the same CNPJ and another state
  // registration in 0150; the C197 of the CAT 66 observation (017 opens C197 for the first C195
  // only); C500 without connection type leaves the voltage group blank; the D197 of the transport
  // document's CAT 66 adjustment; the manual bank credit in 1601.
  const QStringList so18{QStringLiteral("|0000|018|"),
                         QStringLiteral("|0150|730102|Fornecedor da filial|01058|33444555000166|"),
                         QStringLiteral("|C197|SP10090719|"),
                         QStringLiteral("|C500|0|1|730101|06|00|1|||77001|05122024|05122024|1960,00|0,00|1960,00|0|0|"
                                        "0,00|1960,00|0,00|0|0||0,00|0,00||||"),
                         QStringLiteral("|D197|SP10090720|"),
                         QStringLiteral("|1601|777714||245|0|245|")};
  const QStringList d17 = faltamEm(s17, s18), d18 = faltamEm(s18, s17);
  EXPECT_EQ(prefixos(d17, so17), so17);
  EXPECT_EQ(prefixos(d18, so18), so18);
}
