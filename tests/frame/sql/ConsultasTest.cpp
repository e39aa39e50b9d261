// Every statement of every SQL resource folder linked into the modules, against the stand-in schema:
//   - a query or a change (SELECT, WITH, VALUES, TABLE, INSERT, UPDATE, DELETE, MERGE) is prepared on
//     the server: its tables, columns, functions and the type of each parameter must resolve there
//     (PREPARE runs nothing, so no rows and no parameter values are needed);
//   - a CALL must name a procedure of the stand-in that takes that many arguments;
//   - DDL and DO blocks are skipped: the server prepares neither;
//   - a statement of any other kind, or a resource with no statement at all, fails the test.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "frame/PastaSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/TestEnv.h"

namespace {

// The first word of a statement, comments skipped, in upper case.
QString primeiraPalavra(const QString& sql) {
  static const QRegularExpression comentarios(QStringLiteral("^(\\s+|--[^\\n]*\\n?|/\\*.*?\\*/)*"),
                                              QRegularExpression::DotMatchesEverythingOption);
  const QString resto = sql.mid(comentarios.match(sql).capturedLength());
  static const QRegularExpression palavra(QStringLiteral("^[A-Za-z_]+"));
  return palavra.match(resto).captured().toUpper();
}

// The routine and the number of arguments of "CALL schema.name(a, b, ...)"; -1 arguments when the
// text is no such call.
struct TChamada {
  QString Nome;
  int Argumentos = -1;
};

TChamada chamada(const QString& sql) {
  static const QRegularExpression forma(QStringLiteral("\\bCALL\\s+([A-Za-z_][A-Za-z_0-9.]*)\\s*\\((.*)\\)\\s*$"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = forma.match(sql);
  if (!m.hasMatch()) return {};
  const QString args = m.captured(2);
  TChamada c{m.captured(1).toLower(), args.trimmed().isEmpty() ? 0 : 1};
  int nivel = 0;
  bool aspas = false;
  for (const QChar ch : args) {
    if (ch == u'\'') aspas = !aspas;
    if (aspas) continue;
    if (ch == u'(') ++nivel;
    if (ch == u')') --nivel;
    if (ch == u',' && nivel == 0) ++c.Argumentos;
  }
  return c;
}

class ConsultasTest : public ::testing::Test {
protected:
  void SetUp() override {
    db_ = std::make_unique<TDatabase>();
    db_->DatabaseName = QStringLiteral("Data_Base");
    db_->Params = QStringList{QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                              QStringLiteral("USER NAME=") + korva::test::superUser()};
    db_->Open();
  }

  // Whether a procedure of that name (schema-qualified or found on the search path) takes `n`
  // arguments.
  bool procedimentoAceita(const QString& nome, int n) {
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(QStringLiteral(
        "SELECT count(*) AS n FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace "
        "WHERE p.prokind = 'p' AND p.proname = regexp_replace(CAST(:nome AS text), '^.*[.]', '') "
        "AND CASE WHEN strpos(CAST(:nome AS text), '.') > 0 THEN s.nspname = split_part(CAST(:nome AS text), '.', 1) "
        "ELSE s.nspname = ANY (current_schemas(true)) END "
        "AND CAST(:n AS integer) BETWEEN p.pronargs - p.pronargdefaults AND p.pronargs"));
    q.ParamByName(QStringLiteral("nome")).SetAsString(nome);
    q.ParamByName(QStringLiteral("n")).SetAsInteger(n);
    q.Open();
    return q.Fields(0)->AsInteger() > 0;
  }

  std::unique_ptr<TDatabase> db_;
};

TEST_F(ConsultasTest, EveryStatementOfEveryFolderResolvesOnTheStandIn) {
  const QStringList pastas = TPastaSql::Pastas();
  for (const char* esperada : {":/frame/bases/sql", ":/frame/module/sql", ":/frame/print/sql", ":/icms_ipi/sql",
                               ":/pis_cofins/sql", ":/efd_icms_ipi/engine/sql", ":/efd_icms_ipi/layouts_017_018/sql",
                               ":/contabil/sql", ":/ecd/90", ":/ecd/10"})
    EXPECT_TRUE(pastas.contains(QLatin1String(esperada)))
        << esperada << " not among " << pastas.join(' ').toStdString();

  static const QStringList preparaveis{"SELECT", "WITH",   "VALUES", "TABLE",
                                       "INSERT", "UPDATE", "DELETE", "MERGE"};
  static const QStringList pulados{"DO", "CREATE", "ALTER", "DROP", "TRUNCATE", "COMMENT", "GRANT", "REVOKE"};
  int preparados = 0;
  for (const QString& prefixo : pastas) {
    const TPastaSql pasta(prefixo);
    for (const QString& nome : pasta.Nomes()) {
      SCOPED_TRACE((prefixo + u'/' + nome).toStdString());
      const QStringList comandos = pasta.Comandos(nome);
      EXPECT_FALSE(comandos.isEmpty()) << "no statement";
      for (const QString& comando : comandos) {
        const QString tipo = primeiraPalavra(comando);
        if (preparaveis.contains(tipo)) {
          TQuery q;
          q.DatabaseName = QStringLiteral("Data_Base");
          q.SQL.SetText(comando);
          try {
            q.Prepare();
            ++preparados;
          } catch (const Exception& e) {
            ADD_FAILURE() << e.Message().toStdString() << "\n" << comando.toStdString();
          }
        } else if (tipo == u"CALL") {
          const TChamada c = chamada(comando);
          ASSERT_GE(c.Argumentos, 0) << comando.toStdString();
          EXPECT_TRUE(procedimentoAceita(c.Nome, c.Argumentos))
              << "no procedure " << c.Nome.toStdString() << " taking " << c.Argumentos << " arguments";
        } else {
          EXPECT_TRUE(pulados.contains(tipo)) << "statement of an unknown kind: " << comando.toStdString();
        }
      }
    }
  }
  EXPECT_GT(preparados, 60);
}

// The check itself: a missing column, Oracle-only syntax, parameters of no known type and a misspelt
// or mis-called procedure are caught.
TEST_F(ConsultasTest, TheChecksCatchWhatTheServerWouldRefuse) {
  const auto prepara = [](const QString& sql) {
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(sql);
    q.Prepare();
  };
  EXPECT_NO_THROW(prepara(QStringLiteral("SELECT nvl(razao_social, 'x') FROM korva_fis.empresa, dual "
                                         "WHERE codigo_empresa = :codigo")));
  EXPECT_THROW(prepara(QStringLiteral("SELECT coluna_que_nao_existe FROM korva_fis.empresa")), EDatabaseError);
  EXPECT_THROW(prepara(QStringLiteral("SELECT :a + :b AS x FROM dual")), EDatabaseError);
  EXPECT_THROW(prepara(QStringLiteral("SELECT a.razao_social FROM korva_fis.empresa a, korva_fis.empresa b "
                                      "WHERE a.codigo_empresa = b.codigo_empresa(+)")),
               EDatabaseError);

  EXPECT_EQ(chamada(QStringLiteral("-- x\nCALL pkg_korva.set_empresa(:empresa)")).Argumentos, 1);
  EXPECT_EQ(chamada(QStringLiteral("CALL a.b(f(1, 2), 'x,y', :c)")).Argumentos, 3);
  EXPECT_EQ(chamada(QStringLiteral("CALL korva.set_nls_parameters()")).Argumentos, 0);
  EXPECT_TRUE(procedimentoAceita(QStringLiteral("pkg_korva.set_empresa"), 1));
  EXPECT_FALSE(procedimentoAceita(QStringLiteral("pkg_korva.set_empresa"), 2));
  EXPECT_FALSE(procedimentoAceita(QStringLiteral("pkg_korva.set_empresas"), 1));
}

}  // namespace
