#include "fiscal/state_returns/verificador/VerificadorDief.h"

#include <QHash>
#include <optional>

namespace korva::retornos::verificador {

namespace {

// An amount of 14 characters: zeros, an optional minus sign, digits; its cents.
std::optional<qint64> valor(const QByteArray& t) {
  if (t.size() != 14) return std::nullopt;
  const int menos = t.indexOf('-');
  QByteArray d = t;
  if (menos >= 0) {
    for (int i = 0; i < menos; ++i)
      if (t[i] != '0') return std::nullopt;
    d = t.mid(menos + 1);
  }
  if (d.isEmpty()) return std::nullopt;
  for (char c : d)
    if (c < '0' || c > '9') return std::nullopt;
  const qint64 v = d.toLongLong();
  return menos >= 0 ? -v : v;
}

const QHash<QByteArray, int>& comprimentos() {
  static const QHash<QByteArray, int> c = {{"10", 687}, {"11", 78}, {"12", 46}, {"13", 158}, {"14", 60}, {"15", 60},
                                           {"18", 144}, {"19", 242}, {"20", 130}, {"21", 56}, {"23", 57}};
  return c;
}

// Where the amounts of a subtype start, and how many there are.
std::pair<int, int> valores(const QByteArray& s) {
  if (s == "11") return {8, 5};
  if (s == "12") return {4, 0};
  if (s == "13") return {4, 11};
  if (s == "14" || s == "15") return {4, 4};
  if (s == "18") return {4, 10};
  if (s == "19") return {4, 17};
  if (s == "20") return {4, 9};
  if (s == "21") return {14, 3};
  if (s == "23") return {24, 2};
  return {0, 0};
}

}  // namespace

Resultado VerificaDief(const QByteArray& arquivo) {
  Resultado r;
  auto erro = [&](int linha, const QString& t) { r.Erros << QStringLiteral("linha %1: %2").arg(linha).arg(t); };
  if (arquivo.isEmpty()) {
    r.Erros << QStringLiteral("arquivo vazio");
    return r;
  }
  if (!arquivo.endsWith("\r\n")) r.Erros << QStringLiteral("a última linha não termina em CR LF");
  QList<QByteArray> linhas = arquivo.split('\n');
  if (linhas.last().isEmpty()) linhas.removeLast();
  const QByteArray ordem[] = {"10", "11", "12", "13", "14", "15", "18", "19", "20", "21", "23"};
  auto posicao = [&](const QByteArray& s) {
    for (int i = 0; i < int(std::size(ordem)); ++i)
      if (ordem[i] == s) return i;
    return -1;
  };
  QHash<QByteArray, int> contagem;
  int anterior = -1;
  char anexoIII = 0;
  for (int i = 0; i < linhas.size(); ++i) {
    QByteArray l = linhas[i];
    const int n = i + 1;
    if (!l.endsWith('\r')) erro(n, QStringLiteral("sem CR antes do LF"));
    else l.chop(1);
    ++r.Linhas;
    const QByteArray s = l.mid(2, 2);
    if (!l.startsWith("88") || !comprimentos().contains(s)) {
      erro(n, QStringLiteral("registro desconhecido \"%1\"").arg(QString::fromLatin1(l.left(4))));
      continue;
    }
    ++contagem[s];
    if (l.size() != comprimentos().value(s))
      erro(n, QStringLiteral("88-%1 com %2 caracteres (esperado %3)").arg(QString::fromLatin1(s)).arg(l.size()).arg(comprimentos().value(s)));
    const int p = posicao(s);
    if (p < anterior) erro(n, QStringLiteral("88-%1 fora de ordem").arg(QString::fromLatin1(s)));
    anterior = std::max(anterior, p);
    if (s == "10" && l.size() >= 525) anexoIII = l[524];
    if (s == "12" && l.mid(4) != QByteArray(42, '0')) erro(n, QStringLiteral("88-12 não é zerado"));
    const auto [inicio, quantos] = valores(s);
    QList<qint64> v;
    for (int k = 0; k < quantos && inicio + 14 * (k + 1) <= l.size(); ++k) {
      const auto x = valor(l.mid(inicio + 14 * k, 14));
      if (!x) erro(n, QStringLiteral("88-%1: valor %2 inválido").arg(QString::fromLatin1(s)).arg(k + 1));
      v << x.value_or(0);
    }
    if (v.size() != quantos) continue;
    if (s == "13") {
      qint64 soma = 0;
      for (int k = 0; k < 10; ++k) soma += v[k];
      if (soma != v[10]) erro(n, QStringLiteral("88-13: total %1 diferente da soma %2").arg(v[10]).arg(soma));
    }
    if ((s == "14" || s == "15") && v[0] + v[1] != v[3])
      erro(n, QStringLiteral("88-%1: total %2 diferente da soma %3").arg(QString::fromLatin1(s)).arg(v[3]).arg(v[0] + v[1]));
  }
  for (const char* s : {"10", "12", "13", "14", "15"})
    if (contagem.value(s) != 1)
      r.Erros << QStringLiteral("%1 linhas 88-%2 (esperada uma)").arg(contagem.value(s)).arg(QLatin1String(s));
  if (!linhas.isEmpty() && !linhas.first().startsWith("8810")) r.Erros << QStringLiteral("a primeira linha não é 88-10");
  if (anexoIII && (anexoIII == '1') != (contagem.value("21") == 0))
    r.Erros << QStringLiteral("88-10 indica Anexo III \"%1\" com %2 linhas 88-21").arg(QChar::fromLatin1(anexoIII)).arg(contagem.value("21"));
  return r;
}

}  // namespace korva::retornos::verificador
