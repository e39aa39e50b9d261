// The PostgreSQL client library's own results of the ICMS/IPI ledger window's item and summary pages
// (the queries the window opens for them) for the demo company's December 2024 on a database of the
// private cluster: rows and PQresultMemorySize of each, and their total. estrada.sh sets it beside
// the batch road's peak memory.
//
//   bench_resultado_paginas --base DATABASE
#include "bench/common/BenchPq.h"
#include "bench/common/BenchRun.h"
#include "fiscal/icms_ipi/SqlIcmsIpi.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString base;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i)
    if (args[i] == "--base") base = args[++i];
  if (base.isEmpty()) {
    std::fprintf(stderr, "usage: bench_resultado_paginas --base DATABASE\n");
    return 2;
  }
  korva::bench::Silencioso servicos;
  return korva::bench::comServicos(servicos, [&] {
    const QString socket = korva::bench::pg({"socket"});
    TDatabase db;
    korva::bench::conecta(db, socket, base);
    qint64 total = 0;
    for (const char* nome : {"Q_NotaSaidaICMS", "Q_CFOP_SAIDA", "Q_UF_SAIDA", "Q_NotaEntradaICMS", "Q_CFOP_ENTRADA",
                             "Q_UF_ENTRADA"}) {
      auto q = QueryIcmsIpi(QLatin1String(nome));
      TParams& ps = q->Params();
      for (int i = 0; i < ps.Count(); ++i) {
        const QString p = ps[i].Name().toUpper().remove(u'_');
        if (p == u"CODIGOEMPRESA") ps[i].SetAsFloat(1);
        else if (p == u"DATAINICIAL") ps[i].SetAsDate(QDate(2024, 12, 1));
        else if (p == u"DATAFINAL") ps[i].SetAsDate(QDate(2024, 12, 31));
        else throw Exception(QStringLiteral("%1: parameter %2").arg(QLatin1String(nome), ps[i].Name()));
      }
      const korva::bench::ResultadoPq r = korva::bench::resultadoPq(db, *q, [] {});
      std::printf("%-20s %9ld rows %12lld bytes\n", nome, r.linhas, static_cast<long long>(r.bytes));
      total += r.bytes;
    }
    std::printf("total %lld\n", static_cast<long long>(total));
    return 0;
  });
}
