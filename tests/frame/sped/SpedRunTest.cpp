// The SPED run over synthetic layouts and small tables of the test database: merged children and the
// per-parent form write the same file; every way a merge could lose a line fails the run instead;
// gates, block openers and closers, count stores, pre-pass feeds, the after-file step, a derived
// layout, and the query modes.
#include "frame/sped/SpedRun.h"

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

using namespace korva::sped;

namespace {

const QString kFalha = QStringLiteral("Erro ao tentar gerar o arquivo!");

class SpedRunTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(QStringLiteral(
        "CREATE TABLE public.s_pai (id integer PRIMARY KEY, nome varchar(20), tipo char(1));"
        "INSERT INTO public.s_pai VALUES (1, 'Um', 'A'), (2, 'Dois', 'B'), (3, 'Três', 'A'), (4, 'Quatro', 'A');"
        "CREATE TABLE public.s_filho (id integer PRIMARY KEY, id_pai integer, seq integer, item varchar(10), qtd numeric);"
        "INSERT INTO public.s_filho VALUES (10, 1, 1, 'X', 1), (11, 1, 2, 'Y', 2), (12, 2, 1, 'B1', 5),"
        " (13, 3, 1, 'Z', 3), (14, 4, 1, 'W', 0);"
        "CREATE TABLE public.s_neto (id_filho integer, seq integer, obs varchar(10));"
        "INSERT INTO public.s_neto VALUES (10, 1, 'x1'), (10, 2, 'x2'), (12, 1, 'b1'), (14, 1, 'w1');"));
    db_ = abreConexao();
  }
  static void TearDownTestSuite() { db_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(base_.isValid() && proprio_.isValid() && saida_.isValid());
    grava(base_, "Q_RegistroY001",
          "SELECT 'Y001' AS reg, CASE WHEN CAST(:tem_movimento AS integer) = 1 THEN '0' ELSE '1' END AS ind_mov "
          "FROM dual");
    grava(base_, "Q_RegistroY100",
          "SELECT 'Y100' AS reg, CAST(id AS varchar) AS cod, nome, tipo, id FROM public.s_pai ORDER BY id");
    grava(base_, "Q_RegistroY110",
          "SELECT 'Y110' AS reg, f.item, CAST(f.qtd AS varchar) AS qtd, f.id_pai, f.id FROM public.s_filho f "
          "ORDER BY f.id_pai, f.seq");
    grava(base_, "Q_RegistroY111",
          "SELECT 'Y111' AS reg, obs, id_filho FROM public.s_neto ORDER BY id_filho, seq");
    grava(base_, "Q_RegistroY120",
          "SELECT 'Y120' AS reg, item, id_pai FROM public.s_filho ORDER BY id_pai, seq");
    grava(base_, "Q_Y110_PorPai",
          "SELECT 'Y110' AS reg, item, CAST(qtd AS varchar) AS qtd, id FROM public.s_filho "
          "WHERE id_pai = CAST(:id_pai AS integer) ORDER BY seq");
    grava(base_, "Q_Y111_PorPai",
          "SELECT 'Y111' AS reg, obs FROM public.s_neto WHERE id_filho = CAST(:id_filho AS integer) ORDER BY seq");
    grava(base_, "Q_Y120_PorPai",
          "SELECT 'Y120' AS reg, item FROM public.s_filho WHERE id_pai = CAST(:id_pai AS integer) ORDER BY seq");
    grava(base_, "Q_Registro9001",
          "SELECT '9001' AS reg, CASE WHEN CAST(:tem_movimento AS integer) = 1 THEN '0' ELSE '1' END AS ind_mov "
          "FROM dual");
    grava(base_, "Q_Contagens",
          "SELECT '9900' AS reg, c.caracter AS reg_blc, CAST(CAST(trunc(c.numero) AS bigint) AS varchar) AS qtd_reg_blc "
          "FROM korva.clausula_in c WHERE c.chave = CAST(:chave AS integer) AND c.numero > 0 "
          "ORDER BY c.caracter COLLATE \"C\"");
  }

  static void grava(const QTemporaryDir& pasta, const char* nome, const char* sql) {
    QFile f(pasta.filePath(QString::fromLatin1(nome) + QStringLiteral(".sql")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sql);
  }

  // Block Y: its opener (data when Y100 has rows), Y100 per row with Y110 (for parents of type A) and
  // under it Y111, and Y120 (the first child only, type A); its closer; then block 9.
  SpedLayout layout(bool merged = true) const {
    SpedLayout l;
    l.Code = QStringLiteral("teste");
    l.SqlFolders = {base_.path()};
    l.StartKeys = {2};
    l.FieldCounts = {{QStringLiteral("Y001"), 2}, {QStringLiteral("Y100"), 3}, {QStringLiteral("Y110"), 3},
                     {QStringLiteral("Y111"), 2}, {QStringLiteral("Y120"), 2}, {QStringLiteral("9001"), 2}};
    const Gate tipoA = Gate::FieldIn(QStringLiteral("tipo"), {QStringLiteral("A")});
    SpedBlock y = SpedBlock::Of(QStringLiteral("Y"), Movement::AnyOf({QStringLiteral("Y100")}));
    y.Steps.push_back(Reg({.Code = QStringLiteral("Y100")}));
    if (merged) {
      y.Steps.push_back(Reg({.Code = QStringLiteral("Y110"), .Parent = QStringLiteral("Y100"),
                             .Key = QStringLiteral("id_pai"), .ParentKey = QStringLiteral("id"), .When = tipoA}));
      y.Steps.push_back(Reg({.Code = QStringLiteral("Y111"), .Parent = QStringLiteral("Y110"),
                             .Key = QStringLiteral("id_filho"), .ParentKey = QStringLiteral("id")}));
      y.Steps.push_back(Reg({.Code = QStringLiteral("Y120"), .Parent = QStringLiteral("Y100"), .Each = Lines::FirstRow,
                             .Key = QStringLiteral("id_pai"), .ParentKey = QStringLiteral("id"), .When = tipoA}));
    } else {
      y.Steps.push_back(Reg({.Code = QStringLiteral("Y110"), .Parent = QStringLiteral("Y100"),
                             .Query = QStringLiteral("Q_Y110_PorPai"), .PerParent = true, .When = tipoA,
                             .Bindings = {BindParent(QStringLiteral("id_pai"), QStringLiteral("id"))}}));
      y.Steps.push_back(Reg({.Code = QStringLiteral("Y111"), .Parent = QStringLiteral("Y110"),
                             .Query = QStringLiteral("Q_Y111_PorPai"), .PerParent = true,
                             .Bindings = {BindParent(QStringLiteral("id_filho"), QStringLiteral("id"))}}));
      y.Steps.push_back(Reg({.Code = QStringLiteral("Y120"), .Parent = QStringLiteral("Y100"), .Each = Lines::FirstRow,
                             .Query = QStringLiteral("Q_Y120_PorPai"), .PerParent = true, .When = tipoA,
                             .Bindings = {BindParent(QStringLiteral("id_pai"), QStringLiteral("id"))}}));
    }
    l.Blocks = {y, SpedBlock::Block9()};
    return l;
  }

  QString alvo() const { return saida_.filePath(QStringLiteral("teste.txt")); }
  QStringList naPasta() const {
    return QDir(saida_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  static QByteArray le(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QByteArray executa(const SpedLayout& l, const std::function<void(SpedRun&)>& ajusta = {}) {
    SpedRun run(l, alvo());
    run.FailureText = kFalha;
    run.SetValue(QStringLiteral("codigo_empresa"), 1);
    if (ajusta) ajusta(run);
    run.Execute();
    return le(alvo());
  }

  static std::unique_ptr<TDatabase> db_;
  QTemporaryDir base_, proprio_, saida_;
  ScriptedServices servicos_;
};

std::unique_ptr<TDatabase> SpedRunTest::db_;

// The file of layout(): block 9 lists the counts in file order (the memory store).
const char kEsperado[] =
    "|Y001|0|\r\n"
    "|Y100|1|Um|\r\n"
    "|Y110|X|1|\r\n"
    "|Y111|x1|\r\n"
    "|Y111|x2|\r\n"
    "|Y110|Y|2|\r\n"
    "|Y120|X|\r\n"
    "|Y100|2|Dois|\r\n"
    "|Y100|3|Tr\xeas|\r\n"
    "|Y110|Z|3|\r\n"
    "|Y120|Z|\r\n"
    "|Y100|4|Quatro|\r\n"
    "|Y110|W|0|\r\n"
    "|Y111|w1|\r\n"
    "|Y120|W|\r\n"
    "|Y990|16|\r\n"
    "|9001|0|\r\n"
    "|9900|Y001|1|\r\n"
    "|9900|Y100|4|\r\n"
    "|9900|Y110|4|\r\n"
    "|9900|Y111|3|\r\n"
    "|9900|Y120|3|\r\n"
    "|9900|Y990|1|\r\n"
    "|9900|9001|1|\r\n"
    "|9900|9900|10|\r\n"
    "|9900|9990|1|\r\n"
    "|9900|9999|1|\r\n"
    "|9990|13|\r\n"
    "|9999|29|\r\n";

} // namespace

// One query per merged child, read in step with its parent (rows of a gated parent, and the
// grandchildren of rows not written, passed by), writes what the per-parent form writes.
TEST_F(SpedRunTest, MergedAndPerParentWriteTheSameFile) {
  EXPECT_TRUE(UnorderedMerges(layout(true)).isEmpty()) << UnorderedMerges(layout(true)).join(u'\n').toStdString();
  EXPECT_EQ(executa(layout(true)), QByteArray(kEsperado));
  EXPECT_EQ(executa(layout(false)), QByteArray(kEsperado));
  EXPECT_TRUE(servicos_.MessageTexts().isEmpty());
  EXPECT_EQ(naPasta(), QStringList{QStringLiteral("teste.txt")});
}

// Each way a merge could drop or misplace a line fails the run naming the register; the failure text
// is shown, the previous file stays and nothing else is left.
TEST_F(SpedRunTest, MergeFailsInsteadOfLosingLines) {
  struct Caso {
    const char* nome;
    const char* consulta;
    const char* sql;
    const char* mensagem;
  } casos[] = {
      {"filho fora de ordem", "Q_RegistroY110",
       "SELECT 'Y110' AS reg, f.item, CAST(f.qtd AS varchar) AS qtd, f.id_pai, f.id FROM public.s_filho f "
       "ORDER BY f.id_pai DESC",
       "Registro Y110: as linhas não estão na ordem de id_pai (3 depois de 4)."},
      {"pai fora de ordem", "Q_RegistroY100",
       "SELECT 'Y100' AS reg, CAST(id AS varchar) AS cod, nome, tipo, id FROM public.s_pai ORDER BY id DESC",
       "Registro Y110: as linhas do registro pai Y100 não estão na ordem de id (3 depois de 4)."},
      {"pai repetido", "Q_RegistroY100",
       "SELECT 'Y100' AS reg, CAST(id AS varchar) AS cod, nome, tipo, id FROM public.s_pai, (VALUES (1), (2)) v(n) "
       "ORDER BY id",
       "Registro Y110: a chave id = 1 se repete nas linhas do registro pai Y100"},
      {"chave texto contra número", "Q_RegistroY110",
       "SELECT * FROM (SELECT 'Y110' AS reg, f.item, CAST(f.qtd AS varchar) AS qtd, CAST(f.id_pai AS varchar) "
       "AS id_pai, f.id, f.seq FROM public.s_filho f) x ORDER BY id_pai COLLATE \"C\", seq",
       "Registro Y110: a chave id_pai é texto e a chave id do registro pai Y100 é número."},
      {"órfão depois do último pai", "Q_RegistroY110",
       "SELECT * FROM (SELECT 'Y110' AS reg, f.item, CAST(f.qtd AS varchar) AS qtd, f.id_pai, f.id, f.seq "
       "FROM public.s_filho f UNION ALL SELECT 'Y110', 'orfao', '1', 9, 99, 1) x ORDER BY id_pai, seq",
       "Registro Y110: a linha de id_pai = 9 não tem linha do registro pai Y100."},
      {"órfão antes do primeiro pai", "Q_RegistroY111",
       "SELECT 'Y111' AS reg, obs, id_filho FROM (SELECT id_filho, seq, obs FROM public.s_neto UNION ALL "
       "SELECT 9, 1, '?') n ORDER BY id_filho, seq",
       "Registro Y111: a linha de id_filho = 9 não tem linha do registro pai Y110."},
      {"órfão de chave nula", "Q_RegistroY120",
       "SELECT 'Y120' AS reg, item, id_pai FROM (SELECT item, id_pai, seq FROM public.s_filho UNION ALL "
       "SELECT 'n', NULL, 1) f ORDER BY id_pai, seq",
       "Registro Y120: a linha de id_pai = nula não tem linha do registro pai Y100."},
      {"coluna da chave ausente", "Q_RegistroY120", "SELECT 'Y120' AS reg, item FROM public.s_filho ORDER BY item",
       "Registro Y120: a consulta Q_RegistroY120 não tem a coluna id_pai da chave do registro pai Y100."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();  // the SQL of every case starts from the good one
    grava(base_, c.consulta, c.sql);
    {
      QFile anterior(alvo());
      ASSERT_TRUE(anterior.open(QIODevice::WriteOnly | QIODevice::Truncate));
      anterior.write("anterior\r\n");
    }
    servicos_.ClearMessages();
    try {
      executa(layout(true));
      ADD_FAILURE() << "the run did not fail";
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.mensagem))) << e.Message().toStdString();
    }
    EXPECT_EQ(servicos_.MessageTexts(), QStringList{kFalha});
    EXPECT_EQ(le(alvo()), QByteArray("anterior\r\n"));
    EXPECT_EQ(naPasta(), QStringList{QStringLiteral("teste.txt")});
  }
}

// Gates in their vocabulary, on a merged child: which of the children X, Y (parent 1, type A), B1
// (2, B), Z (3, A) and W (4, A) are written.
TEST_F(SpedRunTest, GatesOfTheVocabulary) {
  grava(base_, "Q_RegistroY000", "SELECT 'Y000' AS reg, 'abc' AS nome, 1 AS gera FROM dual");
  struct Caso {
    const char* nome;
    Gate gate;
    const char* itens;
  } casos[] = {
      {"campo do pai", Gate::FieldIn(QStringLiteral("tipo"), {QStringLiteral("A")}), "X Y Z W"},
      {"campo numérico", Gate::FieldIn(QStringLiteral("id"), {2, 4}), "B1 W"},
      {"número em texto", Gate::FieldIn(QStringLiteral("cod"), {3}), "Z"},
      {"registro de abertura", Gate::RegisterFieldIn(QStringLiteral("Y000"), QStringLiteral("gera"), {1}), "X Y B1 Z W"},
      {"registro de abertura, outro valor", Gate::RegisterFieldIn(QStringLiteral("Y000"), QStringLiteral("gera"), {0}), ""},
      {"valor da execução", Gate::ValueIn(QStringLiteral("modo"), {QStringLiteral("b"), QStringLiteral("todos")}),
       "X Y B1 Z W"},
      {"não", Not(Gate::FieldIn(QStringLiteral("tipo"), {QStringLiteral("A")})), "B1"},
      {"e", And({Gate::ValueIn(QStringLiteral("modo"), {QStringLiteral("todos")}), Gate::FieldIn(QStringLiteral("id"), {1})}),
       "X Y"},
      {"ou", Or({Gate::FieldIn(QStringLiteral("id"), {1}), Gate::FieldIn(QStringLiteral("nome"), {QStringLiteral("Quatro")})}),
       "X Y W"},
      {"gancho", Gate::Hook(QStringLiteral("par"), [](const SpedContext& c) {
         return c.Row(QStringLiteral("id")).toInt() % 2 == 0 && c.Number(QStringLiteral("limite")) > 0 &&
                c.Value(QStringLiteral("modo")).toString() == u"todos";
       }),
       "B1 W"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SpedLayout l = layout(true);
    l.Remove(QStringLiteral("Y120")).SetGate(QStringLiteral("Y110"), c.gate);
    l.FieldCounts.insert(QStringLiteral("Y000"), 2);
    SpedBlock& y = l.Blocks[0];
    y.Steps.insert(y.Steps.begin(), {Reg({.Code = QStringLiteral("Y000"), .Each = Lines::FirstRow,
                                          .Mode = Rows::Hold, .KeepOpen = true}),
                                     OpenerHere()});
    l.Start.push_back(Action(QStringLiteral("limite"), [](SpedRun& run) { run.SetNumber(QStringLiteral("limite"), 1); }));
    const QByteArray bytes =
        executa(l, [](SpedRun& run) { run.SetValue(QStringLiteral("modo"), QStringLiteral("todos")); });
    QStringList itens;
    for (const QByteArray& linha : bytes.split('\n'))
      if (linha.startsWith("|Y110|")) itens << QString::fromLatin1(linha.split('|').value(2));
    EXPECT_EQ(itens.join(u' '), QString::fromUtf8(c.itens));
    // The opening register comes before the block's opener and counts in the block.
    EXPECT_TRUE(bytes.startsWith("|Y000|abc|\r\n|Y001|0|\r\n"));
  }
}

// The engine opens each block with its movement bound to the opener's query and closes it with the
// block's lines; a closer may come from a query of its own.
TEST_F(SpedRunTest, OpenersFromTheMovementAndClosers) {
  struct Caso {
    const char* nome;
    Movement moves;
    const char* abertura;
  } casos[] = {
      {"sempre", Movement::Always(), "|Y001|0|"},
      {"nunca", Movement::Never(), "|Y001|1|"},
      {"um registro com linhas", Movement::AnyOf({QStringLiteral("Y999"), QStringLiteral("Y100")}), "|Y001|0|"},
      {"registro fora do leiaute", Movement::AnyOf({QStringLiteral("Y999")}), "|Y001|1|"},
      {"condição", Movement::Holds(Gate::ValueIn(QStringLiteral("modo"), {QStringLiteral("x")})), "|Y001|1|"},
      {"total da pré-leitura e registros",
       Movement::HoldsAndAnyOf(Gate::Hook(QStringLiteral("total"),
                                          [](const SpedContext& c) { return c.Number(QStringLiteral("total")) == 11; }),
                               {QStringLiteral("Y100")}),
       "|Y001|0|"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SpedLayout l = layout(true);
    l.SetMovement(QStringLiteral("Y"), c.moves);
    // A pre-pass adds the quantities of the children up (11) before the blocks.
    l.Start.push_back(PrePass({.Code = QStringLiteral("Y110:total"), .AfterRow = [](SpedRun& run) {
                                 run.AddNumber(QStringLiteral("total"), run.Row(QStringLiteral("qtd")).toDouble());
                               }}));
    const QByteArray bytes = executa(l, [](SpedRun& run) { run.SetValue(QStringLiteral("modo"), QStringLiteral("y")); });
    EXPECT_TRUE(bytes.startsWith(QByteArray(c.abertura) + "\r\n")) << bytes.left(20).toStdString();
    EXPECT_TRUE(bytes.contains("|Y990|16|\r\n"));
  }
  // The closer from its query, with the block's line count bound; it counts as a line of no block.
  grava(base_, "Q_RegistroY990", "SELECT 'Y990' AS reg, CAST(CAST(:qtd_lin_y AS integer) AS varchar) AS qtd FROM dual");
  SpedLayout l = layout(true);
  l.Blocks[0].CloserKind = SpedBlock::Closer::FromQuery;
  l.Blocks[0].CloserParam = QStringLiteral("qtd_lin_y");
  EXPECT_EQ(executa(l), QByteArray(kEsperado));
}

// The scratch store: the counts of key 2 in the session, block 9 in the order of its list query; the
// 9900 lines may carry empty fields after the count.
TEST_F(SpedRunTest, ScratchCountStoreAndExtraFields) {
  SpedLayout l = layout(true);
  l.Block9ExtraFields = 2;
  CountRows linhas9;
  const QByteArray bytes = executa(l, [&](SpedRun& run) {
    run.SetCountStore(std::make_unique<ScratchCounts>(2, QStringLiteral("Q_Contagens")));
  });
  const QByteArray bloco9 = bytes.mid(bytes.indexOf("|9001|"));
  EXPECT_EQ(bloco9, QByteArray("|9001|0|\r\n"
                               "|9900|9001|1|||\r\n"
                               "|9900|Y001|1|||\r\n"
                               "|9900|Y100|4|||\r\n"
                               "|9900|Y110|4|||\r\n"
                               "|9900|Y111|3|||\r\n"
                               "|9900|Y120|3|||\r\n"
                               "|9900|Y990|1|||\r\n"
                               "|9900|9900|10|||\r\n"
                               "|9900|9990|1|||\r\n"
                               "|9900|9999|1|||\r\n"
                               "|9990|13|\r\n"
                               "|9999|29|\r\n"));
  EXPECT_EQ(umValor(QStringLiteral("SELECT string_agg(caracter || '=' || CAST(CAST(numero AS integer) AS varchar), ' ' "
                                   "ORDER BY caracter COLLATE \"C\") FROM korva.clausula_in WHERE chave = 2")),
            QStringLiteral("9001=1 Y001=1 Y100=4 Y110=4 Y111=3 Y120=3 Y990=1"));
}

// A pre-pass writes no line; its rows feed the scratch keys by their conditions.
TEST_F(SpedRunTest, PrePassFeedsTheScratchKeys) {
  SpedLayout l = layout(true);
  l.Start.push_back(PrePass({.Code = QStringLiteral("Y110:itens"),
                             .Feeds = {FeedNumero(13, QStringLiteral("qtd"), Feed::When::Positive),
                                       FeedCaracter(10, QStringLiteral("item"), Feed::When::NotBlank),
                                       FeedBoth(6, QStringLiteral("item"), QStringLiteral("id_pai"))}}));
  l.Start.push_back(PrePass({.Code = QStringLiteral("Y111:obs"), .Parent = QStringLiteral("Y110:itens"),
                             .Key = QStringLiteral("id_filho"), .ParentKey = QStringLiteral("id"),
                             .Feeds = {Feed{.Key = 14, .Field = QStringLiteral("obs"), .Kind = Feed::Column::Caracter,
                                            .Also = Gate::FieldIn(QStringLiteral("id_filho"), {10})}}}));
  l.StartKeys = {2, 6, 10, 13, 14};
  EXPECT_EQ(executa(l), QByteArray(kEsperado));
  auto chave = [](int k, const char *coluna) {
    return umValor(QStringLiteral("SELECT string_agg(%2, ',' ORDER BY %2) FROM korva.clausula_in WHERE chave = %1")
                       .arg(k)
                       .arg(QString::fromLatin1(coluna)));
  };
  EXPECT_EQ(chave(13, "CAST(CAST(numero AS integer) AS varchar)"), QStringLiteral("1,2,3,5"));
  EXPECT_EQ(chave(10, "caracter"), QStringLiteral("B1,W,X,Y,Z"));
  EXPECT_EQ(chave(6, "caracter || ':' || CAST(CAST(numero AS integer) AS varchar)"),
            QStringLiteral("B1:2,W:4,X:1,Y:1,Z:3"));
  EXPECT_EQ(chave(14, "caracter"), QStringLiteral("x1,x2"));
}

// The after-file step runs on the closed temporary file before it is moved into place; what it
// writes is the file. When it fails, nothing is moved into place.
TEST_F(SpedRunTest, AfterFileStepOnTheTemporaryFile) {
  QString visto;
  const QByteArray bytes = executa(layout(true), [&](SpedRun& run) {
    run.AfterFile = [&](SpedRun& r, const QString& temp) {
      EXPECT_FALSE(QFile::exists(alvo()));
      EXPECT_EQ(r.FileLines(), 29);
      visto = temp;
      QFile f(temp);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      QByteArray tudo = f.readAll();
      EXPECT_TRUE(tudo.endsWith("|9999|29|\r\n"));  // complete and flushed
      tudo.replace("|Y100|1|Um|", "|Y100|1|UM|");
      f.seek(0);
      f.write(tudo);
    };
  });
  EXPECT_FALSE(visto.isEmpty());
  EXPECT_NE(visto, alvo());
  EXPECT_EQ(bytes, QByteArray(kEsperado).replace("|Y100|1|Um|", "|Y100|1|UM|"));
  EXPECT_EQ(naPasta(), QStringList{QStringLiteral("teste.txt")});

  QFile::remove(alvo());
  EXPECT_THROW(executa(layout(true),
                       [](SpedRun& run) {
                         run.AfterFile = [](SpedRun&, const QString&) { throw EInOutError(QStringLiteral("cheio")); };
                       }),
               EInOutError);
  EXPECT_TRUE(naPasta().isEmpty());
  EXPECT_EQ(servicos_.MessageTexts(), QStringList{kFalha});
}

// A layout derived by a small difference (a register and its child removed, a field count changed,
// a query replaced from the derived layout's own folder) writes its file; the base is unchanged.
TEST_F(SpedRunTest, DerivedLayoutWritesItsOwnFile) {
  grava(proprio_, "Q_RegistroY120", "SELECT 'Y120' AS reg, lower(item) AS item, id_pai FROM public.s_filho "
                                    "ORDER BY id_pai, seq");
  const SpedLayout base = layout(true);
  SpedLayout antigo = Derive(base, QStringLiteral("antigo"), {korva::sped::diff::SetFolders({proprio_.path()}, SqlInherit::All, {}, QStringLiteral("as do teste"))});
  antigo.Remove(QStringLiteral("Y110")).SetFields(QStringLiteral("Y100"), 2);
  EXPECT_EQ(executa(antigo), QByteArray("|Y001|0|\r\n"
                                        "|Y100|1|\r\n"
                                        "|Y120|x|\r\n"
                                        "|Y100|2|\r\n"
                                        "|Y100|3|\r\n"
                                        "|Y120|z|\r\n"
                                        "|Y100|4|\r\n"
                                        "|Y120|w|\r\n"
                                        "|Y990|9|\r\n"
                                        "|9001|0|\r\n"
                                        "|9900|Y001|1|\r\n"
                                        "|9900|Y100|4|\r\n"
                                        "|9900|Y120|3|\r\n"
                                        "|9900|Y990|1|\r\n"
                                        "|9900|9001|1|\r\n"
                                        "|9900|9900|8|\r\n"
                                        "|9900|9990|1|\r\n"
                                        "|9900|9999|1|\r\n"
                                        "|9990|11|\r\n"
                                        "|9999|20|\r\n"));
  EXPECT_EQ(executa(base), QByteArray(kEsperado));
}

// A query name used in two modes gets a query of each: a pre-pass streams it at the top of its tree,
// a child of the per-parent form holds its rows.
TEST_F(SpedRunTest, OneQueryPerNameAndMode) {
  SpedLayout l = layout(false);
  QStringList modos;
  auto anota = [&modos](const char* quem) {
    return [&modos, quem](SpedRun&, TQuery& q) {
      modos << QString::fromLatin1(quem) + (q.UniDirectional ? QStringLiteral(":stream") : QStringLiteral(":hold"));
    };
  };
  l.Start.push_back(PrePass({.Code = QStringLiteral("Y110:todos"), .Query = QStringLiteral("Q_Y110_PorPai"),
                             .Bindings = {BindConstant(QStringLiteral("id_pai"), 1)}}));
  l.SetBeforeOpen(QStringLiteral("Y110:todos"), anota("pre"));
  l.SetBeforeOpen(QStringLiteral("Y110"), anota("filho"));
  EXPECT_EQ(executa(l), QByteArray(kEsperado));
  EXPECT_EQ(modos, (QStringList{QStringLiteral("pre:stream"), QStringLiteral("filho:hold"), QStringLiteral("filho:hold"),
                                QStringLiteral("filho:hold")}));
}

// Registers read on sessions of their own write the same file; those the layout starts ahead read
// what was committed when the run started them: a child line added later is not in the file, as it
// is when the child opens in step with its parent.
TEST_F(SpedRunTest, RegistersOnSessionsOfTheirOwn) {
  SpedLayout l = layout(true);
  for (const char* r : {"Y100", "Y110", "Y111", "Y120"}) l.SetOwnSession(QString::fromLatin1(r), true);
  EXPECT_EQ(executa(l), QByteArray(kEsperado));

  const QString acrescenta = QStringLiteral("INSERT INTO public.s_filho VALUES (15, 4, 2, 'V', 9)");
  l.Blocks[0].Steps.insert(l.Blocks[0].Steps.begin(), Action(QStringLiteral("nova linha"), [&](SpedRun&) {
                             korva::test::psql(acrescenta);
                           }));
  // Started with the run, or when their block starts (before its steps).
  for (bool doBloco : {false, true}) {
    SCOPED_TRACE(doBloco ? "block" : "run");
    const QStringList adiante = {QStringLiteral("Y100"), QStringLiteral("Y110")};
    if (doBloco) l.Blocks[0].Ahead = adiante;
    else l.Ahead = adiante;
    const QByteArray antes = executa(l);
    korva::test::psql(QStringLiteral("DELETE FROM public.s_filho WHERE id = 15"));
    EXPECT_EQ(antes, QByteArray(kEsperado));
    l.Ahead.clear();
    l.Blocks[0].Ahead.clear();
  }

  l.SetOwnSession(QStringLiteral("Y110"), false);
  const QByteArray depois = executa(l);
  korva::test::psql(QStringLiteral("DELETE FROM public.s_filho WHERE id = 15"));
  EXPECT_TRUE(depois.contains("|Y110|V|9|\r\n"));

  l.Ahead = {QStringLiteral("Y999")};
  EXPECT_THROW(executa(l), EDatabaseError);
}

// Named hooks of a family, called through their context: a step and an after-row hook, a named gate,
// a binding's value, the query being opened, a composed line (by the register in hand) and a query
// opened empty.
TEST_F(SpedRunTest, NamedHooksThroughTheirContext) {
  grava(base_, "Q_RegistroY130", "SELECT 'Y130' AS reg, CAST(:limite AS varchar) AS limite FROM dual");
  grava(base_, "Q_RegistroY135", "SELECT 'Y135' AS reg FROM dual WHERE 1 = 0");
  QStringList visto;
  SpedHooks<SpedContext> ganchos;
  ganchos
      .Step(QStringLiteral("marca"),
            [](SpedContext& c) {
              EXPECT_THROW(c.InHand(), EDatabaseError);
              c.SetValue(QStringLiteral("marca"), QStringLiteral("m"));
            })
      .Step(QStringLiteral("soma"), [](SpedContext& c) { c.AddNumber(QStringLiteral("total"), VarToFloat(c.Row(QStringLiteral("qtd")))); })
      .Step(QStringLiteral("abre"),
            [&](SpedContext& c) { visto << QStringLiteral("abre %1").arg(c.Opening().UniDirectional ? "stream" : "hold"); })
      .Test(QStringLiteral("par"), [](SpedContext& c) { return c.Row(QStringLiteral("id")).toInt() % 2 == 1; })
      .Value(QStringLiteral("limite"), [](SpedContext& c) { return Variant(VarToStr(c.Value(QStringLiteral("marca"))) + u'2'); })
      .Step(QStringLiteral("Y140"),
            [](SpedContext& c) {
              // One hook may serve many registers: it writes the line of the register in hand.
              const QString codigo = c.InHand().Code;
              c.WriteLine(QStringLiteral("|%1|%2|%3|").arg(codigo).arg(c.Number(QStringLiteral("total"))).arg(c.Counter(QStringLiteral("Y110"))),
                          codigo);
            })
      .Test(QStringLiteral("vazia"), [&](SpedContext& c) {
        visto << QStringLiteral("vazia %1").arg(c.Opening().Eof() ? "sem linha" : "?");
        return false;
      });
  SpedLayout l = layout(true);
  l.Remove(QStringLiteral("Y120"));
  l.FieldCounts.insert(QStringLiteral("Y130"), 2);
  l.FieldCounts.insert(QStringLiteral("Y135"), 1);
  l.Start.push_back(Action(QStringLiteral("marca")));
  l.SetGate(QStringLiteral("Y110"), Gate::Named(QStringLiteral("par")));
  l.At(QStringLiteral("Y110")).Hooks.AfterRow = {QStringLiteral("soma")};
  l.At(QStringLiteral("Y100")).Hooks.BeforeOpen = {QStringLiteral("abre")};
  std::vector<SpedStep>& y = l.Blocks[0].Steps;
  y.push_back(Reg({.Code = QStringLiteral("Y130"), .Bindings = {BindHook(QStringLiteral("limite"), QStringLiteral("limite"))}}));
  y.push_back(Reg({.Code = QStringLiteral("Y135"), .Hooks = {.WhenEmpty = {QStringLiteral("vazia")}}}));
  y.push_back(Reg({.Code = QStringLiteral("Y140"), .Fields = 3, .Line = ComposedLine(), .NoQuery = true,
                   .Hooks = {.Compose = {QStringLiteral("Y140")}}}));
  SpedContext* contexto = nullptr;
  const QByteArray bytes = executa(l, [&](SpedRun& run) {
    contexto = new SpedContext(run);
    run.SetHooks(ganchos.Caller(*contexto));
  });
  delete contexto;
  const QByteArray bloco = bytes.left(bytes.indexOf("|Y990|"));
  EXPECT_EQ(bloco, QByteArray("|Y001|0|\r\n|Y100|1|Um|\r\n|Y110|X|1|\r\n|Y111|x1|\r\n|Y111|x2|\r\n|Y110|Y|2|\r\n"
                              "|Y100|2|Dois|\r\n|Y100|3|Tr\xeas|\r\n|Y110|Z|3|\r\n|Y100|4|Quatro|\r\n"
                              "|Y130|m2|\r\n|Y140|6|3|\r\n"));
  EXPECT_EQ(visto, (QStringList{QStringLiteral("abre stream"), QStringLiteral("vazia sem linha")}));
  // A name the family lacks fails the run.
  l.Start.push_back(Action(QStringLiteral("outro")));
  EXPECT_THROW(executa(l, [&](SpedRun& run) {
                 contexto = new SpedContext(run);
                 run.SetHooks(ganchos.Caller(*contexto));
               }),
               Exception);
  delete contexto;
}

// The line forms: up to the end marker (trimmed), the listed columns untrimmed with a field listed
// empty, the first columns untrimmed; and a line of empty fields for a parent row without child rows.
TEST_F(SpedRunTest, LineFormsOfTheRegisters) {
  grava(base_, "Q_RegistroY150",
        "SELECT 'Y150' AS reg, ' a ' AS a, 'b' AS b, '#FIM#' AS fim, 'x' AS depois FROM dual");
  grava(base_, "Q_Y160_PorPai",
        "SELECT 'Y160' AS reg, nome FROM public.s_pai WHERE id = CAST(:id AS integer) AND id = 1");
  SpedLayout l = layout(true);
  l.Remove(QStringLiteral("Y110")).Remove(QStringLiteral("Y120"));
  std::vector<SpedStep>& y = l.Blocks[0].Steps;
  y.push_back(Reg({.Code = QStringLiteral("Y160"), .Parent = QStringLiteral("Y100"), .Fields = 2, .LineWithoutRow = true,
                   .Query = QStringLiteral("Q_Y160_PorPai"), .PerParent = true,
                   .Bindings = {BindParent(QStringLiteral("id"), QStringLiteral("id"))}}));
  y.push_back(Reg({.Code = QStringLiteral("Y150"), .Fields = 3, .Line = UpToEndMarker()}));
  y.push_back(Reg({.Code = QStringLiteral("Y151"), .Line = ColumnsLine({QStringLiteral("reg"), QString(), QStringLiteral("a")}),
                   .Query = QStringLiteral("Q_RegistroY150")}));
  y.push_back(Reg({.Code = QStringLiteral("Y152"), .Fields = 2, .Line = {.Untrimmed = true}, .Query = QStringLiteral("Q_RegistroY150")}));
  const QByteArray bytes = executa(l);
  EXPECT_EQ(bytes.left(bytes.indexOf("|Y990|")),
            QByteArray("|Y001|0|\r\n|Y100|1|Um|\r\n|Y160|Um|\r\n|Y100|2|Dois|\r\n|||\r\n|Y100|3|Tr\xeas|\r\n|||\r\n"
                       "|Y100|4|Quatro|\r\n|||\r\n|Y150| a |b|\r\n|Y150|| a |\r\n|Y150| a |\r\n")
                .replace("|Y150| a |b|", "|Y150|a|b|"));
  EXPECT_TRUE(bytes.contains("|9900|Y160|4|\r\n"));
}

// A hook writes the rows of a query it reads in the line form of a register the table declares
// (its field count, untrimmed), and a list of texts as one untrimmed line, both counted for that
// register; a register of composed line has no form to lend.
TEST_F(SpedRunTest, AHookWritesRowsInARegistersLineForm) {
  grava(base_, "Q_RegistroY171",
        "SELECT 'Y171' AS reg, ' a|b ' AS a, E'c\\r\\nd' AS b, 'fora' AS c FROM dual");
  SpedHooks<SpedContext> ganchos;
  ganchos.Step(QStringLiteral("Y170"), [](SpedContext& c) {
    TQuery& q = c.OpenQuery(QStringLiteral("Q_RegistroY171"));
    for (; !q.Eof(); q.Next()) c.WriteRow(q, QStringLiteral("Y171"));
    q.Close();
    c.WriteFields({QStringLiteral("Y171"), QStringLiteral(" x "), QStringLiteral("y|z\n")}, QStringLiteral("Y171"));
  });
  ganchos.Step(QStringLiteral("composta"), [](SpedContext& c) {
    TQuery& q = c.OpenQuery(QStringLiteral("Q_RegistroY171"));
    c.WriteRow(q, QStringLiteral("Y170"));
  });
  SpedLayout l = layout(true);
  l.Remove(QStringLiteral("Y110")).Remove(QStringLiteral("Y120"));
  std::vector<SpedStep>& y = l.Blocks[0].Steps;
  y.push_back(Reg({.Code = QStringLiteral("Y170"), .Fields = 2, .Line = ComposedLine(), .NoQuery = true,
                   .Hooks = {.Compose = {QStringLiteral("Y170")}}}));
  // Under a parent without query: never walked by the run, only lent to the hook.
  y.push_back(Reg({.Code = QStringLiteral("Y171"), .Parent = QStringLiteral("Y170"), .Fields = 3, .Line = UntrimmedCount(),
                   .PerParent = true}));
  auto comGanchos = [&](std::unique_ptr<SpedContext>& contexto) {
    return [&](SpedRun& run) {
      contexto = std::make_unique<SpedContext>(run);
      run.SetHooks(ganchos.Caller(*contexto));
    };
  };
  std::unique_ptr<SpedContext> contexto;
  const QByteArray bytes = executa(l, comGanchos(contexto));
  EXPECT_TRUE(bytes.contains("|Y100|4|Quatro|\r\n|Y171| a b |c  d|\r\n|Y171| x |y z |\r\n|Y990|")) << bytes.constData();
  EXPECT_TRUE(bytes.contains("|9900|Y171|2|\r\n"));
  EXPECT_FALSE(bytes.contains("|9900|Y170|"));
  l.At(QStringLiteral("Y170")).Hooks.Compose = {QStringLiteral("composta")};
  EXPECT_THROW(executa(l, comGanchos(contexto)), Exception);
}

// A block written without opener and closer; a speed policy naming a register a derived layout
// removed starts the others ahead, and the run goes.
TEST_F(SpedRunTest, AnUnframedBlockAndThePolicyOfADerivedLayout) {
  using namespace korva::sped::diff;
  SpedLayout base = layout(true);
  base.Policy = {.OwnSessions = {QStringLiteral("Y100"), QStringLiteral("Y110"), QStringLiteral("Y111")},
                 .AheadAtStart = {QStringLiteral("Y100"), QStringLiteral("Y110")}};
  ApplyPolicy(base);
  EXPECT_EQ(executa(base), QByteArray(kEsperado));
  const SpedLayout l = Derive(base, QStringLiteral("antigo"),
                              {Remove(QStringLiteral("Y110"), QStringLiteral("sem itens")),
                               SetFraming(QStringLiteral("Y"), false, false, QStringLiteral("sem abertura nem fecho"))});
  EXPECT_EQ(l.Ahead, QStringList{QStringLiteral("Y100")});
  const QByteArray bytes = executa(l);
  EXPECT_TRUE(bytes.startsWith("|Y100|1|Um|\r\n|Y120|X|\r\n")) << bytes.left(40).toStdString();
  EXPECT_FALSE(bytes.contains("|Y001|"));
  EXPECT_FALSE(bytes.contains("|Y990|"));
  EXPECT_TRUE(bytes.contains("|9001|0|\r\n"));
}
