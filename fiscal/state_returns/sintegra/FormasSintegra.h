#pragma once
// The Sintegra's own field forms, applied before the base's formatter (which then takes the field's
// text as X). A field of the width table names one in a sixth column:
//
//   CNPJ       the participant's document: 14 zeros for a foreign participant (UF "EX"), else its
//              digits zero-filled to 14
//   IE         the participant's state registration: "ISENTO" and eight blanks for a foreign
//              participant or a person, else the registration without the pieces of PedacosInscricao()
//              (in that order), "I S E N T O" read as "ISENTO"
//   MODELO     "55" for the species "NFE" (any letter case), else "01"
//   SERIE      the digits of the series ("1" when it has none)
//   NUMERO     the note number: its last 6 characters when longer, as a number zero-filled to the width
//   CFOP       the whole part of the CFOP zero-filled to the width ("0000" when empty)
//   SITUACAO   "S" for a cancelled or denied note (situation "C" or "G"), else "N"
//   VALOR      an amount in cents zero-filled to the width, whose first position is the sign's: a
//              minus sign goes right before the digits
//              (-1234.56 in 13: "000000-123456")
//   DESCRICAO  the lines of the text trimmed and joined by single blanks, left-aligned
//
// A value that does not fit its field stops the run naming record, field and value.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "fiscal/state_returns/common/FormatoFixo.h"

namespace korva::retornos::sintegra {

enum class FormaSintegra { Cnpj, Ie, Modelo, Serie, Numero, Cfop, Situacao, Valor, Descricao };

FormaSintegra LeFormaSintegra(const QString& codigo);

// The pieces removed from a state registration, in the order they are removed.
const QStringList& PedacosInscricao();
QString LimpaInscricao(const QString& inscricao);

// What a form reads besides the field's own value: the participant's state and person type.
struct Participante {
  QString Uf;
  QString TipoPessoa;
};

// The field's text (exactly its width).
QString Aplica(FormaSintegra f, const Campo& c, const Variant& valor, const Participante& p);
// The same, appended to `linha`.
void AplicaEm(QString& linha, FormaSintegra f, const Campo& c, const Variant& valor, const Participante& p);

// The width table with the Sintegra forms: the base's LeiauteFixo of the first five columns, and the
// forms of the fields that name one.
class CamposSintegra {
public:
  static CamposSintegra DeTexto(const QString& texto, const QString& origem);
  static CamposSintegra Carrega(const QString& recurso);

  const LeiauteFixo& Base() const { return base_; }
  // The form of a field, null when it has none.
  const FormaSintegra* FormaDe(const QString& registro, const QString& campo) const;
  // The value the base formats: the Sintegra form's text when the field has one, else `valor`.
  Variant Valor(const QString& registro, const QString& campo, const std::function<Variant(const QString&)>& linha) const;
  QString Linha(const QString& registro, const std::function<Variant(const QString&)>& linha) const;
  // The same from the values by the field's position in the record (`campo`), the columns a form
  // reads besides its field (the participant's state and person type) by name (`outra`).
  QString Linha(const QString& registro, const std::function<Variant(qsizetype)>& campo,
                const std::function<Variant(const QString&)>& outra) const;

private:
  static void AplicaForma(QString& linha, FormaSintegra f, const Campo& c, const Variant& valor,
                          const std::function<Variant(const QString&)>& outra);

  LeiauteFixo base_;
  QHash<QString, FormaSintegra> formas_;  // "registro;campo"
  QHash<QString, QList<int>> porRegistro_;  // by record: each field's form, -1 for none
};

}  // namespace korva::retornos::sintegra
