#include "fiscal/state_returns/common/FormatoFixo.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <cmath>

namespace korva::retornos {

namespace {

[[noreturn]] void naoCabe(const Campo& c, const QString& retorno, const QString& valor) {
  throw EValorInvalido(QStringLiteral("%1, registro %2, campo %3: o valor %4 não cabe em %5 posições.")
                           .arg(retorno, c.Registro, c.Nome, valor)
                           .arg(c.Largura));
}

[[noreturn]] void invalido(const Campo& c, const QString& retorno, const QString& valor) {
  throw EValorInvalido(QStringLiteral("%1, registro %2, campo %3: valor inválido %4.")
                           .arg(retorno, c.Registro, c.Nome, valor));
}

// Appends `n` zero-filled to `largura` digits, the minus sign first when `negativo`.
void acrescentaNumero(QString& linha, bool negativo, quint64 n, int largura) {
  char16_t d[24];
  int k = 0;
  do {
    d[k++] = char16_t(u'0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (negativo) linha += u'-';
  for (int i = k; i < largura; ++i) linha += u'0';
  while (k > 0) linha += QChar(d[--k]);
}

int digitosDe(quint64 n) {
  int k = 1;
  while (n >= 10) {
    n /= 10;
    ++k;
  }
  return k;
}

// A number scaled by 10^d: rounded halves away from zero, or cut; the digits, sign apart, in the
// field's width.
void escalado(QString& linha, const Campo& c, const Variant& v, const QString& retorno, bool corta) {
  if (VarIsNull(v)) {
    linha.resize(linha.size() + c.Largura, u'0');
    return;
  }
  bool ok = true;
  double x = 0;
  if (v.typeId() == QMetaType::Double) {  // the data layer's numbers
    x = *static_cast<const double*>(v.constData());
  } else if (VarIsStr(v)) {
    x = VarToStr(v).trimmed().toDouble(&ok);
  } else if (VarIsNumeric(v)) {
    x = VarToFloat(v);
  } else {
    ok = false;
  }
  if (!ok || !std::isfinite(x)) invalido(c, retorno, VarToStr(v));
  long double y = static_cast<long double>(x);
  for (int i = 0; i < c.Decimais; ++i) y *= 10;
  const bool negativo = y < 0;
  long double a = std::fabs(y);
  // The binary form of a decimal value sits a hair off it (1.005 is 1.00499...).
  const long double folga = 1e-7L * std::max<long double>(1, a * 1e-9L);
  a = corta ? std::floor(a + folga) : std::floor(a + 0.5L + folga);
  const auto mostrado = [&] { return QString::number(x, 'f', std::max(c.Decimais, 2)); };
  if (a >= 1e18L) naoCabe(c, retorno, mostrado());
  const quint64 n = static_cast<quint64>(a);
  const bool sinal = negativo && n != 0;
  const int largura = c.Largura - (sinal ? 1 : 0);
  if (digitosDe(n) > largura) naoCabe(c, retorno, mostrado());
  acrescentaNumero(linha, sinal, n, largura);
}

// A unit that a field's text does not keep as it is: a line break, a tab or half of a surrogate pair.
inline bool especial(char16_t u) {
  if (u < 0x20) return u >= 0x09 && u <= 0x0D;
  return u == 0x85 || u == 0x2028 || u == 0x2029 || (u >= 0xD800 && u <= 0xDFFF);
}

void texto(QString& linha, const QString& s, int largura) {
  const qsizetype inicio = linha.size();
  // Two units a character at most (a surrogate pair): enough for the width.
  linha.append(QStringView(s).first(std::min<qsizetype>(s.size(), 2 * qsizetype(largura))));
  AjustaTexto(linha, inicio, largura);
}

QDateTime dataHora(const Variant& v) { return VarToDateTime(v); }

} // namespace

void AjustaTexto(QString& linha, qsizetype inicio, int largura) {
  const qsizetype fim = linha.size();
  const qsizetype limite = largura < 0 ? fim : std::min<qsizetype>(fim, inicio + largura);
  qsizetype i = inicio;
  while (i < limite && !especial(linha.at(i).unicode())) ++i;
  qsizetype escrito = i;
  if (i < limite) {
    // Rewritten in place: the text never grows (a pair becomes one "?").
    QChar* d = linha.data();
    while (i < fim && (largura < 0 || escrito - inicio < largura)) {
      const char16_t u = d[i++].unicode();
      if (!especial(u)) {
        d[escrito++] = QChar(u);
      } else if (QChar::isSurrogate(u)) {
        if (QChar::isHighSurrogate(u) && i < fim && QChar::isLowSurrogate(d[i].unicode())) ++i;
        d[escrito++] = u'?';
      } else {
        d[escrito++] = u' ';
      }
    }
  }
  linha.truncate(escrito);
  if (largura >= 0) linha.resize(inicio + largura, u' ');
}

Forma LeForma(const QString& codigo, int* decimais) {
  *decimais = 0;
  const QString k = codigo.trimmed().toUpper();
  if (k == u"X") return Forma::Texto;
  if (k == u"V") return Forma::Variavel;
  if (k == u"N") return Forma::Digitos;
  if (k == u"Z") return Forma::Inteiro;
  if (k == u"D") return Forma::Data;
  if (k == u"B") return Forma::DataBr;
  if (k == u"H") return Forma::Hora;
  if ((k.startsWith(u'I') || k.startsWith(u'T')) && k.size() > 1) {
    bool ok = false;
    const int d = k.mid(1).toInt(&ok);
    if (ok && d >= 0 && d <= 6) {
      *decimais = d;
      return k.startsWith(u'I') ? Forma::Implicito : Forma::Truncado;
    }
  }
  throw Exception(QStringLiteral("Forma de campo desconhecida: %1").arg(codigo));
}

QString Formata(const Campo& c, const Variant& v, const QString& retorno) {
  QString s;
  s.reserve(c.Largura);
  FormataEm(s, c, v, retorno);
  return s;
}

void FormataEm(QString& linha, const Campo& c, const Variant& v, const QString& retorno) {
  switch (c.Tipo) {
    case Forma::Texto:
      if (VarIsNull(v)) linha.resize(linha.size() + c.Largura, u' ');
      else texto(linha, VarToStr(v), c.Largura);
      return;
    case Forma::Variavel:
      if (!VarIsNull(v)) {
        const qsizetype inicio = linha.size();
        linha += VarToStr(v);
        AjustaTexto(linha, inicio, -1);
      }
      return;
    case Forma::Digitos: {
      QString d;
      if (!VarIsNull(v)) {
        const QString s = VarIsNumeric(v) && !VarIsStr(v) ? QString::number(VarToInt(v)) : VarToStr(v);
        d.reserve(s.size());
        for (QChar ch : s)
          if (ch >= u'0' && ch <= u'9') d += ch;
      }
      const qsizetype n = std::min<qsizetype>(d.size(), c.Largura);
      linha.resize(linha.size() + (c.Largura - n), u'0');
      linha.append(QStringView(d).first(n));
      return;
    }
    case Forma::Inteiro: {
      if (VarIsNull(v)) {
        linha.resize(linha.size() + c.Largura, u'0');
        return;
      }
      Campo inteiro = c;
      inteiro.Decimais = 0;
      // A whole number: a decimal part is a mistake of the query, not something to round away.
      const double x = VarIsStr(v) ? VarToStr(v).trimmed().toDouble() : VarToFloat(v);
      if (std::floor(x) != x) invalido(c, retorno, VarToStr(v));
      escalado(linha, inteiro, v, retorno, false);
      return;
    }
    case Forma::Implicito:
      escalado(linha, c, v, retorno, false);
      return;
    case Forma::Truncado:
      escalado(linha, c, v, retorno, true);
      return;
    case Forma::Data:
    case Forma::DataBr:
    case Forma::Hora: {
      if (VarIsNull(v)) {
        linha.resize(linha.size() + c.Largura, u'0');
        return;
      }
      // A date stays a date: no local time is made of it.
      const bool soData = v.typeId() == QMetaType::QDate;
      const QDateTime t = soData ? QDateTime() : dataHora(v);
      const QDate d = soData ? v.toDate() : t.date();
      if (soData ? !d.isValid() : !t.isValid()) invalido(c, retorno, VarToStr(v));
      if (c.Tipo == Forma::Hora) {
        const QTime h = soData ? QTime(0, 0) : t.time();
        if (c.Largura != 6) naoCabe(c, retorno, h.toString(QStringLiteral("HHmmss")));
        acrescentaNumero(linha, false, quint64(h.hour() * 10000 + h.minute() * 100 + h.second()), 6);
        return;
      }
      if (d.year() < 0 || d.year() > 9999 || c.Largura != 8)
        naoCabe(c, retorno, d.toString(c.Tipo == Forma::Data ? QStringLiteral("yyyyMMdd") : QStringLiteral("ddMMyyyy")));
      const quint64 n = c.Tipo == Forma::Data ? quint64(d.year()) * 10000 + d.month() * 100 + d.day()
                                              : quint64(d.day()) * 1000000 + d.month() * 10000 + d.year();
      acrescentaNumero(linha, false, n, 8);
      return;
    }
  }
}

LeiauteFixo LeiauteFixo::Carrega(const QString& retorno, const QString& recurso) {
  QFile f(recurso);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Tabela de campos %1 não encontrada.").arg(recurso));
  return DeTexto(retorno, QString::fromUtf8(f.readAll()), recurso);
}

LeiauteFixo LeiauteFixo::DeTexto(const QString& retorno, const QString& texto, const QString& origem) {
  LeiauteFixo l;
  l.retorno_ = retorno;
  const QStringList linhas = texto.split(u'\n');
  auto erro = [&](int n, const QString& t) {
    throw Exception(QStringLiteral("%1:%2: %3").arg(origem).arg(n).arg(t));
  };
  for (int i = 0; i < linhas.size(); ++i) {
    const QString linha = linhas[i].trimmed();
    if (linha.isEmpty() || linha.startsWith(u'#')) continue;
    const QStringList p = linha.split(u';');
    if (p.size() == 3 && p[0].trimmed() == u"=") {
      const QString cod = p[1].trimmed();
      if (l.registros_.contains(cod)) erro(i + 1, QStringLiteral("registro %1 declarado duas vezes").arg(cod));
      RegistroFixo r;
      r.Codigo = cod;
      if (p[2].trimmed() != u"*") {
        bool ok = false;
        r.Comprimento = p[2].trimmed().toInt(&ok);
        if (!ok || r.Comprimento <= 0) erro(i + 1, QStringLiteral("comprimento inválido"));
      }
      l.registros_.insert(cod, r);
      l.ordem_ << cod;
      continue;
    }
    if (p.size() != 5) erro(i + 1, QStringLiteral("esperados 5 campos: registro;campo;coluna;largura;forma"));
    const QString cod = p[0].trimmed();
    auto it = l.registros_.find(cod);
    if (it == l.registros_.end()) erro(i + 1, QStringLiteral("registro %1 sem comprimento declarado").arg(cod));
    Campo c;
    c.Registro = cod;
    c.Nome = p[1].trimmed();
    bool ok1 = false, ok2 = false;
    c.Coluna = p[2].trimmed().toInt(&ok1);
    c.Largura = p[3].trimmed().toInt(&ok2);
    try {
      c.Tipo = LeForma(p[4], &c.Decimais);
    } catch (const Exception& e) {
      erro(i + 1, e.Message());
    }
    if (c.Tipo == Forma::Variavel) {
      if (it->Comprimento >= 0) erro(i + 1, QStringLiteral("campo variável %1 num registro de comprimento fixo").arg(c.Nome));
      ok2 = true;
      c.Largura = 0;
    }
    if (!ok1 || !ok2 || c.Largura < 0 || (c.Tipo != Forma::Variavel && c.Largura == 0))
      erro(i + 1, QStringLiteral("coluna ou largura inválida"));
    const int esperada = it->Campos.isEmpty() ? 1 : it->Campos.last().Coluna + it->Campos.last().Largura;
    if (it->Comprimento >= 0 && c.Coluna != esperada)
      erro(i + 1, QStringLiteral("campo %1 do registro %2 começa na coluna %3, esperada %4")
                      .arg(c.Nome, cod).arg(c.Coluna).arg(esperada));
    it->Campos << c;
  }
  for (const QString& cod : l.ordem_) {
    const RegistroFixo& r = l.registros_[cod];
    if (r.Campos.isEmpty()) throw Exception(QStringLiteral("%1: registro %2 sem campos").arg(origem, cod));
    if (r.Comprimento < 0) continue;
    int soma = 0;
    for (const Campo& c : r.Campos) soma += c.Largura;
    if (soma != r.Comprimento)
      throw Exception(QStringLiteral("%1: os campos do registro %2 somam %3 posições, o registro tem %4")
                          .arg(origem, cod).arg(soma).arg(r.Comprimento));
  }
  return l;
}

const RegistroFixo& LeiauteFixo::Registro(const QString& codigo) const {
  const auto it = registros_.constFind(codigo);
  if (it == registros_.constEnd())
    throw Exception(QStringLiteral("%1: registro %2 fora da tabela de campos.").arg(retorno_, codigo));
  return *it;
}

QString LeiauteFixo::Linha(const QString& codigo, const std::function<Variant(const QString&)>& valor) const {
  const RegistroFixo& r = Registro(codigo);
  QString s;
  s.reserve(r.Comprimento > 0 ? r.Comprimento : 64);
  for (const Campo& c : r.Campos) FormataEm(s, c, valor(c.Nome), retorno_);
  return s;
}

} // namespace korva::retornos
