// korva-retorno-check GIA|DMA|DIME|DIEF|PGVAT|SINTEGRA FILE...: the independent check of state return files; prints each
// file's path, line count and verdict (and its faults); exit status 1 when a file fails.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "fiscal/state_returns/verificador/Verificador.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: korva-retorno-check GIA|DMA|DIME|DIEF|PGVAT|SINTEGRA FILE...\n");
    return 2;
  }
  int falhas = 0;
  for (int i = 2; i < args.size(); ++i) {
    QFile f(args[i]);
    if (!f.open(QIODevice::ReadOnly)) {
      std::printf("%s: cannot be read\n", qPrintable(args[i]));
      ++falhas;
      continue;
    }
    const auto r = korva::retornos::verificador::Verifica(args[1], f.readAll());
    std::printf("%s: %d lines, %s\n", qPrintable(args[i]), r.Linhas, r.Ok() ? "ok" : "FAILED");
    for (const QString& e : r.Erros) std::printf("  %s\n", e.toUtf8().constData());
    if (!r.Ok()) ++falhas;
  }
  return falhas ? 1 : 0;
}
