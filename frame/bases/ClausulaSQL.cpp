#include "frame/bases/ClausulaSQL.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

#include <QLocale>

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

QStringList TCriterioMontado::LinhasTeste() const {
  QStringList l = Linhas;
  l << (QuantidadeCriterios > 0 ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0"));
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
  if (iWhere >= 0 && iWhere < r.Linhas.size()) r.Linhas = r.Linhas.mid(0, iWhere);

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

TPredicado MontaPredicado(const QString& operador, const QString& valor,
                          const QString& nomeParametro) {
  const QString v = valor.trimmed();
  const QString p = u':' + nomeParametro;
  TPredicado r;
  r.Parametro.Nome = nomeParametro;
  if (operador == u"Contendo") {
    r.Texto = QStringLiteral("LIKE ") + p + u' ';
    r.Parametro.Valor = u'%' + v + u'%';
  } else if (operador == u"Iniciado") {
    r.Texto = QStringLiteral("LIKE ") + p + u' ';
    r.Parametro.Valor = v + u'%';
  } else if (operador == u"Finalizado") {
    r.Texto = QStringLiteral("LIKE ") + p + u' ';
    r.Parametro.Valor = u'%' + v;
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
