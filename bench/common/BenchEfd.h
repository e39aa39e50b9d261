#pragma once
// What the EFD ICMS/IPI block benchmarks share: layout 018's queries with the period as literals and a
// run of a cut layout over the synthetic company's December.
#include "bench/common/BenchRun.h"
#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "frame/sped/SpedSql.h"

namespace korva::bench {

// Query `nome` of layout 018 with the parameters `valores` as literals.
inline QString recurso018(const QString& nome, const QList<std::pair<QString, QString>>& valores) {
  const QString sql = sped::FindSql(efd::Layout018().Table.SqlFolders, nome);
  if (sql.isNull()) throw Exception(QStringLiteral("no resource ") + nome);
  return literais(sql, valores);
}

// `layout` run for company 1, December 2024, into `destino`, its memory sampled every `amostraCada`
// lines.
inline Medida motorEfd(const efd::EfdLayout& layout, const QString& destino, long amostraCada) {
  efd::EfdParams p;
  p.CodigoEmpresa = 1;
  p.IdApuracao = 1;
  p.DataInicial = QDate(2024, 12, 1);
  p.DataFinal = QDate(2024, 12, 31);
  p.CaminhoArquivo = destino;
  efd::EfdRun run(layout, p);
  Medida m;
  amostraMemoria(run, m, amostraCada);
  executa(run, m);
  return m;
}

// A block of layout 018 against one plain query returning the same lines.
struct ComparacaoEfd {
  QString Base;                                  // the bench database
  QString Arquivos;                              // the stem of the two files written in Pasta
  QString Pasta;
  QString ArquivoSql;                            // where the plain query is written, when given
  bool MostraMensagens = true;                   // the run's messages on the standard error
  std::function<void()> Prepara;                 // the synthetic company
  std::function<QString()> Consulta;             // the plain query
  std::function<efd::EfdLayout()> Layout;        // the cut layout
  std::function<bool(const QByteArray&)> Conta;  // the lines of the run's file the query returns
  QString Titulo;                                // the size, as printed
  const char* Rotulo;                            // the run's row
};

// Both warmed once, then measured (the run's memory every tenth of its lines), compared and printed.
inline int comparaEfd(const ComparacaoEfd& c) {
  Silencioso servicos(c.MostraMensagens);
  return comServicos(servicos, [&] {
    const QString socket = openCluster(c.Base);
    if (socket.isEmpty()) return 2;
    c.Prepara();
    TDatabase db;
    conecta(db, socket, c.Base);

    const QString arqPlano = c.Pasta + "/korva-bench-" + c.Arquivos + "-plano.txt";
    const QString arqMotor = c.Pasta + "/korva-bench-" + c.Arquivos + "-motor.txt";
    const QString sql = c.Consulta();
    if (!c.ArquivoSql.isEmpty()) {
      QFile f(c.ArquivoSql);
      if (f.open(QIODevice::WriteOnly)) f.write(sql.toUtf8());
    }
    const efd::EfdLayout layout = c.Layout();
    plana(sql, arqPlano);  // warms the server's cache
    motorEfd(layout, arqMotor, 1L << 40);

    const Medida p = plana(sql, arqPlano);
    std::printf("\n%s (rss at start %ld KiB)\n", qPrintable(c.Titulo), rssKiB());
    const Medida m = motorEfd(layout, arqMotor, std::max(1L, p.linhas / 10));
    std::printf("  memory across the run: %ld .. %ld KiB\n", m.rssMin, m.rssMax);
    const bool iguais = mesmasLinhas(arqMotor, arqPlano, c.Conta);

    std::printf("\n%-40s %9s %8s %11s %10s\n", "", "lines", "seconds", "lines/s", "peak KiB");
    imprime("one plain query + GravaLinhaQuery", p, 40);
    imprime(c.Rotulo, m, 40);
    std::printf("\nratio %.2f (goal within 3)  data lines identical: %s\n", m.segundos / p.segundos,
                iguais ? "yes" : "NO");
    QFile::remove(arqPlano);
    QFile::remove(arqMotor);
    return 0;
  });
}

}  // namespace korva::bench
