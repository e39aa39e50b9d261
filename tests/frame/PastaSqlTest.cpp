// SQL resource folders: texts, names, folders, queries and the statements of a text.
#include "frame/PastaSql.h"

#include <QObject>
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"

namespace {

TEST(PastaSqlTest, TextsNamesAndFoldersOfTheResources) {
  const TPastaSql pasta(QStringLiteral(":/teste/pasta/"));
  EXPECT_EQ(pasta.Prefixo(), QStringLiteral(":/teste/pasta"));
  EXPECT_EQ(pasta.Nomes(), (QStringList{"Q_Bloco", "Q_Um"}));
  EXPECT_TRUE(pasta.Tem(QStringLiteral("Q_Um")));
  EXPECT_FALSE(pasta.Tem(QStringLiteral("Q_Sub")));
  EXPECT_TRUE(pasta.Texto(QStringLiteral("Q_Um")).contains(QStringLiteral("'a;b'")));
  EXPECT_EQ(TPastaSql(QStringLiteral(":/teste/pasta/sub")).Nomes(), QStringList{"Q_Sub"});
  EXPECT_EQ(TPastaSql::Pastas(QStringLiteral(":/teste")), (QStringList{":/teste/pasta", ":/teste/pasta/sub"}));
  EXPECT_TRUE(TPastaSql::Pastas().contains(QStringLiteral(":/teste/pasta")));

  // A missing resource: the folder's text, default or its own.
  for (const auto& [p, texto] : {std::pair{pasta, QStringLiteral("SQL Q_Falta não encontrado")},
                                 std::pair{TPastaSql(QStringLiteral(":/teste/pasta"), QStringLiteral("Consulta %1?")),
                                           QStringLiteral("Consulta Q_Falta?")}}) {
    try {
      p.Texto(QStringLiteral("Q_Falta"));
      ADD_FAILURE() << "no failure";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), texto);
    }
  }

  // Queries on "Data_Base" with the resource's text; the owned one named after it.
  QObject dono;
  TQuery* q = pasta.Query(&dono, QStringLiteral("Q_Um"));
  EXPECT_EQ(q->parent(), &dono);
  EXPECT_EQ(q->Name(), QStringLiteral("Q_Um"));
  EXPECT_EQ(q->DatabaseName, QStringLiteral("Data_Base"));
  EXPECT_EQ(q->SQL.Text().trimmed(), pasta.Texto(QStringLiteral("Q_Um")).trimmed());
  EXPECT_EQ(pasta.Query(QStringLiteral("Q_Bloco"))->SQL.Text().trimmed(),
            pasta.Texto(QStringLiteral("Q_Bloco")).trimmed());
  EXPECT_THROW(pasta.Query(&dono, QStringLiteral("Q_Falta")), Exception);
  EXPECT_EQ(dono.children().size(), 1);
}

// A resource takes in another of its folder in place of "/* inclui Q_Nome */", at any depth; one that
// takes itself in, or a part the folder lacks, is refused.
TEST(PastaSqlTest, ResourcesTakeInTheirSharedParts) {
  const TPastaSql pasta(QStringLiteral(":/teste_inclusao/inclusao"));
  const QString parte = QStringLiteral("-- A part, itself a whole query.\nSELECT 1 AS a  -- its closing comment\n");
  EXPECT_EQ(pasta.Texto(QStringLiteral("Q_Parte")), parte);
  EXPECT_EQ(pasta.Texto(QStringLiteral("Q_Todo")),
            QStringLiteral("WITH p AS (\n  ") + parte + QStringLiteral("\n)\nSELECT p.a FROM p, (") + parte +
                QStringLiteral(") q\n"));
  EXPECT_EQ(pasta.Texto(QStringLiteral("Q_Aninhado")),
            QStringLiteral("SELECT count(*) FROM (\n  ") + pasta.Texto(QStringLiteral("Q_Todo")).trimmed() +
                QStringLiteral("\n\n) t\n"));
  EXPECT_EQ(pasta.Query(QStringLiteral("Q_Todo"))->SQL.Text().trimmed(),
            pasta.Texto(QStringLiteral("Q_Todo")).trimmed());
  EXPECT_EQ(pasta.Comandos(QStringLiteral("Q_Aninhado")).size(), 1);

  for (const auto& [nome, falha] :
       {std::pair{"Q_Ciclo", "SQL Q_Ciclo inclui a si mesmo: Q_Ciclo > Q_Volta > Q_Ciclo"},
        std::pair{"Q_Volta", "SQL Q_Volta inclui a si mesmo: Q_Volta > Q_Ciclo > Q_Volta"},
        std::pair{"Q_Falta", "SQL Q_Nenhum não encontrado"}}) {
    try {
      pasta.Texto(QLatin1String(nome));
      ADD_FAILURE() << nome << ": no failure";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(falha)) << nome;
    }
  }
}

TEST(PastaSqlTest, StatementsEndAtSemicolonsOutsideQuotesCommentsAndBodies) {
  const TPastaSql pasta(QStringLiteral(":/teste/pasta"));
  EXPECT_EQ(pasta.Comandos(QStringLiteral("Q_Um")).size(), 1);
  EXPECT_EQ(pasta.Comandos(QStringLiteral("Q_Bloco")),
            (QStringList{"DELETE FROM t WHERE a = :a",
                         "/* the second; of two */\nUPDATE t SET b = $$x;y$$ WHERE a = :a"}));
  const struct {
    const char* sql;
    QStringList comandos;
  } casos[] = {
      {"", {}},
      {" ;\n; -- only a comment;\n", {}},
      {"SELECT 1", {"SELECT 1"}},
      {"SELECT 1; SELECT 2;", {"SELECT 1", "SELECT 2"}},
      {"SELECT 'it''s; fine'; SELECT 2", {"SELECT 'it''s; fine'", "SELECT 2"}},
      {"SELECT \"a;\"\"b\" FROM t", {"SELECT \"a;\"\"b\" FROM t"}},
      {"DO $body$ BEGIN x; y; END $body$; SELECT $1", {"DO $body$ BEGIN x; y; END $body$", "SELECT $1"}},
      {"SELECT 1 /* a; b */ + 2; -- c;\nSELECT 3", {"SELECT 1 /* a; b */ + 2", "-- c;\nSELECT 3"}},
      {"SELECT 'open; quote", {"SELECT 'open; quote"}},
  };
  for (const auto& c : casos) EXPECT_EQ(ComandosSql(QString::fromUtf8(c.sql)), c.comandos) << c.sql;
}

}  // namespace
