#pragma once
// What the files of the EFD family (the EFD ICMS/IPI layouts and the PGVAT file) share besides the
// run: the SQL folder of the family's own queries, last in every layout's chain, and the refusal of
// a register 0000 without its row.
//
// The folder holds the queries of these services: the CEP check (Q_VerificaCep0000), the entity's
// registration read by the registration decision (Q_entidade, EfdRun::DecideInscricao), the
// inconsistency report (Q_Inscricao) and the emptying of the participants' work table
// (Q_DeleteTable0150). A layout gives its own text of any of them in its own folder.
//
//   l.Table.SqlFolders = {PastaSql018, PastaSqlEfd};
//   ganchos.Test("0000 sem linha", [](EfdContexto& c) -> bool { RecusaSemRegistro0000(c, "EFD", exigencia); },
//                {"Q_VerificaCep0000"});
#include <QString>

namespace korva::sped {
class SpedContext;
}

namespace korva::efd {

// Resource folder of the family's own queries.
inline const QString PastaSqlEfd = QStringLiteral(":/efd_icms_ipi/engine/sql");

// The WhenEmpty hook of a register 0000 whose query opened empty: it tells which piece of the
// company's address is missing (the period not found, the CEP not informed, not registered or without
// its city), as an error, and ends the run. `arquivo` names the file ("EFD", "PGVAT"); `exigencia`,
// when not empty, is the sentence of what the file requires, said before "Por favor".
[[noreturn]] void RecusaSemRegistro0000(korva::sped::SpedContext& c, const QString& arquivo,
                                        const QString& exigencia = QString());

} // namespace korva::efd
