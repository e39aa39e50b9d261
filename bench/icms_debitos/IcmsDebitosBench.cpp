// Opening the "Débitos" page of the ICMS/IPI ledger window on a synthetic month (dados.sql: by default
// 100 000 output item lines), from the period list's "Alterar" to the first rows of the item grid painted,
// against one plain query returning the same rows (the page's own SQL) read to the end in the same run.
// Prints rows, seconds and memory of both (peak and growth of the resident memory over the start of each
// measure), the rows the grid holds in its view, and the ratio of the times. The goal: within 3 times the
// plain query, and the window's memory growth no more than the query's own plus a fixed part (run with
// two sizes to see it does not grow with the rows).
//
//   bench_icms_debitos [--linhas N]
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

const QString kBase = QStringLiteral("korva_bench_icms_debitos");

struct Resultado {
  double segundos = 0;
  long linhas = 0;
  long picoKiB = 0;
  long crescimentoKiB = 0;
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

Resultado consultaPlana() {
  malloc_trim(0);
  korva::bench::zeraPico();
  const long inicio = korva::bench::rssKiB();
  QElapsedTimer t;
  t.start();
  auto q = QueryIcmsIpi(QStringLiteral("Q_NotaSaidaICMS"));
  q->ParamByName(QStringLiteral("CodigoEmpresa")).SetAsFloat(1);
  q->ParamByName(QStringLiteral("DataInicial")).SetAsDate(QDate(2024, 12, 1));
  q->ParamByName(QStringLiteral("DataFinal")).SetAsDate(QDate(2024, 12, 31));
  q->Open();
  Resultado r;
  for (q->First(); !q->Eof(); q->Next()) ++r.linhas;
  r.segundos = t.nsecsElapsed() / 1e9;
  r.picoKiB = korva::bench::picoKiB();
  r.crescimentoKiB = r.picoKiB - inicio;
  return r;
}

Resultado janela(Servicos& servicos) {
  malloc_trim(0);
  korva::bench::zeraPico();
  const long inicio = korva::bench::rssKiB();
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
    r.naVista = d->cxGrid1->FetchedRowCount();
    if (p.isNull()) std::fprintf(stderr, "the grid did not paint\n");
  };
  t.start();
  Application->CreateForm(F_ApuracaoIcmsIPI);
  F_ApuracaoIcmsIPI->Show();
  if (!F_ApuracaoIcmsIPI->MainTable->Locate(QStringLiteral("ID_APURACAO_ICMS"), 1))
    throw Exception(QStringLiteral("the period of the bench is missing"));
  F_ApuracaoIcmsIPIDetalhe->AlteraRegistro(F_ApuracaoIcmsIPI->MainTable);
  r.picoKiB = korva::bench::picoKiB();
  r.crescimentoKiB = r.picoKiB - inicio;
  Application->DestroyComponents();
  return r;
}

void imprime(const char* nome, const Resultado& r) {
  std::printf("%-34s %9ld %9.2f %11ld %13ld\n", nome, r.linhas, r.segundos, r.picoKiB, r.crescimentoKiB);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  long linhas = 100000;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i)
    if (args[i] == "--linhas") linhas = args[++i].toLong();
  Servicos servicos;
  return korva::bench::comServicos(servicos, [&] {
    const QString socket = korva::bench::openCluster(kBase);
    if (socket.isEmpty()) return 2;
    korva::bench::prepara({.Base = kBase,
                           .Marca = QStringLiteral("bench_icms_debitos"),
                           .Coluna = QStringLiteral("linhas"),
                           .Tipo = QStringLiteral("bigint"),
                           .Tamanho = QString::number(linhas),
                           .Script = QStringLiteral("bench/icms_debitos/dados.sql"),
                           .Variaveis = {QStringLiteral("linhas=%1").arg(linhas)},
                           .Aviso = QStringLiteral("building %1 output item lines").arg(linhas)});
    TDatabase db;
    korva::bench::conecta(db, socket, kBase);
    consultaPlana();  // warms the server's cache
    const Resultado plana = consultaPlana();
    const Resultado tela = janela(servicos);
    std::printf("%-34s %9s %9s %11s %13s\n", "", "rows", "seconds", "peak KiB", "growth KiB");
    imprime("plain query, read to the end", plana);
    imprime("\"Débitos\" page, first rows painted", tela);
    std::printf("rows in the grid's view: %d of %ld\n", tela.naVista, tela.linhas);
    std::printf("time ratio page / query: %.2f (goal 3)\n", tela.segundos / plana.segundos);
    std::printf("memory growth page - query: %ld KiB\n", tela.crescimentoKiB - plana.crescimentoKiB);
    return tela.linhas == plana.linhas ? 0 : 1;
  });
}
