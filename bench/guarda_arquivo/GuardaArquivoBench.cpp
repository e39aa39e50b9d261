// Storing a generated file in a period's row as the launchers do (GuardaArquivoGerado: the committed
// file and its stamps in one transaction, the file in pieces), on a synthetic file of EFD-like lines
// of about 100 MB, beside the store as it was made before (the whole file read into memory and bound
// as one parameter). Prints for both the file's size, the seconds, the peak memory and its growth
// over the start of the store, and the growth against the file's size; then checks that the row
// holds the committed bytes.
//
//   bench_guarda_arquivo [--mb N] [--out FOLDER]
#include "bench/common/BenchRun.h"
#include "frame/Dados.h"
#include "frame/print/ArquivoGerado.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/CommittedPieces.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

const QString kBase = korva::bench::baseBench("korva_bench_guarda_arquivo");

struct Resultado {
  double segundos = 0;
  long picoKiB = 0;
  long crescimentoKiB = 0;
};

// A file of about `mb` MiB of lines in the EFD's form, committed as a writer's run commits it.
korva::rtl::WrittenFile geraArquivo(const QString& caminho, qint64 mb) {
  korva::rtl::AtomicFile f(caminho);
  QByteArray bloco;
  qint64 escritos = 0;
  for (qint64 n = 1; escritos < mb * 1024 * 1024; ++n) {
    bloco += "|C170|" + QByteArray::number(n % 990 + 1) + "|PROD" + QByteArray::number(n * 7919 % 100000) +
             "|MERCADORIA DE REVENDA " + QByteArray::number(n % 311) + "|" + QByteArray::number(n % 97 + 1) +
             ",00000|UN|" + QByteArray::number(n * 31 % 100000) + ",00|0,00|0|000|5102|" +
             QByteArray::number(n % 50) + "|" + QByteArray::number(n * 13 % 10000) + ",00|18,00|" +
             QByteArray::number(n * 7 % 1000) + ",20|0,00|0,00|0,00|0|||||||\r\n";
    if (bloco.size() < 1024 * 1024) continue;
    if (::write(f.Handle(), bloco.constData(), size_t(bloco.size())) != bloco.size())
      throw Exception(QStringLiteral("writing the file failed"));
    escritos += bloco.size();
    bloco.clear();
  }
  f.Commit();
  return f.Written();
}

// The UPDATE of the bench row: the file as `arquivo` (":ARQUIVO" or "lo_get(:ARQUIVO)") and the stamps.
std::unique_ptr<TQuery> atualizacao(const QString& arquivo) {
  auto q = std::make_unique<TQuery>();
  q->DatabaseName = QStringLiteral("Data_Base");
  q->SQL.Add(QStringLiteral("UPDATE public.bench_guarda SET arquivo = %1, usuario = :USUARIO, data = :DATA WHERE id = 1")
                 .arg(arquivo));
  q->ParamByName(QStringLiteral("USUARIO")).SetAsString(QStringLiteral("BENCH"));
  q->ParamByName(QStringLiteral("DATA")).SetAsDateTime(QDateTime::currentDateTime());
  return q;
}

// The store as the launchers make it: GuardaArquivoGerado, the file in pieces.
bool emPartes(const korva::rtl::WrittenFile& w) {
  return korva::frame::GuardaArquivoGerado(w, [&](korva::frame::TArquivoGerado& arquivo) {
    auto q = atualizacao(QStringLiteral("lo_get(:ARQUIVO)"));
    arquivo.Grava(*q);
  });
}

// The store as it was made before: the whole file read and checked in memory, then bound as one
// parameter of the UPDATE, in one transaction.
bool inteiro(const korva::rtl::WrittenFile& w) {
  const std::optional<QByteArray> conteudo = korva::rtl::ReadCommitted(w);
  if (!conteudo) return false;
  NaTransacao(BancoDados(), [&] {
    auto q = atualizacao(QStringLiteral(":ARQUIVO"));
    q->ParamByName(QStringLiteral("ARQUIVO")).SetAsBlob(*conteudo);
    q->ExecSQL();
  });
  return true;
}

// One store of `w` into the bench row by `forma`, measured.
Resultado guarda(const korva::rtl::WrittenFile& w, bool (*forma)(const korva::rtl::WrittenFile&)) {
  malloc_trim(0);
  korva::bench::zeraPico();
  const long inicio = korva::bench::rssKiB();
  QElapsedTimer t;
  t.start();
  const bool guardado = forma(w);
  Resultado r;
  r.segundos = t.nsecsElapsed() / 1e9;
  r.picoKiB = korva::bench::picoKiB();
  r.crescimentoKiB = r.picoKiB - inicio;
  if (!guardado) throw Exception(QStringLiteral("the file was not stored"));
  return r;
}

// The row holds the committed bytes: size and digest computed by the server.
bool guardouNaLinha(const korva::rtl::WrittenFile& w) {
  const QString s = korva::bench::psql(
      kBase, QStringLiteral("SELECT length(arquivo) || ' ' || encode(sha256(arquivo), 'hex') FROM public.bench_guarda WHERE id = 1"));
  return s == QString::number(w.Size) + u' ' + QString::fromLatin1(w.Sha256.toHex());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  qint64 mb = 100;
  QString pasta = QStringLiteral("/tmp");
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--mb") mb = args[++i].toLongLong();
    else if (args[i] == "--out") pasta = args[++i];
  }
  korva::bench::Silencioso servicos;
  return korva::bench::comServicos(servicos, [&] {
    const QString socket = korva::bench::openCluster(kBase);
    if (socket.isEmpty()) return 2;
    korva::bench::psql(kBase, QStringLiteral("CREATE TABLE IF NOT EXISTS public.bench_guarda (id integer PRIMARY KEY, "
                                             "arquivo bytea, usuario text, data timestamp);"
                                             "INSERT INTO public.bench_guarda (id) VALUES (1) ON CONFLICT DO NOTHING"));
    TDatabase db;
    korva::bench::conecta(db, socket, kBase);
    const QString caminho = pasta + QStringLiteral("/bench_guarda_arquivo.txt");
    const korva::rtl::WrittenFile pequeno = geraArquivo(caminho, 1);
    guarda(pequeno, emPartes);  // the statements once
    guarda(pequeno, inteiro);
    const korva::rtl::WrittenFile w = geraArquivo(caminho, mb);
    const double mib = double(w.Size) / (1024 * 1024);
    std::printf("%-34s %9s %9s %11s %12s %14s\n", "", "file MiB", "seconds", "peak KiB", "growth KiB",
                "growth / file");
    bool iguais = true;
    // The whole file last: the connection keeps the buffers it grew for it.
    const struct {
      const char* Nome;
      bool (*Forma)(const korva::rtl::WrittenFile&);
    } formas[] = {{"GuardaArquivoGerado, in pieces", emPartes}, {"the whole file as one parameter", inteiro}};
    for (const auto& [nome, forma] : formas) {
      korva::bench::psql(kBase, QStringLiteral("UPDATE public.bench_guarda SET arquivo = NULL"));
      const Resultado r = guarda(w, forma);
      const bool igual = guardouNaLinha(w);
      iguais = iguais && igual;
      std::printf("%-34s %9.1f %9.2f %11ld %12ld %14.3f%s\n", nome, mib, r.segundos, r.picoKiB, r.crescimentoKiB,
                  double(r.crescimentoKiB) / 1024 / mib, igual ? "" : "  (the row does not hold the file)");
    }
    QFile::remove(caminho);
    std::printf("piece: %lld KiB; the row holds the committed bytes after each: %s\n",
                static_cast<long long>(korva::rtl::kCommittedPieceSize / 1024), iguais ? "yes" : "NO");
    return iguais ? 0 : 1;
  });
}
