#pragma once
// SQL text of a statement: its ":name" parameters and the literals that stand for values.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/Variant.h"

namespace korva::db {

struct SqlParamRef {
  int pos;    // of the ':' in the text
  int len;    // ':' and the name
  int index;  // into ParsedSql::names
};

struct ParsedSql {
  QString text;
  QStringList names;  // distinct (case-insensitive), spelled as first written
  std::vector<SqlParamRef> refs;
  QString firstWord;  // upper case, after blanks, comments and opening brackets

  // SELECT, WITH, VALUES or TABLE: rows come back.
  bool isQuery() const;
  // The server can prepare it (SELECT, INSERT, UPDATE, DELETE, WITH, VALUES, MERGE, TABLE).
  bool preparable() const;
  // The text with each parameter replaced by `replacement(index)`.
  template <class F>
  QString substitute(F replacement) const {
    QString out;
    out.reserve(text.size() + int(refs.size()) * 8);
    int at = 0;
    for (const SqlParamRef& r : refs) {
      out += QStringView(text).mid(at, r.pos - at);
      out += replacement(r.index);
      at = r.pos + r.len;
    }
    out += QStringView(text).mid(at);
    return out;
  }
  // "$1 ... $n" for the server's prepared statement.
  QString positional() const;
};

// Finds the parameters: a ':' followed by a name (letters, digits, underscore) or a quoted name;
// nothing inside quotes, quoted names, dollar quotes or comments; "::" and ":=" are left as they are.
ParsedSql ParseSql(const QString& sql);

// The value as an SQL literal: NULL (also for an empty text) or a quoted text the server converts to
// the type the statement needs. Raises EDatabaseError for a text holding a NUL character.
QString SqlLiteral(const Variant& value, TFieldType hint = ftUnknown);

} // namespace korva::db
