#pragma once
// Edit masks in the system's form "MASK;SAVE;BLANK", as fields and grid columns carry them
// ("!99/99/0000;1;_"). In MASK: 0 a digit, 9 an optional digit, # an optional digit or sign, L and l a
// letter, A and a a letter or digit, C and c any character (upper case required, lower case optional);
// > and < turn what follows to upper or lower case, <> back to as typed; \ takes the next character
// as it is; _ stands for a blank; any other character is written as it is (/ and : included). A
// leading ! puts the blanks of optional places before what was typed. SAVE "0" leaves the written
// characters out of the stored text; BLANK is the character shown in an empty place.
#include <QString>
#include <QVector>

#include "platform/core/Exceptions.h"

// A text that its edit mask refuses.
KORVA_EXCEPTION_CLASS(EDBEditError, Exception)

class TEditMask {
public:
  TEditMask() = default;
  explicit TEditMask(const QString& mask);

  bool IsEmpty() const { return places_.isEmpty(); }
  QString Text() const { return text_; }
  bool SavesLiterals() const { return saveLiterals_; }
  QChar BlankChar() const { return blank_; }

  // The typed text put in the mask's places: typed written characters are taken as they are, a
  // written character may be left out (the place is filled with it), a blank or the blank character
  // leaves a place empty, and typing a written character that comes later leaves the optional places
  // before it empty. The stored text holds the written characters when the mask saves them and a
  // space in each empty place; nothing typed (blanks only) gives an empty text. Throws EDBEditError
  // when a character does not fit its place, the text is longer than the mask or a required place
  // is left empty.
  QString Apply(const QString& typed) const;
  // True when Apply takes the text.
  bool Accepts(const QString& typed) const;
  // The same mask for a Qt line edit (its inputMask), blank character included.
  QString InputMask() const;

private:
  enum Kind { Literal, Digit, DigitOrSign, Letter, AlphaNum, AnyChar };
  enum Case { AsTyped, Upper, Lower };
  struct Place {
    Kind kind = Literal;
    bool required = false;
    Case caseRule = AsTyped;
    QChar literal;
  };
  bool fits(const Place& p, QChar c) const;
  [[noreturn]] void refuse() const;

  QString text_;
  QVector<Place> places_;
  bool leadingBlanks_ = false;
  bool saveLiterals_ = true;
  QChar blank_ = u'_';
};
