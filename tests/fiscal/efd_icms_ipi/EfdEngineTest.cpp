// The EFD run over a synthetic register table: children per parent row with gates and first-row
// registers, the same lines from a merged child read in step with the parent, shared counters, the
// feeds of a pre-pass, composed lines, and SQL inherited from a neighbouring layout's folder.
#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"
#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "frame/sped/SpedTree.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Conexao.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace korva::efd;
using namespace korva::sped;

namespace {

class EfdEngineTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(QStringLiteral(
        "CREATE TABLE public.t_pai (id integer PRIMARY KEY, nome varchar(20), tipo char(1));"
        "INSERT INTO public.t_pai VALUES (1, 'Um', 'A'), (2, 'Dois', 'B'), (3, 'Três', 'A'), (4, 'Quatro', 'A');"
        "CREATE TABLE public.t_filho (id_pai integer, seq integer, item varchar(10), qtd numeric);"
        "INSERT INTO public.t_filho VALUES (1, 1, 'X', 1), (1, 2, 'Y', 2), (3, 1, 'Z', 3), (4, 1, 'W', 0),"
        " (9, 1, 'orfao', 1), (2, 1, 'B1', 5);"));
    db_ = abreConexao();
  }
  static void TearDownTestSuite() { db_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(base_.isValid() && proprio_.isValid() && saida_.isValid());
    grava(base_, QStringLiteral("Q_RegistroY001"), QStringLiteral("SELECT 'Y001' AS reg, '0' AS ind_mov FROM dual"));
    grava(base_, QStringLiteral("Q_RegistroY100"),
          QStringLiteral("SELECT 'Y100' AS reg, CAST(id AS varchar) AS cod, nome, tipo, id FROM public.t_pai "
                         "ORDER BY id"));
    grava(base_, QStringLiteral("Q_RegistroY110"),
          QStringLiteral("SELECT 'Y110' AS reg, item, CAST(qtd AS varchar) AS qtd FROM public.t_filho "
                         "WHERE id_pai = CAST(:id_pai AS integer) ORDER BY seq"));
    grava(base_, QStringLiteral("Q_RegistroY120"),
          QStringLiteral("SELECT 'Y120' AS reg, item FROM public.t_filho WHERE id_pai = CAST(:id_pai AS integer) "
                         "ORDER BY seq"));
    // The merged children read only the rows of the parent's query (a row of no parent fails the run).
    grava(base_, QStringLiteral("Q_Y110_Todos"),
          QStringLiteral("SELECT 'Y110' AS reg, item, CAST(qtd AS varchar) AS qtd, id_pai FROM public.t_filho "
                         "WHERE id_pai IN (SELECT id FROM public.t_pai) ORDER BY id_pai, seq"));
    grava(base_, QStringLiteral("Q_Y120_Todos"),
          QStringLiteral("SELECT 'Y120' AS reg, item, id_pai FROM public.t_filho "
                         "WHERE id_pai IN (SELECT id FROM public.t_pai) ORDER BY id_pai, seq"));
    grava(base_, QStringLiteral("Q_Filhos"),
          QStringLiteral("SELECT item, qtd, id_pai FROM public.t_filho ORDER BY id_pai, seq"));
    for (const char* nome : {"Q_Registro9001", "Q_Registro9900"}) {
      QFile f(QStringLiteral(":/efd_icms_ipi/layouts_017_018/sql/") + QString::fromLatin1(nome) +
              QStringLiteral(".sql"));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      grava(base_, QString::fromLatin1(nome), QString::fromUtf8(f.readAll()));
    }
  }

  static void grava(const QTemporaryDir& pasta, const QString& nome, const QString& sql) {
    QFile f(pasta.filePath(nome + QStringLiteral(".sql")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sql.toUtf8());
  }

  // Block Y: Y001, Y100 per parent with Y110 (only for parents of type A) and Y120 (its first child
  // only), Y990; then block 9.
  EfdLayout layout(bool merge) const {
    EfdLayout efd;
    SpedLayout& l = efd.Table;
    l.Code = QStringLiteral("teste");
    l.SqlFolders = {base_.path()};
    l.StartKeys = {2};
    l.FieldCounts = {{QStringLiteral("Y001"), 2}, {QStringLiteral("Y100"), 3}, {QStringLiteral("Y110"), 3},
                     {QStringLiteral("Y120"), 2}, {QStringLiteral("9001"), 2}};
    const Gate tipoA = Gate::Hook(QStringLiteral("tipoA"),
                                  [](const SpedContext& c) { return c.Row(QStringLiteral("tipo")).toString() == u"A"; });
    const std::vector<Binding> pai = {BindParent(QStringLiteral("id_pai"), QStringLiteral("id"))};
    SpedBlock y = SpedBlock::Of(QStringLiteral("Y"));
    y.Steps.push_back(Reg({.Code = QStringLiteral("Y100")}));
    if (merge) {
      y.Steps.push_back(Reg({.Code = QStringLiteral("Y110"), .Parent = QStringLiteral("Y100"),
                             .Query = QStringLiteral("Q_Y110_Todos"), .Key = QStringLiteral("id_pai"),
                             .ParentKey = QStringLiteral("id"), .When = tipoA}));
      y.Steps.push_back(Reg({.Code = QStringLiteral("Y120"), .Parent = QStringLiteral("Y100"), .Each = Lines::FirstRow,
                             .Query = QStringLiteral("Q_Y120_Todos"), .Key = QStringLiteral("id_pai"),
                             .ParentKey = QStringLiteral("id"), .When = tipoA}));
    } else {
      y.Steps.push_back(Reg({.Code = QStringLiteral("Y110"), .Parent = QStringLiteral("Y100"), .PerParent = true,
                             .When = tipoA, .Bindings = pai}));
      y.Steps.push_back(Reg({.Code = QStringLiteral("Y120"), .Parent = QStringLiteral("Y100"), .Each = Lines::FirstRow,
                             .PerParent = true, .When = tipoA, .Bindings = pai}));
    }
    l.Blocks = {y, SpedBlock::Block9()};
    return efd;
  }

  QByteArray executa(const EfdLayout& l) {
    EfdParams p;
    p.CodigoEmpresa = 1;
    p.DataInicial = QDate(2024, 1, 1);
    p.DataFinal = QDate(2024, 1, 31);
    p.CaminhoArquivo = saida_.filePath(QStringLiteral("teste.txt"));
    EfdRun run(l, p);
    run.Execute();
    QFile f(p.CaminhoArquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }

  static std::unique_ptr<TDatabase> db_;
  QTemporaryDir base_, proprio_, saida_;
  ScriptedServices servicos_;
};

std::unique_ptr<TDatabase> EfdEngineTest::db_;

const char kEsperado[] =
    "|Y001|0|\r\n"
    "|Y100|1|Um|\r\n"
    "|Y110|X|1|\r\n"
    "|Y110|Y|2|\r\n"
    "|Y120|X|\r\n"
    "|Y100|2|Dois|\r\n"
    "|Y100|3|Tr\xeas|\r\n"
    "|Y110|Z|3|\r\n"
    "|Y120|Z|\r\n"
    "|Y100|4|Quatro|\r\n"
    "|Y110|W|0|\r\n"
    "|Y120|W|\r\n"
    "|Y990|13|\r\n"
    "|9001|0|\r\n"
    "|9900|9001|1|\r\n"
    "|9900|Y001|1|\r\n"
    "|9900|Y100|4|\r\n"
    "|9900|Y110|4|\r\n"
    "|9900|Y120|3|\r\n"
    "|9900|Y990|1|\r\n"
    "|9900|9900|9|\r\n"
    "|9900|9990|1|\r\n"
    "|9900|9999|1|\r\n"
    "|9990|12|\r\n"
    "|9999|25|\r\n";

} // namespace

// Children per parent row, gated by the parent's row; a first-row child writes one line.
TEST_F(EfdEngineTest, ChildrenPerParentRow) {
  EXPECT_EQ(executa(layout(false)), QByteArray(kEsperado));
  EXPECT_EQ(servicos_.MessageTexts(), QStringList{msg::Concluido});
}

// The same children read in step with their parent from one query each: the same bytes, the rows of
// gated parents passed by.
TEST_F(EfdEngineTest, MergedChildrenWriteTheSameLines) {
  EXPECT_TRUE(UnorderedMerges(layout(true).Table).isEmpty());
  EXPECT_EQ(executa(layout(true)), QByteArray(kEsperado));
}

// A parent out of the merge key's order stops the run instead of losing lines.
TEST_F(EfdEngineTest, MergeRefusesAParentOutOfOrder) {
  grava(base_, QStringLiteral("Q_RegistroY100"),
        QStringLiteral("SELECT 'Y100' AS reg, CAST(id AS varchar) AS cod, nome, tipo, id FROM public.t_pai "
                       "ORDER BY id DESC"));
  try {
    executa(layout(true));
    ADD_FAILURE() << "the run did not fail";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("não estão na ordem"))) << e.Message().toStdString();
  }
  EXPECT_EQ(servicos_.MessageTexts(), QStringList{msg::Erro});
  EXPECT_FALSE(QFile::exists(saida_.filePath(QStringLiteral("teste.txt"))));
}

// A layout reads a query from its own folder first and inherits the others from its neighbour's.
TEST_F(EfdEngineTest, QueriesInheritedFromTheNeighbour) {
  grava(proprio_, QStringLiteral("Q_RegistroY100"),
        QStringLiteral("SELECT 'Y100' AS reg, CAST(id AS varchar) AS cod, upper(nome) AS nome, tipo, id "
                       "FROM public.t_pai ORDER BY id"));
  EfdLayout l = layout(false);
  l.Table.SqlFolders = {proprio_.path(), base_.path()};
  QByteArray esperado(kEsperado);
  esperado.replace("|Um|", "|UM|").replace("|Dois|", "|DOIS|").replace("|Quatro|", "|QUATRO|");
  esperado.replace("|Tr\xeas|", "|TR\xcaS|");
  EXPECT_EQ(executa(l), esperado);
}

// Registers sharing a counter count as one; a composed line is counted like any other.
TEST_F(EfdEngineTest, SharedCountersAndComposedLines) {
  EfdLayout l = layout(false);
  l.Table.At(QStringLiteral("Y120")).Counter = QStringLiteral("Y110");
  l.Table.InsertAfter(QStringLiteral("Y100"),
                      Reg({.Code = QStringLiteral("Y105"), .Parent = QStringLiteral("Y100"), .NoQuery = true,
                           .Compose = [](SpedRun& run) {
                             run.WriteLine(QStringLiteral("|Y105|") + run.Row(QStringLiteral("nome")).toString() + u'|',
                                           QStringLiteral("Y105"));
                           }}));
  const QByteArray bytes = executa(l);
  EXPECT_TRUE(bytes.contains("|Y100|1|Um|\r\n|Y105|Um|\r\n|Y110|X|1|\r\n"));
  EXPECT_TRUE(bytes.contains("|9900|Y105|4|\r\n"));
  EXPECT_TRUE(bytes.contains("|9900|Y110|7|\r\n"));
  EXPECT_FALSE(bytes.contains("|9900|Y120|"));
  EXPECT_TRUE(bytes.contains("|Y990|17|\r\n"));
}

// A pre-pass writes no line; its rows feed the scratch keys by their conditions, and its hook sees
// each row.
TEST_F(EfdEngineTest, PrePassFeedsTheScratchKeys) {
  EfdLayout l = layout(false);
  double total = 0;
  l.Table.Start.push_back(PrePass({.Code = QStringLiteral("filhos"), .Query = QStringLiteral("Q_Filhos"),
                                   .Feeds = {FeedNumero(13, QStringLiteral("qtd"), Feed::When::Positive),
                                             FeedCaracter(10, QStringLiteral("item"), Feed::When::NotBlank),
                                             FeedBoth(6, QStringLiteral("item"), QStringLiteral("id_pai"))},
                                   .AfterRow = [&total](SpedRun& run) {
                                     total += run.Row(QStringLiteral("qtd")).toDouble();
                                   }}));
  l.Table.StartKeys = {2, 6, 10, 13};
  EXPECT_EQ(executa(l), QByteArray(kEsperado));
  EXPECT_EQ(umValor(QStringLiteral("SELECT string_agg(CAST(CAST(numero AS integer) AS varchar), ',' ORDER BY numero) "
                                   "FROM korva.clausula_in WHERE chave = 13")),
            QStringLiteral("1,1,2,3,5"));
  EXPECT_EQ(umValor(QStringLiteral("SELECT string_agg(caracter, ',' ORDER BY caracter) FROM korva.clausula_in "
                                   "WHERE chave = 10")),
            QStringLiteral("B1,W,X,Y,Z,orfao"));
  EXPECT_EQ(umValor(QStringLiteral(
                "SELECT string_agg(caracter || ':' || CAST(CAST(numero AS integer) AS varchar), ',' ORDER BY "
                "caracter) FROM korva.clausula_in WHERE chave = 6")),
            QStringLiteral("B1:2,W:4,X:1,Y:1,Z:3,orfao:9"));
  EXPECT_DOUBLE_EQ(total, 12.0);
}
