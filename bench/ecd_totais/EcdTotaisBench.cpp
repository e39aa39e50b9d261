// The ECD line-total pass (SubstituiTotalizadoresPorLinha) over synthetic ECD files of 1 and 5
// million lines, beside a plain line-by-line copy of the same file in the same run: lines per second
// of both (the fastest of three rounds), their ratio, the peak memory of each and the range of the
// resident memory sampled every 20 ms while each runs.
//
//   bench_ecd_totais [--lines 1000000,5000000] [--out /tmp]
#include "accounting/ecd/EcdTotais.h"
#include "platform/core/Exceptions.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "common/BenchSupport.h"

namespace {

using korva::ecd::EcdTotais;
using Clock = std::chrono::steady_clock;

// Where the placeholders sit in a synthetic file of n lines (physical line numbers from 1).
struct Arranjo {
  qint64 Linhas;
  qint64 I030 = 6, I990, J900;
  explicit Arranjo(qint64 n) : Linhas(n), I990(n - 30), J900(n - 25) {}
};

// A file of n ECD lines: block 0, the opening term with its placeholder, journal lines of a common
// length, I990, J900 and the closing lines; Windows-1252, CR LF. Written with plain buffered writes.
void gera(const QString& caminho, const Arranjo& a) {
  std::FILE* f = std::fopen(caminho.toLocal8Bit().constData(), "wb");
  if (!f) throw Exception(QStringLiteral("cannot create ") + caminho);
  std::vector<char> buffer(1 << 20);
  std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
  const QByteArray hist = QString::fromUtf8("Histórico do lançamento com o complemento da nota ").toLatin1();
  for (qint64 i = 1; i <= a.Linhas; ++i) {
    QByteArray l;
    if (i == a.I030)
      l = QString::fromUtf8("|I030|TERMO DE ABERTURA|1|LIVRO DIÁRIO|QTD_LIN_I030|Contábil Ltda|35212345678|12345678000190|"
                            "01012022||São Paulo|31122022|")
              .toLatin1();
    else if (i == a.I990)
      l = "|I990|QTD_LIN_I990|";
    else if (i == a.J900)
      l = QString::fromUtf8("|J900|TERMO DE ENCERRAMENTO|1|LIVRO DIÁRIO|Contábil Ltda|QTD_LIN_J900|01012022|31122022|")
              .toLatin1();
    else
      l = "|I250|1.01.01." + QByteArray::number(i % 997).rightJustified(3, '0') + "||" +
          QByteArray::number(100 + i % 100000) + ",25|" + (i % 2 ? "D" : "C") + "|" + QByteArray::number(i) + "||" +
          hist + QByteArray::number(i) + "||";
    l += "\r\n";
    if (std::fwrite(l.constData(), 1, size_t(l.size()), f) != size_t(l.size()))
      throw Exception(QStringLiteral("cannot write ") + caminho);
  }
  if (std::fclose(f) != 0) throw Exception(QStringLiteral("cannot write ") + caminho);
}

// The baseline: each line read and written to a new file followed by CR LF (stdio, 1 MiB buffers).
void copia(const QString& de, const QString& para) {
  std::FILE* in = std::fopen(de.toLocal8Bit().constData(), "rb");
  std::FILE* out = std::fopen(para.toLocal8Bit().constData(), "wb");
  if (!in || !out) throw Exception(QStringLiteral("cannot open the copy's files"));
  std::vector<char> bi(1 << 20), bo(1 << 20);
  std::setvbuf(in, bi.data(), _IOFBF, bi.size());
  std::setvbuf(out, bo.data(), _IOFBF, bo.size());
  char* linha = nullptr;
  size_t cap = 0;
  ssize_t n;
  while ((n = getline(&linha, &cap, in)) > 0) {
    while (n > 0 && (linha[n - 1] == '\n' || linha[n - 1] == '\r')) --n;
    std::fwrite(linha, 1, size_t(n), out);
    std::fwrite("\r\n", 1, 2, out);
  }
  std::free(linha);
  std::fclose(in);
  if (std::fclose(out) != 0) throw Exception(QStringLiteral("cannot write ") + para);
}

// Runs `f` while a thread samples the resident memory every 20 ms; the seconds, the peak and the
// samples' smallest and largest value (KiB).
struct Medida {
  double Segundos = 0;
  long Pico = 0;
  long RssMin = 0, RssMax = 0;
  int Amostras = 0;
};

template <class F>
Medida mede(F f) {
  korva::bench::zeraPico();
  std::atomic<bool> fim{false};
  std::vector<long> amostras;
  std::thread amostra([&] {
    while (!fim.load()) {
      amostras.push_back(korva::bench::rssKiB());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const auto t0 = Clock::now();
  f();
  const auto t1 = Clock::now();
  fim = true;
  amostra.join();
  amostras.push_back(korva::bench::rssKiB());
  Medida m;
  m.Segundos = std::chrono::duration<double>(t1 - t0).count();
  m.Pico = korva::bench::picoKiB();
  m.RssMin = *std::min_element(amostras.begin(), amostras.end());
  m.RssMax = *std::max_element(amostras.begin(), amostras.end());
  m.Amostras = int(amostras.size());
  return m;
}

QByteArray linhaDe(const QString& caminho, qint64 numero) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  for (qint64 i = 1; !f.atEnd(); ++i) {
    const QByteArray l = f.readLine();
    if (i == numero) return l.trimmed();
  }
  return {};
}

} // namespace

int main(int argc, char** argv) {
  QList<qint64> tamanhos{1000000, 5000000};
  QString pasta = QStringLiteral("/tmp");
  for (int i = 1; i + 1 < argc; i += 2) {
    const QString o = QString::fromLocal8Bit(argv[i]), v = QString::fromLocal8Bit(argv[i + 1]);
    if (o == u"--lines") {
      tamanhos.clear();
      for (const QString& t : v.split(u',')) tamanhos << t.toLongLong();
    } else if (o == u"--out") {
      pasta = v;
    } else {
      std::fprintf(stderr, "uso: bench_ecd_totais [--lines 1000000,5000000] [--out PASTA]\n");
      return 2;
    }
  }
  try {
    std::printf("%10s %8s | %8s %12s %9s %12s | %8s %12s %9s %12s | %5s\n", "lines", "MiB", "copy s", "lines/s",
                "peak MiB", "RSS MiB", "pass s", "lines/s", "peak MiB", "RSS MiB", "ratio");
    for (const qint64 n : tamanhos) {
      const Arranjo a(n);
      const QString origem = pasta + QStringLiteral("/bench_ecd_%1.txt").arg(n);
      const QString copiaDe = pasta + QStringLiteral("/bench_ecd_%1_copia.txt").arg(n);
      const QString passo = pasta + QStringLiteral("/bench_ecd_%1_passo.txt").arg(n);
      gera(origem, a);
      const double mib = double(QFile(origem).size()) / (1 << 20);
      EcdTotais t;
      t.PosicaoI030 = a.I030;
      t.PosicaoI990 = a.I990;
      t.PosicaoJ900 = a.J900;
      t.LinhasArquivo = n;
      t.LinhasBlocoI = a.I990 - 3;
      // Three rounds, the copy and the pass in turn on a warm cache; the fastest round of each.
      copia(origem, copiaDe);
      Medida c, p;
      for (int r = 0; r < 3; ++r) {
        const Medida mc = mede([&] { copia(origem, copiaDe); });
        std::filesystem::copy_file(origem.toStdString(), passo.toStdString(),
                                   std::filesystem::copy_options::overwrite_existing);
        const Medida mp = mede([&] { korva::ecd::SubstituiTotalizadoresPorLinha(passo, t); });
        if (r == 0 || mc.Segundos < c.Segundos) c = mc;
        if (r == 0 || mp.Segundos < p.Segundos) p = mp;
      }
      // The pass did its work: the three lines filled in, the size changed by the placeholders only.
      const QByteArray numero = '|' + QByteArray::number(n) + '|';
      const bool ok = linhaDe(passo, a.I030).contains(numero) && linhaDe(passo, a.J900).contains(numero) &&
                      linhaDe(passo, a.I990) == "|I990|" + QByteArray::number(t.LinhasBlocoI) + '|';
      const qint64 delta = QFile(origem).size() - QFile(passo).size();
      const qint64 esperado = 3 * 12 - 2 * QByteArray::number(n).size() - QByteArray::number(t.LinhasBlocoI).size();
      std::printf("%10lld %8.1f | %8.3f %12.0f %9.1f %5.1f-%-6.1f | %8.3f %12.0f %9.1f %5.1f-%-6.1f | %5.2f%s\n",
                  static_cast<long long>(n), mib, c.Segundos, double(n) / c.Segundos, c.Pico / 1024.0,
                  c.RssMin / 1024.0, c.RssMax / 1024.0, p.Segundos, double(n) / p.Segundos, p.Pico / 1024.0,
                  p.RssMin / 1024.0, p.RssMax / 1024.0, p.Segundos / c.Segundos,
                  ok && delta == esperado ? "" : "  (the pass's output is wrong)");
      QFile::remove(origem);
      QFile::remove(copiaDe);
      QFile::remove(passo);
    }
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
    return 1;
  }
  return 0;
}
