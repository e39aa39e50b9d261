#pragma once
// A list report in the style of the system's printed lists, over an in-memory pipeline: header with
// title, company and period, column titles, one line per row with a stretching description, a group
// per company with a count, and a footer with the print date and the page.
#include <memory>

#include "platform/report/ReportModel.h"

namespace sample {

// Fields: CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, VALOR, DESCRICAO_ERRO.
void FillRows(ReportMemoryPipeline& rows, int count, int companies = 2);
std::unique_ptr<Report> MakeListReport(ReportMemoryPipeline& rows);
// The clock every sample report prints with.
QDateTime PrintTime();

} // namespace sample
