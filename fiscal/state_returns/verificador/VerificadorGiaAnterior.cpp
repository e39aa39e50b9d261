#include "fiscal/state_returns/verificador/VerificadorGiaAnterior.h"

#include <QList>
#include <QSet>

namespace korva::retornos::verificador {

namespace {

constexpr int kTamanho18 = 50;
constexpr int kNota18 = 6;
constexpr int kNota18_0210 = 9;  // layout 0210's note in record 18
constexpr int kTamanho20 = 439;
constexpr int kQ25 = 423;  // 0-based start of the Q25 count of record 20

bool digitos(const QByteArray& s) {
  if (s.isEmpty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool ressarcimento(const QByteArray& l) {
  return l.startsWith("25") || l.startsWith("26") || l.startsWith("27") || l.startsWith("28");
}

QByteArray semCr(const QByteArray& l) { return l.endsWith('\r') ? l.left(l.size() - 1) : l; }

} // namespace

bool EhNovaGiaAnterior(const QByteArray& arquivo) {
  return arquivo.startsWith("01") && arquivo.size() >= 26 && arquivo.mid(22, 4) != "0210";
}

Resultado VerificaNovaGiaAnterior(const QByteArray& arquivo) {
  // The older layout's own rules first; then every line, restated in layout 0210's widths and counts,
  // through the check of that layout (the lines keep their numbers).
  static const QSet<QByteArray> codigosQ25 = {"00218", "00219", "00704", "00705", "00706", "00707", "00729", "00730"};
  QList<QByteArray> linhas = arquivo.split('\n');
  QStringList proprios;
  if (!EhNovaGiaAnterior(arquivo))
    proprios << QStringLiteral("linha 1: o registro 01 não declara um leiaute anterior a 0210");
  for (int i = 0; i < linhas.size(); ++i) {
    QByteArray& l = linhas[i];
    const QByteArray texto = semCr(l);
    if (l.startsWith("18")) {
      if (texto.size() != kTamanho18) {
        proprios << QStringLiteral("linha %1: registro 18 com %2 posições, esperadas %3").arg(i + 1).arg(texto.size()).arg(kTamanho18);
        continue;
      }
      if (!digitos(texto.mid(2, kNota18)))
        proprios << QStringLiteral("linha %1: registro 18, campo NF não é um número: \"%2\"")
                        .arg(i + 1)
                        .arg(QString::fromLatin1(texto.mid(2, kNota18)));
      l.insert(2, QByteArray(kNota18_0210 - kNota18, '0'));
    } else if (l.startsWith("20") && texto.size() == kTamanho20 && codigosQ25.contains(texto.mid(2, 5))) {
      int todas = 0, de25 = 0;
      for (int j = i + 1; j < linhas.size() && ressarcimento(linhas[j]); ++j) {
        ++todas;
        if (linhas[j].startsWith("25")) ++de25;
      }
      const QByteArray q25 = texto.mid(kQ25, 4);
      if (!digitos(q25) || q25.toInt() != todas)
        proprios << QStringLiteral("linha %1: registro 20, Q25 declara %2, o arquivo tem %3 registros 25 a 28")
                        .arg(i + 1)
                        .arg(QString::fromLatin1(q25))
                        .arg(todas);
      l.replace(kQ25, 4, QByteArray::number(de25).rightJustified(4, '0'));
    }
  }
  Resultado r = VerificaNovaGia(linhas.join('\n'));
  // An interstate 10 line may hold more than its 14 lines: its notes of SP, of codes 09 and 11 or of
  // a state without GIA code make none.
  r.Erros.removeIf([](const QString& e) { return e.contains(QStringLiteral("(soma dos 14)")); });
  r.Erros = proprios + r.Erros;
  return r;
}

}  // namespace korva::retornos::verificador
