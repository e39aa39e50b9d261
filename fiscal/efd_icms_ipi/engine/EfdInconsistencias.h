#pragma once
// The inconsistency report of the EFD ICMS/IPI writers (`RB_Inscricao`): the rows of `Q_Inscricao`,
// one per offending record, grouped by section title. Each section prints its title and the headings
// of its columns, a line per record (code, name, detail, state) and the footer
// "Numero de inconsistências encontradas: " with the section's sum of the count column.
//
// Columns of `Q_Inscricao`, in order: ORDEM, SECAO (the title; rows come ordered by it), TITULO_CODIGO,
// TITULO_NOME, TITULO_DETALHE, TITULO_UF (the headings; empty for a column the section does not
// show), CODIGO, NOME, DETALHE, UF, QUANTIDADE (the count column).
#include "platform/report/ReportDataPipeline.h"

class Report;
class TDataSet;

namespace korva::efd {

// The field names of the report's rows.
QStringList CamposInscricao();

// Copies every row of the open query (read forward from where it stands) into `rows`.
void CopiaLinhasInscricao(TDataSet& query, ReportMemoryPipeline& rows);

// Lays `RB_Inscricao` out over `rows` (A4, portrait), replacing what `report` held.
void MontaRelatorioInscricao(Report& report, ReportDataPipeline& rows);

} // namespace korva::efd
