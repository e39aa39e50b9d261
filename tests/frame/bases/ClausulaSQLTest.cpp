// Rewriting of conditions and orderings, without a database.
#include "frame/bases/ClausulaSQL.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TCampoCriterio campoDe(const QString& nome) {
  static const QList<TCampoCriterio> campos = {
      {QStringLiteral("descricao"), TTipoCampoCriterio::Texto},
      {QStringLiteral("codigo"), TTipoCampoCriterio::Numero},
      {QStringLiteral("data_cadastro"), TTipoCampoCriterio::Data},
  };
  for (const auto& c : campos)
    if (c.Nome.compare(nome, Qt::CaseInsensitive) == 0) return c;
  throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(nome));
}

TLinhaCriterio crit(QString conector, QString campo, QString operador, QString v1 = {},
                    QString v2 = {}) {
  return {conector, campo, operador, v1, v2};
}

const QStringList kSemMarcadores = {QStringLiteral("SELECT * FROM produto")};
const QStringList kComMarcadores = {
    QStringLiteral("SELECT * FROM produto"),
    MarcadorWhere,
    QStringLiteral("WHERE codigo > 0"),
    MarcadorOrderBy,
    QStringLiteral("ORDER BY descricao"),
};

}  // namespace

// One criterion of each operator: the line written and the values bound.
struct CasoOperador {
  TLinhaCriterio Criterio;
  QString Linha;
  QVariantList Valores;
};

class OperadorCriterio : public ::testing::TestWithParam<CasoOperador> {};

TEST_P(OperadorCriterio, escreveALinhaEOsParametros) {
  const CasoOperador& caso = GetParam();
  TCriterioMontado r = MontaCriterio(kComMarcadores, {caso.Criterio}, campoDe);
  ASSERT_EQ(r.Resultado, TResultadoCriterio::Montado);
  ASSERT_EQ(r.Linhas.size(), 4);
  EXPECT_EQ(r.Linhas[1], MarcadorWhere);
  EXPECT_EQ(r.Linhas[2], QStringLiteral("WHERE "));
  EXPECT_EQ(r.Linhas[3], caso.Linha);
  QVariantList valores;
  for (const auto& p : r.Parametros) valores << p.Valor;
  EXPECT_EQ(valores, caso.Valores);
  for (qsizetype i = 0; i < r.Parametros.size(); ++i)
    EXPECT_EQ(r.Parametros[i].Nome, QStringLiteral("korva_crit_%1").arg(i + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Operadores, OperadorCriterio,
    ::testing::Values(
        CasoOperador{crit("", "descricao", "IGUAL", " caixa d'água "),
                     R"(  "descricao" = :korva_crit_1)", {QStringLiteral("caixa d'água")}},
        CasoOperador{crit("", "descricao", "DIFERENTE", "a"), R"(  "descricao" <> :korva_crit_1)",
                     {QStringLiteral("a")}},
        CasoOperador{crit("", "codigo", "MAIOR", "10"),
                     R"(  "codigo" > CAST(:korva_crit_1 AS NUMERIC))", {QStringLiteral("10")}},
        CasoOperador{crit("", "codigo", "MAIOR IGUAL", "1,5"),
                     R"(  "codigo" >= CAST(:korva_crit_1 AS NUMERIC))", {QStringLiteral("1.5")}},
        CasoOperador{crit("", "codigo", "MENOR", "-3"),
                     R"(  "codigo" < CAST(:korva_crit_1 AS NUMERIC))", {QStringLiteral("-3")}},
        CasoOperador{crit("", "data_cadastro", "MENOR IGUAL", "05/02/2024"),
                     R"(  "data_cadastro" <= CAST(:korva_crit_1 AS DATE))",
                     {QStringLiteral("2024-02-05")}},
        CasoOperador{crit("", "descricao", "INICIADO", "abc"), R"(  "descricao" LIKE :korva_crit_1)",
                     {QStringLiteral("abc%")}},
        CasoOperador{crit("", "descricao", "FINALIZADO", "abc"),
                     R"(  "descricao" LIKE :korva_crit_1)", {QStringLiteral("%abc")}},
        CasoOperador{crit("", "DESCRICAO", "CONTENDO", "abc"), R"(  "descricao" LIKE :korva_crit_1)",
                     {QStringLiteral("%abc%")}},
        CasoOperador{crit("", "data_cadastro", "ENTRE", "01/01/2024", "31/01/2024"),
                     R"(  "data_cadastro" BETWEEN CAST(:korva_crit_1 AS DATE) AND CAST(:korva_crit_2 AS DATE))",
                     {QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31")}},
        CasoOperador{crit("", "descricao", "NULO", "ignorado"), R"(  "descricao" IS NULL )", {}},
        CasoOperador{crit("", "codigo", "DENTRO", "1, 2 ,3"),
                     R"(  "codigo" IN (CAST(:korva_crit_1 AS NUMERIC), CAST(:korva_crit_2 AS NUMERIC), CAST(:korva_crit_3 AS NUMERIC)))",
                     {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        CasoOperador{crit("", "descricao", "DENTRO", "a,b"),
                     R"(  "descricao" IN (:korva_crit_1, :korva_crit_2))",
                     {QStringLiteral("a"), QStringLiteral("b")}}));

TEST(MontaCriterio, conectoresEMarcadores) {
  TCriterioMontado r = MontaCriterio(
      kComMarcadores,
      {crit("", "codigo", "IGUAL", "1"), crit("OU", "descricao", "CONTENDO", "abc"),
       crit("E ", "descricao", "NULO")},
      campoDe);
  ASSERT_EQ(r.Resultado, TResultadoCriterio::Montado);
  EXPECT_EQ(r.Linhas, (QStringList{"SELECT * FROM produto", MarcadorWhere, "WHERE ",
                                   R"(  "codigo" = CAST(:korva_crit_1 AS NUMERIC))",
                                   R"(OR  "descricao" LIKE :korva_crit_2)",
                                   R"(AND  "descricao" IS NULL )"}));
  EXPECT_EQ(r.Cauda, (QStringList{MarcadorOrderBy, "ORDER BY descricao"}));
  EXPECT_EQ(r.LinhasTeste().last(), QStringLiteral("AND 1 = 0"));
  EXPECT_EQ(r.LinhasFinais(), r.Linhas + r.Cauda);
}

TEST(MontaCriterio, semCriteriosTiraACondicao) {
  TCriterioMontado r = MontaCriterio(kComMarcadores, {}, campoDe);
  ASSERT_EQ(r.Resultado, TResultadoCriterio::Montado);
  EXPECT_EQ(r.LinhasFinais(), (QStringList{"SELECT * FROM produto", MarcadorOrderBy,
                                           "ORDER BY descricao"}));
  EXPECT_EQ(r.LinhasTeste(), (QStringList{"SELECT * FROM produto", "WHERE 1 = 0"}));
}

TEST(MontaCriterio, umSegundoFiltroTrocaSoACondicao) {
  const QStringList sql = {"SELECT codigo, descricao AS nome", "  FROM produto", " WHERE codigo > 0",
                           " ORDER BY descricao;"};
  TCriterioMontado r1 = MontaCriterio(sql, {crit("", "codigo", "IGUAL", "1")}, campoDe);
  const QStringList embrulho = {"SELECT * FROM (", "SELECT codigo, descricao AS nome", "  FROM produto",
                                " WHERE codigo > 0", ") FILTRO"};
  EXPECT_EQ(r1.LinhasFinais(), (embrulho + QStringList{MarcadorWhere, "WHERE ",
                                                       R"(  "codigo" = CAST(:korva_crit_1 AS NUMERIC))",
                                                       MarcadorOrderBy, R"(ORDER BY "nome")"}));
  // The ordering over the derived table is part of the test.
  EXPECT_EQ(r1.LinhasTeste().mid(embrulho.size() + 3),
            (QStringList{"AND 1 = 0", MarcadorOrderBy, R"(ORDER BY "nome")"}));
  TCriterioMontado r2 =
      MontaCriterio(r1.LinhasFinais(), {crit("", "descricao", "IGUAL", "x")}, campoDe);
  EXPECT_EQ(r2.LinhasFinais(), (embrulho + QStringList{MarcadorWhere, "WHERE ", R"(  "descricao" = :korva_crit_1)",
                                                       MarcadorOrderBy, R"(ORDER BY "nome")"}));
  // No criteria on a query without the marker: the query stays as it is, and is tried as a derived table.
  TCriterioMontado r3 = MontaCriterio(sql, {}, campoDe);
  EXPECT_EQ(r3.LinhasFinais(), sql);
  EXPECT_EQ(r3.LinhasTeste(), (embrulho + QStringList{"WHERE 1 = 0"}));
}

// Where the statement's ordering, limits and locking go when it becomes a derived table.
TEST(EmbrulhaConsulta, ordemLimitesEBloqueio) {
  struct Caso {
    const char* Nome;
    QStringList Sql;
    QStringList Corpo;  // between "SELECT * FROM (" and ") FILTRO"
    QStringList Cauda;  // after the ordering marker
  };
  const Caso casos[] = {
      {"sem ordem", {"SELECT a, b FROM t WHERE a = 1"}, {"SELECT a, b FROM t WHERE a = 1"}, {}},
      {"ponto e vírgula e comentário no fim", {"SELECT a FROM t; -- fim", ";"}, {"SELECT a FROM t"}, {}},
      {"coluna qualificada pelo seu nome",
       {"SELECT x.a, x.b FROM t x", "ORDER BY x.b DESC NULLS LAST, a"},
       {"SELECT x.a, x.b FROM t x"},
       {R"(ORDER BY "b" DESC NULLS LAST, "a")"}},
      {"expressão com apelido, ordem pelo apelido ou pela expressão",
       {R"(SELECT Upper(b) AS "Nome", nvl(c, 0) AS c FROM t ORDER BY UPPER( b ), "Nome", NVL(c,0) ASC)"},
       {R"(SELECT Upper(b) AS "Nome", nvl(c, 0) AS c FROM t)"},
       {R"(ORDER BY "Nome", "Nome", "c" ASC)"}},
      {"expressão sem nome: a posição", {"SELECT a, b * 2 FROM t ORDER BY b * 2"}, {"SELECT a, b * 2 FROM t"},
       {"ORDER BY 2"}},
      {"nomes repetidos: a posição", {"SELECT x.a, y.a FROM t x, u y ORDER BY y.a"},
       {"SELECT x.a, y.a FROM t x, u y"}, {"ORDER BY 2"}},
      {"posição e nome sob estrela", {"SELECT * FROM t ORDER BY 2, b"}, {"SELECT * FROM t"}, {"ORDER BY 2, b"}},
      {"expressão que a lista não mostra fica dentro",
       {"SELECT a FROM t ORDER BY length(b) LIMIT 5"},
       {"SELECT a FROM t", "ORDER BY length(b)"},
       {"LIMIT 5"}},
      {"coluna atrás de estrela fica dentro", {"SELECT t.*, u.c FROM t, u ORDER BY t.b"},
       {"SELECT t.*, u.c FROM t, u", "ORDER BY t.b"}, {}},
      {"DISTINCT ON guarda a ordem dentro também",
       {"SELECT DISTINCT ON (a) a, b FROM t ORDER BY a, b DESC"},
       {"SELECT DISTINCT ON (a) a, b FROM t", "ORDER BY a, b DESC"},
       {R"(ORDER BY "a", "b" DESC)"}},
      {"união ordena pela sua saída",
       {"SELECT a FROM t UNION SELECT a FROM u ORDER BY a DESC OFFSET 1 FETCH FIRST 2 ROWS ONLY"},
       {"SELECT a FROM t UNION SELECT a FROM u"},
       {"ORDER BY a DESC", "OFFSET 1", "FETCH FIRST 2 ROWS ONLY"}},
      {"bloqueio fica dentro", {"SELECT a FROM t ORDER BY a LIMIT 1 FOR UPDATE"},
       {"SELECT a FROM t", "FOR UPDATE"}, {R"(ORDER BY "a")", "LIMIT 1"}},
      {"ordem de subconsultas, janelas, textos e comentários não conta",
       {"SELECT a, (SELECT max(b) FROM (SELECT b FROM u ORDER BY b LIMIT 3) s) AS m, -- ORDER BY a",
        "       row_number() OVER (ORDER BY a) AS n, string_agg(c, ',' ORDER BY c) AS l",
        "  FROM t /* ORDER BY /* aninhado */ a */",
        " WHERE c <> 'order by a' AND c <> $x$ LIMIT 1 $x$ AND c <> E'\\' ORDER BY' AND c <> \"order by\"",
        " GROUP BY a"},
       {"SELECT a, (SELECT max(b) FROM (SELECT b FROM u ORDER BY b LIMIT 3) s) AS m, -- ORDER BY a",
        "       row_number() OVER (ORDER BY a) AS n, string_agg(c, ',' ORDER BY c) AS l",
        "  FROM t /* ORDER BY /* aninhado */ a */",
        " WHERE c <> 'order by a' AND c <> $x$ LIMIT 1 $x$ AND c <> E'\\' ORDER BY' AND c <> \"order by\"",
        " GROUP BY a"},
       {}},
      {"marcador de ordem sem o de condição",
       {"SELECT a, b FROM t WHERE a > :minimo", MarcadorOrderBy, "ORDER BY b::text"},
       {"SELECT a, b FROM t WHERE a > :minimo", "ORDER BY b::text"},
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    const TConsultaEmbrulhada e = EmbrulhaConsulta(c.Sql);
    EXPECT_EQ(e.Inicio, (QStringList{"SELECT * FROM ("} + c.Corpo + QStringList{") FILTRO"}));
    EXPECT_EQ(e.Cauda, (c.Cauda.isEmpty() ? QStringList{} : QStringList{MarcadorOrderBy} + c.Cauda));
  }
}

struct CasoRecusa {
  QList<TLinhaCriterio> Criterios;
  TResultadoCriterio Resultado;
};

TEST(MontaCriterio, recusas) {
  const CasoRecusa casos[] = {
      {{crit("", "data_cadastro", "IGUAL", "31/02/2024")}, TResultadoCriterio::DataInvalida},
      {{crit("", "data_cadastro", "IGUAL", "")}, TResultadoCriterio::DataInvalida},
      {{crit("", "data_cadastro", "CONTENDO", "01/01/2024")}, TResultadoCriterio::DataInvalida},
      {{crit("", "data_cadastro", "ENTRE", "01/01/2024", "x")}, TResultadoCriterio::DataInvalida},
      {{crit("", "codigo", "IGUAL", "abc")}, TResultadoCriterio::CriterioInvalido},
      {{crit("", "codigo", "INICIADO", "1")}, TResultadoCriterio::CriterioInvalido},
      {{crit("", "codigo", "DENTRO", "1,x")}, TResultadoCriterio::CriterioInvalido},
      {{crit("", "codigo", "COMO", "1")}, TResultadoCriterio::CriterioInvalido},
      {{crit("", "codigo", "IGUAL", "1"), crit("", "codigo", "IGUAL", "2")},
       TResultadoCriterio::CriterioInvalido},
      // A bad number does not stop the set; a bad date after it does.
      {{crit("", "codigo", "IGUAL", "x"), crit("E", "data_cadastro", "IGUAL", "x")},
       TResultadoCriterio::DataInvalida},
  };
  for (const CasoRecusa& c : casos) {
    TCriterioMontado r = MontaCriterio(kSemMarcadores, c.Criterios, campoDe);
    EXPECT_EQ(r.Resultado, c.Resultado) << c.Criterios.first().Operador.toStdString() << " "
                                        << c.Criterios.first().Valor1.toStdString();
  }
}

TEST(MontaCriterio, campoQueNaoEhDaConsultaFalha) {
  EXPECT_THROW(MontaCriterio(kSemMarcadores, {crit("", "preco; DROP TABLE x", "IGUAL", "1")},
                             campoDe),
               EDatabaseError);
}

TEST(MontaCriterio, nomeDoCampoComAspasDobradas) {
  auto busca = [](const QString&) {
    return TCampoCriterio{QStringLiteral("a\"b"), TTipoCampoCriterio::Texto};
  };
  TCriterioMontado r = MontaCriterio(kSemMarcadores, {crit("", "x", "NULO")}, busca);
  EXPECT_EQ(r.Linhas.last(), QStringLiteral(R"(  "a""b" IS NULL )"));
}

TEST(OperadoresCriterio, dozeEmOrdem) {
  QStringList l = OperadoresCriterio();
  EXPECT_EQ(l.size(), 12);
  QStringList ordenada = l;
  ordenada.sort();
  EXPECT_EQ(l, ordenada);
  EXPECT_TRUE(l.contains("MAIOR IGUAL"));
}

// ---- Lookup -----------------------------------------------------------------------------------------

TEST(MontaSQLPesquisa, embrulhaOSelectDoChamador) {
  EXPECT_EQ(MontaSQLPesquisa("SELECT codigo, nome FROM t", ""),
            (QStringList{"SELECT * FROM (", "SELECT codigo, nome FROM t", ") PESQUISA",
                         MarcadorWhere, MarcadorOrderBy}));
  EXPECT_EQ(MontaSQLPesquisa("SELECT 1", " nome ").last(), QStringLiteral(R"(ORDER BY "nome")"));
}

TEST(MontaPredicado, porOperador) {
  struct Caso {
    const char* Operador;
    const char* Texto;
    const char* Valor;
  };
  const Caso casos[] = {
      {"Contendo", "LIKE :p ESCAPE '\\' ", "%d'a%"}, {"Iniciado", "LIKE :p ESCAPE '\\' ", "d'a%"},
      {"Finalizado", "LIKE :p ESCAPE '\\' ", "%d'a"}, {"=", "= :p ", "d'a"},
      {"<", "< :p ", "d'a"},             {"<=", "<= :p ", "d'a"},
      {">", "> :p ", "d'a"},             {">=", ">= :p ", "d'a"},
      {"<>", "<> :p ", "d'a"},
  };
  for (const Caso& c : casos) {
    TPredicado p = MontaPredicado(c.Operador, "  d'a ", "p");
    EXPECT_EQ(p.Texto, QString(c.Texto)) << c.Operador;
    EXPECT_EQ(p.Parametro.Nome, QStringLiteral("p"));
    EXPECT_EQ(p.Parametro.Valor, QVariant(QString::fromUtf8(c.Valor))) << c.Operador;
  }
  // The pattern takes the typed %, _ and \ literally; the comparisons take the text as typed.
  EXPECT_EQ(MontaPredicado("Contendo", R"( 5%_a\b )", "p").Parametro.Valor, QVariant(R"(%5\%\_a\\b%)"));
  EXPECT_EQ(MontaPredicado("Iniciado", "%", "p").Parametro.Valor, QVariant(R"(\%%)"));
  EXPECT_EQ(MontaPredicado("Finalizado", "_", "p").Parametro.Valor, QVariant(R"(%\_)"));
  EXPECT_EQ(MontaPredicado("=", "5%_", "p").Parametro.Valor, QVariant("5%_"));
}

TEST(MontaPesquisa, trocaACondicaoEMantemAOrdem) {
  QStringList sql = MontaSQLPesquisa("SELECT codigo, nome FROM t", "codigo");
  TPesquisaMontada p1 = MontaPesquisa(sql, "nome", "Contendo", "ab", TCaixaPesquisa::Maiusculas);
  EXPECT_EQ(p1.Linhas,
            (QStringList{"SELECT * FROM (", "SELECT codigo, nome FROM t", ") PESQUISA",
                         MarcadorWhere,
                         R"(WHERE Upper(CAST("nome" AS VARCHAR)) LIKE :korva_pesq_1 ESCAPE '\' )",
                         MarcadorOrderBy, R"(ORDER BY "codigo")"}));
  EXPECT_EQ(p1.Parametro.Valor, QVariant(QStringLiteral("%AB%")));

  TPesquisaMontada p2 = MontaPesquisa(p1.Linhas, "codigo", "=", "Xy", TCaixaPesquisa::Minusculas);
  EXPECT_EQ(p2.Linhas.size(), p1.Linhas.size());
  EXPECT_EQ(p2.Linhas[4], QStringLiteral(R"(WHERE Lower(CAST("codigo" AS VARCHAR)) = :korva_pesq_1 )"));
  EXPECT_EQ(p2.Parametro.Valor, QVariant(QStringLiteral("xy")));

  TPesquisaMontada p3 = MontaPesquisa(p2.Linhas, "nome", "<>", "Xy", TCaixaPesquisa::Identico);
  EXPECT_EQ(p3.Linhas[4], QStringLiteral(R"(WHERE CAST("nome" AS VARCHAR) <> :korva_pesq_1 )"));
  EXPECT_EQ(p3.Parametro.Valor, QVariant(QStringLiteral("Xy")));

  QStringList o = MontaOrdem(p3.Linhas, "no\"me");
  EXPECT_EQ(o.mid(0, 6), p3.Linhas.mid(0, 6));
  EXPECT_EQ(o.last(), QStringLiteral(R"(ORDER BY "no""me")"));
  EXPECT_EQ(o.size(), 7);
}
