#pragma once
// What block I of the ECD file reads from the writer window besides the company and period (the table
// is EcdLayout.cpp): "natureza_livro1" ... "natureza_livro12" ("S" or "N", the window's book kinds;
// "N" when not set) and "num_ord" (the order number), handed over by PreparaBlocoI; and the check of
// the book kinds against the company's form.
#include <QString>
#include <optional>

#include "accounting/ecd/EcdChecagem.h"

namespace korva::sped {
class SpedRun;
}

namespace korva::ecd {

namespace msg {
inline const QString NaturezaLivro = QStringLiteral("É necessário selecionar a Natureza do Livro!");
} // namespace msg

// The window's values block I reads: the book kinds and the order number.
void PreparaBlocoI(korva::sped::SpedRun& run, const EcdEntrada& e);

// The book kinds against the company's form: "R" and "B" need one of the first ten, "A" and "Z" one
// of the last two; any other form passes. Reads the form of the company in KORVA_FIS.EMPRESA.
std::optional<EcdRecusa> ChecaNaturezas(const EcdEntrada& e);

} // namespace korva::ecd
