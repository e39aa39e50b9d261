#pragma once
// The session's scratch rows of korva.clausula_in: the lists a statement reads back with
// "... IN (SELECT numero FROM korva.clausula_in WHERE chave = :chave)" and the counts of a file
// writer. Each statement is prepared on the server at its first use and run again from then on.
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

#include "platform/db/Variant.h"

class TQuery;

// Rows gathered column by column into array literals ("{"a",NULL,"b"}"), each value written as a
// parameter of its own would be (an empty text is Null), so that one statement takes a whole batch:
//   INSERT INTO t (a, b) SELECT * FROM unnest(CAST(:a AS varchar[]), CAST(:b AS numeric[]))
// The rows keep the order they came in.
class TColunasEmLote {
public:
  explicit TColunasEmLote(int colunas);
  // One row, a value per column: Null, a text, a number, a date or date and time. A text holding a
  // NUL character is refused here, as the server would refuse it.
  void IncluiLinha(const std::vector<Variant>& valores);
  int Linhas() const { return linhas_; }
  // The column's literal, "{}" when no row was gathered.
  QString Literal(int coluna) const;
  void Limpa();

private:
  std::vector<QByteArray> colunas_;
  int linhas_ = 0;
};

class TClausulaIn {
public:
  TClausulaIn();
  ~TClausulaIn();
  TClausulaIn(const TClausulaIn&) = delete;
  TClausulaIn& operator=(const TClausulaIn&) = delete;

  // Deletes the key's rows (the rows held are sent first).
  void Apaga(int chave);
  // One row (CHAVE, CARACTER, NUMERO).
  void Inclui(int chave, const QString& caracter, double numero);
  // One value in the column its type chooses: short, int, float, double, unsigned char -> NUMERO;
  // QDate, QDateTime -> DATA; QString -> CARACTER. Anything else (Null, bool, 64-bit and unsigned
  // integers ...) raises "Tipo de dado inválido!" before any SQL runs.
  void InsereValor(int chave, const Variant& valor);

  // From now on the rows of Inclui and InsereValor are held while `guarda` is open and sent
  // together, in the order they came: when it closes, on Envia, before Apaga and whenever a batch is
  // full. Whoever opens a query that reads the keys while rows are held calls Envia first. Once
  // `guarda` is closed or gone, what is held goes at the next call and rows go one by one again.
  void Retem(TQuery& guarda);
  // Sends the rows held; holding goes on.
  void Envia();
  // Sends the rows held and stops holding.
  void Solta();
  bool Retendo() const { return !guarda_.isNull(); }

private:
  enum Comando { kApaga, kInclui, kNumero, kData, kCaracter, kLote, kComandos };
  TQuery& comando(Comando c);
  void guarda(const Variant& chave, const Variant& caracter, const Variant& numero, const Variant& data);
  bool retendoAinda();
  std::unique_ptr<TQuery> comandos_[kComandos];
  QPointer<TQuery> guarda_;
  TColunasEmLote lote_{4};
  // Outlived by the guard's close handler, which does nothing once this writer is gone.
  std::shared_ptr<char> vivo_ = std::make_shared<char>();
  qulonglong serie_ = 0;
};

// The writer of the module's connection "Data_Base": made at its first use and freed with the
// connection's object, so that its statements stay prepared for every caller of the session.
TClausulaIn& ClausulaIn();
