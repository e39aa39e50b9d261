#include "fiscal/state_returns/verificador/VerificadorGiaMt.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace korva::retornos::verificador {

Resultado VerificaGiaMt(const QByteArray& arquivo) {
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
    const QByteArray& l = linhas[i];
    for (int j = 0; j < l.size(); ++j) {
      const auto c = static_cast<unsigned char>(l[j]);
      if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
        erro(i + 1, QStringLiteral("byte 0x%1 não é texto ISO-8859-1").arg(c, 2, 16, QLatin1Char('0')));
        break;
      }
      // A UTF-8 lead byte followed by continuation bytes: text in another encoding than declared.
      if (c >= 0xC2 && c <= 0xF4 && j + 1 < l.size() && (static_cast<unsigned char>(l[j + 1]) & 0xC0) == 0x80) {
        erro(i + 1, QStringLiteral("sequência UTF-8 num arquivo declarado ISO-8859-1"));
        break;
      }
    }
  }
  if (linhas.size() < 3) {
    r.Erros << QStringLiteral("documento incompleto");
    return r;
  }
  if (linhas[0] != "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")
    erro(1, QStringLiteral("declaração XML diferente de version \"1.0\" e encoding \"ISO-8859-1\""));
  if (linhas[1] != "<!DOCTYPE GIA SYSTEM \"DTDGia.DTD\">") erro(2, QStringLiteral("sem a declaração de tipo de GIA"));

  // One tag or simple element per line, indented by its depth.
  static const QRegularExpression abre(QStringLiteral("^( *)<([A-Za-z][A-Za-z0-9]*)>$"));
  static const QRegularExpression fecha(QStringLiteral("^( *)</([A-Za-z][A-Za-z0-9]*)>$"));
  static const QRegularExpression simples(QStringLiteral("^( *)<([A-Za-z][A-Za-z0-9]*)>[^<]*</([A-Za-z][A-Za-z0-9]*)>$"));
  static const QRegularExpression vazio(QStringLiteral("^( *)<([A-Za-z][A-Za-z0-9]*)/>$"));
  int profundidade = 0;
  for (int i = 2; i < linhas.size(); ++i) {
    const QString l = QString::fromLatin1(linhas[i]);
    QRegularExpressionMatch m;
    int esperada = profundidade;
    if ((m = fecha.match(l)).hasMatch()) {
      esperada = --profundidade;
    } else if ((m = simples.match(l)).hasMatch()) {
      if (m.captured(2) != m.captured(3)) erro(i + 1, QStringLiteral("elemento %1 fechado por %2").arg(m.captured(2), m.captured(3)));
    } else if ((m = vazio.match(l)).hasMatch()) {
    } else if ((m = abre.match(l)).hasMatch()) {
      ++profundidade;
    } else {
      erro(i + 1, QStringLiteral("a linha não é uma marca nem um elemento simples"));
      continue;
    }
    if (m.captured(1).size() != esperada)
      erro(i + 1, QStringLiteral("%1 com %2 brancos, profundidade %3").arg(m.captured(2)).arg(m.captured(1).size()).arg(esperada));
  }

  QXmlStreamReader x(QString::fromLatin1(arquivo));
  QStringList pilha;
  QSet<QString> caminhos;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      pilha << x.name().toString();
      caminhos.insert(pilha.join(u'/'));
    } else if (x.isEndElement()) {
      pilha.removeLast();
    }
  }
  if (x.hasError()) {
    r.Erros << QStringLiteral("linha %1: XML mal formado: %2").arg(x.lineNumber()).arg(x.errorString());
    return r;
  }
  for (const char* c : {"GIA", "GIA/GERAL", "GIA/GERAL/IDENTIFICACAO", "GIA/GERAL/CONTRIBUINTE", "GIA/GERAL/OUTRASINFORMACOES",
                        "GIA/ESTOQUE/INICIAL", "GIA/ESTOQUE/FINAL", "GIA/RECOLHIMENTO"})
    if (!caminhos.contains(QString::fromLatin1(c))) r.Erros << QStringLiteral("falta o elemento %1").arg(QString::fromLatin1(c));
  return r;
}

}  // namespace korva::retornos::verificador
