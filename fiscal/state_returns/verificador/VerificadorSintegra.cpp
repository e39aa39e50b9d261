#include "fiscal/state_returns/verificador/VerificadorSintegra.h"

#include <QMap>

namespace korva::retornos::verificador {

namespace {

// The record types in the order of the file.
const QByteArrayList& Tipos() {
  static const QByteArrayList t = {"10", "11", "50", "51", "53", "54", "55", "56", "57", "60", "61",
                                   "70", "71", "74", "75", "76", "77", "85", "86", "88", "90"};
  return t;
}

// Whether a record 88 line names a known subtype: SME and SMS; 01, 02, ST, EC and SF; C, D, E, T
// and M (whose next position starts a document: a digit or a blank).
bool subtipo88(const QByteArray& l) {
  static const QByteArrayList tres = {"SME", "SMS"};
  static const QByteArrayList dois = {"01", "02", "ST", "EC", "SF"};
  static const QByteArrayList um = {"C", "D", "E", "T", "M"};
  if (tres.contains(l.mid(2, 3)) || dois.contains(l.mid(2, 2))) return true;
  const char c = l.size() > 3 ? l.at(3) : ' ';
  return um.contains(l.mid(2, 1)) && (c == ' ' || (c >= '0' && c <= '9'));
}

}  // namespace

Resultado VerificaSintegra(const QByteArray& arquivo) {
  Resultado r;
  auto erro = [&](int n, const QString& texto) { r.Erros << QStringLiteral("linha %1: %2").arg(n).arg(texto); };
  if (arquivo.isEmpty()) {
    r.Erros << QStringLiteral("arquivo vazio");
    return r;
  }
  QList<QByteArray> linhas = arquivo.split('\n');
  const int total = int(linhas.size());
  r.Linhas = total;
  if (linhas.last().isEmpty()) {
    erro(total - 1, QStringLiteral("a última linha termina em CR LF"));
    linhas.removeLast();
    r.Linhas = int(linhas.size());
  }
  QMap<QByteArray, qint64> contagem;
  int ordem = 0;
  QList<QByteArray> noventa;
  for (int i = 0; i < linhas.size(); ++i) {
    QByteArray l = linhas[i];
    const int n = i + 1;
    const bool ultima = i + 1 == linhas.size();
    if (!ultima) {
      if (!l.endsWith('\r')) erro(n, QStringLiteral("sem CR LF"));
      else l.chop(1);
    } else if (l.endsWith('\r')) {
      erro(n, QStringLiteral("a última linha termina em CR"));
      l.chop(1);
    }
    if (l.size() != 126) erro(n, QStringLiteral("%1 posições, esperadas 126").arg(l.size()));
    const QByteArray tipo = l.left(2);
    const int p = int(Tipos().indexOf(tipo));
    if (p < 0) {
      erro(n, QStringLiteral("tipo de registro desconhecido %1").arg(QString::fromLatin1(tipo)));
      continue;
    }
    if (p < ordem) erro(n, QStringLiteral("registro %1 fora da ordem").arg(QString::fromLatin1(tipo)));
    ordem = p;
    ++contagem[tipo];
    if (tipo == "88" && !subtipo88(l)) erro(n, QStringLiteral("subtipo desconhecido do registro 88: %1").arg(QString::fromLatin1(l.mid(2, 3))));
    if (tipo == "90") noventa << l;
  }
  if (noventa.size() != 2) {
    erro(int(linhas.size()), QStringLiteral("%1 linhas do registro 90, esperadas 2").arg(noventa.size()));
    return r;
  }
  if (!linhas.last().startsWith("90") || !linhas[linhas.size() - 2].startsWith("90"))
    erro(int(linhas.size()), QStringLiteral("o registro 90 não fecha o arquivo"));
  // Pairs of type and count from column 31 until the blanks.
  for (int k = 0; k < 2; ++k) {
    const QByteArray& l = noventa[k];
    const int n = int(linhas.size()) - 1 + k;
    for (int c = 30; c + 10 <= l.size(); c += 10) {
      const QByteArray tipo = l.mid(c, 2);
      if (tipo.trimmed().isEmpty()) break;
      bool ok = false;
      const qint64 declarado = l.mid(c + 2, 8).toLongLong(&ok);
      if (!ok) {
        erro(n, QStringLiteral("contagem ilegível do tipo %1").arg(QString::fromLatin1(tipo)));
        continue;
      }
      const qint64 real = tipo == "99" ? qint64(linhas.size()) : contagem.value(tipo, 0);
      if (declarado != real)
        erro(n, QStringLiteral("o registro 90 declara %1 linhas do tipo %2, o arquivo tem %3")
                    .arg(declarado).arg(QString::fromLatin1(tipo)).arg(real));
    }
    if (l.right(1) != "2") erro(n, QStringLiteral("o registro 90 não declara suas 2 linhas"));
  }
  return r;
}

}  // namespace korva::retornos::verificador
