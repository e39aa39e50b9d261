#pragma once
// A folder of .sql resources compiled into the program under one resource prefix
// (":/icms_ipi/sql"): the text of a resource by its name, the names of the folder, a query made from
// a resource and the statements of a resource that holds several. Each window's SQL lives in the
// folder beside it; a module names its folder once:
//
//   const TPastaSql& SqlDaJanela() { static const TPastaSql p(QStringLiteral(":/janela/sql")); return p; }
//   auto q = SqlDaJanela().Query(QStringLiteral("Q_Lista"));   // on "Data_Base"
//
// Queries that share a part keep it in a resource of its own, itself a whole query, which they take
// in where they write the comment "/* inclui Q_Parte */" (a resource of the same folder):
//
//   WITH itens AS (
//     /* inclui Q_Parte */
//   ) SELECT ... FROM itens
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;
class TQuery;

class TPastaSql {
public:
  // `naoEncontrado` is the text of the Exception raised for a missing resource, "%1" its name.
  explicit TPastaSql(const QString& prefixo,
                     const QString& naoEncontrado = QStringLiteral("SQL %1 não encontrado"));

  // The resource prefix, without a closing "/".
  const QString& Prefixo() const { return prefixo_; }
  bool Tem(const QString& nome) const;
  // The text of <nome>.sql, the resources it takes in in place of their comments; Exception when the
  // folder lacks the resource or one it takes in, or when a resource takes itself in.
  QString Texto(const QString& nome) const;
  // The names of the folder's resources (without ".sql"), sorted.
  QStringList Nomes() const;
  // The statements of the resource (see ComandosSql).
  QStringList Comandos(const QString& nome) const;

  // A query of its own on "Data_Base" holding the resource's SQL; freed with the pointer.
  std::unique_ptr<TQuery> Query(const QString& nome) const;
  // The same query owned by `dono` and named after the resource.
  TQuery* Query(QObject* dono, const QString& nome) const;
  // Runs the statements of the resource in order on the same connection, each with the parameters
  // that `parametros` binds (called once per statement, after its SQL is set).
  void Executa(const QString& nome, const std::function<void(TQuery&)>& parametros = {}) const;

  // Every resource folder below `raiz` that holds .sql resources, sorted.
  static QStringList Pastas(const QString& raiz = QStringLiteral(":/"));

private:
  QString texto(const QString& nome, QStringList& abertos) const;

  QString prefixo_;
  QString naoEncontrado_;
};

// The statements of a SQL text, each trimmed and without its closing ";". A ";" ends a statement
// only outside quoted texts and names, dollar-quoted bodies and comments; a piece that holds nothing
// but comments and blanks is no statement.
QStringList ComandosSql(const QString& sql);
