// The store of a generated file: the committed bytes go to the row in pieces, byte for byte, only
// while the path holds exactly them; a byte changed at any piece's edge refuses the store; nothing of
// the pieces stays on the server, whether the store ends stored, refused, failed or committed by the
// caller's own save.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <functional>
#include <memory>
#include <vector>

#include "frame/print/ArquivoGerado.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/rtl/CommittedPieces.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/ArquivoTrocado.h"
#include "support/Conexao.h"
#include "support/TestEnv.h"

namespace {

using korva::frame::GuardaArquivoGerado;
using korva::frame::TArquivoGerado;
using korva::rtl::kCommittedPieceSize;
using korva::rtl::WrittenFile;

constexpr qsizetype P = kCommittedPieceSize;

// Bytes of every value, CR LF and NUL among them, none repeating at a piece's length.
QByteArray Conteudo(qsizetype n) {
  QByteArray b(n, Qt::Uninitialized);
  quint32 x = 2463534242u;
  for (qsizetype i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b[i] = char(x);
  }
  return b;
}

class ArquivoGeradoTeste : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(
        "CREATE TABLE IF NOT EXISTS public.guarda_teste (id integer PRIMARY KEY, arquivo bytea, usuario text);"
        "GRANT ALL ON public.guarda_teste TO \"DEMO\"");
  }

  void SetUp() override {
    korva::test::psql("DELETE FROM public.guarda_teste; INSERT INTO public.guarda_teste VALUES (1, 'anterior', NULL)");
    // The module's own role: the pieces belong to it.
    db = abreConexao(QStringLiteral("DEMO"));
    caminho = QDir(korva::test::outputDir()).filePath(QStringLiteral("guarda_teste.txt"));
    QFile::remove(caminho);
  }

  void TearDown() override {
    korva::frame::TrocaAntesDeGuardar(nullptr);
    db->Close();
    QFile::remove(caminho);
    QFile::remove(caminho + QStringLiteral(".outro"));
  }

  // The store into row 1: the file and the stamp in one statement; `depois` runs after it.
  bool Guarda(const WrittenFile& w, const std::function<void()>& depois = {}) {
    return GuardaArquivoGerado(w, [&](TArquivoGerado& arquivo) {
      TQuery q;
      q.DatabaseName = QStringLiteral("Data_Base");
      q.SQL.Add(QStringLiteral("UPDATE public.guarda_teste SET arquivo = lo_get(:ARQUIVO), usuario = :USUARIO WHERE id = 1"));
      q.ParamByName(QStringLiteral("USUARIO")).SetAsString(QStringLiteral("GERADOR"));
      arquivo.Grava(q);
      if (depois) depois();
    });
  }

  // The row's file as its length and MD5 ("<null>" for NULL) and its stamp.
  static QString Linha() {
    return korva::test::psql("SELECT coalesce(length(arquivo) || ':' || md5(arquivo), '<null>') || ' ' || "
                             "coalesce(usuario, '-') FROM public.guarda_teste WHERE id = 1")
        .trimmed();
  }
  static QString LinhaCom(const QByteArray& arquivo, const char* usuario) {
    const QString valor =
        arquivo.isNull() ? QStringLiteral("<null>")
                         : QString::number(arquivo.size()) + u':' +
                               QString::fromLatin1(QCryptographicHash::hash(arquivo, QCryptographicHash::Md5).toHex());
    return valor + u' ' + QLatin1String(usuario);
  }
  static QString ObjetosGrandes() {
    return korva::test::psql("SELECT count(*) FROM pg_largeobject_metadata").trimmed();
  }

  ScriptedServices s;
  std::unique_ptr<TDatabase> db;
  QString caminho;
};

// Files about the piece's length and past it go to the row as they were committed (an empty one as
// NULL, as an empty blob is bound); nothing stays on the server beside the row.
TEST_F(ArquivoGeradoTeste, StoresTheCommittedBytesWhole) {
  for (qsizetype n : {qsizetype(0), qsizetype(1), P - 1, P, P + 1, 2 * P + P / 2 + 7}) {
    SCOPED_TRACE(n);
    const QByteArray bytes = Conteudo(n);
    const WrittenFile w = korva::test::GravaComoEscritor(caminho, bytes);
    ASSERT_TRUE(w.IsValid());
    EXPECT_TRUE(Guarda(w));
    EXPECT_EQ(Linha(), LinhaCom(n ? bytes : QByteArray(), "GERADOR"));
    EXPECT_EQ(ObjetosGrandes(), QStringLiteral("0"));
    EXPECT_TRUE(s.MessageTexts().isEmpty());
  }
}

// The digest is of the bytes sent: one byte changed at either side of any piece's edge, at the first
// or the last byte, after the commit, and the store is refused with the warning: the row keeps its
// file and has no stamp, and the pieces sent before the change was seen are gone. So are the other
// ways the path may change.
TEST_F(ArquivoGeradoTeste, AByteChangedAtAPiecesEdgeRefusesTheStore) {
  const qsizetype n = 2 * P + P / 2 + 7;
  const QByteArray bytes = Conteudo(n);
  std::vector<std::pair<std::string, std::function<void(const QString&)>>> trocas;
  for (qsizetype pos : {qsizetype(0), P - 1, P, 2 * P - 1, 2 * P, n - 1})
    trocas.emplace_back("byte " + std::to_string(pos), [pos](const QString& c) {
      QFile f(c);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      f.seek(pos);
      char b = 0;
      f.getChar(&b);
      f.seek(pos);
      f.putChar(char(b ^ 0x20));
    });
  for (const korva::test::TrocaDoArquivo& t : korva::test::kTrocasDoArquivo)
    trocas.emplace_back(t.Nome, [&t](const QString& c) { t.Troca(c); });

  for (const auto& [nome, troca] : trocas) {
    SCOPED_TRACE(nome);
    s.ClearMessages();
    QFile::remove(caminho);
    QFile::remove(caminho + QStringLiteral(".outro"));
    const WrittenFile w = korva::test::GravaComoEscritor(caminho, bytes);
    ASSERT_TRUE(w.IsValid());
    korva::frame::TrocaAntesDeGuardar([&](const WrittenFile& g) { troca(g.Path); });
    EXPECT_FALSE(Guarda(w));
    EXPECT_EQ(s.MessageTexts(), QStringList{korva::frame::MensagemArquivoAlterado(caminho)});
    EXPECT_EQ(s.LastMessage().Type, mtWarning);
    EXPECT_EQ(Linha(), LinhaCom("anterior", "-"));
    EXPECT_EQ(ObjetosGrandes(), QStringLiteral("0"));
  }
}

// A store whose statement fails, or that fails after it, leaves the row and the server as they were;
// a caller that commits inside the store (a record window's save) leaves no piece behind either.
TEST_F(ArquivoGeradoTeste, AFailedStoreLeavesNothingAndASaveInsideCommitsOnlyTheRow) {
  const QByteArray bytes = Conteudo(P + 3);
  const WrittenFile w = korva::test::GravaComoEscritor(caminho, bytes);
  ASSERT_TRUE(w.IsValid());

  EXPECT_THROW(Guarda(w, [] { throw EDatabaseError(QStringLiteral("recusado")); }), EDatabaseError);
  EXPECT_EQ(Linha(), LinhaCom("anterior", "-"));
  EXPECT_EQ(ObjetosGrandes(), QStringLiteral("0"));
  EXPECT_FALSE(db->InTransaction());

  EXPECT_THROW(GuardaArquivoGerado(w, [&](TArquivoGerado& arquivo) {
                 TQuery q;
                 q.DatabaseName = QStringLiteral("Data_Base");
                 q.SQL.Add(QStringLiteral("UPDATE public.guarda_teste SET arquivo = lo_get(:ARQUIVO), id = 1 / 0"));
                 arquivo.Grava(q);
               }),
               EDBEngineError);
  EXPECT_EQ(Linha(), LinhaCom("anterior", "-"));
  EXPECT_EQ(ObjetosGrandes(), QStringLiteral("0"));

  // The file goes to one statement only: a second one would store nothing in its place.
  EXPECT_THROW(GuardaArquivoGerado(w, [&](TArquivoGerado& arquivo) {
                 TQuery q;
                 q.DatabaseName = QStringLiteral("Data_Base");
                 q.SQL.Add(QStringLiteral("UPDATE public.guarda_teste SET arquivo = lo_get(:ARQUIVO)"));
                 arquivo.Grava(q);
                 arquivo.Grava(q);
               }),
               Exception);
  EXPECT_EQ(Linha(), LinhaCom("anterior", "-"));

  EXPECT_TRUE(Guarda(w, [&] { db->Commit(); }));
  EXPECT_EQ(Linha(), LinhaCom(bytes, "GERADOR"));
  EXPECT_EQ(ObjetosGrandes(), QStringLiteral("0"));
}

}  // namespace
