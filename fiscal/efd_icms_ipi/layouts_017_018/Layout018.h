#pragma once
// The register table of the EFD ICMS/IPI writer of layout "018" (also the "017" periods before
// 01/01/2024, which differ only in COD_VER): blocks 0 to 9 in file order, with the registers written
// so far; the engine opens and closes every block.
#include <QDate>
#include <vector>

#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"

namespace korva::efd {

// Resource folder of the layout's SQL.
inline const QString PastaSql018 = QStringLiteral(":/efd_icms_ipi/layouts_017_018/sql");

const EfdLayout& Layout018();

// COD_VER of register 0000: "018" for periods from 01/01/2024, "017" before.
QString CodVer018(const QDate& inicio);

// Field counts of the layout's registers as the line writer gets them: `Count` 0 writes up to the
// column "#FIM#", which the query puts after its `Written` fields.
struct EfdCampos {
  const char* Code;
  int Count;
  int Written;
};
const std::vector<EfdCampos>& CamposRegistros018();
// The count given to the line writer for a register of the layout; raises for an unknown code.
int CamposRegistro018(const QString& code);

// Pieces other layouts reuse.
namespace layout018 {
// Switches of block 0's queries that an older layout sets otherwise, 1 here: the participants of
// Q_Inscricao_0150 from the companies with the same CNPJ (0: also the same state registration); 0450
// only of notes with an observation (0: also input notes that refer to supply documents).
inline const QString ParamParticipantesPorCnpj = QStringLiteral("participantes_por_cnpj");
inline const QString ParamSoComObservacao = QStringLiteral("so_com_observacao");
// The accounts of register 0500 from the items of C170 of every note model (1), not of the consumer
// notes (0, as C170 is written here).
inline const QString ParamContasC170TodoModelo = QStringLiteral("c170_todo_modelo");
// Scratch key of the accounts the file names (CARACTER the code, NUMERO the register, Q_Contas0500),
// which register 0500 and the inconsistency report read.
constexpr int kChaveContas = 17;
// Before block 0: refuses the run with the missing-configuration message when Q_Registro0100 has no
// row for the period.
korva::sped::SpedStep VerificaConfiguracaoExercicio();
// Before block 0: refuses the run naming the first field registers 0000 and 0005 require that the
// company's record leaves blank (name, CNPJ or CPF, state, state registration, trade name, street,
// district).
korva::sped::SpedStep VerificaCadastroEmpresa();
// Register 0000, which stays open for the whole run; without a row the run stops naming the missing
// CEP or city of the company.
korva::sped::Register Registro0000();
// The 0015 work table filled from Q_inscricao_estadual_0015 with the state-registration decision.
std::vector<korva::sped::SpedStep> TabelaTrabalho0015();
// After the pre-passes that list items for block 0: the session's item list made on a session of its
// own; the step "Lista de itens do bloco 0" waits for it.
korva::sped::SpedStep ListaItensBloco0Adiante();
// The 0150 work table filled from Q_Inscricao_0150 with the state-registration decision, in batches
// of participants.
std::vector<korva::sped::SpedStep> TabelaTrabalho0150();
// The scratch rows of every pre-pass (feeds and hooks) go in batches: held while the pre-pass's top
// query is open and sent when it closes, and before any query of its tree opens.
void AlimentacoesEmLote(korva::sped::SpedLayout& l);
// Registers 0150 to 0600 of block 0: participants, units, items with their former descriptions and
// conversions, assets and their use (only in a period with CIAP installments), operation natures,
// observations, the accounts that any register of the file names and the assets' cost centres.
std::vector<korva::sped::SpedStep> RegistrosBloco0();
} // namespace layout018

} // namespace korva::efd
