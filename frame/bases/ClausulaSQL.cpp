#include "frame/bases/ClausulaSQL.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

#include <QLocale>

#include <algorithm>
#include <optional>

qsizetype UltimaLinhaCom(const QStringList& linhas, const QString& marcador) {
  for (qsizetype i = linhas.size() - 1; i >= 0; --i)
    if (linhas[i].contains(marcador)) return i;
  return -1;
}

QString NomeCampoSQL(const QString& nome) {
  QString n = nome;
  n.replace(u'"', QStringLiteral("\"\""));
  return u'"' + n + u'"';
}

// ---- Reading of the statement's outermost level -----------------------------------------------------

namespace {

enum class TTipoToken { Palavra, Nome, Numero, Texto, Parametro, Simbolo };

struct TToken {
  TTipoToken Tipo = TTipoToken::Simbolo;
  qsizetype Inicio = 0, Fim = 0;  // [Inicio, Fim) in the text
  int Nivel = 0;                  // brackets open around it (a bracket counts outside itself)
  QString Texto;

  bool Eh(QLatin1StringView palavra) const {
    return Tipo == TTipoToken::Palavra && Texto.compare(palavra, Qt::CaseInsensitive) == 0;
  }
  bool EhSimbolo(char16_t c) const { return Tipo == TTipoToken::Simbolo && Texto.size() == 1 && Texto[0] == c; }
  bool EhIdentificador() const { return Tipo == TTipoToken::Palavra || Tipo == TTipoToken::Nome; }
};

bool InicioPalavra(QChar c) { return c.isLetter() || c == u'_'; }
bool LetraPalavra(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// The index after a comment that starts at i (block comments nest); i when none starts there.
qsizetype DepoisDoComentario(const QString& s, qsizetype i) {
  const qsizetype n = s.size();
  if (s[i] == u'-' && i + 1 < n && s[i + 1] == u'-') {
    while (i < n && s[i] != u'\n') ++i;
    return i;
  }
  if (s[i] == u'/' && i + 1 < n && s[i + 1] == u'*') {
    int nivel = 0;
    while (i < n) {
      if (s[i] == u'/' && i + 1 < n && s[i + 1] == u'*') {
        ++nivel;
        i += 2;
      } else if (s[i] == u'*' && i + 1 < n && s[i + 1] == u'/') {
        i += 2;
        if (--nivel == 0) break;
      } else {
        ++i;
      }
    }
    return i;
  }
  return i;
}

// The index after the quoted text whose opening quote is at i.
qsizetype DepoisDasAspas(const QString& s, qsizetype i, QChar aspa, bool barraEscapa) {
  const qsizetype n = s.size();
  for (++i; i < n; ++i) {
    if (barraEscapa && s[i] == u'\\') {
      ++i;
    } else if (s[i] == aspa) {
      if (i + 1 < n && s[i + 1] == aspa)
        ++i;
      else
        return i + 1;
    }
  }
  return n;
}

QList<TToken> Tokens(const QString& s) {
  QList<TToken> l;
  const qsizetype n = s.size();
  int nivel = 0;
  qsizetype i = 0;
  while (i < n) {
    const QChar c = s[i];
    if (c.isSpace()) {
      ++i;
      continue;
    }
    if (const qsizetype j = DepoisDoComentario(s, i); j != i) {
      i = j;
      continue;
    }
    TToken t;
    t.Inicio = i;
    t.Fim = i + 1;
    t.Nivel = nivel;
    const QChar d = i + 1 < n ? s[i + 1] : QChar();
    if (c == u'\'') {
      t.Tipo = TTipoToken::Texto;
      t.Fim = DepoisDasAspas(s, i, u'\'', false);
    } else if ((c == u'E' || c == u'e') && d == u'\'') {
      t.Tipo = TTipoToken::Texto;
      t.Fim = DepoisDasAspas(s, i + 1, u'\'', true);
    } else if (c == u'"') {
      t.Tipo = TTipoToken::Nome;
      t.Fim = DepoisDasAspas(s, i, u'"', false);
    } else if (InicioPalavra(c)) {
      t.Tipo = TTipoToken::Palavra;
      while (t.Fim < n && LetraPalavra(s[t.Fim])) ++t.Fim;
    } else if (c.isDigit() || (c == u'.' && d.isDigit())) {
      t.Tipo = TTipoToken::Numero;
      while (t.Fim < n && (s[t.Fim].isDigit() || s[t.Fim] == u'.')) ++t.Fim;
      if (t.Fim < n && (s[t.Fim] == u'e' || s[t.Fim] == u'E')) {
        qsizetype k = t.Fim + 1;
        if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
        if (k < n && s[k].isDigit()) {
          while (k < n && s[k].isDigit()) ++k;
          t.Fim = k;
        }
      }
    } else if (c == u'$' && d.isDigit()) {
      t.Tipo = TTipoToken::Parametro;
      while (t.Fim < n && s[t.Fim].isDigit()) ++t.Fim;
    } else if (c == u'$') {
      // A dollar-quoted text: $$...$$ or $tag$...$tag$.
      qsizetype k = i + 1;
      while (k < n && s[k] != u'$' && LetraPalavra(s[k])) ++k;
      if (k < n && s[k] == u'$') {
        const QString marca = s.mid(i, k - i + 1);
        const qsizetype fim = s.indexOf(marca, k + 1);
        t.Tipo = TTipoToken::Texto;
        t.Fim = fim < 0 ? n : fim + marca.size();
      }
    } else if (c == u':' && (d == u':' || d == u'=')) {
      t.Fim = i + 2;
    } else if (c == u':' && d == u'"') {
      t.Tipo = TTipoToken::Parametro;
      t.Fim = DepoisDasAspas(s, i + 1, u'"', false);
    } else if (c == u':' && LetraPalavra(d)) {
      t.Tipo = TTipoToken::Parametro;
      ++t.Fim;
      while (t.Fim < n && LetraPalavra(s[t.Fim])) ++t.Fim;
    } else if (c == u'(' || c == u'[') {
      ++nivel;
    } else if (c == u')' || c == u']') {
      nivel = std::max(0, nivel - 1);
      t.Nivel = nivel;
    }
    t.Texto = s.mid(t.Inicio, t.Fim - t.Inicio);
    l << t;
    i = t.Fim;
  }
  return l;
}

// An identifier as the server knows it: unquoted folded to lower case, quoted as written.
QString Identidade(const TToken& t) {
  if (t.Tipo == TTipoToken::Nome)
    return t.Texto.mid(1, t.Texto.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
  return t.Texto.toLower();
}

// The tokens [a, b) in one comparable form: identifiers and key words by their identity, the rest as
// written, one blank between tokens.
QString Forma(const QList<TToken>& t, qsizetype a, qsizetype b) {
  QStringList l;
  for (qsizetype k = a; k < b; ++k) l << (t[k].EhIdentificador() ? NomeCampoSQL(Identidade(t[k])) : t[k].Texto);
  return l.join(u' ');
}

// One item of the select list.
struct TItemSelecao {
  QString Forma;     // the expression
  QString Nome;      // the column's name as the server gives it; empty when not known here
  bool Estrela = false;
};

// A clause of the statement's tail: from its first token to the next clause or the end.
struct TClausula {
  enum TTipo { Ordem, Limite, Bloqueio };
  TTipo Tipo;
  qsizetype Inicio, Fim;  // tokens
};

bool IniciaClausula(const QList<TToken>& t, qsizetype k, qsizetype fim, TClausula::TTipo& tipo) {
  const TToken& x = t[k];
  if (x.Nivel != 0 || x.Tipo != TTipoToken::Palavra) return false;
  const bool seguido = k + 1 < fim;
  if (x.Eh(QLatin1StringView("ORDER")) && seguido && t[k + 1].Eh(QLatin1StringView("BY"))) {
    tipo = TClausula::Ordem;
    return true;
  }
  if (x.Eh(QLatin1StringView("LIMIT")) || x.Eh(QLatin1StringView("OFFSET")) || x.Eh(QLatin1StringView("FETCH"))) {
    tipo = TClausula::Limite;
    return true;
  }
  if (x.Eh(QLatin1StringView("FOR")) && seguido &&
      (t[k + 1].Eh(QLatin1StringView("UPDATE")) || t[k + 1].Eh(QLatin1StringView("SHARE")) ||
       t[k + 1].Eh(QLatin1StringView("NO")) || t[k + 1].Eh(QLatin1StringView("KEY")))) {
    tipo = TClausula::Bloqueio;
    return true;
  }
  return false;
}

// Splits the tokens [a, b) at the commas of the outermost level.
QList<std::pair<qsizetype, qsizetype>> PartesPorVirgula(const QList<TToken>& t, qsizetype a, qsizetype b) {
  QList<std::pair<qsizetype, qsizetype>> l;
  qsizetype inicio = a;
  for (qsizetype k = a; k < b; ++k)
    if (t[k].Nivel == 0 && t[k].EhSimbolo(u',')) {
      l.append({inicio, k});
      inicio = k + 1;
    }
  if (inicio < b) l.append({inicio, b});
  return l;
}

class TLeituraConsulta {
public:
  explicit TLeituraConsulta(const QString& texto) : s_(texto), t_(Tokens(texto)) {
    fim_ = t_.size();
    while (fim_ > 0 && t_[fim_ - 1].Nivel == 0 && t_[fim_ - 1].EhSimbolo(u';')) --fim_;
    LeCauda();
    LeSelecao();
  }

  // The statement without the clauses that go after the condition.
  QStringList Corpo(bool comOrdem) const {
    QStringList l = Linhas(s_.left(inicioCauda_ < fim_ ? t_[inicioCauda_].Inicio : FimDoTexto()));
    for (const TClausula& c : clausulas_)
      if (c.Tipo == TClausula::Bloqueio || (c.Tipo == TClausula::Ordem && comOrdem))
        l << Linhas(Trecho(c.Inicio, c.Fim));
    return l;
  }

  // The ordering written over the derived table's columns; false when an item cannot be.
  bool OrdemTraduzida(QString& ordem) const {
    const TClausula* c = Clausula(TClausula::Ordem);
    if (!c) return true;
    QStringList itens;
    for (auto [a, b] : PartesPorVirgula(t_, c->Inicio + 2, c->Fim)) {
      // The direction and the place of nulls stay as written.
      qsizetype fimExpr = b;
      if (fimExpr - a >= 2 && t_[fimExpr - 2].Eh(QLatin1StringView("NULLS"))) fimExpr -= 2;
      if (fimExpr - a >= 1 &&
          (t_[fimExpr - 1].Eh(QLatin1StringView("ASC")) || t_[fimExpr - 1].Eh(QLatin1StringView("DESC"))))
        --fimExpr;
      for (qsizetype k = a; k < fimExpr; ++k)
        if (t_[k].Nivel == 0 && t_[k].Eh(QLatin1StringView("USING"))) {
          fimExpr = k;
          break;
        }
      if (fimExpr <= a) return false;
      QString item;
      if (!TraduzItem(a, fimExpr, item)) return false;
      if (fimExpr < b) item += u' ' + Trecho(fimExpr, b);
      itens << item;
    }
    ordem = QStringLiteral("ORDER BY ") + itens.join(QStringLiteral(", "));
    return true;
  }

  // LIMIT, OFFSET and FETCH, in their order.
  QStringList Limites() const {
    QStringList l;
    for (const TClausula& c : clausulas_)
      if (c.Tipo == TClausula::Limite) l << Linhas(Trecho(c.Inicio, c.Fim));
    return l;
  }

  bool TemOrdem() const { return Clausula(TClausula::Ordem) != nullptr; }
  // DISTINCT ON picks its rows by the ordering: the ordering stays inside too.
  bool OrdemEscolheLinhas() const { return distintoEm_; }

private:
  qsizetype FimDoTexto() const { return fim_ > 0 ? t_[fim_ - 1].Fim : 0; }
  QString Trecho(qsizetype a, qsizetype b) const { return s_.mid(t_[a].Inicio, t_[b - 1].Fim - t_[a].Inicio); }

  static QStringList Linhas(const QString& texto) {
    QStringList l = texto.split(u'\n');
    while (!l.isEmpty() && l.last().trimmed().isEmpty()) l.removeLast();
    if (!l.isEmpty())
      while (!l.last().isEmpty() && l.last().back().isSpace()) l.last().chop(1);
    return l;
  }

  const TClausula* Clausula(TClausula::TTipo tipo) const {
    for (const TClausula& c : clausulas_)
      if (c.Tipo == tipo) return &c;
    return nullptr;
  }

  void LeCauda() {
    inicioCauda_ = fim_;
    TClausula::TTipo tipo;
    for (qsizetype k = 0; k < fim_; ++k) {
      if (clausulas_.isEmpty() && t_[k].Nivel == 0 &&
          (t_[k].Eh(QLatin1StringView("UNION")) || t_[k].Eh(QLatin1StringView("INTERSECT")) ||
           t_[k].Eh(QLatin1StringView("EXCEPT"))))
        composta_ = true;
      if (!IniciaClausula(t_, k, fim_, tipo)) continue;
      if (clausulas_.isEmpty())
        inicioCauda_ = k;
      else
        clausulas_.last().Fim = k;
      clausulas_.append({tipo, k, fim_});
    }
  }

  void LeSelecao() {
    if (composta_) return;
    qsizetype k = 0;
    while (k < inicioCauda_ && !(t_[k].Nivel == 0 && t_[k].Eh(QLatin1StringView("SELECT")))) ++k;
    if (k >= inicioCauda_) return;
    ++k;
    if (k < inicioCauda_ && t_[k].Eh(QLatin1StringView("ALL"))) ++k;
    if (k < inicioCauda_ && t_[k].Eh(QLatin1StringView("DISTINCT"))) {
      ++k;
      if (k < inicioCauda_ && t_[k].Eh(QLatin1StringView("ON"))) {
        distintoEm_ = true;
        ++k;
        if (k < inicioCauda_ && t_[k].EhSimbolo(u'(')) {
          ++k;
          while (k < inicioCauda_ && !(t_[k].Nivel == 0 && t_[k].EhSimbolo(u')'))) ++k;
          ++k;
        }
      }
    }
    qsizetype fim = k;
    static const char* const kFimDaLista[] = {"FROM", "INTO", "WHERE", "GROUP", "HAVING", "WINDOW"};
    for (; fim < inicioCauda_; ++fim) {
      if (t_[fim].Nivel != 0) continue;
      bool achou = false;
      for (const char* p : kFimDaLista) achou = achou || t_[fim].Eh(QLatin1StringView(p));
      if (achou) break;
    }
    const auto partes = PartesPorVirgula(t_, k, fim);
    for (auto [a, b] : partes) {
      TItemSelecao item;
      if (t_[b - 1].EhSimbolo(u'*')) {
        item.Estrela = true;
        estrelaSo_ = partes.size() == 1 && b - a == 1;
      } else if (b - a >= 3 && t_[b - 2].Eh(QLatin1StringView("AS")) && t_[b - 1].EhIdentificador()) {
        item.Nome = Identidade(t_[b - 1]);
        item.Forma = Forma(t_, a, b - 2);
      } else {
        item.Forma = Forma(t_, a, b);
        // A column, qualified or not, keeps its own name.
        bool coluna = (b - a) % 2 == 1;
        for (qsizetype j = a; coluna && j < b; ++j)
          coluna = (j - a) % 2 == 0 ? t_[j].EhIdentificador() : t_[j].EhSimbolo(u'.');
        if (coluna) item.Nome = Identidade(t_[b - 1]);
      }
      selecao_ << item;
    }
  }

  // One ordering expression in the derived table's terms: a position, or the name of the column that
  // the select list gives that expression.
  bool TraduzItem(qsizetype a, qsizetype b, QString& saida) const {
    if (composta_ || (b - a == 1 && t_[a].Tipo == TTipoToken::Numero)) {
      // A compound statement orders by its own output only.
      saida = Trecho(a, b);
      return true;
    }
    if (selecao_.isEmpty()) return false;
    const bool nomeSimples = b - a == 1 && t_[a].EhIdentificador();
    const QString forma = Forma(t_, a, b);
    qsizetype achado = -1;
    if (nomeSimples) {
      const QString nome = Identidade(t_[a]);
      for (qsizetype i = 0; i < selecao_.size() && achado < 0; ++i)
        if (!selecao_[i].Nome.isEmpty() && selecao_[i].Nome == nome) achado = i;
    }
    for (qsizetype i = 0; i < selecao_.size() && achado < 0; ++i)
      if (!selecao_[i].Estrela && selecao_[i].Forma == forma) achado = i;
    if (achado < 0) {
      // Under a bare "*", every column of the FROM is a column of the derived table.
      if (estrelaSo_ && nomeSimples) {
        saida = Trecho(a, b);
        return true;
      }
      return false;
    }
    const TItemSelecao& item = selecao_[achado];
    bool estrela = false, unico = !item.Nome.isEmpty(), estrelaAntes = false;
    for (qsizetype i = 0; i < selecao_.size(); ++i) {
      estrela = estrela || selecao_[i].Estrela;
      if (i < achado) estrelaAntes = estrelaAntes || selecao_[i].Estrela;
      if (i != achado && selecao_[i].Nome == item.Nome) unico = false;
    }
    if (unico && !estrela)
      saida = NomeCampoSQL(item.Nome);
    else if (!estrelaAntes)
      saida = QString::number(achado + 1);
    else
      return false;
    return true;
  }

  QString s_;
  QList<TToken> t_;
  qsizetype fim_ = 0;          // tokens of the statement, without trailing semicolons
  qsizetype inicioCauda_ = 0;  // first token of the ordering, limits and locking
  QList<TClausula> clausulas_;
  QList<TItemSelecao> selecao_;
  bool composta_ = false;  // UNION, INTERSECT or EXCEPT at the outermost level
  bool distintoEm_ = false;
  bool estrelaSo_ = false;
};

}  // namespace

TConsultaEmbrulhada EmbrulhaConsulta(const QStringList& sql) {
  QStringList semMarcador;
  for (const QString& l : sql)
    if (l.trimmed() != MarcadorOrderBy) semMarcador << l;
  const TLeituraConsulta c(semMarcador.join(u'\n'));

  QString ordem;
  const bool traduzida = c.OrdemTraduzida(ordem);
  TConsultaEmbrulhada r;
  r.Inicio << QStringLiteral("SELECT * FROM (") << c.Corpo(!traduzida || c.OrdemEscolheLinhas())
           << QStringLiteral(") FILTRO");
  QStringList cauda;
  if (traduzida && c.TemOrdem()) cauda << ordem;
  cauda << c.Limites();
  if (!cauda.isEmpty()) r.Cauda << MarcadorOrderBy << cauda;
  return r;
}

// ---- Criteria filter --------------------------------------------------------------------------------

namespace {

struct TOperadorCriterio {
  const char16_t* Nome;
  const char* Sql;
};

const TOperadorCriterio kOperadores[] = {
    {u"IGUAL", "="},        {u"DIFERENTE", "<>"},      {u"MAIOR", ">"},
    {u"MAIOR IGUAL", ">="}, {u"MENOR", "<"},           {u"MENOR IGUAL", "<="},
    {u"INICIADO", "LIKE"},  {u"FINALIZADO", "LIKE"},   {u"CONTENDO", "LIKE"},
    {u"ENTRE", "BETWEEN"},  {u"NULO", "IS NULL"},      {u"DENTRO", "IN"},
};

const TOperadorCriterio* BuscaOperador(const QString& nome) {
  for (const auto& op : kOperadores)
    if (nome == QStringView(op.Nome)) return &op;
  return nullptr;
}

// Builds the value parts of one criteria set, numbering the parameters across the whole set.
class TMontador {
public:
  explicit TMontador(TCriterioMontado& saida) : saida_(saida) {}

  // The parameter of one value read by the field's kind; empty when the value does not read.
  // A date that does not read sets DataInvalida (which ends the set); a number that does not read
  // marks the set invalid and goes on, as the statement would only fail its test.
  QString Valor(const TCampoCriterio& campo, const QString& valor) {
    QVariant v;
    const QString nome = QStringLiteral("korva_crit_%1").arg(saida_.Parametros.size() + 1);
    QString marcador = u':' + nome;
    switch (campo.Tipo) {
    case TTipoCampoCriterio::Texto:
      v = valor;
      break;
    case TTipoCampoCriterio::Data:
      try {
        QDate d = StrToDate(valor);
        if (!d.isValid()) throw EConvertError(valor);
        // ISO text cast by the server: independent of the session's date style and time zone.
        v = d.toString(QStringLiteral("yyyy-MM-dd"));
        marcador = QStringLiteral("CAST(%1 AS DATE)").arg(marcador);
      } catch (const EConvertError&) {
        dataInvalida_ = true;
        return {};
      }
      break;
    case TTipoCampoCriterio::Numero:
      try {
        double d = StrToFloat(valor);
        v = QString::number(d, 'g', QLocale::FloatingPointShortest);
        marcador = QStringLiteral("CAST(%1 AS NUMERIC)").arg(marcador);
      } catch (const EConvertError&) {
        invalido_ = true;
        return {};
      }
      break;
    }
    saida_.Parametros.append({nome, v});
    return marcador;
  }

  bool DataInvalida() const { return dataInvalida_; }
  bool Invalido() const { return invalido_; }
  void MarcaInvalido() { invalido_ = true; }

private:
  TCriterioMontado& saida_;
  bool dataInvalida_ = false;
  bool invalido_ = false;
};

}  // namespace

QStringList OperadoresCriterio() {
  QStringList l;
  for (const auto& op : kOperadores) l << QString::fromUtf16(op.Nome);
  l.sort();
  return l;
}

TCriterioMontado MontaCriterio(const QStringList& sql, const QList<TLinhaCriterio>& criterios,
                               const TBuscaCampoCriterio& buscaCampo) {
  TCriterioMontado r;
  r.Linhas = sql;
  const qsizetype iOrder = UltimaLinhaCom(sql, MarcadorOrderBy);
  const qsizetype iWhere = UltimaLinhaCom(sql, MarcadorWhere);
  if (iOrder >= 0) {
    r.Cauda = r.Linhas.mid(iOrder);
    r.Linhas = r.Linhas.mid(0, iOrder);
  }
  // Without the condition marker the statement's own WHERE, grouping, ordering and limits are where
  // they are: the condition goes on the statement as a derived table.
  const bool comMarcador = iWhere >= 0 && iWhere < r.Linhas.size();
  std::optional<TConsultaEmbrulhada> embrulho;
  if (comMarcador) {
    r.Linhas = r.Linhas.mid(0, iWhere);
  } else if (criterios.isEmpty()) {
    embrulho = EmbrulhaConsulta(sql);
    r.Teste = embrulho->Inicio;
    r.Teste << QStringLiteral("WHERE 1 = 0");
  } else {
    embrulho = EmbrulhaConsulta(sql);
    r.Linhas = embrulho->Inicio;
    r.Cauda = embrulho->Cauda;
  }

  TMontador m(r);
  for (const TLinhaCriterio& c : criterios) {
    const bool primeiro = r.QuantidadeCriterios == 0;
    ++r.QuantidadeCriterios;
    if (primeiro) r.Linhas << MarcadorWhere << QStringLiteral("WHERE ");

    QString conector;
    if (!primeiro) {
      const QString c1 = c.Conector.trimmed();
      if (c1 == u"E")
        conector = QStringLiteral("AND");
      else if (c1 == u"OU")
        conector = QStringLiteral("OR");
      else
        m.MarcaInvalido();
    }

    const TCampoCriterio campo = buscaCampo(c.Campo.trimmed());
    const TOperadorCriterio* op = BuscaOperador(c.Operador.trimmed());
    if (!op) {
      m.MarcaInvalido();
      continue;
    }
    const QString nome = QString::fromUtf16(op->Nome);
    const QString v1 = c.Valor1.trimmed();
    const QString v2 = c.Valor2.trimmed();

    QString parte;
    if (nome == u"INICIADO")
      parte = m.Valor(campo, v1 + u'%');
    else if (nome == u"FINALIZADO")
      parte = m.Valor(campo, u'%' + v1);
    else if (nome == u"CONTENDO")
      parte = m.Valor(campo, u'%' + v1 + u'%');
    else if (nome == u"ENTRE") {
      const QString a = m.Valor(campo, v1);
      if (m.DataInvalida()) break;
      parte = a + QStringLiteral(" AND ") + m.Valor(campo, v2);
    } else if (nome == u"NULO") {
    } else if (nome == u"DENTRO") {
      QStringList itens;
      for (const QString& item : v1.split(u',')) {
        itens << m.Valor(campo, item.trimmed());
        if (m.DataInvalida()) break;
      }
      parte = u'(' + itens.join(QStringLiteral(", ")) + u')';
    } else
      parte = m.Valor(campo, v1);
    if (m.DataInvalida()) break;

    r.Linhas << conector + QStringLiteral("  ") + NomeCampoSQL(campo.Nome.trimmed()) + u' ' +
                    QLatin1String(op->Sql) + u' ' + parte;
  }

  if (m.DataInvalida())
    r.Resultado = TResultadoCriterio::DataInvalida;
  else if (m.Invalido())
    r.Resultado = TResultadoCriterio::CriterioInvalido;

  if (r.Teste.isEmpty()) {
    r.Teste = r.Linhas;
    r.Teste << (r.QuantidadeCriterios > 0 ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0"));
    // The ordering written over the derived table is tried too.
    if (embrulho) r.Teste << r.Cauda;
  }
  return r;
}

// ---- Lookup dialog ----------------------------------------------------------------------------------

QStringList OperadoresPesquisa() {
  return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
          QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
          QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QStringList MontaSQLPesquisa(const QString& sql, const QString& campoOrdem) {
  // The derived table needs a name of its own on this server.
  QStringList l{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") PESQUISA"), MarcadorWhere,
                MarcadorOrderBy};
  if (!campoOrdem.trimmed().isEmpty())
    l << QStringLiteral("ORDER BY ") + NomeCampoSQL(campoOrdem.trimmed());
  return l;
}

namespace {

// The text as a LIKE pattern that matches only itself.
QString PadraoLiteral(const QString& v) {
  QString r;
  r.reserve(v.size());
  for (QChar c : v) {
    if (c == u'\\' || c == u'%' || c == u'_') r += u'\\';
    r += c;
  }
  return r;
}

}  // namespace

TPredicado MontaPredicado(const QString& operador, const QString& valor,
                          const QString& nomeParametro) {
  const QString v = valor.trimmed();
  const QString p = u':' + nomeParametro;
  const QString like = QStringLiteral("LIKE ") + p + QStringLiteral(" ESCAPE '\\' ");
  TPredicado r;
  r.Parametro.Nome = nomeParametro;
  if (operador == u"Contendo") {
    r.Texto = like;
    r.Parametro.Valor = u'%' + PadraoLiteral(v) + u'%';
  } else if (operador == u"Iniciado") {
    r.Texto = like;
    r.Parametro.Valor = PadraoLiteral(v) + u'%';
  } else if (operador == u"Finalizado") {
    r.Texto = like;
    r.Parametro.Valor = u'%' + PadraoLiteral(v);
  } else if (OperadoresPesquisa().contains(operador)) {
    r.Texto = operador + u' ' + p + u' ';
    r.Parametro.Valor = v;
  } else {
    r.Parametro.Valor = v;  // no condition: the statement fails and says why
  }
  return r;
}

TPesquisaMontada MontaPesquisa(const QStringList& sql, const QString& campo, const QString& operador,
                               const QString& texto, TCaixaPesquisa caixa) {
  TPesquisaMontada r;
  r.Linhas = sql;
  qsizetype iWhere = UltimaLinhaCom(sql, MarcadorWhere);
  const qsizetype iOrder = UltimaLinhaCom(sql, MarcadorOrderBy);
  if (iWhere < 0 || (iOrder >= 0 && iWhere > iOrder)) {
    iWhere = iOrder >= 0 ? iOrder : r.Linhas.size();
  } else {
    const qsizetype fim = iOrder >= 0 ? iOrder : r.Linhas.size();
    r.Linhas.remove(iWhere, fim - iWhere);
  }

  // Compared as text whatever the column's type.
  const QString coluna = QStringLiteral("CAST(%1 AS VARCHAR)").arg(NomeCampoSQL(campo));
  QString expressao, valor;
  switch (caixa) {
  case TCaixaPesquisa::Maiusculas:
    expressao = QStringLiteral("Upper(%1)").arg(coluna);
    valor = texto.toUpper();
    break;
  case TCaixaPesquisa::Minusculas:
    expressao = QStringLiteral("Lower(%1)").arg(coluna);
    valor = texto.toLower();
    break;
  case TCaixaPesquisa::Identico:
    expressao = coluna;
    valor = texto;
    break;
  }
  const TPredicado p = MontaPredicado(operador, valor, QStringLiteral("korva_pesq_1"));
  r.Linhas.insert(iWhere, MarcadorWhere);
  r.Linhas.insert(iWhere + 1, QStringLiteral("WHERE ") + expressao + u' ' + p.Texto);
  r.Parametro = p.Parametro;
  return r;
}

QStringList MontaOrdem(const QStringList& sql, const QString& campo) {
  QStringList l = sql;
  const qsizetype i = UltimaLinhaCom(l, MarcadorOrderBy);
  if (i >= 0) l = l.mid(0, i);
  l << MarcadorOrderBy << QStringLiteral("ORDER BY ") + NomeCampoSQL(campo);
  return l;
}
