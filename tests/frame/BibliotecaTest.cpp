#include "frame/Biblioteca.h"

#include "Conexao.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"

#include <QBuffer>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

using korva::test::psql;

namespace {

void executa(const QString& sql) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.Add(sql);
  q.ExecSQL();
}

QString falhaDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.Message();
  }
  return QStringLiteral("<no failure>");
}

class BibliotecaTest : public ::testing::Test {
protected:
  void SetUp() override { db_ = abreConexao(); }
  void TearDown() override { db_.reset(); }
  std::unique_ptr<TDatabase> db_;
};

} // namespace

TEST_F(BibliotecaTest, CompanyNameAndLogo) {
  psql("DELETE FROM korva_fis.empresa");
  QImage logo(4, 3, QImage::Format_RGB32);
  logo.fill(Qt::red);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  logo.save(&buf, "PNG");
  psql(QStringLiteral("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES "
                      "(7, 'Comércio Sete Ltda', decode('%1', 'hex')), (8, 'Oito S/A', NULL)")
           .arg(QString::fromLatin1(png.toHex())));

  // No company set in the session yet: 0.
  EXPECT_EQ(EmpresaAtual(), Variant(0));
  executa(QStringLiteral("CALL pkg_korva.set_empresa(7)"));
  EXPECT_EQ(EmpresaAtual(), Variant(7));
  EXPECT_EQ(EmpresaAtual().metaType().id(), QMetaType::Int);
  EXPECT_EQ(NomeEmpresa(7), QStringLiteral("COMÉRCIO SETE LTDA"));
  EXPECT_EQ(NomeEmpresa(99), QString());
  EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
  EXPECT_EQ(NomeEmpresa(-1), QStringLiteral("<Todas>"));

  const QImage lido = LogotipoEmpresa();
  ASSERT_FALSE(lido.isNull());
  EXPECT_EQ(lido.size(), QSize(4, 3));
  EXPECT_EQ(lido.pixelColor(1, 1), QColor(Qt::red));

  executa(QStringLiteral("CALL pkg_korva.set_empresa(8)"));
  EXPECT_TRUE(LogotipoEmpresa().isNull());
  executa(QStringLiteral("CALL pkg_korva.set_empresa(9)"));
  EXPECT_TRUE(LogotipoEmpresa().isNull());
  psql("UPDATE korva_fis.empresa SET logotipo = '\\x00010203' WHERE codigo_empresa = 8");
  executa(QStringLiteral("CALL pkg_korva.set_empresa(8)"));
  EXPECT_TRUE(LogotipoEmpresa().isNull());
}

TEST_F(BibliotecaTest, UserAndServerClock) {
  EXPECT_EQ(UsuarioBanco(), korva::test::superUser());
  // The server's clock reads in the suite's time zone, as the local clock does.
  const QDateTime servidor = DataServidor();
  ASSERT_TRUE(servidor.isValid());
  EXPECT_LT(std::abs(servidor.secsTo(QDateTime::currentDateTime())), 120);
  EXPECT_EQ(servidor.time().msec(), 0);
}

TEST_F(BibliotecaTest, BuscaValor) {
  psql("DELETE FROM korva_fis.empresa");
  psql("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, uf) VALUES "
       "(1, 'Um', 'SP'), (2, 'Dois', 'MS'), (3, 'Três', 'SP')");
  EXPECT_EQ(BuscaValor("korva_fis.empresa", "razao_social", "codigo_empresa", "", 2).toString(),
            QStringLiteral("Dois"));
  EXPECT_EQ(BuscaValor("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "UF", "codigo_empresa > 1", "SP").toString(),
            QStringLiteral("Três"));
  EXPECT_TRUE(VarIsNull(BuscaValor("korva_fis.empresa", "razao_social", "uf", "codigo_empresa = 2", "SP")));
  EXPECT_TRUE(VarIsNull(BuscaValor("korva_fis.empresa", "razao_social", "codigo_empresa", "", 42)));
  EXPECT_TRUE(VarIsNull(BuscaValor("korva_fis.empresa", "razao_social", "codigo_empresa", "", Null())));

  // Names that are not plain identifiers never reach the server.
  const char* recusados[][3] = {
      {"korva_fis.empresa; DELETE FROM korva_fis.empresa", "razao_social", "codigo_empresa"},
      {"korva_fis.empresa", "razao_social FROM korva.config_korva --", "codigo_empresa"},
      {"korva_fis.empresa", "razao_social", "1 = 1 OR codigo_empresa"},
      {"a.b.c", "razao_social", "codigo_empresa"},
      {"korva_fis.", "razao_social", "codigo_empresa"},
      {".empresa", "razao_social", "codigo_empresa"},
      {"korva_fis.empresa", "9razao", "codigo_empresa"},
      {"korva_fis.empresa", "\"razao_social\"", "codigo_empresa"},
      {"korva_fis.empresa", "", "codigo_empresa"},
  };
  for (const auto& r : recusados) {
    const QString falha = falhaDe([&] { BuscaValor(r[0], r[1], r[2], "", 1); });
    EXPECT_TRUE(falha.startsWith(QStringLiteral("Nome inválido para o banco de dados"))) << falha.toStdString();
  }
  EXPECT_EQ(psql("SELECT count(*) FROM korva_fis.empresa"), QStringLiteral("3"));
}

TEST_F(BibliotecaTest, LeConfiguracao) {
  psql("UPDATE korva.config_korva SET validar_inscricao_estadual = 1, permite_alt_periodo_apuracao = NULL");
  EXPECT_EQ(LeConfiguracao("validar_inscricao_estadual").toInt(), 1);
  EXPECT_EQ(LeConfiguracao("VALIDAR_INSCRICAO_ESTADUAL").toInt(), 1);
  EXPECT_TRUE(VarIsNull(LeConfiguracao("permite_alt_periodo_apuracao")));
  // A column that does not exist fails with the server's text; a refused name with ours.
  EXPECT_TRUE(falhaDe([] { LeConfiguracao("nao_existe"); }).contains(QStringLiteral("nao_existe")));
  EXPECT_TRUE(falhaDe([] { LeConfiguracao("1; DROP TABLE korva.config_korva"); })
                  .startsWith(QStringLiteral("Nome inválido")));
  psql("DELETE FROM korva.config_korva");
  EXPECT_TRUE(VarIsNull(LeConfiguracao("validar_inscricao_estadual")));
  psql("INSERT INTO korva.config_korva (id) VALUES (1)");
}

TEST_F(BibliotecaTest, ProximoSequencial) {
  psql("DROP SEQUENCE IF EXISTS korva_fis.sq_teste; CREATE SEQUENCE korva_fis.sq_teste START 41");
  EXPECT_EQ(ProximoSequencial("korva_fis.sq_teste"), 41.0);
  EXPECT_EQ(ProximoSequencial("  KORVA_FIS.SQ_TESTE  "), 42.0);
  const struct {
    const char* nome;
    const char* texto;
  } falhas[] = {
      {" korva_fis.sq_nada ", "Sequence korva_fis.sq_nada não existe!"},
      {"korva_fis.empresa", "Sequence korva_fis.empresa não existe!"},
      {"sq_teste'); DROP TABLE korva.log_korva; --", "Sequence sq_teste'); DROP TABLE korva.log_korva; -- não existe!"},
      {"a.b.c", "Sequence a.b.c não existe!"},
      {"", "Sequence  não existe!"},
  };
  for (const auto& f : falhas)
    EXPECT_EQ(falhaDe([&] { ProximoSequencial(f.nome); }), QString::fromUtf8(f.texto)) << f.nome;
  EXPECT_EQ(ProximoSequencial("korva_fis.sq_teste"), 43.0);
}

TEST_F(BibliotecaTest, GravaLogAuditoriaGates) {
  const struct Caso {
    const char* caso;
    const char* ativa;
    QString usuario;
    bool habilitado;
    int linhas;
  } casos[] = {
      {"switch 1", "1", korva::test::superUser(), true, 0},
      {"switch null", "NULL", korva::test::superUser(), true, 0},
      {"switch 0, flag off", "0", korva::test::superUser(), false, 0},
      {"switch 0, user KORVA", "0", QStringLiteral("KORVA"), true, 0},
      {"switch 0, other user, flag on", "0", korva::test::superUser(), true, 1},
      {"switch 0, role DEMO, flag on", "0", QStringLiteral("DEMO"), true, 1},
  };
  for (const auto& c : casos) {
    psql("DELETE FROM korva.log_korva");
    psql(QStringLiteral("UPDATE korva.config_korva SET ativa_log_auditoria = %1").arg(c.ativa));
    db_.reset();
    db_ = abreConexao(c.usuario);
    LogAuditoriaHabilitado = c.habilitado;
    GravaLogAuditoria(QStringLiteral("Empresa: 1"), QStringLiteral("Insert"), QStringLiteral("F_Teste"));
    EXPECT_EQ(psql("SELECT count(*) FROM korva.log_korva").toInt(), c.linhas) << c.caso;
    if (c.linhas) {
      EXPECT_EQ(psql("SELECT usuario || '/' || form || '/' || action || '/' || observacao || '/' || "
                     "(abs(extract(epoch FROM data - localtimestamp)) < 120) FROM korva.log_korva"),
                c.usuario + QStringLiteral("/F_Teste/Insert/Empresa: 1/true"))
          << c.caso;
    }
  }
  LogAuditoriaHabilitado = false;
  psql("UPDATE korva.config_korva SET ativa_log_auditoria = 1");
}

TEST_F(BibliotecaTest, GravaLogAuditoriaCommitsWhatWasPending) {
  psql("DELETE FROM korva.log_korva; DELETE FROM korva_fis.empresa");
  psql("UPDATE korva.config_korva SET ativa_log_auditoria = 0");
  LogAuditoriaHabilitado = true;
  db_->StartTransaction();
  executa(QStringLiteral("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social) VALUES (5, 'Cinco')"));
  GravaLogAuditoria(QStringLiteral("x"), QStringLiteral("Insert"), QStringLiteral("F_Teste"));
  // Work after the log goes on in a transaction of its own, which the caller still decides.
  EXPECT_TRUE(db_->InTransaction());
  executa(QStringLiteral("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social) VALUES (6, 'Seis')"));
  db_->Rollback();
  EXPECT_EQ(psql("SELECT count(*) FROM korva.log_korva"), QStringLiteral("1"));
  EXPECT_EQ(psql("SELECT string_agg(codigo_empresa::text, ',') FROM korva_fis.empresa"), QStringLiteral("5"));

  // An insert that fails is ignored and loses nothing of the caller's.
  psql("ALTER TABLE korva.log_korva ADD CONSTRAINT log_teste CHECK (form <> 'F_Falha')");
  db_->StartTransaction();
  executa(QStringLiteral("INSERT INTO korva_fis.empresa (codigo_empresa, razao_social) VALUES (7, 'Sete')"));
  EXPECT_NO_THROW(GravaLogAuditoria(QStringLiteral("x"), QStringLiteral("Insert"), QStringLiteral("F_Falha")));
  db_->Commit();
  psql("ALTER TABLE korva.log_korva DROP CONSTRAINT log_teste");
  EXPECT_EQ(psql("SELECT count(*) FROM korva.log_korva"), QStringLiteral("1"));
  EXPECT_EQ(psql("SELECT string_agg(codigo_empresa::text, ',' ORDER BY 1) FROM korva_fis.empresa"),
            QStringLiteral("5,7"));
  LogAuditoriaHabilitado = false;
  psql("UPDATE korva.config_korva SET ativa_log_auditoria = 1");
}

TEST_F(BibliotecaTest, InsereValorClausulaInByValueType) {
  ApagaClausulaIn(90);
  const struct {
    const char* caso;
    Variant valor;
    const char* coluna;
    const char* texto;
  } casos[] = {
      {"short", Variant::fromValue<short>(3), "numero", "3"},
      {"int", 7, "numero", "7"},
      {"negative int", -12, "numero", "-12"},
      {"float", Variant::fromValue<float>(2.5f), "numero", "2.5"},
      {"double", 1234.5678, "numero", "1234.5678"},
      {"byte", Variant::fromValue<uchar>(200), "numero", "200"},
      {"date", QDate(2024, 1, 31), "data", "2024-01-31 00:00:00"},
      {"date-time", QDateTime(QDate(2024, 2, 29), QTime(10, 20, 30)), "data", "2024-02-29 10:20:30"},
      {"text", QStringLiteral("Ação 'x'"), "caracter", "Ação 'x'"},
  };
  for (const auto& c : casos) {
    ApagaClausulaIn(90);
    InsereValorClausulaIn(90, c.valor);
    EXPECT_EQ(umValor(QStringLiteral("SELECT count(*) || '/' || coalesce(max(%1::text), '') || '/' || "
                                     "bool_and(num_nulls(numero, data, caracter) = 2) FROM korva.clausula_in "
                                     "WHERE chave = 90")
                          .arg(c.coluna)),
              QStringLiteral("1/%1/true").arg(QString::fromUtf8(c.texto)))
        << c.caso;
  }

  const struct {
    const char* caso;
    Variant valor;
  } invalidos[] = {
      {"Null", Variant()},
      {"null int", Variant(QMetaType::fromType<int>())},
      {"bool", true},
      {"int64", qlonglong(1)},
      {"uint64", qulonglong(1)},
      {"word", Variant::fromValue<ushort>(1)},
      {"long word", 1u},
      {"short int", Variant::fromValue<signed char>(1)},
      {"bytes", QByteArray("x")},
      {"list", QVariantList{1, 2}},
  };
  ApagaClausulaIn(90);
  for (const auto& c : invalidos)
    EXPECT_EQ(falhaDe([&] { InsereValorClausulaIn(90, c.valor); }), QStringLiteral("Tipo de dado inválido!"))
        << c.caso;
  EXPECT_EQ(umValor(QStringLiteral("SELECT count(*) FROM korva.clausula_in WHERE chave = 90")), QStringLiteral("0"));

  // Keys are cleared one at a time.
  InsereValorClausulaIn(91, 1);
  InsereValorClausulaIn(91, 2);
  InsereValorClausulaIn(92, QStringLiteral("x"));
  ApagaClausulaIn(91);
  EXPECT_EQ(umValor(QStringLiteral("SELECT string_agg(chave::text, ',') FROM korva.clausula_in")),
            QStringLiteral("92"));
  ApagaClausulaIn(92);
}

TEST(AjustaMarcadores, SwitchesFragmentsOffAndOnExactly) {
  const QString vivo = QStringLiteral(
      "SELECT * FROM t WHERE 1 = 1\n"
      "/*CRITERIO-A(I)*/ AND a = :a AND b::int = 2 /*CRITERIO-A(F)*/\n"
      "/*CRITERIO-B(I)*/ AND c = :c /*CRITERIO-B(F)*/\n"
      "/*CRITERIO-A(I)*/ OR d = :d /*CRITERIO-A(F)*/\n"
      "AND e = :e");
  const QString morto = QStringLiteral(
      "SELECT * FROM t WHERE 1 = 1\n"
      "/*CRITERIO-A(R) AND a = ::a AND b::::int = 2 CRITERIO-A(R)*/\n"
      "/*CRITERIO-B(R) AND c = ::c CRITERIO-B(R)*/\n"
      "/*CRITERIO-A(R) OR d = ::d CRITERIO-A(R)*/\n"
      "AND e = :e");
  const QStringList ambos{QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")};
  EXPECT_EQ(AjustaMarcadoresTexto(vivo, ambos, false), morto);
  EXPECT_EQ(AjustaMarcadoresTexto(morto, ambos, true), vivo);
  // Switching what is already in that state, or a name without markers, changes nothing.
  EXPECT_EQ(AjustaMarcadoresTexto(vivo, ambos, true), vivo);
  EXPECT_EQ(AjustaMarcadoresTexto(morto, ambos, false), morto);
  EXPECT_EQ(AjustaMarcadoresTexto(vivo, {QStringLiteral("OUTRO")}, false), vivo);
  // One name alone.
  const QString soB = AjustaMarcadoresTexto(vivo, {QStringLiteral("CRITERIO-B")}, false);
  EXPECT_TRUE(soB.contains(QStringLiteral("/*CRITERIO-B(R) AND c = ::c CRITERIO-B(R)*/")));
  EXPECT_TRUE(soB.contains(QStringLiteral("/*CRITERIO-A(I)*/ AND a = :a")));
  EXPECT_EQ(AjustaMarcadoresTexto(soB, {QStringLiteral("CRITERIO-B")}, true), vivo);
  // An empty fragment.
  const QString vazio = QStringLiteral("x /*K(I)*//*K(F)*/ y");
  EXPECT_EQ(AjustaMarcadoresTexto(vazio, {QStringLiteral("K")}, false), QStringLiteral("x /*K(R)K(R)*/ y"));
  EXPECT_EQ(AjustaMarcadoresTexto(AjustaMarcadoresTexto(vazio, {"K"}, false), {"K"}, true), vazio);
}

TEST(AjustaMarcadores, ClosingBeforeOpeningLeavesTheNameAlone) {
  const QString textos[] = {
      QStringLiteral("a /*X(F)*/ b /*X(I)*/ c"),
      QStringLiteral("a /*X(F)*/ b /*X(I)*/ c /*X(F)*/"),
      QStringLiteral("/*X(I)*/ only an opening"),
      QStringLiteral("only a closing /*X(F)*/"),
  };
  for (const auto& t : textos) {
    EXPECT_EQ(AjustaMarcadoresTexto(t, {QStringLiteral("X")}, false), t) << t.toStdString();
    EXPECT_EQ(AjustaMarcadoresTexto(t, {QStringLiteral("X")}, true), t) << t.toStdString();
  }
  const QString mortoInvertido = QStringLiteral("X(R)*/ a /*X(R) b");
  EXPECT_EQ(AjustaMarcadoresTexto(mortoInvertido, {QStringLiteral("X")}, true), mortoInvertido);
  // A good pair before a stray closing is switched; what follows the stray closing stays.
  const QString misto = QStringLiteral("/*X(I)*/ a /*X(F)*/ /*X(F)*/ /*X(I)*/ b");
  EXPECT_EQ(AjustaMarcadoresTexto(misto, {QStringLiteral("X")}, false),
            QStringLiteral("/*X(R) a X(R)*/ /*X(F)*/ /*X(I)*/ b"));
}

TEST_F(BibliotecaTest, AjustaMarcadoresSQLRewritesTheQuery) {
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.SQL.Add(QStringLiteral("SELECT 1 AS um"));
  q.SQL.Add(QStringLiteral("/*F1(I)*/ WHERE 1 = :nunca /*F1(F)*/"));
  const QString original = q.SQL.Text();
  AjustaMarcadoresSQL(&q, {QStringLiteral("F1")}, false);
  EXPECT_EQ(q.SQL[1], QStringLiteral("/*F1(R) WHERE 1 = ::nunca F1(R)*/"));
  // Off, the commented bind is no parameter: the query opens without it.
  q.Open();
  EXPECT_EQ(q.Fields(0)->AsInteger(), 1);
  AjustaMarcadoresSQL(&q, {QStringLiteral("F1")}, true);
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.SQL.Text(), original);
}

TEST_F(BibliotecaTest, RegistroAlterado) {
  psql("CREATE TABLE IF NOT EXISTS korva.teste_alterado (id integer PRIMARY KEY, nome varchar(20), obs text)");
  psql("DELETE FROM korva.teste_alterado; INSERT INTO korva.teste_alterado VALUES (1, 'um', NULL)");
  EXPECT_FALSE(RegistroAlterado(nullptr));
  TQuery q;
  q.DatabaseName = QStringLiteral("Data_Base");
  q.RequestLive = true;
  q.CachedUpdates = true;
  q.SQL.Add(QStringLiteral("SELECT id, nome FROM korva.teste_alterado ORDER BY id"));
  EXPECT_FALSE(RegistroAlterado(&q));
  q.Open();
  EXPECT_FALSE(RegistroAlterado(&q));
  q.Edit();
  EXPECT_FALSE(RegistroAlterado(&q));
  q.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("um"));
  EXPECT_FALSE(RegistroAlterado(&q));
  q.FieldByName(QStringLiteral("nome"))->SetAsString(QStringLiteral("UM"));
  EXPECT_TRUE(RegistroAlterado(&q));
  q.Cancel();
  EXPECT_FALSE(RegistroAlterado(&q));
  q.Append();
  EXPECT_FALSE(RegistroAlterado(&q));
  q.FieldByName(QStringLiteral("id"))->SetAsInteger(2);
  EXPECT_TRUE(RegistroAlterado(&q));
  q.Cancel();
  q.Close();
  q.SQL.Clear();
  q.SQL.Add(QStringLiteral("SELECT id FROM korva.teste_alterado WHERE id < 0"));
  q.Open();
  EXPECT_FALSE(RegistroAlterado(&q));
}
