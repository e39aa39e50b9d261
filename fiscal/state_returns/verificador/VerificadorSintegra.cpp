#include "fiscal/state_returns/verificador/VerificadorSintegra.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>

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

// The states' codes and "EX" (abroad).
bool ufValida(const QByteArray& uf) {
  static const QSet<QByteArray> ufs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA", "PB",
                                       "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO", "EX"};
  return ufs.contains(uf);
}

// The key of a record type's line: the type, and for record 60 its subtype ("60M", "60R" ...); a
// record 61 line with "R" after the type is the item summary "61R".
QByteArray chave(const QByteArray& l) {
  const QByteArray tipo = l.left(2);
  if (tipo == "60" || (tipo == "61" && l.mid(2, 1) == "R")) return l.left(3);
  return tipo;
}

// A field of the public layout: its 1-based position and width.
struct Posicao {
  int Pos;
  int Largura;
};

// The UF fields of each record (74 only for goods not in the informant's own possession).
const QHash<QByteArray, QList<int>>& Ufs() {
  static const QHash<QByteArray, QList<int>> u = {{"10", {96}}, {"50", {39}}, {"51", {39}}, {"53", {39}}, {"70", {39}},
                                                  {"71", {39, 52}}, {"74", {80}}, {"76", {60}}, {"86", {51}}};
  return u;
}

// The date fields (YYYYMMDD) of each record; "60R" and "61R" carry a month (MMYYYY).
const QHash<QByteArray, QList<int>>& Datas() {
  static const QHash<QByteArray, QList<int>> d = {
      {"10", {108, 116}}, {"50", {31}}, {"51", {31}}, {"53", {31}}, {"60M", {4}}, {"60A", {4}}, {"60D", {4}},
      {"60I", {4}},       {"61", {31}}, {"70", {31}}, {"71", {31, 82}}, {"74", {3}}, {"75", {3, 11}}, {"76", {52}},
      {"85", {14, 35, 59, 81, 95}}, {"86", {15, 59}}};
  return d;
}
const QHash<QByteArray, int>& Meses() {
  static const QHash<QByteArray, int> m = {{"60R", 4}, {"61R", 4}};
  return m;
}

// The product code of the lines that record 75 must describe.
const QHash<QByteArray, Posicao>& Produtos() {
  static const QHash<QByteArray, Posicao> p = {
      {"54", {38, 14}}, {"60D", {32, 14}}, {"60I", {43, 14}}, {"60R", {10, 14}}, {"74", {11, 14}}, {"77", {41, 11}}};
  return p;
}

// A transport document as records 70 and 71 name it: the taker's CNPJ, the date, model, series,
// subseries and number.
QByteArray conhecimento(const QByteArray& l) { return l.mid(2, 14) + l.mid(30, 8) + l.mid(40, 11); }

QString txt(const QByteArray& b) { return QString::fromLatin1(b); }

// The rules of content on the lines of a structurally read file (each without its line end).
void confereConteudo(const QList<std::pair<int, QByteArray>>& linhas, Resultado& r) {
  auto erro = [&](int n, const QString& texto) { r.Erros << QStringLiteral("linha %1: %2").arg(n).arg(texto); };
  QSet<QByteArray> produtos75, conhecimentos70;
  for (const auto& [n, l] : linhas) {
    if (l.startsWith("75")) produtos75 << l.mid(18, 14).trimmed();
    if (l.startsWith("70")) conhecimentos70 << conhecimento(l);
  }
  for (const auto& [n, l] : linhas) {
    if (l.size() != 126) continue;
    const QByteArray c = chave(l);
    const QByteArray tipo = l.left(2);
    for (int pos : Ufs().value(c)) {
      if (tipo == "74" && l.at(50) == '1') continue;
      const QByteArray uf = l.mid(pos - 1, 2);
      if (!ufValida(uf))
        erro(n, QStringLiteral("registro %1, UF \"%2\" na posição %3 não é um estado nem \"EX\"").arg(txt(c), txt(uf)).arg(pos));
    }
    for (int pos : Datas().value(c)) {
      const QByteArray d = l.mid(pos - 1, 8);
      if (!QDate::fromString(txt(d), QStringLiteral("yyyyMMdd")).isValid())
        erro(n, QStringLiteral("registro %1, data \"%2\" na posição %3 não é uma data").arg(txt(c), txt(d)).arg(pos));
    }
    if (Meses().contains(c)) {
      const int pos = Meses().value(c);
      const QByteArray m = l.mid(pos - 1, 6);
      if (!QDate::fromString(QStringLiteral("01") + txt(m), QStringLiteral("ddMMyyyy")).isValid())
        erro(n, QStringLiteral("registro %1, mês \"%2\" na posição %3 não é um mês").arg(txt(c), txt(m)).arg(pos));
    }
    if (Produtos().contains(c)) {
      const Posicao p = Produtos().value(c);
      const QByteArray codigo = l.mid(p.Pos - 1, p.Largura).trimmed();
      if (!codigo.isEmpty() && !produtos75.contains(codigo))
        erro(n, QStringLiteral("registro %1, produto \"%2\" sem o seu registro 75").arg(txt(c), txt(codigo)));
    }
    if (tipo == "71" && !conhecimentos70.contains(conhecimento(l)))
      erro(n, QStringLiteral("registro 71 do conhecimento modelo %1, série \"%2\", número %3 de %4 sem o seu registro 70")
                  .arg(txt(l.mid(40, 2)), txt(l.mid(42, 3)), txt(l.mid(45, 6)), txt(l.mid(30, 8))));
  }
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
  QList<std::pair<int, QByteArray>> lidas;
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
    lidas.append({n, l});
    if (tipo == "88" && !subtipo88(l)) erro(n, QStringLiteral("subtipo desconhecido do registro 88: %1").arg(QString::fromLatin1(l.mid(2, 3))));
    if (tipo == "90") noventa << l;
  }
  confereConteudo(lidas, r);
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
