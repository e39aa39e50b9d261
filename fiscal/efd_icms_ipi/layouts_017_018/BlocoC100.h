#pragma once
// Block B and the C100 family of block C of layout 018: the notes of models 01, 1B, 04, 55 and 65 of
// the company group with their interstate shares, observation and referenced documents, imports,
// other taxes, bill, carrier, items, analytic lines with their FCP, book observations and adjustment
// lines; and the pre-passes of the run that these notes feed (scratch keys 13 and 16).
//
// Every child is read in step with its parent by the note id (C172 by the item's key, C191 by the
// C190 group, C197 by the C195 line), so C100 lists its notes in the order of their ids. The notes are
// listed once per run in the session's work table korva_fis.temp_notas_c100 (by C160's pre-pass or
// C100, whichever opens first) that C100, its children and C160 read; emptied after the family.
#include <vector>

#include "frame/sped/SpedLayout.h"

namespace korva::efd::layout018 {

// The last-note marker of C195/C197: the note whose C197 lines were written last.
inline const QString kUltimaNotaC197 = QStringLiteral("ultima_nota_c197");

// Switches of the family's queries that an older layout sets otherwise, 1 here: C191 only for the
// groups whose items carry FCP; the CAT 66 observations of C195 apart, with their own C197 lines; the
// relieved ICMS of output items in C197 only for companies with GERAR_REGISTRO_C197 = 1.
inline const QString ParamSoComFcp = QStringLiteral("so_com_fcp");
inline const QString ParamSeparaCat66 = QStringLiteral("separa_cat66");
inline const QString ParamDesoneradoPorEmpresa = QStringLiteral("desonerado_por_empresa");

// Block B: B001 with IND_DAD 1 and B990.
korva::sped::SpedBlock BlocoB();

// The C100 family in file order, the first steps of block C.
std::vector<korva::sped::SpedStep> RegistrosC100();

// Before block 0: the input notes whose rate-difference adjustment code is missing (C100 and D100
// notes, scratch key 16).
std::vector<korva::sped::SpedStep> PrePassesValidacaoC197D197();

// After the 0150 work table is emptied: the carriers of the C100 notes (C160) as participants
// (scratch key 13).
korva::sped::SpedStep PrePassParticipantesC160();

// At the run's start: the session's list of the C100 notes made on a session of its own, while the
// run goes on; the first of C160's pre-pass and C100 to open waits for it.
korva::sped::SpedStep ListaNotasC100Adiante();

} // namespace korva::efd::layout018
