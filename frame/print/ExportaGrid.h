#pragma once
// Export of a data grid to a spreadsheet: ".xlsx" (the open format) or ".xls" (the old binary
// format), chosen by the file's extension in any letter case. Every record of the grid's data set is
// written (not only the rows on screen), one column per visible grid column with its title, each cell
// with the field's own value type and the column's number or date format; an existing file is
// replaced whole only when the export succeeds.
#include <QString>

class TCustomDBGrid;

// The save dialog "Exportar dados do grid"; the chosen file name, or "" when the user cancelled or
// answered No to replacing an existing file.
QString EscolheArquivoExcel();
// Asks for the file (EscolheArquivoExcel) and exports.
void ExportaGridExcel(TCustomDBGrid* grid);
// Exports to the file; "" does nothing. An extension other than .xls / .xlsx raises "Extensão de
// arquivo não suportada!" and writes nothing; after the export "Exportação do grid concluída." is
// shown. A failure of the writer reaches the caller, with no message of success.
void ExportaGridExcelArquivo(TCustomDBGrid* grid, const QString& arquivo);
