// korva-sped-check: the check of a produced SPED file from the command line: its structure, then the
// cross-references of its kind (SpedCrossCheck.h: codes declared, documents that sum, ledgers and
// statements that tie).
//
//   korva-sped-check ecd|ecf|efd [--blocos-ausentes=JK] [--leiaute=NNN] [--sem-referencias] FILE
//
// Prints each fault on a line, or "Nenhuma falha estrutural." when the file is sound. Exit status 0
// sound, 1 faults, 2 a wrong call or a file that cannot be read. --blocos-ausentes names ECD blocks
// that the file may lack (a writer that does not write them yet); --sem-referencias leaves the
// cross-reference checks out. The EFD ICMS/IPI file is checked by the register table of the layout
// its 0000 names (tests/data/efd_icms_ipi_registros), or of the one --leiaute asks for, which its
// COD_VER must then be. The program links nothing of the writers.
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "support/SpedFileCheck.h"

namespace {

int uso() {
  std::fprintf(stderr, "uso: korva-sped-check ecd|ecf|efd [--blocos-ausentes=BLOCOS] [--leiaute=NNN] [--sem-referencias] ARQUIVO\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  if (args.size() < 2) return uso();
  const QString tipo = args.takeFirst();
  QString ausentes;
  const QString opcao = QStringLiteral("--blocos-ausentes=");
  const QString opcaoLeiaute = QStringLiteral("--leiaute=");
  QString leiaute;
  bool referencias = true;
  for (qsizetype i = 0; i < args.size();) {
    if (args[i].startsWith(opcao)) {
      ausentes += args.takeAt(i).mid(opcao.size());
    } else if (args[i].startsWith(opcaoLeiaute)) {
      leiaute = args.takeAt(i).mid(opcaoLeiaute.size());
      if (leiaute.isEmpty()) return uso();
    } else if (args[i] == u"--sem-referencias") {
      args.removeAt(i);
      referencias = false;
    } else {
      ++i;
    }
  }
  if (args.size() != 1 || (tipo != u"ecd" && tipo != u"ecf" && tipo != u"efd")) return uso();
  if (tipo == u"efd" && !ausentes.isEmpty()) return uso();
  if (tipo != u"efd" && !leiaute.isEmpty()) return uso();

  QFile f(args[0]);
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "korva-sped-check: não foi possível ler %s: %s\n", qPrintable(args[0]),
                 qPrintable(f.errorString()));
    return 2;
  }
  const QByteArray bytes = f.readAll();
  try {
    korva::test::SpedFileCheck check(tipo == u"ecd"   ? korva::test::SpedKind::Ecd
                                     : tipo == u"ecf" ? korva::test::SpedKind::Ecf
                                                      : korva::test::SpedKind::EfdIcmsIpi);
    if (!leiaute.isEmpty()) check.ExpectLayout(leiaute);
    if (tipo == u"ecd")
      check.AllowSystemEcdCounts();
    check.AllowAbsentBlocks(ausentes);
    if (!referencias) check.SkipCrossChecks();
    const QStringList faltas = check.Check(bytes);
    if (faltas.isEmpty()) {
      std::printf("Nenhuma falha estrutural.\n");
      return 0;
    }
    for (const QString& falta : faltas) std::printf("%s\n", falta.toUtf8().constData());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "korva-sped-check: %s\n", e.what());
    return 2;
  }
}
