#pragma once
// Fixed-width records as data. A return's width table is a resource, one line per field:
//
//   # record;field;column;width;form
//   =;10;175                          the record's length ("*": variable, a field of form V)
//   10;CR_CFOP;1;2;X
//   10;VALOR_CONTABIL;9;15;I2
//
// checked when loaded: every field starts where the one before ends, and the widths add up to the
// record's length. A line of a record is its fields, in order, each formed from a typed value:
//
//   X     text, cut to the width or padded with blanks on the right (AjustaTexto)
//   V     text as it is, its line breaks and tabs blanks (variable width; only in a variable record)
//   N     digits of the text (other characters dropped), the first `width`, zero-filled on the left
//   Z     a whole number zero-filled on the left
//   Id    implied decimals: the value rounded to d decimals (halves away from zero) times 10^d,
//         zero-filled on the left (I2: centavos)
//   Td    as Id, but cut (not rounded) to d decimals
//   D     date YYYYMMDD          B  date DDMMYYYY          H  time HHMMSS
//
// The amount forms of the returns are I2 at their widths: the Nova GIA's 15, the DMA's 10 + 2 and
// 9 + 2, Sintegra's 12, 13, 14, 13Z and 14Z, DIME's 17, DIEF's 14.
//
// A negative number keeps its field's width with the minus sign first ("-0000012345"); a value that
// does not fit stops the run naming the return, the record, the field and the value. An empty
// (null) value is blanks for X, nothing for V, zeros for the other forms.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/core/Exceptions.h"
#include "platform/db/Variant.h"

namespace korva::retornos {

enum class Forma { Texto, Variavel, Digitos, Inteiro, Implicito, Truncado, Data, DataBr, Hora };

struct Campo {
  QString Registro;
  QString Nome;
  int Coluna = 1;  // 1-based start
  int Largura = 0;
  Forma Tipo = Forma::Texto;
  int Decimais = 0;
};

// The value of a field does not fit (or cannot be formed).
class EValorInvalido : public Exception {
public:
  using Exception::Exception;
  QString ClassName() const override { return QStringLiteral("EValorInvalido"); }
};

// Makes the text appended to `linha` from `inicio` on a field of `largura` characters of the files'
// code page (Windows-1252, one byte each), so that every record keeps its width: a line break (CR,
// LF, VT, FF, NEL, U+2028, U+2029) or a tab becomes a blank, a character beyond the Basic
// Multilingual Plane (a surrogate pair, which the code page lacks) one "?"; then the text is cut to
// the width or padded with blanks on the right. A negative `largura` keeps the text's length.
void AjustaTexto(QString& linha, qsizetype inicio, int largura);

// The field's text for `valor`; `retorno` names the return in the failure text.
QString Formata(const Campo& c, const Variant& valor, const QString& retorno);
// The same text appended to `linha` (the line being formed).
void FormataEm(QString& linha, const Campo& c, const Variant& valor, const QString& retorno);
// The form of a code of the table ("X", "I2" ...); raises for an unknown code.
Forma LeForma(const QString& codigo, int* decimais);

struct RegistroFixo {
  QString Codigo;
  int Comprimento = -1;  // -1: variable
  QList<Campo> Campos;
};

class LeiauteFixo {
public:
  // Reads and checks the table (raises naming the resource, the line and the mistake).
  static LeiauteFixo Carrega(const QString& retorno, const QString& recurso);
  static LeiauteFixo DeTexto(const QString& retorno, const QString& texto, const QString& origem);

  const QString& Retorno() const { return retorno_; }
  const RegistroFixo& Registro(const QString& codigo) const;
  bool Tem(const QString& codigo) const { return registros_.contains(codigo); }
  QStringList Codigos() const { return ordem_; }

  // The line of record `codigo` with each field's value from `valor` (by field name).
  QString Linha(const QString& codigo, const std::function<Variant(const QString&)>& valor) const;

private:
  QString retorno_;
  QHash<QString, RegistroFixo> registros_;
  QStringList ordem_;
};

} // namespace korva::retornos
