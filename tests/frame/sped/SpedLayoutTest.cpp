// Layout tables without a database: the tree built from the parent codes and the rules it checks,
// derived layouts as differences with their folder chain, and the ORDER BY a merged child's SQL must
// start with.
#include "frame/sped/SpedDifference.h"
#include "frame/sped/SpedDump.h"
#include "frame/sped/SpedLayout.h"
#include "frame/sped/SpedLint.h"
#include "frame/sped/SpedSql.h"
#include "frame/sped/SpedTree.h"

#include "platform/core/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korva::sped;

namespace {

// The folder row of the tests' derived layout: its own folder first, then the base's chain.
SpedDifference pastaAntiga() {
  return diff::SetFolders({QStringLiteral(":/antigo")}, SqlInherit::All, {}, QStringLiteral("as consultas antigas"));
}

QStringList codes(const std::vector<const SpedNode*>& nodes) {
  QStringList out;
  for (const SpedNode* n : nodes) out << n->Code();
  return out;
}

// Block C: C100 with C101 and C170 (merged) and C190 (per parent row), C172 under C170; a composed
// C105 line without query; C400 at the top after an action; a pre-pass copy of C100 with its C160.
SpedLayout tabela() {
  SpedLayout l;
  l.Code = QStringLiteral("t1");
  l.SqlFolders = {QStringLiteral("/nao/existe")};
  l.FieldCounts = {{QStringLiteral("C100"), 29}, {QStringLiteral("C101"), 4}, {QStringLiteral("C170"), 38},
                   {QStringLiteral("C172"), 4},  {QStringLiteral("C190"), 12}, {QStringLiteral("C400"), 5}};
  SpedBlock c = SpedBlock::Of(QStringLiteral("C"), Movement::AnyOf({QStringLiteral("C100")}));
  c.Steps = {
      PrePass({.Code = QStringLiteral("C100:participantes")}),
      PrePass({.Code = QStringLiteral("C160:participantes"), .Parent = QStringLiteral("C100:participantes"),
               .Key = QStringLiteral("id_nota"), .ParentKey = QStringLiteral("id_nota")}),
      Reg({.Code = QStringLiteral("C100")}),
      Reg({.Code = QStringLiteral("C101"), .Parent = QStringLiteral("C100"), .Key = QStringLiteral("id_nota"),
           .ParentKey = QStringLiteral("id_nota")}),
      Reg({.Code = QStringLiteral("C170"), .Parent = QStringLiteral("C100"), .Key = QStringLiteral("id_nota"),
           .ParentKey = QStringLiteral("id_nota")}),
      Reg({.Code = QStringLiteral("C172"), .Parent = QStringLiteral("C170"), .Key = QStringLiteral("id_item"),
           .ParentKey = QStringLiteral("id_item")}),
      Reg({.Code = QStringLiteral("C190"), .Parent = QStringLiteral("C100"), .PerParent = true,
           .Bindings = {BindParent(QStringLiteral("id_nota"), QStringLiteral("id_nota"))}}),
      Reg({.Code = QStringLiteral("C195"), .Parent = QStringLiteral("C100"), .Fields = 0, .NoQuery = true,
           .Compose = [](SpedRun&) {}}),
      Action(QStringLiteral("limpa"), [](SpedRun&) {}),
      Reg({.Code = QStringLiteral("C400"), .Query = QStringLiteral("Q_Cupons")}),
  };
  l.Blocks = {c, SpedBlock::Block9()};
  return l;
}

std::vector<const SpedNode*> filhos(const SpedTree& t, const QString& code) { return t.Find(code)->Children; }

} // namespace

TEST(SpedTree, BuiltFromTheParentCodesInDeclarationOrder) {
  const SpedLayout l = tabela();
  const SpedTree t(l);
  EXPECT_EQ(codes(filhos(t, QStringLiteral("C100"))),
            (QStringList{QStringLiteral("C101"), QStringLiteral("C170"), QStringLiteral("C190"), QStringLiteral("C195")}));
  EXPECT_EQ(codes(filhos(t, QStringLiteral("C170"))), QStringList{QStringLiteral("C172")});
  const SpedNode* c172 = t.Find(QStringLiteral("c172"));
  ASSERT_NE(c172, nullptr);
  EXPECT_EQ(c172->Depth, 2);
  EXPECT_EQ(c172->Parent->Code(), QStringLiteral("C170"));
  EXPECT_TRUE(t.Find(QStringLiteral("C400"))->Top());
  EXPECT_FALSE(t.Find(QStringLiteral("C100"))->FeedsOnly);

  // Query names: Q_Registro + the code before ':', unless named; none for a composed line.
  EXPECT_EQ(t.Find(QStringLiteral("C100"))->Query, QStringLiteral("Q_RegistroC100"));
  EXPECT_EQ(t.Find(QStringLiteral("C100:participantes"))->Query, QStringLiteral("Q_RegistroC100"));
  EXPECT_EQ(t.Find(QStringLiteral("C160:participantes"))->Query, QStringLiteral("Q_RegistroC160"));
  EXPECT_EQ(t.Find(QStringLiteral("C400"))->Query, QStringLiteral("Q_Cupons"));
  EXPECT_TRUE(t.Find(QStringLiteral("C195"))->Query.isEmpty());
  // A pre-pass tree is read for its feeds only, children included.
  EXPECT_TRUE(t.Find(QStringLiteral("C160:participantes"))->FeedsOnly);

  // Field counts from the layout's table, unless the register gives its own.
  EXPECT_EQ(t.Find(QStringLiteral("C170"))->Fields, 38);
  SpedLayout outro = tabela();
  outro.SetFields(QStringLiteral("C170"), 37);
  EXPECT_EQ(SpedTree(outro).Find(QStringLiteral("C170"))->Fields, 37);
}

// Every inconsistent table is refused when the tree is built, naming the register.
TEST(SpedTree, InconsistentTablesAreRefused) {
  struct Caso {
    const char* nome;
    std::function<void(SpedLayout&)> muda;
    const char* trecho;
  } casos[] = {
      {"código repetido",
       [](SpedLayout& l) { l.Blocks[0].Steps.push_back(Reg({.Code = QStringLiteral("C101"), .Parent = QStringLiteral("C100"), .PerParent = true})); },
       "C101 está declarado duas vezes"},
      {"pai declarado depois",
       [](SpedLayout& l) {
         l.Blocks[0].Steps.insert(l.Blocks[0].Steps.begin() + 2,
                                  Reg({.Code = QStringLiteral("C110"), .Parent = QStringLiteral("C100"), .PerParent = true}));
       },
       "o pai C100 do registro C110 não foi declarado antes dele"},
      {"pai em outro bloco",
       [](SpedLayout& l) {
         l.Blocks[1].Steps.push_back(Reg({.Code = QStringLiteral("9100"), .Parent = QStringLiteral("C100"), .PerParent = true}));
       },
       "bloco 9: o pai C100 do registro 9100"},
      {"filho sem chave",
       [](SpedLayout& l) { l.Blocks[0].Steps.push_back(Reg({.Code = QStringLiteral("C405"), .Parent = QStringLiteral("C400")})); },
       "C405, filho de C400, não tem chave"},
      {"chave e forma por linha",
       [](SpedLayout& l) { l.At(QStringLiteral("C101")).PerParent = true; },
       "C101 tem chave e forma por linha"},
      {"chave sem o campo do pai",
       [](SpedLayout& l) { l.At(QStringLiteral("C101")).ParentKey.clear(); },
       "C101 tem chave id_nota sem o campo do pai"},
      {"chave no topo",
       [](SpedLayout& l) { l.At(QStringLiteral("C400")).Key = QStringLiteral("id"); },
       "C400 no topo do bloco"},
      {"pai sem consulta",
       [](SpedLayout& l) {
         l.Blocks[0].Steps.push_back(Reg({.Code = QStringLiteral("C196"), .Parent = QStringLiteral("C195"),
                                          .Key = QStringLiteral("a"), .ParentKey = QStringLiteral("b")}));
       },
       "C196 lê pela chave um pai sem consulta"},
      {"pré-leitura sob registro gravado",
       [](SpedLayout& l) {
         l.Blocks[0].Steps.push_back(PrePass({.Code = QStringLiteral("C170:x"), .Parent = QStringLiteral("C100"),
                                              .PerParent = true}));
       },
       "a pré-leitura C170:x está sob o registro gravado C100"},
      {"sem quantidade de campos",
       [](SpedLayout& l) { l.FieldCounts.remove(QStringLiteral("C400")); },
       "registro C400 sem quantidade de campos"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SpedLayout l = tabela();
    c.muda(l);
    try {
      SpedTree t(l);
      ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.trecho))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Leiaute t1"))) << e.Message().toStdString();
    }
  }
}

// A derived layout is the base plus its differences; the base stays as it was.
TEST(SpedLayoutDerive, DifferencesOverACopyOfTheBase) {
  const SpedLayout base = tabela();
  SpedLayout d = Derive(base, QStringLiteral("t0"), {pastaAntiga()});
  EXPECT_EQ(d.Code, QStringLiteral("t0"));
  EXPECT_EQ(d.SqlFolders, (QStringList{QStringLiteral(":/antigo"), QStringLiteral("/nao/existe")}));

  d.Remove(QStringLiteral("C170"))  // and C172 below it
      .Remove(QStringLiteral("limpa"))
      .SetFields(QStringLiteral("C101"), 3)
      .SetQuery(QStringLiteral("C190"), QStringLiteral("Q_RegistroC190_Antigo"))
      .SetGate(QStringLiteral("C101"), Gate::FieldIn(QStringLiteral("cod_mod"), {QStringLiteral("55")}))
      .SetBinding(QStringLiteral("C190"), BindConstant(QStringLiteral("ID_NOTA"), 7))
      .SetBinding(QStringLiteral("C190"), BindRun(QStringLiteral("data_final")))
      .InsertAfter(QStringLiteral("C101"),
                   Reg({.Code = QStringLiteral("C105"), .Parent = QStringLiteral("C100"), .Fields = 3,
                        .Key = QStringLiteral("id_nota"), .ParentKey = QStringLiteral("id_nota")}))
      .SetStartKeys({2, 6})
      .SetMovement(QStringLiteral("C"), Movement::Never());
  d.SetAfterRow(QStringLiteral("C100"), [](SpedRun&) {});

  const SpedTree t(d);
  EXPECT_EQ(t.Find(QStringLiteral("C170")), nullptr);
  EXPECT_EQ(t.Find(QStringLiteral("C172")), nullptr);
  EXPECT_EQ(d.Find(QStringLiteral("limpa")), nullptr);
  EXPECT_EQ(codes(filhos(t, QStringLiteral("C100"))),
            (QStringList{QStringLiteral("C101"), QStringLiteral("C105"), QStringLiteral("C190"), QStringLiteral("C195")}));
  EXPECT_EQ(t.Find(QStringLiteral("C101"))->Fields, 3);
  EXPECT_EQ(t.Find(QStringLiteral("C190"))->Query, QStringLiteral("Q_RegistroC190_Antigo"));
  EXPECT_EQ(d.At(QStringLiteral("C101")).When.Describe(), QStringLiteral("cod_mod in (55)"));
  const std::vector<Binding>& bs = d.At(QStringLiteral("C190")).Bindings;
  ASSERT_EQ(bs.size(), 2u);
  EXPECT_EQ(bs[0].Kind, Binding::Source::Constant);  // replaced in place, by name in any case
  EXPECT_EQ(bs[0].Constant.toInt(), 7);
  EXPECT_EQ(bs[1].Name, QStringLiteral("data_final"));
  EXPECT_EQ(d.StartKeys, (std::vector<int>{2, 6}));
  EXPECT_EQ(d.BlockOf(QStringLiteral("C"))->Moves.Type, Movement::Kind::Never);
  ASSERT_TRUE(d.At(QStringLiteral("C100")).AfterRow);

  // The base has none of it.
  const SpedTree b(base);
  EXPECT_NE(b.Find(QStringLiteral("C172")), nullptr);
  EXPECT_EQ(b.Find(QStringLiteral("C101"))->Fields, 4);
  EXPECT_TRUE(base.At(QStringLiteral("C101")).When.IsAlways());
  EXPECT_EQ(base.At(QStringLiteral("C190")).Bindings.size(), 1u);
  EXPECT_FALSE(base.At(QStringLiteral("C100")).AfterRow);
  EXPECT_EQ(base.Blocks[0].Moves.Type, Movement::Kind::When);
}

TEST(SpedLayoutDerive, AnUnknownCodeIsNamed) {
  SpedLayout d = Derive(tabela(), QStringLiteral("t0"), {pastaAntiga()});
  for (const std::function<void()>& f : std::vector<std::function<void()>>{
           [&] { d.Remove(QStringLiteral("C999")); }, [&] { d.SetFields(QStringLiteral("C999"), 2); },
           [&] { d.InsertAfter(QStringLiteral("C999"), Reg({.Code = QStringLiteral("C998")})); },
           [&] { d.SetMovement(QStringLiteral("Q"), Movement::Never()); }}) {
    try {
      f();
      ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("C999")) || e.Message().contains(QStringLiteral("bloco Q")))
          << e.Message().toStdString();
    }
  }
}

// The SQL of a query comes from the first folder of the chain that has it.
TEST(SpedSql, FolderChain) {
  QTemporaryDir novo, antigo;
  auto grava = [](const QTemporaryDir& d, const char* nome, const char* sql) {
    QFile f(d.filePath(QString::fromLatin1(nome) + QStringLiteral(".sql")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sql);
  };
  grava(novo, "Q_A", "SELECT 'novo'");
  grava(antigo, "Q_A", "SELECT 'antigo A'");
  grava(antigo, "Q_B", "SELECT 'antigo B'");
  const QStringList cadeia{antigo.path(), novo.path()};
  EXPECT_EQ(FindSql(cadeia, QStringLiteral("Q_A")), QStringLiteral("SELECT 'antigo A'"));
  EXPECT_EQ(FindSql({novo.path(), antigo.path()}, QStringLiteral("Q_A")), QStringLiteral("SELECT 'novo'"));
  EXPECT_EQ(FindSql({novo.path(), antigo.path()}, QStringLiteral("Q_B")), QStringLiteral("SELECT 'antigo B'"));
  EXPECT_EQ(SqlFolderOf({novo.path(), antigo.path()}, QStringLiteral("Q_B")), antigo.path());
  EXPECT_TRUE(FindSql(cadeia, QStringLiteral("Q_C")).isNull());
  // A layout's chain: its own folder, then its base's, all of it, none or only the listed queries.
  SpedLayout base;
  base.SqlFolders = {novo.path()};
  grava(novo, "Q_B", "SELECT 'novo B'");
  auto derivado = [&](SqlInherit herda, const QStringList& so) {
    SpedLayout l = base;
    l.SetFolders({antigo.path()}, herda, so);
    return l;
  };
  EXPECT_EQ(derivado(SqlInherit::All, {}).Sql(QStringLiteral("Q_A")), QStringLiteral("SELECT 'antigo A'"));
  EXPECT_TRUE(derivado(SqlInherit::None, {}).SqlFolderOf(QStringLiteral("Q_C")).isNull());
  grava(novo, "Q_C", "SELECT 'novo C'");
  EXPECT_EQ(derivado(SqlInherit::All, {}).Sql(QStringLiteral("Q_C")), QStringLiteral("SELECT 'novo C'"));
  EXPECT_TRUE(derivado(SqlInherit::None, {}).Sql(QStringLiteral("Q_C")).isNull());
  const SpedLayout so = derivado(SqlInherit::Only, {QStringLiteral("Q_C")});
  EXPECT_EQ(so.Sql(QStringLiteral("Q_C")), QStringLiteral("SELECT 'novo C'"));
  EXPECT_EQ(so.Sql(QStringLiteral("Q_B")), QStringLiteral("SELECT 'antigo B'"));  // its own
  grava(novo, "Q_D", "SELECT 'novo D'");
  EXPECT_TRUE(so.Sql(QStringLiteral("Q_D")).isNull());
  // Over a chain with a list: all of it and the named queries of the listed folder besides; a folder
  // without a list stays whole.
  QTemporaryDir terceiro;
  grava(terceiro, "Q_E", "SELECT 'terceiro E'");
  SpedLayout neto = so;
  neto.SetFolders({terceiro.path()}, SqlInherit::AllAnd, {QStringLiteral("Q_D")});
  EXPECT_EQ(neto.Sql(QStringLiteral("Q_D")), QStringLiteral("SELECT 'novo D'"));
  EXPECT_EQ(neto.Sql(QStringLiteral("Q_C")), QStringLiteral("SELECT 'novo C'"));
  EXPECT_EQ(neto.Sql(QStringLiteral("Q_B")), QStringLiteral("SELECT 'antigo B'"));
  EXPECT_EQ(neto.Sql(QStringLiteral("Q_E")), QStringLiteral("SELECT 'terceiro E'"));
  grava(novo, "Q_F", "SELECT 'novo F'");
  EXPECT_TRUE(neto.Sql(QStringLiteral("Q_F")).isNull());
  EXPECT_EQ(neto.SqlFolders, (QStringList{terceiro.path(), antigo.path(), novo.path()}));
}

TEST(SpedSql, FirstOrderByOfTheOuterQuery) {
  struct Caso {
    const char* sql;
    const char* coluna;
    bool desc;
  } casos[] = {
      {"SELECT a, b FROM t ORDER BY b, a", "b", false},
      {"SELECT a FROM t ORDER BY t.id_nota DESC, seq", "id_nota", true},
      {"SELECT a FROM t ORDER BY \"Id_Nota\" NULLS LAST", "id_nota", false},
      {"SELECT a FROM t ORDER BY c.caracter COLLATE \"C\"", "caracter", false},
      {"SELECT a FROM t\n -- ORDER BY x\n /* ORDER BY y */ ORDER BY z ASC LIMIT 3", "z", false},
      {"SELECT 'ORDER BY q' AS a, (SELECT max(b) FROM u ORDER BY 1) FROM t ORDER BY id_pai;", "id_pai", false},
      {"SELECT string_agg(x, ',' ORDER BY y) OVER (ORDER BY w) FROM t", "", false},
      {"WITH x AS (SELECT * FROM t ORDER BY a) SELECT * FROM x ORDER BY id, a", "id", false},
      {"SELECT a FROM t UNION ALL SELECT b FROM u ORDER BY chave", "chave", false},
      {"SELECT a FROM t ORDER BY 2", "2", false},
      {"SELECT a FROM t ORDER BY coalesce(a, 0)", "coalesce ( a , 0 )", false},
      {"SELECT a FROM t ORDER BY (t.a::text || b) COLLATE \"C\", c", "t . a : : text | | b", false},
      {"SELECT a FROM t ORDER BY (a) + (b)", "( a ) + ( b )", false},
      {"SELECT a FROM t", "", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    const OrderColumn o = FirstOrderBy(QString::fromUtf8(c.sql));
    EXPECT_EQ(o.Column, QString::fromUtf8(c.coluna));
    EXPECT_EQ(o.Descending, c.desc);
  }
  EXPECT_TRUE(OrdersBy(QStringLiteral("SELECT * FROM t ORDER BY f.ID_PAI, seq"), QStringLiteral("id_pai")));
  EXPECT_FALSE(OrdersBy(QStringLiteral("SELECT * FROM t ORDER BY id_pai DESC"), QStringLiteral("id_pai")));
  EXPECT_FALSE(OrdersBy(QStringLiteral("SELECT * FROM t ORDER BY seq, id_pai"), QStringLiteral("id_pai")));
  // By the expression the outer query names the key for.
  const QString porExpressao = QStringLiteral(
      "WITH n AS (SELECT 1 AS x FROM t ORDER BY x) SELECT 'A' AS reg, k.f(n.a, n.b) AS chave, "
      "(SELECT max(y) FROM u) AS m FROM n ORDER BY k.f(n.a, n.b) COLLATE \"C\", n.c");
  EXPECT_EQ(SelectedAs(porExpressao, QStringLiteral("CHAVE")), QStringLiteral("k . f ( n . a , n . b )"));
  EXPECT_TRUE(OrdersBy(porExpressao, QStringLiteral("chave")));
  EXPECT_FALSE(OrdersBy(porExpressao, QStringLiteral("m")));
  EXPECT_TRUE(OrdersBy(QStringLiteral("SELECT v.a || v.b AS chave FROM v ORDER BY (v.a || v.b) COLLATE \"C\", v.c"),
                       QStringLiteral("chave")));
}

// Every merged register whose query does not start its ORDER BY with the key is reported.
TEST(SpedSql, UnorderedMergesAreReported) {
  QTemporaryDir d;
  auto grava = [&d](const char* nome, const char* sql) {
    QFile f(d.filePath(QString::fromLatin1(nome) + QStringLiteral(".sql")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sql);
  };
  grava("Q_RegistroC100", "SELECT 'C100' AS reg, id_nota FROM n ORDER BY id_nota");
  grava("Q_RegistroC101", "SELECT 'C101' AS reg, id_nota FROM n ORDER BY n.id_nota");
  grava("Q_RegistroC170", "SELECT 'C170' AS reg, id_nota FROM i ORDER BY seq, id_nota");
  grava("Q_RegistroC172", "SELECT 'C172' AS reg, id_item FROM i ORDER BY id_item DESC");
  grava("Q_RegistroC160", "SELECT 'C160' AS reg, id_nota FROM i ORDER BY id_nota");
  SpedLayout l = tabela();
  l.SqlFolders = {d.path()};
  const QStringList problemas = UnorderedMerges(l);
  ASSERT_EQ(problemas.size(), 2) << problemas.join(u'\n').toStdString();
  EXPECT_TRUE(problemas[0].startsWith(QStringLiteral("C170: Q_RegistroC170 ordena por \"seq\"")));
  EXPECT_TRUE(problemas[1].startsWith(QStringLiteral("C172: Q_RegistroC172 ordena por \"id_item\" DESC")));
  QFile::remove(d.filePath(QStringLiteral("Q_RegistroC101.sql")));
  EXPECT_TRUE(UnorderedMerges(l).contains(QStringLiteral("C101: consulta Q_RegistroC101 não encontrada")));
}

// The vocabulary of differences, row by row over a copy of the base: each does what it says, the
// rows and their reasons stay with the derived layout, and the base keeps what it had.
TEST(SpedDifferences, EveryOperationOfTheVocabulary) {
  using namespace korva::sped::diff;
  SpedLayout base = tabela();
  base.FieldCounts.insert(QStringLiteral("C180"), 3);
  base.FieldCounts.insert(QStringLiteral("C199"), 2);
  SpedBlock d = SpedBlock::Of(QStringLiteral("D"));
  d.Steps = {Reg({.Code = QStringLiteral("D100"), .Fields = 5})};
  const SpedLayout l = Derive(
      base, QStringLiteral("t0"),
      {InsertBefore(QStringLiteral("C190"),
                    Reg({.Code = QStringLiteral("C180"), .Parent = QStringLiteral("C100"), .Key = QStringLiteral("id_nota"),
                         .ParentKey = QStringLiteral("id_nota")}),
                    QStringLiteral("C180 antes do C190")),
       InsertLastChild(QStringLiteral("C100"),
                       Reg({.Code = QStringLiteral("C199"), .Key = QStringLiteral("id_nota"), .ParentKey = QStringLiteral("id_nota")}),
                       QStringLiteral("C199 por último")),
       SetEach(QStringLiteral("C101"), Lines::FirstRow, QStringLiteral("uma linha só")),
       LineWithoutRow(QStringLiteral("C101"), QStringLiteral("linha vazia sem linha")),
       SetMerged(QStringLiteral("C190"), QStringLiteral("id_nota"), QStringLiteral("id_nota"), QStringLiteral("lido pela chave")),
       SetPerParent(QStringLiteral("C170"), {BindParent(QStringLiteral("id_nota"), QStringLiteral("id_nota"))},
                    QStringLiteral("por linha da nota")),
       SetLine(QStringLiteral("C172"), UpToEndMarker(), QStringLiteral("até o fim")),
       WrapAfter(QStringLiteral("C100"), HookSlot::AfterRow, QStringLiteral("depois"), QStringLiteral("conta depois")),
       WrapBefore(QStringLiteral("C100"), HookSlot::AfterRow, QStringLiteral("antes"), QStringLiteral("conta antes")),
       ReplaceHook(QStringLiteral("C100"), HookSlot::BeforeOpen, QStringLiteral("abre"), QStringLiteral("ao abrir")),
       InsertBlock(QStringLiteral("C"), d, QStringLiteral("bloco D depois do C")),
       SetFraming(QStringLiteral("D"), false, false, QStringLiteral("sem abertura nem fecho")),
       SetMovement(QStringLiteral("C"), Movement::Never(), QStringLiteral("sem movimento")),
       SetFolders({QStringLiteral(":/proprio")}, SqlInherit::Only, {QStringLiteral("Q_RegistroC100")},
                  QStringLiteral("só o C100 da base")),
       SetStartKeys({2, 6}, QStringLiteral("duas chaves"))});
  const SpedTree t(l);
  EXPECT_EQ(codes(filhos(t, QStringLiteral("C100"))),
            (QStringList{QStringLiteral("C101"), QStringLiteral("C170"), QStringLiteral("C180"), QStringLiteral("C190"),
                         QStringLiteral("C195"), QStringLiteral("C199")}));
  EXPECT_EQ(l.At(QStringLiteral("C101")).Each, Lines::FirstRow);
  EXPECT_TRUE(l.At(QStringLiteral("C101")).LineWithoutRow);
  EXPECT_TRUE(l.At(QStringLiteral("C190")).Merged());
  EXPECT_FALSE(l.At(QStringLiteral("C190")).PerParent);
  EXPECT_TRUE(l.At(QStringLiteral("C170")).PerParent);
  EXPECT_FALSE(l.At(QStringLiteral("C170")).Merged());
  EXPECT_EQ(t.Find(QStringLiteral("C172"))->Fields, 0);
  EXPECT_EQ(l.At(QStringLiteral("C100")).Hooks.AfterRow, (QStringList{QStringLiteral("antes"), QStringLiteral("depois")}));
  EXPECT_EQ(l.At(QStringLiteral("C100")).Hooks.BeforeOpen, QStringList{QStringLiteral("abre")});
  ASSERT_EQ(l.Blocks.size(), 3u);
  EXPECT_EQ(l.Blocks[1].Name, QStringLiteral("D"));
  EXPECT_TRUE(l.Blocks[1].Opener.isEmpty());
  EXPECT_EQ(l.Blocks[1].CloserKind, SpedBlock::Closer::None);
  EXPECT_EQ(l.BlockOf(QStringLiteral("C"))->Moves.Type, Movement::Kind::Never);
  EXPECT_EQ(l.SqlFolders, (QStringList{QStringLiteral(":/proprio"), QStringLiteral("/nao/existe")}));
  EXPECT_EQ(l.SqlOnly.value(QStringLiteral("/nao/existe")), QStringList{QStringLiteral("Q_RegistroC100")});
  EXPECT_FALSE(l.SqlOnly.contains(QStringLiteral(":/proprio")));
  EXPECT_EQ(l.StartKeys, (std::vector<int>{2, 6}));
  EXPECT_EQ(l.Base, QStringLiteral("t1"));
  ASSERT_EQ(l.Differences.size(), 15u);
  EXPECT_EQ(l.Differences[0].Describe(), QStringLiteral("C190: antes dele: C180 (C180 antes do C190)"));
  EXPECT_EQ(l.Differences[1].Touches(), (QStringList{QStringLiteral("C100"), QStringLiteral("C199")}));
  // The base has none of it.
  EXPECT_EQ(base.Find(QStringLiteral("C180")), nullptr);
  EXPECT_TRUE(base.At(QStringLiteral("C190")).PerParent);
  EXPECT_EQ(base.Blocks.size(), 2u);
  EXPECT_TRUE(base.Differences.empty());
  // A row without its reason, and an inline step given named hooks, are refused.
  EXPECT_THROW(Derive(base, QStringLiteral("t0"), {Remove(QStringLiteral("C170"), QString())}), Exception);
  EXPECT_THROW(Derive(base, QStringLiteral("t0"),
                      {WrapAfter(QStringLiteral("limpa"), HookSlot::Step, QStringLiteral("x"), QStringLiteral("depois"))}),
               Exception);
}

// Removing a register (or a block) leaves no name behind: the run-ahead lists, the movement lists
// (a list left empty: no movement), the gates' terms and the feeds' gates that read it go too.
TEST(SpedDifferences, RemovedRegistersLeaveNoNameBehind) {
  using namespace korva::sped::diff;
  SpedLayout base = tabela();
  SpedBlock d = SpedBlock::Of(QStringLiteral("D"), Movement::AnyOf({QStringLiteral("D100")}));
  d.Steps = {Reg({.Code = QStringLiteral("D100"), .Fields = 5})};
  base.Blocks.insert(base.Blocks.begin() + 1, d);
  base.Ahead = {QStringLiteral("C400"), QStringLiteral("D100")};
  base.BlockOf(QStringLiteral("C"))->Ahead = {QStringLiteral("D100"), QStringLiteral("C172")};
  base.BlockOf(QStringLiteral("C"))->Moves = Movement::AnyOf({QStringLiteral("C100"), QStringLiteral("D100")});
  base.At(QStringLiteral("C101")).When =
      And({Gate::RegisterFieldIn(QStringLiteral("D100"), QStringLiteral("x"), {1}), Gate::FieldIn(QStringLiteral("cod_mod"), {55})});
  base.At(QStringLiteral("C160:participantes")).Feeds = {
      FeedWhen(FeedNumero(13, QStringLiteral("id")), Not(Gate::RegisterFieldIn(QStringLiteral("D100"), QStringLiteral("y"), {0})))};
  EXPECT_TRUE(UnknownRegisters(base, false).isEmpty());

  const SpedLayout l = Derive(base, QStringLiteral("t0"),
                              {RemoveBlock(QStringLiteral("D"), QStringLiteral("sem bloco D")),
                               Remove(QStringLiteral("C170"), QStringLiteral("sem itens"))});
  EXPECT_EQ(l.Ahead, QStringList{QStringLiteral("C400")});
  EXPECT_TRUE(l.BlockOf(QStringLiteral("C"))->Ahead.isEmpty());  // C172 went with C170
  EXPECT_EQ(l.BlockOf(QStringLiteral("C"))->Moves.AnyRows, QStringList{QStringLiteral("C100")});
  EXPECT_EQ(l.At(QStringLiteral("C101")).When.Describe(), QStringLiteral("(cod_mod in (55))"));
  EXPECT_TRUE(l.At(QStringLiteral("C160:participantes")).Feeds.front().Also.IsAlways());
  EXPECT_TRUE(UnknownRegisters(l, false).isEmpty()) << UnknownRegisters(l, false).join(u'\n').toStdString();
  // The only register of a movement list removed: the block has no data.
  const SpedLayout semC100 = Derive(tabela(), QStringLiteral("t0"), {Remove(QStringLiteral("C100"), QStringLiteral("sem notas"))});
  EXPECT_EQ(semC100.BlockOf(QStringLiteral("C"))->Moves.Type, Movement::Kind::Never);
}

// The speed policy marks and lists only the registers a layout has: a derived layout inherits it,
// and what it removed drops out.
TEST(SpedDifferences, TheSpeedPolicyIsAppliedAfterDerivation) {
  SpedLayout base = tabela();
  base.Policy = {.OwnSessions = {QStringLiteral("C170"), QStringLiteral("C400")},
                 .AheadAtStart = {QStringLiteral("C170")},
                 .AheadWithBlock = {{QStringLiteral("C"), {QStringLiteral("C400"), QStringLiteral("C999")}}},
                 .BatchPrePassFeeds = true};
  ApplyPolicy(base);
  EXPECT_TRUE(base.At(QStringLiteral("C170")).OwnSession);
  EXPECT_EQ(base.Ahead, QStringList{QStringLiteral("C170")});
  EXPECT_EQ(base.BlockOf(QStringLiteral("C"))->Ahead, QStringList{QStringLiteral("C400")});
  EXPECT_TRUE(base.BatchFeeds);
  EXPECT_EQ(UnknownRegisters(base, true), QStringList{QStringLiteral("a política de velocidade nomeia o registro C999, que o leiaute não tem")});

  const SpedLayout l = Derive(base, QStringLiteral("t0"), {korva::sped::diff::Remove(QStringLiteral("C170"), QStringLiteral("sem itens"))});
  EXPECT_TRUE(l.Ahead.isEmpty());
  EXPECT_TRUE(l.At(QStringLiteral("C400")).OwnSession);
  EXPECT_EQ(l.BlockOf(QStringLiteral("C"))->Ahead, QStringList{QStringLiteral("C400")});
  EXPECT_TRUE(l.BatchFeeds);
}

// The dump names what the run does with each register, in file order and by depth, and the named
// hooks a layout calls are listed by kind.
TEST(SpedDump, TheTreeAsText) {
  SpedLayout l = tabela();
  l.At(QStringLiteral("C101")).When = Gate::Named(QStringLiteral("UF diferente"));
  l.At(QStringLiteral("C100")).Hooks.AfterRow = {QStringLiteral("conta")};
  l.At(QStringLiteral("C190")).Bindings.push_back(BindHook(QStringLiteral("limite"), QStringLiteral("limite")));
  l.At(QStringLiteral("C172")).Line = ColumnsLine({QStringLiteral("reg"), QString(), QStringLiteral("qtd")});
  const QStringList d = DumpLayout(l).split(u'\n');
  EXPECT_EQ(d.value(0), QStringLiteral("leiaute t1"));
  EXPECT_EQ(d.value(1), QStringLiteral("pasta /nao/existe"));
  EXPECT_TRUE(d.contains(QStringLiteral("bloco C | abertura C001 da consulta Q_RegistroC001 @ (não encontrada) (2 campos) | "
                                        "movimento linhas de C100 | fecho C990 composto")));
  EXPECT_TRUE(d.contains(QStringLiteral("  C100 | campos 29 | linha contagem | consulta Q_RegistroC100 @ (não encontrada) | "
                                        "após a linha: conta")));
  EXPECT_TRUE(d.contains(QStringLiteral("      C172 | pai C170 | campos 3 | linha colunas sem aparar (reg, (vazio), qtd) | "
                                        "consulta Q_RegistroC172 @ (não encontrada) | chave id_item = pai.id_item")));
  EXPECT_TRUE(d.contains(QStringLiteral("    C195 | pai C100 | campos 0 | linha contagem | sem consulta | compõe: (código)")));
  EXPECT_TRUE(d.contains(QStringLiteral("  passo limpa: (código)")));
  QStringList usados;
  for (const HookInfo& h : HooksUsed(l)) usados << h.Name;
  EXPECT_EQ(usados, (QStringList{QStringLiteral("conta"), QStringLiteral("UF diferente"), QStringLiteral("limite")}));
}
