#include "fiscal/state_returns/verificador/VerificadorGiaMs.h"

#include <QHash>
#include <QList>

namespace korva::retornos::verificador {

namespace {

// Line type: length, place in the file's order, and the number fields after the key (1-based start,
// width).
struct Tipo {
  int Comprimento;
  int Ordem;
  QList<QPair<int, int>> Numeros;
};

QList<QPair<int, int>> valores(int inicio, int quantos) {
  QList<QPair<int, int>> v;
  for (int i = 0; i < quantos; ++i) v.append({inicio + 15 * i, 15});
  return v;
}

const QHash<QByteArray, Tipo>& Tipos() {
  static const QHash<QByteArray, Tipo> t = {
      {"01", {136, 1, QList<QPair<int, int>>{{21, 4}, {25, 5}} + valores(32, 7)}},
      {"02", {260, 2, valores(21, 16)}},
      {"03", {155, 3, valores(21, 9)}},
      {"04", {90, 4, QList<QPair<int, int>>{{21, 5}, {26, 5}} + valores(31, 4)}},
      {"51", {37, 5, QList<QPair<int, int>>{{21, 2}, {23, 15}}}},
  };
  return t;
}

bool digitos(const QByteArray& s, bool sinal) {
  if (s.isEmpty()) return false;
  for (int i = 0; i < s.size(); ++i)
    if (!(s[i] >= '0' && s[i] <= '9') && !(sinal && i == 0 && s[i] == '-' && s.size() > 1)) return false;
  return true;
}

bool byteValido(unsigned char c) {
  if (c < 0x20) return false;
  return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D && c != 0x7F;
}

}  // namespace

Resultado VerificaGiaMs(const QByteArray& arquivo) {
  Resultado r;
  auto erro = [&](int n, const QString& texto) { r.Erros << QStringLiteral("linha %1: %2").arg(n).arg(texto); };
  if (arquivo.isEmpty()) {
    r.Erros << QStringLiteral("arquivo vazio");
    return r;
  }
  QList<QByteArray> linhas = arquivo.split('\n');
  if (linhas.last().isEmpty()) linhas.removeLast();
  else erro(int(linhas.size()), QStringLiteral("sem CR LF no fim"));
  r.Linhas = int(linhas.size());
  for (int i = 0; i < linhas.size(); ++i) {
    if (linhas[i].endsWith('\r')) linhas[i].chop(1);
    else if (i + 1 < linhas.size() || arquivo.endsWith('\n')) erro(i + 1, QStringLiteral("LF sem CR"));
    for (char ch : linhas[i])
      if (!byteValido(static_cast<unsigned char>(ch))) {
        erro(i + 1, QStringLiteral("byte 0x%1 fora do texto Windows-1252")
                        .arg(static_cast<unsigned char>(ch), 2, 16, QLatin1Char('0')));
        break;
      }
  }
  const QByteArray& cab = linhas[0];
  if (cab.size() != 38) erro(1, QStringLiteral("registro 00 com %1 posições, esperadas 38").arg(cab.size()));
  if (cab.mid(18, 2) != "00") erro(1, QStringLiteral("o arquivo não começa pelo registro 00"));
  if (!digitos(cab.left(18), false)) erro(1, QStringLiteral("chave do registro 00 não numérica: \"%1\"").arg(QString::fromLatin1(cab.left(18))));
  const QByteArray tipoGia = cab.mid(17, 1);
  if (tipoGia != "1" && tipoGia != "3") erro(1, QStringLiteral("TipoGia_Codigo \"%1\" não é 1 nem 3").arg(QString::fromLatin1(tipoGia)));
  // A type "1" header carries zeros and blanks in the substitution fields.
  if (tipoGia == "1" && cab.size() == 38 && (cab.mid(20, 1) != "0" || cab.mid(21, 8).trimmed().size() != 0 ||
                                             cab.mid(29, 1) != "0" || cab.mid(31, 6).trimmed().size() != 0 ||
                                             cab.mid(37, 1) != "0"))
    erro(1, QStringLiteral("GIA normal com campos de substituição preenchidos"));
  const QByteArray chave = cab.left(18);
  int etapa = 0;
  QHash<QByteArray, int> total;
  for (int i = 1; i < linhas.size(); ++i) {
    const QByteArray& l = linhas[i];
    const QByteArray c = l.mid(18, 2);
    if (l.left(18) != chave) erro(i + 1, QStringLiteral("a linha não começa pela chave do registro 00"));
    if (!Tipos().contains(c)) {
      erro(i + 1, QStringLiteral("tipo de registro desconhecido \"%1\"").arg(QString::fromLatin1(c)));
      continue;
    }
    const Tipo& t = Tipos()[c];
    if (l.size() != t.Comprimento) {
      erro(i + 1, QStringLiteral("registro %1 com %2 posições, esperadas %3")
                      .arg(QString::fromLatin1(c))
                      .arg(l.size())
                      .arg(t.Comprimento));
      continue;
    }
    if (t.Ordem < etapa || (t.Ordem == etapa && c != "01" && c != "51"))
      erro(i + 1, QStringLiteral("registro %1 fora de ordem").arg(QString::fromLatin1(c)));
    etapa = std::max(etapa, t.Ordem);
    ++total[c];
    for (const auto& [inicio, largura] : t.Numeros)
      if (!digitos(l.mid(inicio - 1, largura), largura == 15))
        erro(i + 1, QStringLiteral("registro %1, posição %2 não é um número: \"%3\"")
                        .arg(QString::fromLatin1(c))
                        .arg(inicio)
                        .arg(QString::fromLatin1(l.mid(inicio - 1, largura))));
  }
  if (total.value("02") != total.value("03"))
    r.Erros << QStringLiteral("o arquivo tem %1 registros 02 e %2 registros 03").arg(total.value("02")).arg(total.value("03"));
  return r;
}

}  // namespace korva::retornos::verificador
