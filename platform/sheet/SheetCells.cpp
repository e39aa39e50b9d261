#include "platform/sheet/SheetCells.h"

#include <QDateTime>
#include <QTime>
#include <cmath>

#include "platform/core/Exceptions.h"

namespace korva::sheet::detail {

namespace {

constexpr double kMsecsPerDay = 86400000.0;

Cell Text(const QString& text) {
  Cell c;
  if (!text.isEmpty()) {
    c.kind = CellKind::Text;
    c.text = text;
  }
  return c;
}

Cell Serial(CellKind kind, double serial) {
  Cell c;
  c.kind = kind;
  c.number = serial;
  return c;
}

} // namespace

bool DateSerial(const QDate& date, double& serial) {
  if (!date.isValid() || date < QDate(1900, 1, 1) || date > QDate(9999, 12, 31)) return false;
  // Day 1 is 1900-01-01; the 1900 system counts a 29 February 1900 that never was, so from March
  // on the days run from 1899-12-30.
  qint64 days = QDate(1899, 12, 30).daysTo(date);
  if (date < QDate(1900, 3, 1)) --days;
  serial = static_cast<double>(days);
  return true;
}

Cell ReadCell(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return {};
  switch (value.typeId()) {
  case QMetaType::Bool: {
    Cell c;
    c.kind = CellKind::Boolean;
    c.flag = value.toBool();
    return c;
  }
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::Long:
  case QMetaType::ULong:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::SChar:
  case QMetaType::UChar:
    return Serial(CellKind::Number, value.toDouble());
  case QMetaType::LongLong:
    return Serial(CellKind::Number, static_cast<double>(value.toLongLong()));
  case QMetaType::ULongLong:
    return Serial(CellKind::Number, static_cast<double>(value.toULongLong()));
  case QMetaType::Double:
  case QMetaType::Float: {
    const double d = value.toDouble();
    if (!std::isfinite(d)) return {};
    return Serial(CellKind::Number, d);
  }
  case QMetaType::QDate: {
    const QDate d = value.toDate();
    double serial;
    if (!d.isValid()) return {};
    if (!DateSerial(d, serial)) return Text(d.toString(QStringLiteral("dd/MM/yyyy")));
    return Serial(CellKind::Date, serial);
  }
  case QMetaType::QDateTime: {
    const QDateTime dt = value.toDateTime();
    double serial;
    if (!dt.isValid()) return {};
    if (!DateSerial(dt.date(), serial))
      return Text(dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    return Serial(CellKind::DateTime, serial + dt.time().msecsSinceStartOfDay() / kMsecsPerDay);
  }
  case QMetaType::QTime: {
    const QTime t = value.toTime();
    if (!t.isValid()) return {};
    return Serial(CellKind::Time, t.msecsSinceStartOfDay() / kMsecsPerDay);
  }
  default:
    return Text(value.toString());
  }
}

QString CellFormat(const SheetTable& table, int column, CellKind kind) {
  if (kind == CellKind::Text || kind == CellKind::Boolean || kind == CellKind::Empty) return {};
  if (column < table.formats.size() && !table.formats[column].isEmpty())
    return table.formats[column];
  switch (kind) {
  case CellKind::Date:
    return QStringLiteral("dd/mm/yyyy");
  case CellKind::DateTime:
    return QStringLiteral("dd/mm/yyyy hh:mm:ss");
  case CellKind::Time:
    return QStringLiteral("hh:mm:ss");
  default:
    return {};
  }
}

QString SheetName(const QString& wanted) {
  QString name;
  for (QChar c : wanted) {
    if (c == u'[' || c == u']' || c == u':' || c == u'*' || c == u'?' || c == u'/' || c == u'\\' ||
        c.unicode() < 0x20)
      continue;
    name += c;
  }
  while (name.startsWith(u'\'')) name.remove(0, 1);
  name.truncate(31);
  while (name.endsWith(u'\'')) name.chop(1);
  name = name.trimmed();
  return name.isEmpty() ? QStringLiteral("Plan1") : name;
}

int ColumnCount(const SheetTable& table) {
  qsizetype n = table.titles.size();
  for (const QVariantList& row : table.rows) n = std::max(n, row.size());
  return static_cast<int>(n);
}

void CheckSize(const SheetTable& table, int maxRows, int maxColumns, const QString& formatName) {
  const qsizetype rows = table.rows.size() + 1;
  if (rows > maxRows)
    throw Exception(
        QStringLiteral("A tabela tem %1 linhas com o título; uma planilha %2 comporta no "
                       "máximo %3 linhas.")
            .arg(rows)
            .arg(formatName)
            .arg(maxRows));
  const int columns = ColumnCount(table);
  if (columns > maxColumns)
    throw Exception(QStringLiteral("A tabela tem %1 colunas; uma planilha %2 comporta no máximo %3 "
                                   "colunas.")
                        .arg(columns)
                        .arg(formatName)
                        .arg(maxColumns));
}

void CheckText(const SheetTable& table, int row, int column, const QString& text) {
  if (text.size() <= kMaxCellText) return;
  const QString title = column < table.titles.size() ? table.titles[column] : QString();
  throw Exception(
      QStringLiteral("O texto da linha %1, coluna %2 tem %3 caracteres; uma célula da "
                     "planilha comporta no máximo %4.")
          .arg(row + 1)
          .arg(title.isEmpty() ? QString::number(column + 1) : QStringLiteral("\"%1\"").arg(title))
          .arg(text.size())
          .arg(kMaxCellText));
}

} // namespace korva::sheet::detail
