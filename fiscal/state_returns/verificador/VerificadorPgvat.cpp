#include "fiscal/state_returns/verificador/VerificadorPgvat.h"

#include <QHash>
#include <QList>
#include <map>

namespace korva::retornos::verificador {

namespace {

const QHash<QString, int>& campos() {
  static const QHash<QString, int> c = {
      {QStringLiteral("0000"), 8},  {QStringLiteral("0001"), 2}, {QStringLiteral("0150"), 14},
      {QStringLiteral("0300"), 5},  {QStringLiteral("0990"), 2}, {QStringLiteral("5001"), 2},
      {QStringLiteral("5200"), 12}, {QStringLiteral("5220"), 7}, {QStringLiteral("5400"), 11},
      {QStringLiteral("5440"), 8},  {QStringLiteral("5800"), 3}, {QStringLiteral("5990"), 2},
      {QStringLiteral("9001"), 2},  {QStringLiteral("9900"), 3}, {QStringLiteral("9990"), 2},
      {QStringLiteral("9999"), 2},
  };
  return c;
}

// The parent a child register must follow (its parent or a sibling of its own code).
const QHash<QString, QString>& pais() {
  static const QHash<QString, QString> p = {
      {QStringLiteral("5220"), QStringLiteral("5200")},
      {QStringLiteral("5440"), QStringLiteral("5400")},
  };
  return p;
}

}  // namespace

Resultado VerificaPgvat(const QByteArray& arquivo) {
  Resultado r;
  auto erro = [&r](int linha, const QString& texto) { r.Erros << QStringLiteral("linha %1: %2").arg(linha).arg(texto); };

  if (arquivo.isEmpty()) {
    r.Erros << QStringLiteral("arquivo vazio");
    return r;
  }
  QList<QByteArray> partes = arquivo.split('\n');
  if (!partes.last().isEmpty()) erro(partes.size(), QStringLiteral("última linha sem CR LF"));
  partes.removeLast();

  std::map<QString, qint64> contagem;  // lines per register code
  std::map<QString, qint64> declarada;  // 9900
  QString bloco;                        // "0", "5", "9"
  const QString ordem = QStringLiteral("059");
  std::map<QString, int> linhasBloco;  // by block letter; 0000 is block 0's
  bool fim = false;
  QString anterior;
  int n = 0;
  for (QByteArray bruta : partes) {
    ++n;
    if (!bruta.endsWith('\r')) erro(n, QStringLiteral("sem CR LF"));
    else bruta.chop(1);
    const QString linha = QString::fromLatin1(bruta);
    if (fim) erro(n, QStringLiteral("linha depois do registro 9999"));
    if (linha.startsWith(u'|')) erro(n, QStringLiteral("\"|\" antes do primeiro campo"));
    QStringList f = linha.split(u'|');
    if (f.value(0).isEmpty()) f.removeFirst();
    const QString reg = f.value(0);
    ++contagem[reg];
    const auto c = campos().constFind(reg);
    if (c == campos().constEnd()) {
      erro(n, QStringLiteral("registro %1 desconhecido").arg(reg));
      continue;
    }
    // A last field may be empty: a "|" after it shows as one field too many.
    if (f.size() == *c + 1 && f.last().isEmpty()) erro(n, QStringLiteral("\"|\" depois do último campo"));
    else if (f.size() != *c)
      erro(n, QStringLiteral("registro %1 com %2 campos, esperados %3").arg(reg).arg(f.size()).arg(*c));

    const QString b = reg.left(1);
    if (reg == u"9999") {
      if (f.value(1) != QString::number(n)) erro(n, QStringLiteral("9999 com %1, o arquivo tem %2 linhas").arg(f.value(1)).arg(n));
      fim = true;
      continue;
    }
    if (reg.mid(1) == u"001") {
      if (!bloco.isEmpty() && ordem.indexOf(b) <= ordem.indexOf(bloco))
        erro(n, QStringLiteral("bloco %1 fora de ordem").arg(b));
      bloco = b;
    } else if (b != bloco && !(reg == u"0000" && bloco.isEmpty())) {
      erro(n, QStringLiteral("registro %1 fora do bloco %2").arg(reg, bloco.isEmpty() ? QStringLiteral("-") : bloco));
    }
    if (reg == u"0000" && n != 1) erro(n, QStringLiteral("0000 fora da primeira linha"));
    if (n == 1 && reg != u"0000") erro(n, QStringLiteral("o arquivo não começa pelo registro 0000"));
    const auto pai = pais().constFind(reg);
    if (pai != pais().constEnd() && anterior != *pai && anterior != reg)
      erro(n, QStringLiteral("registro %1 sem o registro %2 antes").arg(reg, *pai));
    const int noBloco = ++linhasBloco[b];
    if (reg.mid(1) == u"990") {
      const int esperado = noBloco;
      if (f.value(1) != QString::number(esperado))
        erro(n, QStringLiteral("%1 com %2, o bloco tem %3 linhas").arg(reg, f.value(1)).arg(esperado));
    }
    if (reg == u"9900") {
      if (declarada.count(f.value(1))) erro(n, QStringLiteral("9900 repetido para %1").arg(f.value(1)));
      declarada[f.value(1)] = f.value(2).toLongLong();
    }
    anterior = reg;
  }
  r.Linhas = n;
  if (!fim) r.Erros << QStringLiteral("sem o registro 9999");
  for (const auto& [reg, qtd] : contagem) {
    const auto d = declarada.find(reg);
    if (d == declarada.end()) r.Erros << QStringLiteral("registro %1 sem linha 9900").arg(reg);
    else if (d->second != qtd)
      r.Erros << QStringLiteral("9900 de %1 com %2, o arquivo tem %3").arg(reg).arg(d->second).arg(qtd);
  }
  for (const auto& [reg, qtd] : declarada)
    if (!contagem.count(reg)) r.Erros << QStringLiteral("9900 de %1 sem linhas no arquivo").arg(reg);
  return r;
}

}  // namespace korva::retornos::verificador
