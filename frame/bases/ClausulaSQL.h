#pragma once
// Rewriting of the condition and ordering of a query's SQL, shared by the criteria filter and the lookup
// dialog. A line holding "/* Clausula WHERE */" marks where the condition begins, one holding
// "/* Clausula ORDER BY */" where the ordering begins. A query without the condition marker is taken
// as a derived table, so that its own WHERE, grouping, ordering and limits stay valid.
//
// Values typed by the user never become SQL text: each one is bound as a parameter whose name starts with
// "korva_crit_" (filter) or "korva_pesq_" (lookup), names no query of the system uses. Field names come
// from the query's own field list, written between double quotes.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

inline const QString MarcadorWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString MarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Index of the last line that contains the marker; -1 when none does.
qsizetype UltimaLinhaCom(const QStringList& linhas, const QString& marcador);

// The name between double quotes, a double quote inside it doubled.
QString NomeCampoSQL(const QString& nome);

// One parameter that a rewritten statement needs, with the value to bind.
struct TParametroSQL {
  QString Nome;
  QVariant Valor;
};

// ---- Criteria filter --------------------------------------------------------------------------------

// How a criterion's values are read: by the kind of the main query's field.
enum class TTipoCampoCriterio { Texto, Data, Numero };

struct TCampoCriterio {
  QString Nome;  // the field's own name in the query
  TTipoCampoCriterio Tipo = TTipoCampoCriterio::Texto;
};

// One criteria row, as typed (padded texts are trimmed here).
struct TLinhaCriterio {
  QString Conector;
  QString Campo;
  QString Operador;
  QString Valor1;
  QString Valor2;
};

enum class TResultadoCriterio {
  Montado,           // the statement was built; the test decides whether it is valid
  DataInvalida,      // a value did not read as a date: "Data Inválida!" and a silent stop
  CriterioInvalido,  // the criteria cannot form a valid statement: "Erro no Critério de Seleção!"
};

struct TCriterioMontado {
  TResultadoCriterio Resultado = TResultadoCriterio::Montado;
  QStringList Linhas;  // the SQL up to the ordering, with the new condition
  QStringList Cauda;   // the ordering marker and what follows it
  QStringList Teste;   // the statement tried first
  QList<TParametroSQL> Parametros;
  int QuantidadeCriterios = 0;

  // The statement tried first: the condition made never true. The ordering after a marker takes no
  // part; the one written over a derived table does.
  QStringList LinhasTeste() const { return Teste; }
  // The new statement of the main query.
  QStringList LinhasFinais() const { return Linhas + Cauda; }
};

// Resolves a CAMPO to the query's field; raises the data layer's field-not-found failure for a name that
// is not a field of the query.
using TBuscaCampoCriterio = std::function<TCampoCriterio(const QString& campo)>;

// A query without the condition marker as a derived table: "SELECT * FROM (", the statement without
// its ordering, limits and trailing semicolons, ") FILTRO". A condition written after `Inicio` may name
// any field of the query's list. `Cauda`, when the statement has them, is the ordering marker, the
// ordering over the derived table's columns and the limits. An ordering that cannot be written over
// the columns (an expression the list does not show) stays inside, as does the locking clause.
struct TConsultaEmbrulhada {
  QStringList Inicio;
  QStringList Cauda;
};
TConsultaEmbrulhada EmbrulhaConsulta(const QStringList& sql);

// The twelve operators of the filter, in the order the dialog lists them (sorted).
QStringList OperadoresCriterio();

// Rewrites `sql` (the main query's lines) with the criteria: the old condition goes, the new one is
// written after the condition marker, the ordering is kept after it. A query without the marker is
// wrapped first (EmbrulhaConsulta); with no criteria it stays as it is.
TCriterioMontado MontaCriterio(const QStringList& sql, const QList<TLinhaCriterio>& criterios,
                               const TBuscaCampoCriterio& buscaCampo);

// ---- Lookup dialog ----------------------------------------------------------------------------------

// The operators of the lookup's search, in the order of its list.
QStringList OperadoresPesquisa();

// The caller's SELECT wrapped in an outer SELECT with both markers, and the first ordering when asked.
QStringList MontaSQLPesquisa(const QString& sql, const QString& campoOrdem);

// Condition text of one search: the SQL operator and the parameter, ending with a blank; `Parametro`
// holds the value to bind: the trimmed value, and for the LIKE operators their % signs around it, the
// typed %, _ and \ taken literally (escaped with \).
struct TPredicado {
  QString Texto;
  TParametroSQL Parametro;
};
TPredicado MontaPredicado(const QString& operador, const QString& valor, const QString& nomeParametro);

enum class TCaixaPesquisa { Maiusculas, Minusculas, Identico };

// The statement with the search condition in place of the previous one. The field is compared as text.
struct TPesquisaMontada {
  QStringList Linhas;
  TParametroSQL Parametro;
};
TPesquisaMontada MontaPesquisa(const QStringList& sql, const QString& campo, const QString& operador,
                               const QString& texto, TCaixaPesquisa caixa);

// The statement ordered by the field (ascending), the current condition kept.
QStringList MontaOrdem(const QStringList& sql, const QString& campo);
