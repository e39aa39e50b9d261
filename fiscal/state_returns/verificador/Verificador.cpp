#include "fiscal/state_returns/verificador/Verificador.h"
#include "fiscal/state_returns/verificador/VerificadorGiaAnterior.h"
#include "fiscal/state_returns/verificador/VerificadorDief.h"
#include "fiscal/state_returns/verificador/VerificadorDime.h"
#include "fiscal/state_returns/verificador/VerificadorPgvat.h"
#include "fiscal/state_returns/verificador/VerificadorSintegra.h"
#include "fiscal/state_returns/verificador/VerificadorGiaMs.h"
#include "fiscal/state_returns/verificador/VerificadorGiaMt.h"

#include <QHash>
#include <QList>

namespace korva::retornos::verificador {

namespace {

struct Linha {
  int Numero = 0;
  QByteArray Texto;
  QByteArray Codigo() const { return Texto.left(2); }
};

// Bytes Windows-1252 leaves undefined, and control characters.
bool byteValido(unsigned char c) {
  if (c < 0x20) return false;
  return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D && c != 0x7F;
}

QList<Linha> divide(const QByteArray& a, Resultado& r) {
  QList<Linha> out;
  if (a.isEmpty()) {
    r.Erros << QStringLiteral("arquivo vazio");
    return out;
  }
  int inicio = 0;
  int numero = 1;
  while (inicio < a.size()) {
    const int lf = a.indexOf('\n', inicio);
    if (lf < 0) {
      r.Erros << QStringLiteral("linha %1: sem CR LF no fim").arg(numero);
      out.append({numero, a.mid(inicio)});
      break;
    }
    if (lf == inicio || a[lf - 1] != '\r') r.Erros << QStringLiteral("linha %1: LF sem CR").arg(numero);
    const QByteArray t = a.mid(inicio, lf - inicio - (lf > inicio && a[lf - 1] == '\r' ? 1 : 0));
    for (int i = 0; i < t.size(); ++i)
      if (!byteValido(static_cast<unsigned char>(t[i]))) {
        r.Erros << QStringLiteral("linha %1: byte 0x%2 fora do texto Windows-1252 na posição %3")
                       .arg(numero)
                       .arg(static_cast<unsigned char>(t[i]), 2, 16, QLatin1Char('0'))
                       .arg(i + 1);
        break;
      }
    out.append({numero, t});
    inicio = lf + 1;
    ++numero;
  }
  r.Linhas = out.size();
  return out;
}

// A number field (1-based position): digits with an optional leading minus; false when not one.
bool numero(const Linha& l, int pos, int largura, qint64* v) {
  const QByteArray s = l.Texto.mid(pos - 1, largura);
  if (s.size() != largura || s.isEmpty()) return false;
  bool ok = false;
  *v = s.toLongLong(&ok);
  if (!ok) return false;
  for (int i = 0; i < s.size(); ++i)
    if (!(s[i] >= '0' && s[i] <= '9') && !(i == 0 && s[i] == '-')) return false;
  return true;
}

void erro(Resultado& r, const Linha& l, const QString& t) { r.Erros << QStringLiteral("linha %1: %2").arg(l.Numero).arg(t); }

qint64 campo(Resultado& r, const Linha& l, int pos, int largura, const char* nome) {
  qint64 v = 0;
  if (!numero(l, pos, largura, &v))
    erro(r, l, QStringLiteral("registro %1, campo %2 não é um número: \"%3\"")
                   .arg(QString::fromLatin1(l.Codigo()), QString::fromLatin1(nome),
                        QString::fromLatin1(l.Texto.mid(pos - 1, largura))));
  return v;
}

void conta(Resultado& r, const Linha& l, const char* nome, qint64 declarado, qint64 contado) {
  if (declarado != contado)
    erro(r, l, QStringLiteral("registro %1, %2 declara %3, o arquivo tem %4")
                   .arg(QString::fromLatin1(l.Codigo()), QString::fromLatin1(nome))
                   .arg(declarado)
                   .arg(contado));
}

} // namespace

Resultado VerificaNovaGia(const QByteArray& arquivo) {
  Resultado r;
  const QList<Linha> ls = divide(arquivo, r);
  static const QHash<QByteArray, int> tamanho = {
      {"01", 30}, {"05", 165}, {"10", 147}, {"14", 144}, {"18", 53}, {"20", 439},
      {"25", 35}, {"26", 35},  {"27", 35},  {"30", 24},  {"31", 17},
  };
  // The position of each record code in the file's order.
  static const QHash<QByteArray, int> ordem = {{"01", 0}, {"05", 1}, {"10", 2}, {"14", 2}, {"18", 2}, {"20", 3},
                                               {"25", 3}, {"26", 3}, {"27", 3}, {"28", 3}, {"30", 4}, {"31", 5}};
  int etapa = 0;
  QHash<QByteArray, int> total;
  for (const Linha& l : ls) {
    const QByteArray c = l.Codigo();
    if (!ordem.contains(c)) {
      erro(r, l, QStringLiteral("tipo de registro desconhecido \"%1\"").arg(QString::fromLatin1(c)));
      continue;
    }
    if (c == "28") {
      if (l.Texto.size() < 17) erro(r, l, QStringLiteral("registro 28 com %1 posições, mínimo 17").arg(l.Texto.size()));
    } else if (l.Texto.size() != tamanho.value(c)) {
      erro(r, l, QStringLiteral("registro %1 com %2 posições, esperadas %3")
                     .arg(QString::fromLatin1(c))
                     .arg(l.Texto.size())
                     .arg(tamanho.value(c)));
    }
    if (ordem.value(c) < etapa) erro(r, l, QStringLiteral("registro %1 fora de ordem").arg(QString::fromLatin1(c)));
    etapa = std::max(etapa, ordem.value(c));
    ++total[c];
  }
  if (ls.isEmpty()) return r;
  if (ls[0].Codigo() != "01") erro(r, ls[0], QStringLiteral("o arquivo não começa pelo registro 01"));
  if (total.value("01") != 1) r.Erros << QStringLiteral("o arquivo tem %1 registros 01").arg(total.value("01"));
  for (int i = 0; i < ls.size(); ++i) {
    const Linha& l = ls[i];
    const QByteArray c = l.Codigo();
    if (c == "01" && l.Texto.size() == 30) conta(r, l, "Q05", campo(r, l, 27, 4, "Q05"), total.value("05"));
    if (c == "05" && l.Texto.size() == 165) {
      conta(r, l, "Q10", campo(r, l, 150, 4, "Q10"), total.value("10"));
      conta(r, l, "Q20", campo(r, l, 154, 4, "Q20"), total.value("20"));
      conta(r, l, "Q30", campo(r, l, 158, 4, "Q30"), total.value("30"));
      conta(r, l, "Q31", campo(r, l, 162, 4, "Q31"), total.value("31"));
    }
    if (c == "10" && l.Texto.size() == 147) {
      int n14 = 0;
      qint64 contabil = 0, base = 0, imposto = 0;
      for (int j = i + 1; j < ls.size() && (ls[j].Codigo() == "14" || ls[j].Codigo() == "18"); ++j) {
        if (ls[j].Codigo() != "14" || ls[j].Texto.size() != 144) continue;
        ++n14;
        contabil += campo(r, ls[j], 5, 15, "VALOR_CONTABIL_1");
        base += campo(r, ls[j], 20, 15, "BASE_CALCULO_1");
        imposto += campo(r, ls[j], 65, 15, "IMPOSTOS");
      }
      conta(r, l, "a contagem de registros 14", campo(r, l, 144, 4, "Q14"), n14);
      const QByteArray cfop = l.Texto.mid(2, 1);
      if (cfop == "2" || cfop == "6") {
        conta(r, l, "VALOR_CONTABIL (soma dos 14)", campo(r, l, 9, 15, "VALOR_CONTABIL"), contabil);
        conta(r, l, "BASE_CALCULO (soma dos 14)", campo(r, l, 24, 15, "BASE_CALCULO"), base);
        conta(r, l, "IMPOSTO (soma dos 14)", campo(r, l, 39, 15, "IMPOSTO"), imposto);
      }
    }
    if (c == "14" && l.Texto.size() == 144) {
      int n18 = 0;
      for (int j = i + 1; j < ls.size() && ls[j].Codigo() == "18"; ++j) ++n18;
      const qint64 declarado = campo(r, l, 141, 4, "Q18");
      conta(r, l, "a contagem de registros 18", declarado, n18);
      const char flag = l.Texto[139];
      if ((n18 > 0 && flag != '1') || (n18 == 0 && flag != '0'))
        erro(r, l, QStringLiteral("registro 14 com indicador de benefício '%1' e %2 registros 18").arg(QChar(flag)).arg(n18));
    }
    if (c == "20" && l.Texto.size() == 439) {
      QHash<QByteArray, int> sub;
      for (int j = i + 1; j < ls.size(); ++j) {
        const QByteArray d = ls[j].Codigo();
        if (d != "25" && d != "26" && d != "27" && d != "28") break;
        ++sub[d];
      }
      conta(r, l, "Q25", campo(r, l, 424, 4, "Q25"), sub.value("25"));
      conta(r, l, "Q26", campo(r, l, 428, 4, "Q26"), sub.value("26"));
      conta(r, l, "Q27", campo(r, l, 432, 4, "Q27"), sub.value("27"));
      conta(r, l, "Q28", campo(r, l, 436, 4, "Q28"), sub.value("28"));
    }
    if ((c == "14" || c == "18") && (i == 0 || (ls[i - 1].Codigo() != "10" && ls[i - 1].Codigo() != "14" &&
                                                 ls[i - 1].Codigo() != "18")))
      erro(r, l, QStringLiteral("registro %1 fora de um registro 10").arg(QString::fromLatin1(c)));
    if (c == "18" && i > 0 && ls[i - 1].Codigo() == "10")
      erro(r, l, QStringLiteral("registro 18 fora de um registro 14"));
  }
  return r;
}

Resultado VerificaDma(const QByteArray& arquivo) {
  Resultado r;
  const QList<Linha> ls = divide(arquivo, r);
  static const QList<QPair<QByteArray, int>> registros = {
      {"00", 58},  {"01", 93},  {"08", 78},  {"09", 90},  {"10", 68}, {"11", 68}, {"13", 100},
      {"14", 100}, {"15", 100}, {"16", 88}, {"17", 100}, {"21", 95}, {"22", 100}, {"99", 7},
  };
  QHash<QByteArray, int> posicao, tamanho;
  for (int i = 0; i < registros.size(); ++i) {
    posicao.insert(registros[i].first, i);
    tamanho.insert(registros[i].first, registros[i].second);
  }
  int etapa = 0;
  QHash<QByteArray, int> total;
  for (const Linha& l : ls) {
    const QByteArray c = l.Codigo();
    if (!posicao.contains(c)) {
      erro(r, l, QStringLiteral("tipo de registro desconhecido \"%1\"").arg(QString::fromLatin1(c)));
      continue;
    }
    if (l.Texto.size() != tamanho.value(c))
      erro(r, l, QStringLiteral("registro %1 com %2 posições, esperadas %3")
                     .arg(QString::fromLatin1(c))
                     .arg(l.Texto.size())
                     .arg(tamanho.value(c)));
    if (posicao.value(c) < etapa) erro(r, l, QStringLiteral("registro %1 fora de ordem").arg(QString::fromLatin1(c)));
    etapa = std::max(etapa, posicao.value(c));
    ++total[c];
  }
  if (ls.isEmpty()) return r;
  if (total.value("00") != 1) r.Erros << QStringLiteral("o arquivo tem %1 registros 00").arg(total.value("00"));
  if (total.value("01") < 1) r.Erros << QStringLiteral("o arquivo não tem registro 01");
  if (total.value("99") != 1 || ls.last().Codigo() != "99") {
    r.Erros << QStringLiteral("o arquivo não termina por um registro 99");
  } else if (ls.last().Texto.size() == 7) {
    conta(r, ls.last(), "QUANTIDADE_DMA", campo(r, ls.last(), 3, 5, "QUANTIDADE_DMA"), total.value("01"));
  }
  return r;
}

bool EhGiaMs(const QByteArray& arquivo) {
  const int fim = arquivo.indexOf("\r\n");
  return fim == 38 && arquivo.mid(18, 2) == "00";
}

Resultado Verifica(const QString& tipo, const QByteArray& arquivo) {
  if (tipo.compare(u"GIA", Qt::CaseInsensitive) == 0)
    return arquivo.startsWith("<?xml") ? VerificaGiaMt(arquivo)
           : EhGiaMs(arquivo)          ? VerificaGiaMs(arquivo)
           : EhNovaGiaAnterior(arquivo) ? VerificaNovaGiaAnterior(arquivo)
                                       : VerificaNovaGia(arquivo);
  if (tipo.compare(u"GIAMS", Qt::CaseInsensitive) == 0) return VerificaGiaMs(arquivo);
  if (tipo.compare(u"DMA", Qt::CaseInsensitive) == 0) return VerificaDma(arquivo);
  if (tipo.compare(u"DIME", Qt::CaseInsensitive) == 0) return VerificaDime(arquivo);
  if (tipo.compare(u"DIEF", Qt::CaseInsensitive) == 0) return VerificaDief(arquivo);
  if (tipo.compare(u"PGVAT", Qt::CaseInsensitive) == 0) return VerificaPgvat(arquivo);
  if (tipo.compare(u"SINTEGRA", Qt::CaseInsensitive) == 0) return VerificaSintegra(arquivo);
  Resultado r;
  r.Erros << QStringLiteral("tipo de arquivo desconhecido: %1").arg(tipo);
  return r;
}

} // namespace korva::retornos::verificador
