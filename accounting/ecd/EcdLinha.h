#pragma once
// The ECD line: "|", then each field's text followed by "|", then CR LF (written by the text file,
// Windows-1252 with "?"). Fields are not trimmed; a number column comes in the module's plain
// decimal form, a null as the empty text. A CR, LF or "|" inside a value becomes one blank, so that
// every record stays one line.
#include <QString>

class TDataSet;

namespace korva::ecd {

// The current row of `query` without its line end: `campos` fields from the first (0: up to the
// column "#FIM#"; below 0: every column).
QString LinhaEcd(const TDataSet& query, int campos);

} // namespace korva::ecd
