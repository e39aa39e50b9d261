#pragma once
// The session's scratch rows of korva.clausula_in: the lists a statement reads back with
// "... IN (SELECT numero FROM korva.clausula_in WHERE chave = :chave)" and the counts of a file
// writer. Each statement is prepared on the server at its first use and run again from then on.
#include <QString>
#include <memory>

#include "platform/db/Variant.h"

class TQuery;

class TClausulaIn {
public:
  TClausulaIn();
  ~TClausulaIn();
  TClausulaIn(const TClausulaIn&) = delete;
  TClausulaIn& operator=(const TClausulaIn&) = delete;

  // Deletes the key's rows.
  void Apaga(int chave);
  // One row (CHAVE, CARACTER, NUMERO).
  void Inclui(int chave, const QString& caracter, double numero);
  // One value in the column its type chooses: short, int, float, double, unsigned char -> NUMERO;
  // QDate, QDateTime -> DATA; QString -> CARACTER. Anything else (Null, bool, 64-bit and unsigned
  // integers ...) raises "Tipo de dado inválido!" before any SQL runs.
  void InsereValor(int chave, const Variant& valor);

private:
  enum Comando { kApaga, kInclui, kNumero, kData, kCaracter, kComandos };
  TQuery& comando(Comando c);
  std::unique_ptr<TQuery> comandos_[kComandos];
};

// The writer of the module's connection "Data_Base": made at its first use and freed with the
// connection's object, so that its statements stay prepared for every caller of the session.
TClausulaIn& ClausulaIn();
