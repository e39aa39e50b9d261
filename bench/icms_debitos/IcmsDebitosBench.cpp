// Opening the "Débitos" page of the ICMS/IPI ledger window on a synthetic month (dados.sql: by default
// 100 000 and 1 000 000 output item lines, a database of its own for each size), from the period
// list's "Alterar" to the first rows of the item grid painted, against one plain query returning the
// same rows (the page's own SQL) read to the end, and against the PostgreSQL client library's own
// result of that query (one PQexec on the same session), all in the same run.
//
// Prints for each size the rows, seconds and memory of the three (peak and growth of the resident
// memory over the start of each measure), the bytes per row of the data sets and of the client
// library's result (PQresultMemorySize), the rows the grid holds in its view, and the ratios. The
// goals: the page's memory growth within 1.5 times the client library's result, its time within 2
// times the plain query read to the end, at every size.
//
//   bench_icms_debitos [--linhas N[,N...]]
#include "bench/common/BenchPq.h"
#include "bench/common/BenchRun.h"
#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPI.h"
#include "fiscal/icms_ipi/U_ApuracaoIcmsIPIDetalhe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <cstdio>
#include <malloc.h>

namespace {

const QString kBase = korva::bench::baseBench("korva_bench_icms_debitos");

struct Resultado {
  double segundos = 0;
  long linhas = 0;
  long picoKiB = 0;
  long crescimentoKiB = 0;
  qint64 bytes = 0;  // of the rows: the data set's, or the client library's result
  int naVista = 0;
};

// The window run: the modal ledger shows the "Débitos" page and paints its grid once.
class Servicos : public korva::bench::Silencioso {
public:
  std::function<void(TForm*)> AoMostrar;
  void RunModal(TForm* f) override {
    if (AoMostrar) AoMostrar(f);
  }
};

std::unique_ptr<TQuery> consultaDaPagina() {
  auto q = QueryIcmsIpi(QStringLiteral("Q_NotaSaidaICMS"));
  q->ParamByName(QStringLiteral("CodigoEmpresa")).SetAsFloat(1);
  q->ParamByName(QStringLiteral("DataInicial")).SetAsDate(QDate(2024, 12, 1));
  q->ParamByName(QStringLiteral("DataFinal")).SetAsDate(QDate(2024, 12, 31));
  return q;
}

// Starts a measure: memory given back, the high-water mark reset; the resident memory now.
long comeca() {
  malloc_trim(0);
  korva::bench::zeraPico();
  return korva::bench::rssKiB();
}

void termina(Resultado& r, long inicio) {
  r.picoKiB = korva::bench::picoKiB();
  r.crescimentoKiB = r.picoKiB - inicio;
}

Resultado consultaPlana() {
  const long inicio = comeca();
  QElapsedTimer t;
  t.start();
  auto q = consultaDaPagina();
  q->Open();
  Resultado r;
  for (q->First(); !q->Eof(); q->Next()) ++r.linhas;
  r.segundos = t.nsecsElapsed() / 1e9;
  r.bytes = q->RecordBytes();
  termina(r, inicio);
  return r;
}

// The same statement and values through the client library alone, on the module's session. Its
// memory: the result's own size, and the growth while it is held.
Resultado resultadoDaBiblioteca(TDatabase& db) {
  auto q = consultaDaPagina();
  long inicio = 0;
  const korva::bench::ResultadoPq pq = korva::bench::resultadoPq(db, *q, [&] { inicio = comeca(); });
  Resultado r;
  r.segundos = pq.segundos;
  r.linhas = pq.linhas;
  r.bytes = pq.bytes;
  termina(r, inicio);
  return r;
}

Resultado janela(Servicos& servicos) {
  const long inicio = comeca();
  QElapsedTimer t;
  Resultado r;
  servicos.AoMostrar = [&](TForm* f) {
    auto* d = static_cast<TF_ApuracaoIcmsIPIDetalhe*>(f);
    d->resize(1280, 800);
    d->PageControl1->SetActivePage(d->TabSheet2);
    if (d->PageControl1->OnChange) d->PageControl1->OnChange(d->PageControl1);
    const QPixmap p = d->cxGrid1->grab();
    r.segundos = t.nsecsElapsed() / 1e9;
    r.linhas = d->Q_NotaSaidaICMS->RecordCount();
    r.bytes = d->Q_NotaSaidaICMS->RecordBytes();
    r.naVista = d->cxGrid1->FetchedRowCount();
    if (p.isNull()) std::fprintf(stderr, "the grid did not paint\n");
  };
  t.start();
  Application->CreateForm(F_ApuracaoIcmsIPI);
  F_ApuracaoIcmsIPI->Show();
  if (!F_ApuracaoIcmsIPI->MainTable->Locate(QStringLiteral("ID_APURACAO_ICMS"), 1))
    throw Exception(QStringLiteral("the period of the bench is missing"));
  F_ApuracaoIcmsIPIDetalhe->AlteraRegistro(F_ApuracaoIcmsIPI->MainTable);
  termina(r, inicio);
  Application->DestroyComponents();
  return r;
}

void imprime(const char* nome, const Resultado& r) {
  std::printf("  %-38s %9ld %9.2f %11ld %12ld %10.0f\n", nome, r.linhas, r.segundos, r.picoKiB, r.crescimentoKiB,
              r.linhas ? double(r.bytes) / double(r.linhas) : 0.0);
}

// One size: its database, the warm-up, the three measures and their ratios; false when the rows differ.
bool mede(Servicos& servicos, const QString& socket, long linhas) {
  const QString base = linhas == 100000 ? kBase : kBase + QStringLiteral("_%1").arg(linhas);
  if (korva::bench::openCluster(base).isEmpty()) throw Exception(QStringLiteral("no cluster"));
  korva::bench::prepara({.Base = base,
                         .Marca = QStringLiteral("bench_icms_debitos"),
                         .Coluna = QStringLiteral("linhas"),
                         .Tipo = QStringLiteral("bigint"),
                         .Tamanho = QString::number(linhas),
                         .Script = QStringLiteral("bench/icms_debitos/dados.sql"),
                         .Variaveis = {QStringLiteral("linhas=%1").arg(linhas)},
                         .Aviso = QStringLiteral("building %1 output item lines").arg(linhas)});
  TDatabase db;
  korva::bench::conecta(db, socket, base);
  consultaPlana();  // warms the server's cache
  const Resultado biblioteca = resultadoDaBiblioteca(db);
  const Resultado plana = consultaPlana();
  const Resultado tela = janela(servicos);
  db.Close();

  std::printf("\n%ld output item lines (database %s)\n", linhas, qPrintable(base));
  std::printf("  %-38s %9s %9s %11s %12s %10s\n", "", "rows", "seconds", "peak KiB", "growth KiB", "bytes/row");
  imprime("client library's result (one PQexec)", biblioteca);
  imprime("plain query, read to the end", plana);
  imprime("\"Débitos\" page, first rows painted", tela);
  std::printf("  rows in the grid's view: %d of %ld\n", tela.naVista, tela.linhas);
  std::printf("  memory growth page / client library's result: %.2f (goal 1.5)\n",
              double(tela.crescimentoKiB) / (double(biblioteca.bytes) / 1024.0));
  std::printf("  memory growth page / plain query: %.2f (page - query: %ld KiB)\n",
              double(tela.crescimentoKiB) / double(plana.crescimentoKiB), tela.crescimentoKiB - plana.crescimentoKiB);
  std::printf("  time ratio page / plain query: %.2f (goal 2); client library's result / plain query: %.2f\n",
              tela.segundos / plana.segundos, biblioteca.segundos / plana.segundos);
  std::fflush(stdout);
  return tela.linhas == plana.linhas && plana.linhas == biblioteca.linhas;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QList<long> tamanhos{100000, 1000000};
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i)
    if (args[i] == "--linhas") {
      tamanhos.clear();
      for (const QString& n : args[++i].split(u',', Qt::SkipEmptyParts)) tamanhos << n.toLong();
    }
  Servicos servicos;
  return korva::bench::comServicos(servicos, [&] {
    const QString socket = korva::bench::openCluster(kBase);
    if (socket.isEmpty()) return 2;
    bool iguais = true;
    for (const long linhas : tamanhos) iguais = mede(servicos, socket, linhas) && iguais;
    return iguais ? 0 : 1;
  });
}
