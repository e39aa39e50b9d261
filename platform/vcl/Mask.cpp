#include "platform/vcl/Mask.h"

#include <QStringList>

TEditMask::TEditMask(const QString& mask) : text_(mask) {
  // The fields are split at each ';' that is not written with '\'.
  QStringList fields;
  {
    QString cur;
    for (int i = 0; i < mask.size(); ++i) {
      if (mask[i] == u'\\' && i + 1 < mask.size()) {
        cur += mask[i];
        cur += mask[++i];
      } else if (mask[i] == u';') {
        fields << cur;
        cur.clear();
      } else {
        cur += mask[i];
      }
    }
    fields << cur;
  }
  const QString body = fields.value(0);
  if (fields.size() > 1 && !fields[1].isEmpty()) saveLiterals_ = fields[1] != u"0";
  if (fields.size() > 2 && !fields[2].isEmpty()) blank_ = fields[2][0];

  Case caseRule = AsTyped;
  for (int i = 0; i < body.size(); ++i) {
    const QChar c = body[i];
    Place p;
    p.caseRule = caseRule;
    switch (c.unicode()) {
      case u'!':
        if (places_.isEmpty()) leadingBlanks_ = true;
        continue;
      case u'>':
        caseRule = Upper;
        continue;
      case u'<':
        if (i + 1 < body.size() && body[i + 1] == u'>') {
          ++i;
          caseRule = AsTyped;
        } else {
          caseRule = Lower;
        }
        continue;
      case u'\\':
        if (i + 1 >= body.size()) continue;
        p.literal = body[++i];
        break;
      case u'0': p.kind = Digit; p.required = true; break;
      case u'9': p.kind = Digit; break;
      case u'#': p.kind = DigitOrSign; break;
      case u'L': p.kind = Letter; p.required = true; break;
      case u'l': p.kind = Letter; break;
      case u'A': p.kind = AlphaNum; p.required = true; break;
      case u'a': p.kind = AlphaNum; break;
      case u'C': p.kind = AnyChar; p.required = true; break;
      case u'c': p.kind = AnyChar; break;
      case u'_': p.literal = u' '; break;
      default: p.literal = c; break;
    }
    places_.append(p);
  }
}

bool TEditMask::fits(const Place& p, QChar c) const {
  switch (p.kind) {
    case Digit: return c.isDigit() && c.unicode() < 128;
    case DigitOrSign: return (c.isDigit() && c.unicode() < 128) || c == u'+' || c == u'-';
    case Letter: return c.isLetter();
    case AlphaNum: return c.isLetterOrNumber();
    case AnyChar: return !c.isNull();
    case Literal: return false;
  }
  return false;
}

void TEditMask::refuse() const {
  throw EDBEditError(QStringLiteral("Valor de entrada inválido.  Use a tecla Esc para abandonar as alterações"));
}

QString TEditMask::Apply(const QString& typed) const {
  if (places_.isEmpty()) return typed;
  const int n = int(places_.size());
  QVector<QChar> cell(n);  // null: empty place
  int pi = 0;
  for (int ti = 0; ti < typed.size(); ++ti) {
    const QChar c = typed[ti];
    if (pi >= n) {
      // Blanks past the end are no text.
      if (c == u' ' || c == blank_) continue;
      refuse();
    }
    const Place& p = places_[pi];
    if (p.kind == Literal) {
      // The written character typed, or left out and this character is for the next place.
      if (c != p.literal) --ti;
      ++pi;
      continue;
    }
    if (c == blank_ || c == u' ') {
      ++pi;
      continue;
    }
    if (fits(p, c)) {
      cell[pi++] = p.caseRule == Upper ? c.toUpper() : p.caseRule == Lower ? c.toLower() : c;
      continue;
    }
    // A written character further on: the optional places before it stay empty.
    int q = pi;
    while (q < n && places_[q].kind != Literal && !places_[q].required) ++q;
    if (q >= n || places_[q].kind != Literal || places_[q].literal != c) refuse();
    if (leadingBlanks_) {
      // What was typed in this run of places moves to its end.
      int start = pi;
      while (start > 0 && places_[start - 1].kind != Literal) --start;
      QVector<QChar> run;
      for (int k = start; k < pi; ++k)
        if (!cell[k].isNull()) run.append(cell[k]);
      for (int k = start; k < q; ++k) cell[k] = QChar();
      for (int k = 0; k < run.size(); ++k) cell[q - int(run.size()) + k] = run[k];
    }
    pi = q + 1;
  }
  bool any = false;
  for (int k = 0; k < n; ++k) any = any || !cell[k].isNull();
  if (!any) return {};
  QString out;
  for (int k = 0; k < n; ++k) {
    const Place& p = places_[k];
    if (p.kind == Literal) {
      if (saveLiterals_) out += p.literal;
      continue;
    }
    if (cell[k].isNull() && p.required) refuse();
    out += cell[k].isNull() ? QChar(u' ') : cell[k];
  }
  return out;
}

bool TEditMask::Accepts(const QString& typed) const {
  try {
    Apply(typed);
    return true;
  } catch (const EDBEditError&) {
    return false;
  }
}

QString TEditMask::InputMask() const {
  if (places_.isEmpty()) return {};
  QString out;
  Case current = AsTyped;
  for (const Place& p : places_) {
    if (p.caseRule != current) {
      out += p.caseRule == Upper ? u'>' : p.caseRule == Lower ? u'<' : u'!';
      current = p.caseRule;
    }
    switch (p.kind) {
      case Literal:
        if (QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\").contains(p.literal)) out += u'\\';
        out += p.literal;
        break;
      case Digit: out += p.required ? u'9' : u'0'; break;
      case DigitOrSign: out += u'#'; break;
      case Letter: out += p.required ? u'A' : u'a'; break;
      case AlphaNum: out += p.required ? u'N' : u'n'; break;
      case AnyChar: out += p.required ? u'X' : u'x'; break;
    }
  }
  return out + u';' + blank_;
}
