// The open spreadsheet format through libxlsxwriter, rows streamed to the file as they are written.
#include <QFile>
#include <QHash>
#include <xlsxwriter.h>

#include "platform/core/Exceptions.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/sheet/SheetCells.h"
#include "platform/sheet/SheetWriter.h"

namespace korva::sheet {

using namespace detail;

namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// Closes the workbook unless it was closed already (a failure half-way still frees it).
class Workbook {
public:
  Workbook(const QString& path, lxw_workbook_options* options)
      : wb_(workbook_new_opt(QFile::encodeName(path).constData(), options)) {}
  ~Workbook() {
    if (wb_) workbook_close(wb_);
  }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;
  lxw_workbook* get() const { return wb_; }
  lxw_error Close() {
    const lxw_error e = workbook_close(wb_);
    wb_ = nullptr;
    return e;
  }

private:
  lxw_workbook* wb_;
};

// The cell formats in use, one per (bold, number format).
class Formats {
public:
  explicit Formats(lxw_workbook* wb) : wb_(wb) {}
  lxw_format* Get(bool bold, const QString& numFormat) {
    if (!bold && numFormat.isEmpty()) return nullptr;
    const QString key = (bold ? QStringLiteral("b|") : QStringLiteral("|")) + numFormat;
    auto it = formats_.constFind(key);
    if (it != formats_.constEnd()) return it.value();
    lxw_format* f = workbook_add_format(wb_);
    if (bold) format_set_bold(f);
    if (!numFormat.isEmpty()) format_set_num_format(f, numFormat.toUtf8().constData());
    formats_.insert(key, f);
    return f;
  }

private:
  lxw_workbook* wb_;
  QHash<QString, lxw_format*> formats_;
};

[[noreturn]] void Fail(const QString& path, lxw_error e) {
  QString reason;
  switch (e) {
  case LXW_ERROR_CREATING_XLSX_FILE:
    reason = QStringLiteral("o arquivo não pôde ser criado");
    break;
  case LXW_ERROR_CREATING_TMPFILE:
    reason = QStringLiteral("não foi possível criar os arquivos temporários");
    break;
  case LXW_ERROR_MEMORY_MALLOC_FAILED:
    reason = QStringLiteral("memória insuficiente");
    break;
  default:
    reason = QString::fromUtf8(lxw_strerror(e));
    break;
  }
  throw EInOutError(
      QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.").arg(path, reason));
}

} // namespace

void WriteXlsx(const SheetTable& table, const QString& path) {
  CheckSize(table, kMaxRows, kMaxColumns, QStringLiteral(".xlsx"));
  // Texts are checked before anything is written, so that a refused table leaves no trace.
  for (int c = 0; c < table.titles.size(); ++c) CheckText(table, 0, c, table.titles[c]);
  for (int r = 0; r < table.rows.size(); ++r) {
    const QVariantList& row = table.rows[r];
    for (int c = 0; c < row.size(); ++c) {
      const Cell cell = ReadCell(row[c]);
      if (cell.kind == CellKind::Text) CheckText(table, r + 1, c, cell.text);
    }
  }

  korva::rtl::AtomicFile target(path);
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  Workbook wb(target.TempPath(), &options);
  if (!wb.get()) Fail(path, LXW_ERROR_MEMORY_MALLOC_FAILED);
  lxw_worksheet* ws =
      workbook_add_worksheet(wb.get(), SheetName(table.sheetName).toUtf8().constData());
  if (!ws) Fail(path, LXW_ERROR_MEMORY_MALLOC_FAILED);
  Formats formats(wb.get());

  for (int c = 0; c < table.widths.size() && c < kMaxColumns; ++c) {
    if (!(table.widths[c] > 0)) continue;
    const lxw_col_t col = static_cast<lxw_col_t>(c);
    const lxw_error e =
        worksheet_set_column(ws, col, col, std::min(table.widths[c], 255.0), nullptr);
    if (e != LXW_NO_ERROR) Fail(path, e);
  }

  lxw_format* header = formats.Get(true, QString());
  for (int c = 0; c < table.titles.size(); ++c) {
    if (table.titles[c].isEmpty()) continue;
    const lxw_error e = worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c),
                                               table.titles[c].toUtf8().constData(), header);
    if (e != LXW_NO_ERROR) Fail(path, e);
  }

  for (int r = 0; r < table.rows.size(); ++r) {
    const QVariantList& row = table.rows[r];
    const lxw_row_t xr = static_cast<lxw_row_t>(r + 1);
    for (int c = 0; c < row.size(); ++c) {
      const Cell cell = ReadCell(row[c]);
      const lxw_col_t xc = static_cast<lxw_col_t>(c);
      lxw_error e = LXW_NO_ERROR;
      switch (cell.kind) {
      case CellKind::Empty:
        break;
      case CellKind::Text:
        e = worksheet_write_string(ws, xr, xc, cell.text.toUtf8().constData(), nullptr);
        break;
      case CellKind::Boolean:
        e = worksheet_write_boolean(ws, xr, xc, cell.flag ? 1 : 0, nullptr);
        break;
      default:
        e = worksheet_write_number(ws, xr, xc, cell.number,
                                   formats.Get(false, CellFormat(table, c, cell.kind)));
        break;
      }
      if (e != LXW_NO_ERROR) Fail(path, e);
    }
  }

  const lxw_error e = wb.Close();
  if (e != LXW_NO_ERROR) Fail(path, e);
  target.Commit();
}

} // namespace korva::sheet
