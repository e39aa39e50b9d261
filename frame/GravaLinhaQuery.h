#pragma once
// Line writer of the delimited files (SPED and the like): the current row of a data set as one line.
//
// Columns are read by position from the first. With `quantidadeCampos` > 0 exactly that many are
// written; with 0 or less the line stops at the column whose text is "#FIM#" (never written). The
// separator follows each field; the mode shapes the line (S separator, 1..n fields):
//   1       S 1 S 2 S ... S n S   trimmed
//   9       1 S 2 S ... n S       trimmed
//   0       1 S 2 S ... S n       untrimmed with a count; 1 S ... n S with the end marker
//   other   1 S 2 S ... n S       untrimmed
// Inside a field, a carriage return, a line feed and the separator (unless it is made of blanks) are
// each written as one blank, so that no text breaks the line; nothing else of the text changes.
// Trimming (blanks and control characters at both ends of each field, after that) is off when the
// separator is made of blanks. The line ends with CR LF. A count past the columns, or no end marker, fails with the
// data layer's index error once the fields before the missing column have been written; an output
// error of the file raises EInOutError.
#include <QString>
#include <QStringList>

class TDataSet;
class TTextFile;

void GravaLinhaQuery(TDataSet* query, int quantidadeCampos, const QString& separador, TTextFile& arquivo,
                     int modo);

// The current row as "|" + each field + "|" (with `separador` in place of "|"), CR LF: every field as
// the data set gives its text, untrimmed (a carriage return, a line feed and the separator inside it
// each written as one blank). The fields are the listed columns by name (an empty name: a field
// written empty) or, with `colunas` empty, the first `quantidadeCampos` columns by position (0: up to
// the column "#FIM#").
void GravaLinhaCampos(TDataSet* query, const QStringList& colunas, int quantidadeCampos, const QString& separador,
                      TTextFile& arquivo);

// The texts as one line in the form of GravaLinhaCampos: "|" + each text untrimmed + "|", CR LF.
void GravaLinhaTextos(const QStringList& campos, const QString& separador, TTextFile& arquivo);
