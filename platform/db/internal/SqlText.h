#pragma once
// SQL text of a statement: its ":name" parameters, and values in the text form the server reads them
// in as protocol parameters (the statement text never holds a value).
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
  QString server;     // the text for the server (positional())

  // SELECT, WITH, VALUES or TABLE: rows come back.
  bool isQuery() const;
  // The server can prepare it (SELECT, INSERT, UPDATE, DELETE, WITH, VALUES, MERGE, TABLE).
  bool preparable() const;
  // The text for the server: "$1 ... $n", one number per occurrence, so that each occurrence takes
  // the type its own place needs, as a quoted literal written there would.
  const QString& positional() const { return server; }
};

// A parameter's value as the server reads it in text form; `null` for SQL NULL.
struct ParamValue {
  bool null = true;
  QByteArray text;
};

// Finds the parameters: a ':' followed by a name (letters, digits, underscore) or a quoted name;
// nothing inside quotes, quoted names, dollar quotes or comments; "::" and ":=" are left as they are.
ParsedSql ParseSql(const QString& sql);

// The value as a parameter: null (also for an empty text) or a text the server converts to the type
// the statement needs. Raises EDatabaseError for a text holding a NUL character.
ParamValue ParamText(const Variant& value, TFieldType hint = ftUnknown);

// The values of the parameters by name, in the order of their occurrences in the text.
std::vector<ParamValue> ValuesInOrder(const ParsedSql& p, const std::vector<ParamValue>& byName);

} // namespace korva::db
