#include "frame/print/ExportaGrid.h"

#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/sheet/SheetWriter.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Services.h"

namespace {

// Grid column widths are pixels; a spreadsheet column is measured in characters.
constexpr double kPixelsPorCaractere = 7.0;

bool EhData(TFieldType t) { return t == ftDate || t == ftDateTime; }

// A date or time picture of the module ("dd/mm/yyyy hh:nn") as the spreadsheet writes it: minutes
// are "mm" there. Quoted text stays as it is.
QString FormatoDataPlanilha(const QString& formato) {
  QString out;
  QChar aspas;
  for (const QChar c : formato) {
    if (!aspas.isNull()) {
      if (c == aspas) aspas = QChar();
      out += c;
    } else if (c == u'"' || c == u'\'') {
      aspas = c;
      out += c;
    } else if (c == u'n' || c == u'N') {
      out += QLatin1Char('m');
    } else {
      out += c;
    }
  }
  return out;
}

// The cell's value as the field holds it: a date field's value as a date; a date-time at midnight as
// the date alone, as the grid shows it.
QVariant ValorCelula(const Variant& v, TFieldType tipo) {
  if (VarIsNull(v)) return QVariant();
  if (EhData(tipo) && v.canConvert<QDateTime>()) {
    const QDateTime dt = v.toDateTime();
    if (tipo == ftDate || dt.time() == QTime(0, 0)) return dt.date();
    return dt;
  }
  return v;
}

korva::sheet::SheetTable TabelaDaGrade(TCustomDBGrid* grid) {
  korva::sheet::SheetTable t;
  TDataSet* ds = grid->DataSet();
  struct Coluna {
    int campo;
    TFieldType tipo;
  };
  QList<Coluna> colunas;
  for (int i = 0; i < grid->ColumnCount(); ++i) {
    TColumn* c = grid->Columns(i);
    if (!c->Visible()) continue;
    TField* f = c->Field();
    if (!f) continue;
    QString titulo = c->TitleCaption();
    if (titulo.isEmpty()) titulo = f->DisplayLabel.isEmpty() ? f->FieldName() : f->DisplayLabel;
    t.titles << titulo;
    t.widths << c->Width() / kPixelsPorCaractere;
    QString formato = c->DisplayFormat().isEmpty() ? f->DisplayFormat : c->DisplayFormat();
    if (EhData(f->DataType()))
      formato = FormatoDataPlanilha(formato);
    else if (!f->IsNumeric())
      formato.clear();
    t.formats << formato;
    colunas.append({f->Index(), f->DataType()});
  }
  if (!ds || !ds->Active()) return t;
  const int n = ds->RecordCount();
  for (int r = 1; r <= n; ++r) {
    QVariantList linha;
    linha.reserve(colunas.size());
    for (const Coluna& c : colunas) linha.append(ValorCelula(ds->RecordValue(r, c.campo), c.tipo));
    t.rows.append(linha);
  }
  return t;
}

}  // namespace

QString EscolheArquivoExcel() {
  TSaveDialog dialogo(nullptr);
  dialogo.Title = QStringLiteral("Exportar dados do grid");
  dialogo.Filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
  dialogo.FilterIndex = 1;
  dialogo.DefaultExt = QStringLiteral("Null");
  if (!dialogo.Execute()) return QString();
  if (QFileInfo::exists(dialogo.FileName) &&
      MessageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), mtConfirmation, mbYes | mbNo) != mrYes)
    return QString();
  return dialogo.FileName;
}

void ExportaGridExcel(TCustomDBGrid* grid) { ExportaGridExcelArquivo(grid, EscolheArquivoExcel()); }

void ExportaGridExcelArquivo(TCustomDBGrid* grid, const QString& arquivo) {
  if (arquivo.isEmpty()) return;
  const QString extensao = QLatin1Char('.') + QFileInfo(arquivo).suffix().toUpper();
  const bool xls = extensao == QLatin1String(".XLS");
  const bool xlsx = extensao == QLatin1String(".XLSX");
  if (!xls && !xlsx) throw Exception(QStringLiteral("Extensão de arquivo não suportada!"));
  const korva::sheet::SheetTable tabela = TabelaDaGrade(grid);
  if (xls)
    korva::sheet::WriteXls(tabela, arquivo);
  else
    korva::sheet::WriteXlsx(tabela, arquivo);
  MessageDlg(QStringLiteral("Exportação do grid concluída."), mtInformation, mbOK);
}
