#pragma once
// The register table of the EFD ICMS/IPI writer of layout "018" (also the "017" periods before
// 01/01/2024, which differ only in COD_VER): blocks 0 to 9 in file order, with the registers written
// so far, and every block's opener and closer.
#include "fiscal/efd_icms_ipi/engine/EfdLayout.h"

namespace korva::efd {

// Resource folder of the layout's SQL.
inline const QString PastaSql018 = QStringLiteral(":/efd_icms_ipi/layouts_017_018/sql");

const EfdLayout& Layout018();

// The text of one of the layout's SQL resources (Q_ContaContabil ...); raises when there is none.
QString SqlLayout018(const QString& nome);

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
// Before block 0: refuses the run with the missing-configuration message when Q_Registro0100 has no
// row for the period.
EfdStep VerificaConfiguracaoExercicio();
// Before block 0: refuses the run naming the first field registers 0000 and 0005 require that the
// company's record leaves blank (name, CNPJ or CPF, state, state registration, trade name, street,
// district).
EfdStep VerificaCadastroEmpresa();
// Register 0000, which stays open for the whole run; without a row the run stops naming the missing
// CEP or city of the company.
EfdRegister Registro0000();
// The 0015 work table filled from Q_inscricao_estadual_0015 with the state-registration decision.
std::vector<EfdStep> TabelaTrabalho0015();
} // namespace layout018

} // namespace korva::efd
