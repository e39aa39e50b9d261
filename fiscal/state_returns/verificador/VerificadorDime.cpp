#include "fiscal/state_returns/verificador/VerificadorDime.h"

#include <QHash>
#include <QMap>

namespace korva::retornos::verificador {

namespace {

const QHash<QByteArray, int>& Comprimentos() {
  static const QHash<QByteArray, int> c = {
      {"20", 65}, {"21", 85}, {"22", 94}, {"23", 94}, {"24", 24}, {"25", 24}, {"26", 24}, {"30", 24}, {"32", 24},
      {"33", 54}, {"46", 41}, {"47", 26}, {"49", 91}, {"50", 108}, {"51", 24}, {"80", 24}, {"81", 24}, {"82", 24},
      {"83", 24}, {"84", 24}, {"98", 9},  {"99", 14}};
  return c;
}

qint64 valor(const QByteArray& l, int inicio, int largura = 17) { return l.mid(inicio, largura).toLongLong(); }

}  // namespace

Resultado VerificaDime(const QByteArray& arquivo) {
  Resultado r;
  auto erro = [&](int n, const QString& texto) { r.Erros << QStringLiteral("linha %1: %2").arg(n).arg(texto); };
  QList<QByteArray> linhas = arquivo.split('\n');
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  else if (!arquivo.isEmpty()) erro(int(linhas.size()), QStringLiteral("a última linha não termina em CR LF"));
  r.Linhas = int(linhas.size());
  // Sums of the state lines of 49 and 50, and the typed rows of 46 and 47.
  QMap<QByteArray, QList<qint64>> somas;
  QMap<QByteArray, QList<qint64>> totais;
  qint64 soma46 = 0, soma47 = 0;
  bool total46 = false, total47 = false;
  QMap<int, qint64> itens30;
  for (int i = 0; i < linhas.size(); ++i) {
    QByteArray l = linhas[i];
    const int n = i + 1;
    if (!l.endsWith('\r')) erro(n, QStringLiteral("sem CR LF"));
    else l.chop(1);
    const QByteArray tipo = l.left(2);
    const int esperado = Comprimentos().value(tipo, -1);
    if (esperado < 0) {
      erro(n, QStringLiteral("registro desconhecido \"%1\"").arg(QString::fromLatin1(tipo)));
      continue;
    }
    if (l.size() != esperado) erro(n, QStringLiteral("registro %1 com %2 caracteres (esperado %3)")
                                          .arg(QString::fromLatin1(tipo)).arg(l.size()).arg(esperado));
    if (tipo == "49" || tipo == "50") {
      const int campos = tipo == "49" ? 5 : 6;
      QList<qint64> v;
      for (int c = 0; c < campos; ++c) v << valor(l, 6 + 17 * c);
      if (l.mid(4, 2) == "TT") totais[tipo] = v;
      else {
        QList<qint64>& s = somas[tipo];
        if (s.isEmpty()) s = QList<qint64>(campos, 0);
        for (int c = 0; c < campos; ++c) s[c] += v[c];
      }
    } else if (tipo == "46") {
      if (l.mid(4, 3) == "990") {
        total46 = true;
        if (valor(l, 22) != soma46) erro(n, QStringLiteral("total do quadro 46 diferente da soma das linhas"));
      } else soma46 += valor(l, 22);
    } else if (tipo == "47") {
      if (l.mid(4, 5) == "99999") {
        total47 = true;
        if (valor(l, 9) != soma47) erro(n, QStringLiteral("total do quadro 47 diferente da soma das linhas"));
      } else soma47 += valor(l, 9);
    } else if (tipo == "30") {
      itens30[l.mid(4, 3).toInt()] = valor(l, 7);
    } else if (tipo == "98") {
      if (l.mid(4, 5).toInt() != i) erro(n, QStringLiteral("registro 98 declara %1 linhas antes dele (há %2)")
                                               .arg(l.mid(4, 5).toInt()).arg(i));
    } else if (tipo == "99") {
      if (l.mid(4, 5).toInt() != int(linhas.size()))
        erro(n, QStringLiteral("registro 99 declara %1 linhas (há %2)").arg(l.mid(4, 5).toInt()).arg(linhas.size()));
      if (n != int(linhas.size())) erro(n, QStringLiteral("registro 99 antes do fim do arquivo"));
    }
  }
  for (auto it = totais.cbegin(); it != totais.cend(); ++it)
    if (it.value() != somas.value(it.key()))
      r.Erros << QStringLiteral("a linha TT do registro %1 difere da soma dos estados").arg(QString::fromLatin1(it.key()));
  for (auto it = somas.cbegin(); it != somas.cend(); ++it)
    if (!totais.contains(it.key()))
      r.Erros << QStringLiteral("registro %1 sem linha TT").arg(QString::fromLatin1(it.key()));
  if (soma46 > 0 && !total46) r.Erros << QStringLiteral("quadro 46 sem linha de total");
  if (soma47 > 0 && !total47) r.Erros << QStringLiteral("quadro 47 sem linha de total");
  if (!itens30.isEmpty()) {
    auto item = [&](int c) { return itens30.value(c, 0); };
    if (item(40) != item(10)) r.Erros << QStringLiteral("registro 30: item 040 diferente do 010");
    // An item of zero or less is not written: without 075 the credits of quadro 46 add nothing.
    if (itens30.contains(75) ? item(80) != item(50) + item(75) : item(80) > item(50))
      r.Erros << QStringLiteral("registro 30: item 080 diferente de 050 + 075");
    if (itens30.contains(120) && itens30.contains(140)) r.Erros << QStringLiteral("registro 30: itens 120 e 140 juntos");
    const qint64 diferenca = item(40) - item(80);
    if (diferenca > 0 && item(120) != diferenca) r.Erros << QStringLiteral("registro 30: item 120 diferente de 040 - 080");
    if (diferenca < 0 && item(140) != -diferenca) r.Erros << QStringLiteral("registro 30: item 140 diferente de 080 - 040");
  }
  return r;
}

}  // namespace korva::retornos::verificador
