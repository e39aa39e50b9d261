#include "fiscal/state_returns/sintegra/FormasSintegra.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "frame/Rotinas.h"

namespace korva::retornos::sintegra {

namespace {

const QString kRetorno = QStringLiteral("Sintegra");

[[noreturn]] void naoCabe(const Campo& c, const QString& valor) {
  throw EValorInvalido(QStringLiteral("%1, registro %2, campo %3: o valor %4 não cabe em %5 posições.")
                           .arg(kRetorno, c.Registro, c.Nome, valor)
                           .arg(c.Largura));
}

QString texto(const Variant& v) { return VarIsNull(v) ? QString() : VarToStr(v); }

// The trimmed text of `v` is `alvo`, in any letter case.
bool igual(const Variant& v, QStringView alvo) {
  if (VarIsNull(v)) return alvo.isEmpty();
  return QStringView(VarToStr(v)).trimmed().compare(alvo, Qt::CaseInsensitive) == 0;
}

QString valor(const Campo& c, const Variant& v) {
  if (VarIsNull(v)) return QString(c.Largura, u'0');
  bool ok = true;
  const double x = VarIsStr(v) ? VarToStr(v).trimmed().toDouble(&ok) : VarToFloat(v);
  if (!ok || !std::isfinite(x)) throw EValorInvalido(QStringLiteral("%1, registro %2, campo %3: valor inválido %4.")
                                                         .arg(kRetorno, c.Registro, c.Nome, VarToStr(v)));
  const long double a = std::fabs(static_cast<long double>(x)) * 100.0L;
  const qint64 centavos = static_cast<qint64>(std::floor(a + 0.5L + 1e-7L));
  // The first position is the sign's: a blank (zero) or the minus sign right before the digits.
  QString s = QString::number(centavos).rightJustified(3, u'0');
  if (s.size() > c.Largura - 1) naoCabe(c, QString::number(x, 'f', 2));
  if (x < 0 && centavos != 0) s.prepend(u'-');
  return s.rightJustified(c.Largura, u'0');
}

}  // namespace

FormaSintegra LeFormaSintegra(const QString& codigo) {
  static const QHash<QString, FormaSintegra> formas = {
      {QStringLiteral("CNPJ"), FormaSintegra::Cnpj},         {QStringLiteral("IE"), FormaSintegra::Ie},
      {QStringLiteral("MODELO"), FormaSintegra::Modelo},     {QStringLiteral("SERIE"), FormaSintegra::Serie},
      {QStringLiteral("NUMERO"), FormaSintegra::Numero},     {QStringLiteral("CFOP"), FormaSintegra::Cfop},
      {QStringLiteral("SITUACAO"), FormaSintegra::Situacao}, {QStringLiteral("VALOR"), FormaSintegra::Valor},
      {QStringLiteral("DESCRICAO"), FormaSintegra::Descricao},
  };
  const auto it = formas.constFind(codigo.trimmed().toUpper());
  if (it == formas.constEnd()) throw Exception(QStringLiteral("Forma de campo do Sintegra desconhecida: %1").arg(codigo));
  return *it;
}

const QStringList& PedacosInscricao() {
  static const QStringList p = {QStringLiteral("SSP/MS"), QStringLiteral("."),      QStringLiteral("-"),
                                QStringLiteral("RG"),     QStringLiteral("SSP/MT"), QStringLiteral("SSPMS"),
                                QStringLiteral("SSP/PR"), QStringLiteral("SSP/SP"), QStringLiteral("SSP/RN")};
  return p;
}

QString LimpaInscricao(const QString& inscricao) {
  QString s = inscricao.trimmed();
  for (const QString& p : PedacosInscricao()) s.remove(p);
  s.replace(QStringLiteral("I S E N T O"), QStringLiteral("ISENTO        "));
  return s;
}

namespace {

// The participant's state is "EX" (a foreign participant).
bool estrangeiro(const Participante& p) { return p.Uf.trimmed().compare(u"EX", Qt::CaseInsensitive) == 0; }

}  // namespace

namespace {

// Appends the digits of `t` as a number (leading zeros dropped) zero-filled to the field's width;
// `mostrado` gives the value named by the failure.
template <class Mostrado>
void zerosEm(QString& linha, const Campo& c, QStringView t, const Mostrado& mostrado) {
  char16_t d[32];
  int n = 0;
  for (QChar ch : t) {
    if (ch < u'0' || ch > u'9' || (n == 0 && ch == u'0')) continue;
    if (n == c.Largura || n == int(std::size(d))) naoCabe(c, mostrado());
    d[n++] = ch.unicode();
  }
  linha.resize(linha.size() + (c.Largura - n), u'0');
  linha.append(QStringView(d, n));
}

// Appends the text of a form, any width (the caller cuts or pads it).
void formaEm(QString& linha, FormaSintegra f, const Campo& c, const Variant& v, const Participante& p) {
  switch (f) {
    case FormaSintegra::Cnpj: {
      if (estrangeiro(p)) {
        linha.resize(linha.size() + c.Largura, u'0');
        return;
      }
      const QString t = texto(v);
      zerosEm(linha, c, t, [&] { return t; });
      return;
    }
    case FormaSintegra::Ie:
      linha += estrangeiro(p) || p.TipoPessoa.trimmed() == u"F" ? QStringLiteral("ISENTO") : LimpaInscricao(texto(v));
      return;
    case FormaSintegra::Modelo:
      linha += igual(v, u"NFE") ? QStringView(u"55") : QStringView(u"01");
      return;
    case FormaSintegra::Serie: {
      const qsizetype inicio = linha.size();
      for (QChar ch : texto(v))
        if (ch >= u'0' && ch <= u'9') linha += ch;
      if (linha.size() == inicio) linha += u'1';
      return;
    }
    case FormaSintegra::Numero: {
      const QString t = texto(v);
      const QStringView s = QStringView(t).trimmed();
      zerosEm(linha, c, s.size() > 6 ? s.right(6) : s, [&] { return s.toString(); });
      return;
    }
    case FormaSintegra::Cfop: {
      const qint64 n = VarIsNull(v) ? 0 : qint64(std::trunc(VarIsStr(v) ? VarToStr(v).trimmed().toDouble() : VarToFloat(v)));
      char16_t d[24];
      int k = 0;
      for (quint64 a = quint64(std::llabs(n)); a != 0; a /= 10) d[k++] = char16_t(u'0' + a % 10);
      if (k > c.Largura) naoCabe(c, QString::number(n));
      linha.resize(linha.size() + (c.Largura - k), u'0');
      while (k > 0) linha += QChar(d[--k]);
      return;
    }
    case FormaSintegra::Situacao:
      linha += QChar(igual(v, u"C") || igual(v, u"G") ? u'S' : u'N');
      return;
    case FormaSintegra::Valor:
      linha += valor(c, v);
      return;
    case FormaSintegra::Descricao: {
      const QString junto = JuntaLinhas(texto(v));
      linha += junto.trimmed().isEmpty() ? texto(v) : AlinhaEsquerda(junto, c.Largura);
      return;
    }
  }
}

}  // namespace

void AplicaEm(QString& linha, FormaSintegra f, const Campo& c, const Variant& v, const Participante& p) {
  const qsizetype inicio = linha.size();
  formaEm(linha, f, c, v, p);
  // Then a text of the field's width, as the base forms it.
  AjustaTexto(linha, inicio, c.Largura);
}

QString Aplica(FormaSintegra f, const Campo& c, const Variant& v, const Participante& p) {
  QString s;
  s.reserve(c.Largura);
  AplicaEm(s, f, c, v, p);
  return s;
}

CamposSintegra CamposSintegra::DeTexto(const QString& texto, const QString& origem) {
  CamposSintegra c;
  QStringList base;
  QList<QPair<QString, QString>> formas;  // key, code
  const QStringList linhas = texto.split(u'\n');
  for (const QString& bruta : linhas) {
    const QString linha = bruta.trimmed();
    QStringList p = linha.split(u';');
    if (!linha.startsWith(u'#') && p.size() == 6) {
      formas << qMakePair(p[0].trimmed() + u';' + p[1].trimmed(), p[5].trimmed());
      p.removeLast();
      base << p.join(u';');
    } else {
      base << bruta;
    }
  }
  c.base_ = LeiauteFixo::DeTexto(kRetorno, base.join(u'\n'), origem);
  for (const auto& [chave, codigo] : formas) {
    const FormaSintegra f = LeFormaSintegra(codigo);
    const QString registro = chave.section(u';', 0, 0);
    const QString campo = chave.section(u';', 1);
    const QList<Campo>& campos = c.base_.Registro(registro).Campos;
    qsizetype achado = -1;
    for (qsizetype i = 0; i < campos.size(); ++i)
      if (campos[i].Nome == campo) achado = i;
    if (achado < 0 || campos[achado].Tipo != Forma::Texto)
      throw Exception(QStringLiteral("%1: o campo %2 do registro %3 com forma %4 deve ser X").arg(origem, campo, registro, codigo));
    c.formas_.insert(chave, f);
    QList<int>& porCampo = c.porRegistro_[registro];
    if (porCampo.isEmpty()) porCampo.fill(-1, campos.size());
    porCampo[achado] = static_cast<int>(f);
  }
  return c;
}

CamposSintegra CamposSintegra::Carrega(const QString& recurso) {
  QFile f(recurso);
  if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Tabela de campos %1 não encontrada.").arg(recurso));
  return DeTexto(QString::fromUtf8(f.readAll()), recurso);
}

const FormaSintegra* CamposSintegra::FormaDe(const QString& registro, const QString& campo) const {
  const auto it = formas_.constFind(registro + u';' + campo);
  return it == formas_.constEnd() ? nullptr : &*it;
}

// Appends a form's text for the field `c` of value `valor`, exactly its width. The participant of
// the field (the covered note's for record 71's "_NOTA" fields): its state (for CNPJ and IE) and
// person type (for IE), columns of every query with a CNPJ or IE field.
void CamposSintegra::AplicaForma(QString& linha, FormaSintegra f, const Campo& c, const Variant& valor,
                                 const std::function<Variant(const QString&)>& outra) {
  Participante p;
  if (f == FormaSintegra::Cnpj || f == FormaSintegra::Ie) {
    const bool nota = c.Nome.endsWith(QStringLiteral("_NOTA"));
    p.Uf = VarToStr(outra(nota ? QStringLiteral("UF_NOTA") : QStringLiteral("UF")));
    if (f == FormaSintegra::Ie)
      p.TipoPessoa = VarToStr(outra(nota ? QStringLiteral("TIPO_PESSOA_NOTA") : QStringLiteral("TIPO_PESSOA")));
  }
  AplicaEm(linha, f, c, valor, p);
}

Variant CamposSintegra::Valor(const QString& registro, const QString& campo,
                              const std::function<Variant(const QString&)>& linha) const {
  const FormaSintegra* f = FormaDe(registro, campo);
  if (!f) return linha(campo);
  const Campo* c = nullptr;
  for (const Campo& x : base_.Registro(registro).Campos)
    if (x.Nome == campo) c = &x;
  QString t;
  AplicaForma(t, *f, *c, linha(campo), linha);
  return Variant(t);
}

QString CamposSintegra::Linha(const QString& registro, const std::function<Variant(const QString&)>& linha) const {
  const RegistroFixo& r = base_.Registro(registro);
  return Linha(registro, [&](qsizetype i) { return linha(r.Campos[i].Nome); }, linha);
}

QString CamposSintegra::Linha(const QString& registro, const std::function<Variant(qsizetype)>& campo,
                              const std::function<Variant(const QString&)>& outra) const {
  const RegistroFixo& r = base_.Registro(registro);
  const auto formas = porRegistro_.constFind(registro);
  const QList<int>* porCampo = formas == porRegistro_.constEnd() ? nullptr : &*formas;
  QString s;
  s.reserve(r.Comprimento > 0 ? r.Comprimento : 64);
  for (qsizetype i = 0; i < r.Campos.size(); ++i) {
    const Campo& c = r.Campos[i];
    const int f = porCampo ? (*porCampo)[i] : -1;
    if (f < 0) {
      FormataEm(s, c, campo(i), base_.Retorno());
      continue;
    }
    // A form's text is then taken as X: exactly the width.
    AplicaForma(s, static_cast<FormaSintegra>(f), c, campo(i), outra);
  }
  return s;
}

}  // namespace korva::retornos::sintegra
